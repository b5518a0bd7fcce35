#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "ui/UiHanhTrangDef.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;
class UiTTVatPham;

// The inventory panel: the bag's icons (placed by the item lists) and the bag money, which it
// rewrites while shown, only when the money changes.
class UiHanhTrang : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiHanhTrang::m_scUiTTVatPham, "m_scUiTTVatPham");
        v(&UiHanhTrang::m_scMainPlayer, "m_scMainPlayer");
        v(&UiHanhTrang::m_tUiHTNganLuong, "m_tUiHTNganLuong");
    }

    void DongHanhTrang();

    int32_t m_nUiMoneyEquipment = 0;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<UiTTVatPham> m_scUiTTVatPham;
    platform::Ref<platform::Text> m_tUiHTNganLuong;

protected:
    void Create() override;
    void Activate() override;
};
