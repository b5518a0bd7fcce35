#pragma once

#include <cstdint>

// The storage chest's grid in "UiRCChuaDo": cell (x, y) sits at
// (START_X + x * NEXT_X, START_Y - y * NEXT_Y) canvas units.
class UiRuongChuaDef {
public:
    UiRuongChuaDef() = delete;

    static constexpr int32_t POSITION_RUONGCHUA_CHUADO_ITEM_START_X = 131;
    static constexpr int32_t POSITION_RUONGCHUA_CHUADO_ITEM_START_Y = 128;
    static constexpr int32_t DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_X = 60;
    static constexpr int32_t DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_Y = 60;
};
