// The map: conversions between map pixels, cell positions and the scene, the occupancy
// counts, the obstacle tests with their half cells and carries, the barrier file and the map
// object's own loader.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "support/WorldBench.h"

using platform::LogCapture;
using testsupport::BarrierFile;
using testsupport::WorldBench;

namespace {

// A cell value from its obstacle type and kind.
constexpr int32_t Cell(int32_t type, int32_t kind) { return (type << 4) | kind; }
// The cell index of region r, column x, row y.
constexpr size_t Index(int32_t r, int32_t x, int32_t y) { return static_cast<size_t>(y + 32 * (x + 16 * r)); }

// GoogleTest builds a new fixture for each test, so counts and characters left behind by one test
// cannot reach the next.
class MapFixture : public ::testing::Test {
protected:
    // 3 x 2 regions starting at region column 2, row 1: L 1024, T 1024, R 2560, B 3072.
    MapWorld* Map3x2(const std::function<int32_t(size_t)>& cell = {}) {
        // The right and bottom edges in the file are inclusive: columns 2 to 4 make 3, rows 1 to 2
        // make 2. A region is 16 x 32 cells of 32 pixels, so 512 x 1024 pixels; L is 2 * 512 =
        // 1024 and R is (4 + 1) * 512 = 2560.
        return w.MakeMap(BarrierFile(1, 2, 1, 4, 2, cell));
    }
    WorldBench w;
};

}  // namespace

// A pixel splits into region, cell and an offset inside the cell in 1/1024 pixel. For 1100,1050
// the distance from the map corner is 76,26: 76 is 2 cells and 12 pixels, 26 is 0 cells and 26
// pixels, which gives cell 2,0 and offsets 12 * 1024 and 26 * 1024. Off the map the region is -1
// and the other outputs are 0.
TEST_F(MapFixture, MpsToMapAtTheEdgesAndBack) {
    MapWorld* map = Map3x2();
    struct Case {
        int32_t x, y, r, cx, cy, dx, dy;
    };
    for (const Case c :
         {Case{1024, 1024, 0, 0, 0, 0, 0},  // L and T are inside
          Case{1535, 2047, 0, 15, 31, 31 * 1024, 31 * 1024}, Case{1536, 1024, 1, 0, 0, 0, 0},  // next region across
          Case{1024, 2048, 3, 0, 0, 0, 0},  // next region down
          Case{2559, 3071, 5, 15, 31, 31 * 1024, 31 * 1024}, Case{1100, 1050, 0, 2, 0, 12 * 1024, 26 * 1024},
          Case{2560, 1024, -1, 0, 0, 0, 0},  // R is outside
          Case{1024, 3072, -1, 0, 0, 0, 0},  // B is outside
          Case{1023, 1024, -1, 0, 0, 0, 0}, Case{-5, 1024, -1, 0, 0, 0, 0}}) {
        int32_t r, x, y, dx, dy;
        map->Mps2Map(c.x, c.y, r, x, y, dx, dy);
        EXPECT_EQ((std::vector<int32_t>{r, x, y, dx, dy}), (std::vector<int32_t>{c.r, c.cx, c.cy, c.dx, c.dy}))
            << c.x << "," << c.y;
        // Region -1 names no place, so there is nothing to convert back.
        if (c.r < 0) continue;
        int32_t bx, by;
        map->Map2Mps(r, x, y, dx, dy, bx, by);
        EXPECT_EQ(bx, c.x);
        EXPECT_EQ(by, c.y);
        // The second form takes the region's column and row in the world, not its index. Regions
        // count row by row from the map's first one at column 2, row 1, so index 4 is column 2 + 4
        // % 3 = 3, row 1 + 4 / 3 = 2.
        map->Map2Mps(2 + r % 3, 1 + r / 3, x, y, dx, dy, bx, by);
        EXPECT_EQ(bx, c.x);
        EXPECT_EQ(by, c.y);
    }
    // Starting from 7 proves that the call writes both outputs. Region 6 is the first index past
    // the six regions 0 to 5, and it yields 0,0.
    int32_t bx = 7, by = 7;
    map->Map2Mps(6, 0, 0, 0, 0, bx, by);
    EXPECT_EQ(bx, 0);
    EXPECT_EQ(by, 0);
}

