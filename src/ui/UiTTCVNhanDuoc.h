#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "platform/Animator.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

// The gains ticker: a ring of animated lines for what the player gains or loses; each new
// message takes the next line.
class UiTTCVNhanDuoc : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTCVNhanDuoc::m_aTUiTTCVNDTin, "m_aTUiTTCVNDTin");
        v(&UiTTCVNhanDuoc::m_aAniUiTTCVNDTin, "m_aAniUiTTCVNDTin");
    }

    // strInfo: an 8-bit text.
    void ThemThongTinNhanDuoc(std::string_view strInfo);

    int32_t m_nNextUiTTCVNDTin = 0;
    std::vector<platform::Ref<platform::Text>> m_aTUiTTCVNDTin;
    std::vector<platform::Ref<platform::Animator>> m_aAniUiTTCVNDTin;

protected:
    void Create() override;
};
