/*
 * Holds the skill entry chosen in the skill panel until UnSelectVoCong clears it and hides the
 * popup.
 */
#include "ui/UiTTVoCong.h"

#include "platform/TypeRegistry.h"
#include "world/MapWorld.h"
#include "world/MainPlayer.h"

void UiTTVoCong::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTVoCong>("UiTTVoCong");
    AddSceneReferences<UiTTVoCong>(type);
    type.Method("UnSelectVoCong", &UiTTVoCong::UnSelectVoCong);
}

void UiTTVoCong::Create() {
    CheckSceneReferences(*this, "UiTTVoCong");
    m_goUiKNDSVoCongSelect.Reset();
}

void UiTTVoCong::SelectVoCong(platform::GameObject* goUiKNDSVoCongSelect) {
    // A null entry leaves the earlier choice in place; clearing goes through UnSelectVoCong, which
    // hides the popup as well.
    if (goUiKNDSVoCongSelect && m_goUiKNDSVoCongSelect.Get() != goUiKNDSVoCongSelect)
        m_goUiKNDSVoCongSelect = goUiKNDSVoCongSelect;
}

void UiTTVoCong::UnSelectVoCong() {
    m_goUiKNDSVoCongSelect.Reset();
    if (gameObject()->ActiveSelf()) gameObject()->SetActive(false);
}