TEST_F(MapFixture, WithoutGeometryEveryPointIsOffTheMap) {
    // The component is added but no barrier file is loaded, so there are no regions and no grids
    // to index. The obstacle tests must then answer 255, the value for a point off the map.
    MapWorld* map = w.world.CreateObject("Empty")->AddComponent<MapWorld>();
    int32_t r, x, y, dx, dy;
    map->Mps2Map(0, 0, r, x, y, dx, dy);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(map->TestBarrier(0, 0), 255);
    EXPECT_EQ(map->TestBarrierMin(0, 0, 0, 0, 0, 10, 10), 255);
    EXPECT_FALSE(map->AddRef(0, 0, obj_npc));
    LogCapture log;
    // Reading a count off the map logs the point asked for, while the answer is still a plain 0.
    EXPECT_EQ(map->GetRef(3, 4, obj_npc), 0);
    EXPECT_TRUE(log.Contains("Loi MapWorld  GetRef 3,4"));
}

// A count stops at either end of 0 to 255 instead of wrapping, and the false reply tells the
// caller that nothing was counted. Wrapping would turn a full cell into an empty one.
TEST_F(MapFixture, CountsStayWithin0And255AndTheObjectKindsShareOneGrid) {
    MapWorld* map = Map3x2();
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(map->AddRef(1100, 1100, obj_npc));
    EXPECT_FALSE(map->AddRef(1100, 1100, obj_npc));
    EXPECT_EQ(map->GetRef(1100, 1100, obj_npc), 255);
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(map->DecRef(1100, 1100, obj_npc));
    EXPECT_FALSE(map->DecRef(1100, 1100, obj_npc));
    EXPECT_EQ(map->GetRef(1100, 1100, obj_npc), 0);

    // Objects and missiles add to the same grid, so one of each reads as 2 under obj_object.
    // Reading with obj_missle gives 0 all the same, and the character grid is not touched. A kind
    // that has no grid, such as 7, is refused.
    EXPECT_TRUE(map->AddRef(1100, 1100, obj_object));
    EXPECT_TRUE(map->AddRef(1100, 1100, obj_missle));
    EXPECT_EQ(map->GetRef(1100, 1100, obj_object), 2);
    EXPECT_EQ(map->GetRef(1100, 1100, obj_missle), 0);
    EXPECT_EQ(map->GetRef(1100, 1100, obj_npc), 0);
    EXPECT_FALSE(map->AddRef(1100, 1100, 7));
    EXPECT_EQ(map->GetRef(1100, 1100, 7), 0);

    // Adding and removing off the map fail without a line in the log; the read further down does
    // write one. The check for an empty log therefore has to come before GetRef.
    LogCapture log;
    EXPECT_FALSE(map->AddRef(2560, 1100, obj_npc));
    EXPECT_FALSE(map->DecRef(1100, -1, obj_npc));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(map->GetRef(2560, 1100, obj_npc), 0);
    EXPECT_TRUE(log.Contains("Loi MapWorld  GetRef 2560,1100"));
}

TEST_F(MapFixture, NegativeBeginKeepsNegativePointsOffTheMapWithTheRegionLine) {
    // Region columns -1 to 0 put the left edge at pixel -512, so -100 would lie inside the extent
    // by arithmetic alone. It is still refused with region -1. The log line joins its text
    // directly to x, y and region, hence "0-100,10,-1".
    MapWorld* map = w.MakeMap(BarrierFile(1, -1, 0, 0, 0));
    LogCapture log;
    EXPECT_FALSE(map->AddRef(-100, 10, obj_npc));
    EXPECT_EQ(map->GetRef(-100, 10, obj_npc), 0);
    EXPECT_TRUE(log.Contains("Loi MapWorld  AddRef nRegion < 0-100,10,-1"));
    EXPECT_TRUE(log.Contains("Loi MapWorld  GetRef nRegion < 0-100,10,-1"));
    // The positive half of the same map works as usual, so the refusal concerns the point and not
    // the whole map.
    EXPECT_TRUE(map->AddRef(100, 10, obj_npc));
}

