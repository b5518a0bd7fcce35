#pragma once

#include <cstdint>
#include <string_view>

// The item icon template, which every room uses, and the bag's grid in "UiHTChuaDo": cell
// (x, y) sits at (START_X + x * NEXT_X, START_Y - y * NEXT_Y) canvas units.
class UiHanhTrangDef {
public:
    UiHanhTrangDef() = delete;

    static constexpr std::string_view RS_PREFAB_HANHTRANG_CHUADO_FOLDER = "Prefab/Ui/Game/HanhTrang/ChuaDo/";
    static constexpr std::string_view RS_PREFAB_HANHTRANG_VATPHAM_GAMEOBJECT = "UiHTCDVatPham";
    static constexpr int32_t POSITION_HANHTRANG_CHUADO_ITEM_START_X = -357;
    static constexpr int32_t POSITION_HANHTRANG_CHUADO_ITEM_START_Y = 93;
    static constexpr int32_t DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_X = 60;
    static constexpr int32_t DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_Y = 60;
};
