#include "ui/UiThongBao.h"

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void UiThongBao::Register(platform::TypeRegistry& registry) {
    registry.Add<UiThongBao>("UiThongBao").Field("m_txMSG", &UiThongBao::m_txMSG).Method("SetMsg", &UiThongBao::SetMsg);
}

void UiThongBao::Create() {
    if (!m_txMSG) platform::Log::Write("Loi UiThongBao Create m_txMSG == null");
}

void UiThongBao::SetMsg(const std::string& strMsg) {
    if (m_txMSG) m_txMSG->SetText(strMsg);
}