// One region of cells: cell column t holds type t (0..6) and cell row k kind k (0..4).
TEST_F(MapFixture, EveryObstacleTypeAndKindAtTheHalfCellPoints) {
    // Cells are stored column by column with 32 rows in each, so the index divided by 32 is the
    // column and the remainder is the row. Index 67 is column 2, row 3, and holds type 2 with kind
    // 3. The cells beyond column 6 or row 4 are free.
    MapWorld* map = w.MakeMap(BarrierFile(1, 0, 0, 0, 0, [](size_t i) {
        const int32_t x = static_cast<int32_t>(i / 32), y = static_cast<int32_t>(i % 32);
        return x <= 6 && y <= 4 ? Cell(x, y) : 0;
    }));
    struct Case {
        int32_t type, dx, dy;
        bool blocked;
    };
    // The blocked half includes its diagonal. LT blocks while dx + dy is at most 32, so 16,16 is
    // blocked and 17,16 is free; RB blocks from 32 upwards. RT blocks where dx is at least dy, LB
    // where dx is at most dy. Type 0 with a kind set and the unlisted type 6 block the whole cell.
    const Case cases[] = {
        {Obstacle_Empty, 0, 0, true},
        {Obstacle_Empty, 31, 31, true},
        {Obstacle_Full, 5, 27, true},
        {Obstacle_LT, 16, 16, true},
        {Obstacle_LT, 17, 16, false},
        {Obstacle_LT, 0, 0, true},
        {Obstacle_LT, 31, 31, false},
        {Obstacle_RT, 16, 16, true},
        {Obstacle_RT, 15, 16, false},
        {Obstacle_RT, 31, 0, true},
        {Obstacle_LB, 16, 16, true},
        {Obstacle_LB, 17, 16, false},
        {Obstacle_LB, 0, 31, true},
        {Obstacle_RB, 16, 16, true},
        {Obstacle_RB, 15, 16, false},
        {Obstacle_RB, 31, 31, true},
        {6, 3, 3, true},
    };
    for (const Case& c : cases) {
        for (int32_t kind = Obstacle_NULL; kind < Obstacle_Kind_Num; ++kind) {
            // Kind 0 never blocks, whatever its type.
            const int32_t want = c.blocked ? kind : 0;
            // A blocked point returns the kind of the cell, not just a yes.
            EXPECT_EQ(map->GetBarrier(0, c.type, kind, c.dx, c.dy), want)
                << c.type << "/" << kind << " " << c.dx << "," << c.dy;
            // The same point in 1/1024 pixel must give the same answer. The flag that asks for
            // characters is on, but the map holds none, so it cannot change the result.
            EXPECT_EQ(map->GetBarrierMin(0, c.type, kind, c.dx * 1024, c.dy * 1024, true), want)
                << c.type << "/" << kind;
            // The map starts at pixel 0,0, so type and kind times 32 give the corner of the cell.
            // Type 2, kind 3 at 17,16 is pixel 81,112.
            EXPECT_EQ(map->TestBarrier(c.type * 32 + c.dx, kind * 32 + c.dy), want) << c.type << "/" << kind;
        }
    }
    // The diagonal at fine offsets: 16384 + 16384 is the cell size, blocked on both sides.
    EXPECT_EQ(map->GetBarrierMin(0, Obstacle_LT, 1, 16384, 16384, false), 1);
    // 16385 + 16384 is 32769, one step past the cell size of 32768. Cut down to whole pixels it
    // would be 16,16 and still blocked, so the comparison has to run on the fine offsets.
    EXPECT_EQ(map->GetBarrierMin(0, Obstacle_LT, 1, 16385, 16384, false), 0);
    EXPECT_EQ(map->GetBarrierMin(0, Obstacle_RB, 1, 16384, 16384, false), 1);
    EXPECT_EQ(map->GetBarrierMin(0, Obstacle_RB, 1, 16383, 16384, false), 0);
    // A cell outside the grids is off the map, for both tests.
    EXPECT_EQ(map->GetBarrier(1, 0, 0, 0, 0), 255);
    // Columns run from 0 to 15. By the index formula column 16, row 0 is cell 512, one past the
    // end of a one-region grid, so the column needs a check of its own.
    EXPECT_EQ(map->GetBarrier(0, 16, 0, 0, 0), 255);
    EXPECT_EQ(map->GetBarrierMin(0, 0, 32, 0, 0, false), 255);
    EXPECT_EQ(map->GetBarrierMin(-1, 0, 0, 0, 0, false), 255);
}

