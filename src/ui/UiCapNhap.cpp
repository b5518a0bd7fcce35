#include "ui/UiCapNhap.h"

#include "data/MainData.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void UiCapNhap::Register(platform::TypeRegistry& registry) {
    registry.Add<UiCapNhap>("UiCapNhap")
        .Field("m_scMainData", &UiCapNhap::m_scMainData)
        .Method("TaiLaiCapNhap", &UiCapNhap::TaiLaiCapNhap)
        .Method("ThoatKhoiTroChoi", &UiCapNhap::ThoatKhoiTroChoi);
}

void UiCapNhap::Create() {
    if (!m_scMainData) platform::Log::Write("Loi UiCapNhap Create m_scMainData == null");
}

void UiCapNhap::TaiLaiCapNhap() {
    if (MainData* data = m_scMainData.Get()) data->RepairUpdateData();
}

void UiCapNhap::ThoatKhoiTroChoi() { platform::Application::Quit(); }
