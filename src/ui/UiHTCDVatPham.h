#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainPlayer;

// One item icon, in whichever room shows it. Its tap shows the item's tooltip in the popup,
// sized to the text and set to the left of the icon, and hands the icon to the selection.
class UiHTCDVatPham : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void HienThongTinVatPham();

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<platform::GameObject> m_goUiTuongTac;
    platform::Ref<platform::GameObject> m_goUiTTVatPham;
    platform::Ref<platform::GameObject> m_goUiTTVPTin;
    platform::Ref<platform::GameObject> m_goUiTTVPNut;

protected:
    void Create() override;
};
