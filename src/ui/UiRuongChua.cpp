/*
 * Closes the storage chest panel and registers that close under a name, along with the panel's
 * scene references.
 */
#include "ui/UiRuongChua.h"

#include "core/GameDef.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "ui/UiTTVatPham.h"
#include "world/MainPlayer.h"

void UiRuongChua::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiRuongChua>("UiRuongChua");
    AddSceneReferences<UiRuongChua>(type);
    type.Method("DongRuongChua", &UiRuongChua::DongRuongChua);
}

void UiRuongChua::Create() { CheckSceneReferences(*this, "UiRuongChua"); }

void UiRuongChua::DongRuongChua() {
    // Only a selection in the chest's own place is dropped, and a missing popup does not keep the
    // panel from closing.
    if (UiTTVatPham* popup = m_scUiTTVatPham.Get()) popup->UnSelectIn(pos_repositoryroom);
    if (platform::GameObject* go = gameObject(); go->ActiveSelf()) go->SetActive(false);
}
