/*
 * Builds the two demo maps as fixed data and tells which of their cells block movement. The maps
 * are made once, on the first call of All(), and Find() points into that same list. BarrierAt() is
 * the single rule for obstacles: IsFree() asks it about one point and BarrierFile() writes its
 * answer for every cell, so the two agree.
 */
#include "democontent/DemoMap.h"

#include "core/GameDef.h"
#include "democontent/DemoIds.h"

namespace demo {

namespace {

using A = DemoMap::EN_ACTOR;
using ST_Point = DemoMap::ST_Point;

constexpr int32_t FULL = 1 | (1 << 4);  // a normal obstacle over the whole cell
// Kind 1 goes in the low four bits and the type above them: Half(TYPE_RB) is 1 | (5 << 4) = 81,
// while FULL is 17.
constexpr int32_t Half(int32_t type) { return 1 | (type << 4); }
// The corner types that leave a block's outer half free: the top-left corner blocks its
// lower-right triangle, and so on round the block.
constexpr int32_t TYPE_RB = 5, TYPE_LB = 4, TYPE_RT = 3, TYPE_LT = 2;

std::vector<ST_Point> Loop(std::initializer_list<std::pair<int32_t, int32_t>> cells) {
    std::vector<ST_Point> out;
    for (auto [x, y] : cells) out.push_back(DemoMap::Cell(x, y));
    return out;
}

// Nothing here compares loops, spawn points or campfires with aBlocks, so after moving any of them
// check by hand that the points still lie on free cells.
std::vector<DemoMap> Make() {
    std::vector<DemoMap> maps;
    DemoMap field;
    field.nId = DemoIds::MAP_FIELD;
    field.strFile = "DongCo";
    field.strName = "Đồng cỏ";
    // A region is 16 cells wide and 32 high, so these 4 by 2 regions give 64 by 64 cells, numbered
    // 0 to 63 both ways.
    field.nLeft = 0, field.nTop = 0, field.nRight = 3, field.nBottom = 1;
    field.aBlocks = {{30, 8, 33, 10, false}, {8, 40, 11, 44, true}, {44, 28, 47, 31, true},
                     {30, 44, 35, 47, false}, {16, 48, 26, 49, false}};
    field.stSpawn = DemoMap::Cell(20, 20);
    field.aActors = {
        {A::Dialog, DemoIds::SETTING_KEEPER, 50, series_earth, 1000, "Chủ rương", false, false, Loop({{24, 18}})},
        {A::Monster, DemoIds::SETTING_WOLF, 5, series_wood, 100, "Sói xám", false, false,
         Loop({{36, 14}, {50, 14}, {50, 24}, {36, 24}})},
        {A::Monster, DemoIds::SETTING_WOLF, 6, series_wood, 100, "Sói xám", false, false,
         Loop({{10, 30}, {26, 30}, {26, 36}, {10, 36}})},
        {A::Monster, DemoIds::SETTING_TIGER, 8, series_fire, 240, "Hổ vằn", false, true,
         Loop({{40, 40}, {56, 40}, {56, 54}, {40, 54}})},
        {A::Player, GameDef::PLAYER_MALE_NPCTEMPLATEID, 20, series_metal, 800, "TieuLong", true, false,
         Loop({{5, 5}, {58, 5}, {58, 58}, {5, 58}})},
        {A::Player, GameDef::PLAYER_FEMALE_NPCTEMPLATEID, 25, series_water, 900, "NgocLan", true, false,
         Loop({{14, 12}, {28, 12}, {28, 26}, {14, 26}})},
    };
    field.aCampfires = {DemoMap::Cell(17, 23)};
    maps.push_back(field);

    DemoMap bamboo;
    bamboo.nId = DemoIds::MAP_BAMBOO;
    bamboo.strFile = "RungTruc";
    bamboo.strName = "Rừng trúc";
    // Cells keep the world's numbering and do not restart at 0: from region 2, 1 they run from 32
    // to 79 across and from 32 to 95 down, and the blocks and loops below must stay inside that.
    bamboo.nLeft = 2, bamboo.nTop = 1, bamboo.nRight = 4, bamboo.nBottom = 2;
    bamboo.aBlocks = {{56, 40, 58, 44, false}, {38, 60, 41, 63, true}, {62, 70, 66, 72, false},
                      {50, 80, 52, 86, true}};
    bamboo.stSpawn = DemoMap::Cell(44, 44);
    bamboo.aActors = {
        {A::Dialog, DemoIds::SETTING_KEEPER, 50, series_earth, 1000, "Chủ rương", false, false, Loop({{48, 42}})},
        {A::Monster, DemoIds::SETTING_WOLF, 7, series_wood, 100, "Sói xám", false, false,
         Loop({{60, 50}, {74, 50}, {74, 62}, {60, 62}})},
        {A::Monster, DemoIds::SETTING_TIGER, 9, series_fire, 240, "Hổ vằn", false, true,
         Loop({{40, 70}, {54, 70}, {54, 78}, {40, 78}})},
        {A::Player, GameDef::PLAYER_MALE_NPCTEMPLATEID, 30, series_fire, 1000, "TieuLong", true, false,
         Loop({{36, 36}, {75, 36}, {75, 91}, {36, 91}})},
        {A::Player, GameDef::PLAYER_FEMALE_NPCTEMPLATEID, 28, series_water, 950, "NgocLan", true, false,
         Loop({{44, 50}, {56, 50}, {56, 58}, {44, 58}})},
    };
    bamboo.aCampfires = {DemoMap::Cell(46, 47)};
    maps.push_back(bamboo);
    return maps;
}

}  // namespace

std::span<const DemoMap> DemoMap::All() {
    static const std::vector<DemoMap> maps = Make();
    return maps;
}

// Null for an id no demo map has. Otherwise the pointer stays valid, as the list is not changed
// once made.
const DemoMap* DemoMap::Find(int32_t nMapId) {
    for (const DemoMap& m : All())
        if (m.nId == nMapId) return &m;
    return nullptr;
}

int32_t DemoMap::BarrierAt(int32_t cx, int32_t cy) const {
    if (cx < CellLeft() || cy < CellTop() || cx >= CellRight() || cy >= CellBottom()) return FULL;
    // The outermost ring is wall without being listed in aBlocks; on the field map that is columns
    // 0 and 63 and rows 0 and 63.
    if (cx == CellLeft() || cy == CellTop() || cx == CellRight() - 1 || cy == CellBottom() - 1) return FULL;
    // The first block holding the cell decides, so where blocks overlap the earlier one wins.
    for (const ST_Block& b : aBlocks) {
        if (cx < b.nX0 || cx > b.nX1 || cy < b.nY0 || cy > b.nY1) continue;
        if (b.bRounded) {
            const bool left = cx == b.nX0, right = cx == b.nX1, top = cy == b.nY0, bottom = cy == b.nY1;
            // For the rounded block from 8, 40 to 11, 44, cell 8, 40 gives 81, but its neighbour
            // 9, 40 is no corner and gives 17.
            if (top && left) return Half(TYPE_RB);
            if (top && right) return Half(TYPE_LB);
            if (bottom && left) return Half(TYPE_RT);
            if (bottom && right) return Half(TYPE_LT);
        }
        return FULL;
    }
    return 0;
}

bool DemoMap::IsFree(int32_t nX, int32_t nY) const {
    if (nX < PixelLeft() || nY < PixelTop() || nX >= PixelRight() || nY >= PixelBottom()) return false;
    // A cut corner counts as taken over its whole cell, because its value is not 0 either. The
    // division truncates towards zero, which finds the right cell as long as no map has regions
    // below 0.
    return BarrierAt(nX / 32, nY / 32) == 0;
}

std::vector<uint8_t> DemoMap::BarrierFile() const {
    std::vector<uint8_t> out;
    // Shifting out the low byte first gives little-endian order on any host: 81 is written as the
    // bytes 81, 0, 0, 0.
    auto put = [&out](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>((u >> s) & 0xFFu));
    };
    // These five values take 20 bytes. The field map adds 8 regions of 512 cells at 4 bytes each,
    // 16404 bytes in all.
    for (int32_t v : {nId, nLeft, nTop, nRight, nBottom}) put(v);
    // Cell order: region by region row by row, within a region column by column, within a
    // column top to bottom.
    for (int32_t ry = nTop; ry <= nBottom; ++ry)
        for (int32_t rx = nLeft; rx <= nRight; ++rx)
            for (int32_t x = 0; x < 16; ++x)
                for (int32_t y = 0; y < 32; ++y) put(BarrierAt(rx * 16 + x, ry * 32 + y));
    return out;
}

}  // namespace demo
