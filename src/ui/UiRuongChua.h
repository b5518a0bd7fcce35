#pragma once

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "ui/UiRuongChuaDef.h"

namespace platform {
class TypeRegistry;
}

class MainPlayer;
class UiTTVatPham;

// The storage-chest panel: the chest's icons, placed by the item lists, and its close.
class UiRuongChua : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiRuongChua::m_scUiTTVatPham, "m_scUiTTVatPham");
        v(&UiRuongChua::m_scMainPlayer, "m_scMainPlayer");
    }

    void DongRuongChua();

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<UiTTVatPham> m_scUiTTVatPham;

protected:
    void Create() override;
};
