#pragma once

#include <cstdint>

// The quick-use column in "UiTTSDVPChuaDo". Its cells run down the screen although the room
// is one row wide, so cell (x, y) sits at (START_X + y * NEXT_X, START_Y - x * NEXT_Y): the
// column index moves along the vertical, and the horizontal step is never used.
class UiTTSDVatPhamDef {
public:
    UiTTSDVatPhamDef() = delete;

    static constexpr int32_t POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_X = -29;
    static constexpr int32_t POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_Y = 285;
    static constexpr int32_t DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_X = 0;
    static constexpr int32_t DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_Y = -55;
};
