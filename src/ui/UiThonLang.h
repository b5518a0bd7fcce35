#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/Button.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// The village choice of a new character: each village button carries its village id as scene
// data. The first time the screen is shown it taps its default village, so a new character
// always has one; the choice stays from one visit to the next.
class UiThonLang : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiThonLang::m_btChonBaLang, "m_btChonBaLang"); }

    void ChonThonLang(int32_t nNativePlaceId) { m_nNativePlaceId = nNativePlaceId; }

    int32_t m_nNativePlaceId = 0;
    platform::Ref<platform::Button> m_btChonBaLang;

protected:
    void Create() override;
    void Start() override;
};
