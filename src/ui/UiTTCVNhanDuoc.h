#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace platform {
class TypeRegistry;
}

// The gains ticker of the game screen: a ring of lines for what the player gained or lost.
// So far it writes each line into the next label of the ring; the lines' animation comes with
// the game screen.
class UiTTCVNhanDuoc : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // strInfo: 8-bit text.
    void ThemThongTinNhanDuoc(std::string_view strInfo);

    int32_t m_nNextUiTTCVNDTin = 0;
    std::vector<platform::Ref<platform::Text>> m_aTUiTTCVNDTin;

protected:
    void Create() override { m_nNextUiTTCVNDTin = 0; }
};