// A character in the cell shows as 4. The whole-pixel test reports it wherever the obstacle leaves
// the point free, half cells included. The fine test reports it only when asked, and not in the
// free triangle of a half cell. Kind 4 returns the same number, so the cells here use kinds 0 and
// 1.
TEST_F(MapFixture, TheTwoTestsReportCharactersDifferently) {
    // Column 0 free, column 1 an upper-left half cell of kind 1, column 2 a full cell of kind 0.
    MapWorld* map = w.MakeMap(BarrierFile(1, 0, 0, 0, 0, [](size_t i) {
        return i / 32 == 1 ? Cell(Obstacle_LT, 1) : i / 32 == 2 ? Cell(Obstacle_Full, 0) : 0;
    }));
    // Pixels 10, 62 and 74 fall in columns 0, 1 and 2, and 30 is row 0 for all three, so each cell
    // type has one character in it.
    for (int32_t x : {10, 32 + 30, 64 + 10}) ASSERT_TRUE(map->AddRef(x, 30, obj_npc));
    EXPECT_EQ(map->GetBarrier(0, 0, 0, 5, 5), 4);
    EXPECT_EQ(map->GetBarrier(0, 1, 0, 30, 30), 4);  // the free triangle of a half cell
    // 2 + 2 lies in the blocked triangle, and there the obstacle's kind wins over the character.
    EXPECT_EQ(map->GetBarrier(0, 1, 0, 2, 2), 1);
    EXPECT_EQ(map->GetBarrier(0, 2, 0, 5, 5), 4);
    EXPECT_EQ(map->GetBarrierMin(0, 0, 0, 5000, 5000, true), 4);
    // With the flag off the character is ignored and the free cell reads 0.
    EXPECT_EQ(map->GetBarrierMin(0, 0, 0, 5000, 5000, false), 0);
    // 30000 + 30000 is past 32768, so the point is in the free triangle. The result is 0 although
    // a character is counted in the cell and the flag is on.
    EXPECT_EQ(map->GetBarrierMin(0, 1, 0, 30000, 30000, true), 0);
    // A full cell of kind 0 counts as free, so the character shows through here as it does in
    // column 0.
    EXPECT_EQ(map->GetBarrierMin(0, 2, 0, 5000, 5000, true), 4);
}

// A 3 x 3 map, every cell free, with a character in the cells the steps enter.
TEST_F(MapFixture, StepCarriesIntoNeighbourCellsAndRegionsAndStopsAtEveryEdge) {
    // Regions are numbered row by row, so 4 is the middle one, with a neighbour on all sides. 3,
    // 5, 1 and 7 lie on the left, right, top and bottom edges.
    MapWorld* map = w.MakeMap(BarrierFile(1, 0, 0, 2, 2));
    // want7: the whole-pixel form, which reports a character wherever the cell lets it stand.
    struct Case {
        const char* name;
        int32_t r, x, y, dx, dy, cx, cy, want, want7;
    };
    // Offsets and steps are in 1/1024 pixel and a cell is 32768 wide. From 100 a step of -200
    // gives -100, which moves one cell to the left; from 32700 a step of 200 gives 32900, which is
    // 132 into the next cell. Past column 0 or 15, or row 0 or 31, the region changes too. Where
    // no region follows, the answer is 255. The fine form looks for characters only when the step
    // leaves its cell.
    const Case cases[] = {
        {"left edge", 3, 0, 5, 100, 100, -200, 0, 255, 255},
        {"into the region to the left", 4, 0, 5, 100, 100, -200, 0, 4, 4},
        {"right edge", 5, 15, 5, 32700, 100, 200, 0, 255, 255},
        {"into the region to the right", 4, 15, 5, 32700, 100, 200, 0, 4, 4},
        {"top edge", 1, 5, 0, 100, 100, 0, -200, 255, 255},
        {"into the region above", 4, 5, 0, 100, 100, 0, -200, 4, 4},
        {"bottom edge", 7, 5, 31, 100, 32700, 0, 200, 255, 255},
        {"into the region below", 4, 5, 31, 100, 32700, 0, 200, 4, 4},
        {"diagonal into the corner region", 4, 0, 0, 100, 100, -200, -200, 4, 4},
        {"inside one cell never sees characters", 4, 7, 7, 100, 100, 500, 500, 0, 4},
        {"into the next cell of the region", 4, 7, 7, 32700, 100, 200, 0, 4, 4},
    };
    // Characters in the cells entered above: region 3 col 15 row 5, region 5 col 0 row 5,
    // region 1 col 5 row 31, region 7 col 5 row 0, region 0 col 15 row 31, region 4 cols 7 and 8
    // row 7.
    const int32_t points[][2] = {
        {511, 1024 + 5 * 32}, {1024 + 1, 1024 + 5 * 32},     {512 + 5 * 32, 1023},         {512 + 5 * 32, 2048 + 1},
        {511, 1023},          {512 + 7 * 32, 1024 + 7 * 32}, {512 + 8 * 32, 1024 + 7 * 32}};
    // If one of these characters were not counted, a wanted 4 would read as 0 and blame the carry,
    // so the test stops here instead.
    for (const auto& p : points) ASSERT_TRUE(map->AddRef(p[0], p[1], obj_npc));
    for (const Case& c : cases) {
        EXPECT_EQ(map->TestBarrierMin(c.r, c.x, c.y, c.dx, c.dy, c.cx, c.cy), c.want) << c.name;
        // The whole-pixel form carries the same way.
        EXPECT_EQ(map->TestBarrier(c.r, c.x, c.y, c.dx, c.dy, c.cx, c.cy), c.want7) << c.name;
    }
    // The map has regions 0 to 8, so 9 and -1 are rejected even with a step of zero.
    EXPECT_EQ(map->TestBarrierMin(9, 0, 0, 0, 0, 0, 0), 255);
    EXPECT_EQ(map->TestBarrierMin(-1, 0, 0, 0, 0, 0, 0), 255);
}

