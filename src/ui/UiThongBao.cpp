/*
 * Registers SetMsg by name and writes a message straight to the label; with no label bound, the
 * message is dropped silently.
 */
#include "ui/UiThongBao.h"

#include "platform/TypeRegistry.h"

void UiThongBao::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiThongBao>("UiThongBao");
    AddSceneReferences<UiThongBao>(type);
    type.Method("SetMsg", &UiThongBao::SetMsg);
}

void UiThongBao::Create() { CheckSceneReferences(*this, "UiThongBao"); }

void UiThongBao::SetMsg(const std::string& strMsg) {
    if (m_txMSG) m_txMSG->SetText(strMsg);
}
