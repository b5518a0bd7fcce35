#pragma once

#include <cstdint>
#include <string_view>

// Where the skill panel's entries come from and how its list lays them out, in canvas units
// inside "UiKNDanhSach". The skill list places each entry by these; the panel relies on the
// same grid when it maps a touch to an entry.
class UiKyNangDef {
public:
    UiKyNangDef() = delete;

    // Entries and skill icons are templates of this folder: the entry by the name below, an
    // icon by the skill's icon name.
    static constexpr std::string_view RS_PREFAB_KYNANG_DANHSACH_FOLDER = "Prefab/Ui/Game/KyNang/DanhSach/";
    static constexpr std::string_view RS_PREFAB_KYNANG_DANHSACH_GAMEOBJECT = "UiKNDSVoCong";
    static constexpr int32_t KYNANG_DANHSACH_WIDTH = 6;
    // Rows run on below the fourth: nothing bounds the list by this.
    static constexpr int32_t KYNANG_DANHSACH_HEIGHT = 4;
    static constexpr int32_t POSITION_KYNANG_DANHSACH_SKILL_START_X = -132;
    static constexpr int32_t POSITION_KYNANG_DANHSACH_SKILL_START_Y = 150;
    static constexpr int32_t DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_X = 53;
    static constexpr int32_t DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_Y = 70;
};
