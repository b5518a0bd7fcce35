#include "ui/UiCapNhap.h"

#include "data/MainData.h"
#include "platform/Application.h"
#include "platform/TypeRegistry.h"

void UiCapNhap::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiCapNhap>("UiCapNhap");
    AddSceneReferences<UiCapNhap>(type);
    type.Method("TaiLaiCapNhap", &UiCapNhap::TaiLaiCapNhap).Method("ThoatKhoiTroChoi", &UiCapNhap::ThoatKhoiTroChoi);
}

void UiCapNhap::Create() { CheckSceneReferences(*this, "UiCapNhap"); }

void UiCapNhap::TaiLaiCapNhap() {
    if (MainData* data = m_scMainData.Get()) data->RepairUpdateData();
}

void UiCapNhap::ThoatKhoiTroChoi() { platform::Application::Quit(); }
