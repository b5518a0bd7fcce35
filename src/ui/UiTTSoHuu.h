/*
 * Opens and closes three panels of the game screen and takes the player back to the login scene,
 * through methods that Register binds by name. No open or closed flag is kept: the active state of
 * a panel's object decides, so a panel closed from elsewhere still toggles correctly. The
 * inventory and the character sheet are opened by activating their object and closed through their
 * own script.
 */
#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainNetAgent;
class MainPlayer;
class MainUi;
class UiHanhTrang;
class UiLogin;
class UiNhanVat;
class UiTTTTKenhChat;

// The menu buttons of the game screen: the inventory, the character sheet and the skill panel
// open and close here, and the player leaves the game for the login screens.
class UiTTSoHuu : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    // Pairs each reference field with its name for the visitor; a new Ref field needs a line here
    // to be visited.
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTSoHuu::m_goUiHanhTrang, "m_goUiHanhTrang");
        v(&UiTTSoHuu::m_goUiNhanVat, "m_goUiNhanVat");
        v(&UiTTSoHuu::m_goUiKyNang, "m_goUiKyNang");
        v(&UiTTSoHuu::m_scUiNhanVat, "m_scUiNhanVat");
        v(&UiTTSoHuu::m_scUiHanhTrang, "m_scUiHanhTrang");
        v(&UiTTSoHuu::m_scUiTTTTKenhChat, "m_scUiTTTTKenhChat");
        v(&UiTTSoHuu::m_scMainUi, "m_scMainUi");
        v(&UiTTSoHuu::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiTTSoHuu::m_scMainPlayer, "m_scMainPlayer");
        v(&UiTTSoHuu::m_scMainNetAgent, "m_scMainNetAgent");
        v(&UiTTSoHuu::m_scUiLogin, "m_scUiLogin");
    }

    void DongMoHanhTrang();
    void DongMoNhanVat();
    void DongMoKyNang();
    // A partner that is absent only skips its own step; the Login scene is loaded in any case.
    void ThoatRaDangNhap();

    platform::Ref<platform::GameObject> m_goUiHanhTrang;
    platform::Ref<platform::GameObject> m_goUiNhanVat;
    // The one panel without a script reference here, so closing it is a plain SetActive(false).
    platform::Ref<platform::GameObject> m_goUiKyNang;
    platform::Ref<UiNhanVat> m_scUiNhanVat;
    platform::Ref<UiHanhTrang> m_scUiHanhTrang;
    platform::Ref<UiTTTTKenhChat> m_scUiTTTTKenhChat;
    platform::Ref<MainUi> m_scMainUi;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<UiLogin> m_scUiLogin;

protected:
    void Create() override;
};