TEST_F(MapFixture, SceneMiniMapAndHeightConversions) {
    MapWorld* map = Map3x2();
    // The scene starts at the map's top left corner with 100 pixels to a unit. Its y points up and
    // is halved: 250 pixels right is 2.5, 300 pixels down is -1.5.
    const platform::Vec3 p = map->GetLocalPositionByMps(1024 + 250, 1024 + 300);
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, -1.5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    int32_t x, y;
    map->GetMpsByLocalPosition(p, x, y);
    EXPECT_EQ(x, 1274);
    EXPECT_EQ(y, 1324);
    map->GetPositionMiniMapByLocalPosition(p, x, y);
    // The mini map is measured from the same corner at 16 pixels across and 32 down for each of
    // its points, with fractions dropped: 15 and 9.
    EXPECT_EQ(x, 250 / 16);
    EXPECT_EQ(y, 300 / 32);
    map->GetMpsByLocalPosition({1e30f, -1e30f, 0}, x, y);  // saturates, never out of range
    // 100 * 887 is 88700, and shifting by 10 bits gives 86, so 0.86 units.
    EXPECT_FLOAT_EQ(map->GetIncreaseYLocalPositionByMpsZ(100), static_cast<float>((100 * 887) >> 10) / 100.0f);
    // The shift rounds downwards, so -88700 becomes -87 and the result is -0.87, not the mirror
    // image of the positive case. A division in its place would give -86.
    EXPECT_FLOAT_EQ(map->GetIncreaseYLocalPositionByMpsZ(-100), static_cast<float>((-100 * 887) >> 10) / 100.0f);
    EXPECT_EQ(map->GetDistance(0, 0, 30, 40), 50);
    // The two squares sum to 3200000000, more than an int32 holds, so the sum needs a wider type.
    // The root 56568.54 is cut to 56568.
    EXPECT_EQ(map->GetDistance(0, 0, 40000, 40000), 56568);
}

// ---- the barrier file ----

