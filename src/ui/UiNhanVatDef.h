#pragma once

#include <array>
#include <cstdint>

#include "core/GameDef.h"

// Where the icon of each equipment place sits in "UiNVTrangBi", in canvas units, indexed by
// the place (EN_ITEM_PART).
class UiNhanVatDef {
public:
    UiNhanVatDef() = delete;

    static constexpr std::array<int32_t, itempart_num> POSITION_NHANVAT_TRANGBI_ITEM_X = {406, 406, 406, 475, 475, 338,
                                                                                          475, 338, 338, 338, 406};
    static constexpr std::array<int32_t, itempart_num> POSITION_NHANVAT_TRANGBI_ITEM_Y = {44, -34, -112, -72,  -191, 32,
                                                                                          6,  -32, -98,  -165, -191};
};
