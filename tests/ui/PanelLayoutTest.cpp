// Where the item lists and the skill list put their icons and entries: each room's rule over
// its constants, checked against the cells the panels' artwork is drawn for.

#include "core/GameDef.h"
#include "ui/UiHanhTrangDef.h"
#include "ui/UiKyNangDef.h"
#include "ui/UiNhanVatDef.h"
#include "ui/UiRuongChuaDef.h"
#include "ui/UiTTSDVatPhamDef.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

enum EN_ROOM { Bag, Chest, QuickUse, Equipment, SkillEntry };

// Bag, chest and quick-use by cell (x, y); equipment by place x; skill entries by index x.
std::pair<int32_t, int32_t> Position(EN_ROOM room, int32_t x, int32_t y) {
    switch (room) {
        // Cells run right with x and down with y, since y is subtracted. The cases below fit steps
        // of 60: cell (4, 3) lies at -357 + 240 = -117 and 93 - 180 = -87.
        case Bag:
            return {UiHanhTrangDef::POSITION_HANHTRANG_CHUADO_ITEM_START_X +
                        x * UiHanhTrangDef::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_X,
                    UiHanhTrangDef::POSITION_HANHTRANG_CHUADO_ITEM_START_Y -
                        y * UiHanhTrangDef::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_Y};
        case Chest:
            return {UiRuongChuaDef::POSITION_RUONGCHUA_CHUADO_ITEM_START_X +
                        x * UiRuongChuaDef::DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_X,
                    UiRuongChuaDef::POSITION_RUONGCHUA_CHUADO_ITEM_START_Y -
                        y * UiRuongChuaDef::DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_Y};
        // The axes are swapped here: x moves the place vertically and y sideways. The cases expect
        // 285, 340 and 395 for places 0 to 2, so with the subtraction the vertical distance has to
        // be -55.
        case QuickUse:
            return {UiTTSDVatPhamDef::POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_X +
                        y * UiTTSDVatPhamDef::DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_X,
                    UiTTSDVatPhamDef::POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_Y -
                        x * UiTTSDVatPhamDef::DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_Y};
        // There is no grid: x indexes both tables directly, so it must be a valid place, such as
        // an itempart value. y is not used.
        case Equipment:
            return {UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_X[static_cast<size_t>(x)],
                    UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_Y[static_cast<size_t>(x)]};
        // The index is split into column and row by the list's width. The cases fit a width of 6
        // and steps of 53 and 70: index 24 is column 0 of row 4, at -132 and 150 - 280 = -130.
        case SkillEntry:
            return {UiKyNangDef::POSITION_KYNANG_DANHSACH_SKILL_START_X +
                        (x % UiKyNangDef::KYNANG_DANHSACH_WIDTH) * UiKyNangDef::DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_X,
                    UiKyNangDef::POSITION_KYNANG_DANHSACH_SKILL_START_Y -
                        (x / UiKyNangDef::KYNANG_DANHSACH_WIDTH) * UiKyNangDef::DISTANCE_KYNANG_DANHSACH_SKILL_NEXT_Y};
    }
    // Reached only by a value outside the enum, and gives (0, 0).
    return {};
}

}  // namespace

TEST(PanelLayout, CellsLieWhereThePanelsDrawThem) {
    struct Case {
        const char* what;
        EN_ROOM room;
        int32_t x, y, wantX, wantY;
    };
    const Case cases[] = {
        {"bag (0, 0)", Bag, 0, 0, -357, 93},
        {"bag (4, 3)", Bag, 4, 3, -117, -87},
        {"bag (2, 1)", Bag, 2, 1, -237, 33},
        {"chest (0, 0)", Chest, 0, 0, 131, 128},
        {"chest (4, 3)", Chest, 4, 3, 371, -52},
        {"quick-use 0", QuickUse, 0, 0, -29, 285},
        {"quick-use 1", QuickUse, 1, 0, -29, 340},
        {"quick-use 2", QuickUse, 2, 0, -29, 395},
        {"head", Equipment, itempart_head, 0, 406, 44},
        {"weapon", Equipment, itempart_weapon, 0, 475, -72},
        {"cuff", Equipment, itempart_cuff, 0, 338, 32},
        {"pendant", Equipment, itempart_pendant, 0, 338, -165},
        {"horse", Equipment, itempart_horse, 0, 406, -191},
        {"first entry", SkillEntry, 0, 0, -132, 150},
        {"sixth entry", SkillEntry, 5, 0, 133, 150},
        {"seventh entry starts the second row", SkillEntry, 6, 0, -132, 80},
        {"twenty-fifth entry, below the four rows", SkillEntry, 24, 0, -132, -130},
    };
    // The inner parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    for (const Case& c : cases) EXPECT_EQ(Position(c.room, c.x, c.y), (std::pair{c.wantX, c.wantY})) << c.what;
}

// The folders end in a slash, so a template's path is the folder and the name run together.
TEST(PanelLayout, TemplatePaths) {
    // The expected path is spelled out whole, so a missing or doubled slash at the join shows up.
    EXPECT_EQ(std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_CHUADO_FOLDER) +
                  std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_VATPHAM_GAMEOBJECT),
              "Prefab/Ui/Game/HanhTrang/ChuaDo/UiHTCDVatPham");
    EXPECT_EQ(std::string(UiKyNangDef::RS_PREFAB_KYNANG_DANHSACH_FOLDER) +
                  std::string(UiKyNangDef::RS_PREFAB_KYNANG_DANHSACH_GAMEOBJECT),
              "Prefab/Ui/Game/KyNang/DanhSach/UiKNDSVoCong");
}