TEST(MapBarrierFile, Variants) {
    WorldBench w;
    // 251 divides neither the 32 rows of a column nor the 512 cells of a region, so cells shifted
    // by a column or a region would show up as wrong values.
    const auto numbered = [](size_t i) { return static_cast<int32_t>(i % 251); };
    const std::string kMismatch =
        "Loi MapWorld SCIELoadMapData nMapBarrierLen + Marshal.SizeOf(stMapBarrierHead) != byTAMapBarrier.Length";
    const std::string kIdMismatch = "Loi MapWorld SCIELoadMapData m_nSubWorldID != stMapBarrierHead.nMapID";
    const std::string kEmpty =
        "Loi MapWorld SCIELoadMapData stMapBarrierHead.nMapRight < stMapBarrierHead.nMapLeft ||  "
        "stMapBarrierHead.nMapBottom < stMapBarrierHead.nMapTop";
    const std::string kShortHead =
        "Loi MapWorld SCIELoadMapData byTAMapBarrier.Length < Marshal.SizeOf(stMapBarrierHead)";
    const std::string kTooLarge =
        "Loi MapWorld SCIELoadMapData nTotalRegion > MAX_MAP_REGIONS || nMapEdge outside int32";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> lines;
        int32_t regions;  // -1: no geometry at all
        bool cellsNumbered;
    };
    // Two regions take 2 * 512 cells of 4 bytes plus the 20 byte head, 4116 in all; the last
    // argument of BarrierFile adds or cuts bytes. A wrong length, a wrong id or a reversed extent
    // is logged but the load goes on. A short head or an extent that is too large ends it. Region
    // column 4194304 starts at pixel 2147483648, one past int32, and the whole int32 extent is
    // 2^32 columns wide, which would wrap to 0 in 32 bits.
    const Case cases[] = {
        {"exact 2 x 1", BarrierFile(1, 0, 0, 1, 0, numbered), {}, 2, true},
        {"one byte more", BarrierFile(1, 0, 0, 1, 0, numbered, 1), {kMismatch, "1024,20,4117"}, 2, true},
        {"short cells stay free", BarrierFile(1, 0, 0, 1, 0, numbered, -4 * 24), {kMismatch, "1024,20,4020"}, 2, true},
        {"empty extent", BarrierFile(1, 3, 0, 2, 0), {kEmpty}, 0, false},
        {"id mismatch", BarrierFile(2, 0, 0, 1, 0), {kIdMismatch}, 2, false},
        {"19 bytes", std::vector<uint8_t>(19, 0), {kShortHead}, -1, false},
        {"8193 regions across", BarrierFile(1, 0, 0, 8192, 0), {kTooLarge}, -1, false},
        {"an edge past int32", BarrierFile(1, 4194304, 0, 4194304, 0), {kTooLarge}, -1, false},
        {"whole int32 extent",
         BarrierFile(1, std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max(), 0),
         {"Loi MapWorld SCIELoadMapData stMapBarrierHead.nMapRight < 0 || stMapBarrierHead.nMapLeft < 0 || "
          "stMapBarrierHead.nMapBottom < 0 || stMapBarrierHead.nMapTop < 0",
          kTooLarge},
         -1,
         false},
    };
    for (const Case& c : cases) {
        MapWorld* map = w.world.CreateObject(c.name)->AddComponent<MapWorld>();
        // The loader compares the id in the head with this field, so it has to be set before the
        // load.
        map->m_nSubWorldID = 1;
        // Opened after AddComponent, so that lines from creating the component stay out of the
        // exact comparison below.
        LogCapture log;
        const bool loaded = map->LoadMapBarrier(c.bytes);
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
        // A map with 0 regions still counts as loaded; only -1 stands for a refusal.
        EXPECT_EQ(loaded, c.regions >= 0) << c.name;
        EXPECT_EQ(map->HasGeometry(), c.regions >= 0) << c.name;
        EXPECT_EQ(map->m_nTotalRegion, std::max(c.regions, 0)) << c.name;
        EXPECT_EQ(map->m_aNMapBarrier.size(), static_cast<size_t>(std::max(c.regions, 0)) * 512) << c.name;
        // Both count grids must have as many entries as the barrier grid, because one cell index
        // serves all three.
        EXPECT_EQ(map->m_aNMapNpcRef.size(), map->m_aNMapBarrier.size()) << c.name;
        EXPECT_EQ(map->m_aNMapObjRef.size(), map->m_aNMapBarrier.size()) << c.name;
        if (c.cellsNumbered) {
            // Only whole cells are read. 4020 bytes hold (4020 - 20) / 4 = 1000 cells and the last
            // 24 of the 1024 stay 0. In the file with one byte more, that byte is dropped by the
            // division.
            const size_t present = (c.bytes.size() - 20) / 4;
            for (size_t i = 0; i < map->m_aNMapBarrier.size(); ++i)
                ASSERT_EQ(map->m_aNMapBarrier[i], i < present ? numbered(i) : 0) << c.name << " cell " << i;
        }
        if (c.regions < 0) {
            EXPECT_EQ(map->TestBarrier(0, 0), 255) << c.name;
            EXPECT_FALSE(map->AddRef(0, 0, obj_npc)) << c.name;
        }
    }
}

TEST(MapBarrierFile, BeginAndSizeOfTheMap) {
    WorldBench w;
    MapWorld* map = w.MakeMap(BarrierFile(1, 2, 1, 4, 2));
    EXPECT_EQ((std::vector<int32_t>{map->m_nRegionBeginX, map->m_nRegionBeginY, map->m_nWorldRegionWidth,
                                    map->m_nWorldRegionHeight, map->m_nTotalRegion, map->m_nRegionWidth,
                                    map->m_nRegionHeight, map->m_nCellWidth, map->m_nCellHeight}),
              (std::vector<int32_t>{2, 1, 3, 2, 6, 16, 32, 32, 32}));
}

