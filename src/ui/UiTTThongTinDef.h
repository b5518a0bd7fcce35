#pragma once

#include <array>
#include <cstdint>

// The three places of the player-kill mode buttons on the status panel, in canvas units:
// place 0 is the one shown while the menu is closed.
class UiTTThongTinDef {
public:
    UiTTThongTinDef() = delete;

    static constexpr std::array<int32_t, 3> POSITION_TRUNGTAM_THONGTIN_CHIENDAU_X = {-516, -436, -356};
    static constexpr std::array<int32_t, 3> POSITION_TRUNGTAM_THONGTIN_CHIENDAU_Y = {166, 166, 166};
};
