#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;

// The item popup: shows the tapped item's tooltip and holds the one selected item icon of the
// whole interface. A first tap selects, a second tap on the selected icon moves its item, a
// tap on a quick-use icon uses it at once. An icon destroyed while selected counts as none.
class UiTTVatPham : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiTTVatPham::m_scMainPlayer, "m_scMainPlayer"); }

    void SelectVatPham(platform::GameObject* goUiHTCDVatPhamSelect);
    void UnSelectVatPham();
    // A panel's close: the selection goes only when its icon lies in that panel's room
    // (an EN_ITEM_POSITION).
    void UnSelectIn(int32_t nPlace);

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<platform::GameObject> m_goUiHTCDVatPhamSelect;

protected:
    void Create() override;
};