// ---- the map object's own loader ----

TEST(MapWorldLoader, LoadsTheBarrierBundleAndPlaysTheMusicUntilUnloaded) {
    WorldBench w;
    // 0x11 is type 1, kind 1, at column 1, row 2 of the only region. The test below reads it back
    // at pixel 37,69 and expects the kind.
    w.PackMap(7, "Seven", "Song", BarrierFile(7, 0, 0, 0, 0, [](size_t i) { return i == Index(0, 1, 2) ? 0x11 : 0; }));
    platform::GameObject* go = w.world.CreateObject("MapWorld");
    // The map plays its music through the audio source on its own object.
    auto* source = go->AddComponent<platform::AudioSource>();
    MapWorld* map = go->AddComponent<MapWorld>();
    LogCapture log;
    // The routine has run to its end when StartRoutine returns, so the results can be checked
    // without stepping the world.
    map->StartRoutine(map->SCIELoadMapWorldData(7, "Seven", "Song"));
    // The message after the check is evaluated only on failure, when the log has at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(map->m_nSubWorldID, 7);
    EXPECT_EQ(map->m_nTotalRegion, 1);
    EXPECT_EQ(map->TestBarrier(32 + 5, 64 + 5), 1);
    ASSERT_TRUE(map->m_acMapBG);
    EXPECT_EQ(source->clipPath, "Audio/Map/Song");
    EXPECT_TRUE(source->IsPlaying());

    // Unloading has to stop the sound, empty the source's clip path and release the map's own
    // handle; a handle left behind would still hold the old clip.
    map->StartRoutine(map->SCIEUnLoadMapWorldData());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->clipPath.empty());
    EXPECT_FALSE(map->m_acMapBG);
}

TEST(MapWorldLoader, FailuresLeaveAMapWithoutCells) {
    WorldBench w;
    w.PackMap(3, "Three", "", BarrierFile(3, 0, 0, 0, 0));
    struct Case {
        const char* name;
        int32_t id;
        std::string file;
        std::string music;
        std::vector<std::string> lines;
    };
    // Id 0 is reported but does not stop the load, so the file is still read and its id 3 then
    // fails to match as well. A name with a folder step in it ends the same way as a bundle that
    // does not exist.
    const Case cases[] = {
        {"id out of range, music missing",
         0,
         "Three",
         "Nothing",
         {"Loi MapWorld SCIELoadMapData m_nSubWorldID <= 0 || m_nSubWorldID > 1024",
          "Loi MapWorld SCIELoadMapData m_nSubWorldID != stMapBarrierHead.nMapID"}},
        {"no bundle", 3, "Four", "", {"Loi MapWorld SCIELoadMapData m_taMapBarrier == null"}},
        {"a name that leaves its folder", 3, "../Three", "", {"Loi MapWorld SCIELoadMapData m_taMapBarrier == null"}},
    };
    for (const Case& c : cases) {
        platform::GameObject* go = w.world.CreateObject(c.name);
        go->AddComponent<platform::AudioSource>();
        MapWorld* map = go->AddComponent<MapWorld>();
        LogCapture log;
        map->StartRoutine(map->SCIELoadMapWorldData(c.id, c.file, c.music));
        std::vector<std::string> lines;
        // Other parts may log about the missing files too. Only lines that start with the map's
        // own prefix are compared.
        for (const std::string& l : log.Lines())
            if (l.rfind("Loi MapWorld", 0) == 0) lines.push_back(l);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_FALSE(map->m_acMapBG) << c.name;
    }
}

TEST(MapWorldLife, CreateFindsTheWorldOwnerOrSaysWhy) {
    // A bare world is used in place of the bench because the test needs a world without an owner
    // object.
    platform::World world;
    RegisterGameTypes(platform::TypeRegistry::Instance());
    {
        // This capture ends with its block, so the second half starts from an empty log.
        LogCapture log;
        world.CreateObject("Map")->AddComponent<MapWorld>();
        EXPECT_TRUE(log.Contains("Loi MapWorld Create goMainCoreShell == null"));
    }
    // The tag is enough for the object to be found, but it carries no shell component, so creation
    // gets one step further and logs the second message.
    world.CreateObject("Owner")->SetTag("MainCoreShell");
    LogCapture log;
    MapWorld* map = world.CreateObject("Map")->AddComponent<MapWorld>();
    EXPECT_TRUE(log.Contains("Loi MapWorld Create m_scMainCoreShell == null"));
    // Without its owner the tick still advances.
    world.RunFixedStep();
    world.RunFixedStep();
    // The counter goes up by one for each fixed step.
    EXPECT_EQ(map->m_uCurrentTime, 2u);
}

