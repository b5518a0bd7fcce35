/*
 * Sends the revive command when the button is tapped and then hides the button's own object. It
 * does not wait for an answer, and it hides even when there is no agent to send through.
 */
#include "ui/UiTTVeThanh.h"

#include "core/MainNetAgent.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void UiTTVeThanh::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTVeThanh>("UiTTVeThanh");
    AddSceneReferences<UiTTVeThanh>(type);
    type.Method("VeThanhDuongSuc", &UiTTVeThanh::VeThanhDuongSuc);
}

void UiTTVeThanh::Create() { CheckSceneReferences(*this, "UiTTVeThanh"); }

void UiTTVeThanh::VeThanhDuongSuc() {
    if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SendClientCmdRevive();
    gameObject()->SetActive(false);
}