// ---- characters in a cell ----

TEST_F(MapFixture, FindNpcTakesTheFirstSlotInTheCellWhoseRelationMatches) {
    // The map returned here is not kept; the test fetches it further down through the shell, the
    // way the game reaches it.
    Map3x2();
    Npc* own = w.MakeOwn(1100, 1100);
    own->m_nFightMode = 1;
    Npc* a = w.AddNpc(1100, 1100);
    // Measured from the corner at 1024, 76,76 and 86,81 both divide by 32 to cell 2,2. The
    // character at 1200 is in column 5.
    Npc* b = w.AddNpc(1110, 1105);  // the same cell
    Npc* far = w.AddNpc(1200, 1100);
    for (Npc* n : {a, b, far}) n->m_ncaCurrentCamp = camp_evil;
    own->m_ncaCurrentCamp = camp_justice;
    // The kind decides before the camp: b is in the evil camp like a, yet it is found as
    // relation_dialog.
    b->m_nkKind = kind_dialoger;
    MapWorld* map = w.shell->m_scMapWorld.Get();
    platform::GameObject* goOwn = own->gameObject();
    // The searcher stands in this cell in an earlier slot, but it is no enemy of itself and is
    // passed over.
    EXPECT_EQ(map->FindNpc(1101, 1101, goOwn, relation_enemy), a->gameObject());
    EXPECT_EQ(map->FindNpc(1101, 1101, goOwn, relation_dialog), b->gameObject());
    EXPECT_EQ(map->FindNpc(1101, 1101, goOwn, relation_self), goOwn);
    EXPECT_EQ(map->FindNpc(1101, 1101, goOwn, relation_ally), nullptr);
    EXPECT_EQ(map->FindNpc(1300, 1300, goOwn, relation_all), nullptr);  // nobody counted there
}

TEST_F(MapFixture, FindNpcSharesACellOnlyWithinItsColumnAndRowAndSeesNoneWithoutASearcher) {
    Map3x2();
    // Pixel 1530 is 506 from the corner, column 15 of region 0, and 1536 is column 0 of region 1.
    // The two stand 6 pixels apart in different cells.
    Npc* own = w.MakeOwn(1530, 1034);
    own->m_nFightMode = 1;
    own->m_ncaCurrentCamp = camp_justice;
    Npc* next = w.AddNpc(1536, 1034);  // the first column of the next region
    next->m_ncaCurrentCamp = camp_evil;
    MapWorld* map = w.shell->m_scMapWorld.Get();
    platform::GameObject* goOwn = own->gameObject();
    // Only the searcher is in this cell. The enemy one pixel further on must not be found.
    EXPECT_EQ(map->FindNpc(1535, 1034, goOwn, relation_enemy), nullptr);
    EXPECT_EQ(map->FindNpc(1537, 1034, goOwn, relation_enemy), next->gameObject());

    // On a map from the origin, a character that walked to a negative x without the grid
    // knowing would still read as column 0 by x / 32.
    map = w.MakeMap(1, 1);
    Npc* lost = w.AddNpc(20, 20);
    lost->m_ncaCurrentCamp = camp_evil;
    // Writing the field directly leaves the count in cell 0,0, so the search does run there, and
    // -5 / 32 is 0 in integer division. The position itself has to be tested as well.
    lost->m_nMpsX = -5;
    Npc* corner = w.AddNpc(5, 5);
    corner->m_ncaCurrentCamp = camp_justice;
    // The lost character would match as an enemy if it were taken for an occupant; the real
    // occupant shares the searcher's camp.
    EXPECT_EQ(map->FindNpc(10, 10, goOwn, relation_enemy), nullptr);
    // Seen by no character, everybody is relation none to it.
    EXPECT_EQ(map->FindNpc(10, 10, nullptr, relation_none), corner->gameObject());
    EXPECT_EQ(map->FindNpc(10, 10, nullptr, relation_enemy), nullptr);
}
