// Movement and steering of a character: the step along the 64 directions with its carries
// into cells and regions, the path finder's straight way, wall-follow and stops, the eased
// direction the sprites show, and turning to face another character.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/GameMath.h"
#include "world/CharacterWorld.h"
#include "world/MapWorld.h"
#include "world/NpcFindPath.h"

using testsupport::CharacterWorld;

namespace {

using Trace = std::vector<std::pair<int32_t, int32_t>>;

// Prints a trace in the form of the initializer lists below, so a failed comparison can be read
// side by side with the expected points.
std::string Show(const Trace& t) {
    std::string s;
    for (auto [x, y] : t) s += "{" + std::to_string(x) + ", " + std::to_string(y) + "}, ";
    return s;
}

// Walks the character to the point and gives its position after each step, until it stands
// or `limit` steps have passed.
Trace WalkTrace(CharacterWorld& w, Npc* npc, int32_t x, int32_t y, int limit = 200) {
    // Only the command is given here; the first movement happens in the first Step.
    npc->SendCommand(do_walk, x, y, 0, 0, 0, 0, nullptr);
    Trace t;
    for (int i = 0; i < limit; ++i) {
        w.Step();
        // The position is recorded before the check for standing, so the step that stops the
        // character is in the trace too. A walk that ends normally therefore shows its last point
        // twice.
        t.emplace_back(npc->m_nMpsX, npc->m_nMpsY);
        if (npc->m_ncDoing == do_stand) break;
    }
    return t;
}

}  // namespace

TEST(NpcMove, OneStepAlongTheMainDirectionsAtEachSpeed) {
    CharacterWorld w;
    // The destination's offset gives the direction (straight up is 31 and straight right 47
    // in the game's direction rule); fractions fall towards minus infinity, so a diagonal step
    // is one pixel longer to the left and up, and speeds above 31 move as 31.
    struct Case {
        int32_t offX, offY, speed, dir, dx, dy;
    };
    // Direction 0 is down, 16 left, 32 up and 48 right. Straight up and right land one index short
    // of 32 and 48, which explains the extra pixel sideways: right at speed 10 gives (9, -1). On a
    // diagonal a speed of 10 is about 7.07 on each axis, which falls to 7 when positive and to -8
    // when negative.
    const Case cases[] = {
        {-300, 0, 5, 16, -5, 0},      {-300, 0, 10, 16, -10, 0},   {-300, 0, 31, 16, -31, 0},
        {-300, 0, 40, 16, -31, 0},    {0, 300, 5, 0, 0, 5},        {0, 300, 10, 0, 0, 10},
        {0, 300, 31, 0, 0, 31},       {0, 300, 40, 0, 0, 31},      {0, -300, 5, 31, -1, -5},
        {0, -300, 10, 31, -1, -10},   {0, -300, 40, 31, -4, -31},  {300, 0, 5, 47, 4, -1},
        {300, 0, 10, 47, 9, -1},      {300, 0, 40, 47, 30, -4},    {-300, 300, 5, 8, -4, 3},
        {-300, 300, 10, 8, -8, 7},    {-300, 300, 40, 8, -22, 21}, {-300, -300, 5, 24, -4, -4},
        {-300, -300, 10, 24, -8, -8}, {300, 330, 5, 56, 3, 3},     {300, 330, 10, 56, 7, 7},
        {300, -270, 10, 40, 7, -8},
    };
    for (const Case& c : cases) {
        Npc* npc = w.Add(500, 1000);
        ASSERT_NE(npc, nullptr);
        npc->m_nCurrentWalkSpeed = c.speed;
        npc->SendCommand(do_walk, 500 + c.offX, 1000 + c.offY, 0, 0, 0, 0, nullptr);
        w.Step();
        EXPECT_EQ(npc->m_nDir, c.dir) << c.offX << "," << c.offY;
        EXPECT_EQ((std::pair{npc->m_nMpsX - 500, npc->m_nMpsY - 1000}), (std::pair{c.dx, c.dy}))
            << "dir " << c.dir << " speed " << c.speed;
        EXPECT_EQ(w.Count(npc->m_nMpsX, npc->m_nMpsY), 1);
        // The sum over the whole map has to be 1: the step must take the character out of its old
        // cell as well as enter it in the new one. It also shows that the removal in the previous
        // round left no count behind.
        EXPECT_EQ(std::accumulate(w.map->m_aNMapNpcRef.begin(), w.map->m_aNMapNpcRef.end(), 0), 1);
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
}

TEST(NpcMove, ADiagonalRunMovesSevenRightOrDownAndEightLeftOrUp) {
    CharacterWorld w;
    struct Case {
        int32_t offX, offY, dx, dy;
    };
    // The pixels are those a walk at speed 10 gives in the same four directions, so running uses
    // the same step and the same rounding.
    for (const Case c :
         {Case{300, 330, 7, 7}, Case{-300, -300, -8, -8}, Case{-300, 300, -8, 7}, Case{300, -270, 7, -8}}) {
        Npc* npc = w.Add(500, 1000);
        npc->SendCommand(do_run, 500 + c.offX, 1000 + c.offY, 0, 0, 0, 0, nullptr);
        w.Step();
        EXPECT_EQ(npc->m_ncDoing, do_run);
        EXPECT_EQ((std::pair{npc->m_nMpsX - 500, npc->m_nMpsY - 1000}), (std::pair{c.dx, c.dy}))
            << c.offX << "," << c.offY;
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
}

TEST(NpcMove, CarriesAcrossCellsAndRegionsOnBothAxes) {
    CharacterWorld w;
    struct Case {
        const char* name;
        int32_t x, y, toX, toY, speed, wantX, wantY;
    };
    // A cell is 32 by 32 pixels and a region 512 wide by 1024 high. Moving down from y 22 by 10
    // gives exactly 32, which must be pixel 0 of the next cell and not pixel 32 of the old one.
    // From (511, 1023) a diagonal step of (7, 7) carries on both axes at once, to (518, 1030).
    const Case cases[] = {
        {"left into the previous cell", 32, 100, 1, 100, 5, 27, 100},
        {"down into the next cell", 100, 31, 100, 400, 5, 100, 36},
        {"an offset of exactly one cell names the next cell's first pixel", 100, 22, 100, 400, 10, 100, 32},
        {"left into the previous region", 512, 100, 100, 100, 10, 502, 100},
        {"down into the next region row", 100, 1023, 100, 1500, 10, 100, 1033},
        {"right into the next region", 511, 100, 900, 100, 10, 520, 99},
        {"up into the previous region row", 100, 1024, 100, 500, 10, 99, 1014},
        {"diagonally across both", 511, 1023, 811, 1353, 10, 518, 1030},
    };
    for (const Case& c : cases) {
        Npc* npc = w.Add(c.x, c.y);
        ASSERT_NE(npc, nullptr) << c.name;
        npc->m_nCurrentWalkSpeed = c.speed;
        npc->SendCommand(do_walk, c.toX, c.toY, 0, 0, 0, 0, nullptr);
        w.Step();
        EXPECT_EQ((std::pair{npc->m_nMpsX, npc->m_nMpsY}), (std::pair{c.wantX, c.wantY})) << c.name;
        // Each row changes the cell, so the old one must be empty afterwards and the new one must
        // hold the character exactly once.
        EXPECT_EQ(w.Count(c.x, c.y), 0) << c.name;
        EXPECT_EQ(w.Count(c.wantX, c.wantY), 1) << c.name;
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
}

TEST(NpcMove, StopsShortOfItsDestinationWithoutThePartialStep) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    const Trace t = WalkTrace(w, npc, 100, 123);
    // At 120 only 3 pixels are left, less than a step of 5, so the character stops there and does
    // not take a shortened step to 123.
    EXPECT_EQ(t, (Trace{{100, 105}, {100, 110}, {100, 115}, {100, 120}, {100, 120}})) << Show(t);
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    // The destination is moved to where the character stopped, so it does not go on pointing at a
    // place that was not reached.
    EXPECT_EQ((std::pair{npc->m_nDesX, npc->m_nDesY}), (std::pair{100, 120}));
}

TEST(NpcMove, ADestinationBeyondTheEdgeWalksInPlace) {
    CharacterWorld w;
    Npc* npc = w.Add(40, 300);
    npc->m_nCurrentWalkSpeed = 10;
    // The limit is needed because this walk does not end by itself: x reaches 0 after four steps
    // of 10, and the character stays there in its walking state.
    const Trace t = WalkTrace(w, npc, -100, 300, 8);
    EXPECT_EQ(t, (Trace{{30, 300}, {20, 300}, {10, 300}, {0, 300}, {0, 300}, {0, 300}, {0, 300}, {0, 300}})) << Show(t);
    EXPECT_EQ(npc->m_ncDoing, do_walk);
    EXPECT_EQ(npc->m_nDir, 16);
    EXPECT_EQ(w.Count(0, 300), 1);
}

TEST(NpcMove, ASpeedOfZeroWalksWithoutMoving) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    npc->m_nCurrentWalkSpeed = 0;
    const Trace t = WalkTrace(w, npc, 300, 100, 3);
    EXPECT_EQ(t, (Trace{{100, 100}, {100, 100}, {100, 100}}));
    EXPECT_EQ(npc->m_ncDoing, do_walk);
    // The walk still gets a frame count of 12, so the animation length does not depend on the
    // speed being above 0.
    EXPECT_EQ(npc->m_dfFrames.nTotalFrame, 12);
}

TEST(NpcSteer, ASingleBlockIsPassedByFollowingItsSide) {
    // One wall cell (cell column 5, row 3) in the straight way right.
    CharacterWorld w(1, 1, {{5 * 32 + 1, 3 * 32 + 1}});
    // The wall covers x 160 to 191 and y 96 to 127, and the character starts in the middle of the
    // same row, so the straight way runs into it.
    Npc* npc = w.Add(2 * 32 + 16, 3 * 32 + 16);
    npc->m_nCurrentWalkSpeed = 10;
    const Trace t = WalkTrace(w, npc, 9 * 32 + 16, 3 * 32 + 16);
    for (auto [x, y] : t) EXPECT_NE(w.map->TestBarrier(x, y), testsupport::WALL) << x << "," << y;
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    EXPECT_LE(NpcFindPath::DistanceSquare(t.back().first, t.back().second, 9 * 32 + 16, 3 * 32 + 16), 100u) << Show(t);
    // The character goes straight to x 159, as the next step would enter the wall. It then moves
    // down beside the cell, passes below it at y 128, and turns back towards the destination once
    // x is beyond 191. It ends at (303, 111), within a step of (304, 112).
    EXPECT_EQ(t, (Trace{{89, 111},  {99, 111},  {109, 111}, {119, 111}, {129, 111}, {139, 111}, {149, 111},
                        {159, 111}, {159, 121}, {166, 128}, {176, 128}, {186, 128}, {195, 126}, {204, 124},
                        {213, 122}, {222, 120}, {231, 119}, {240, 118}, {249, 117}, {258, 116}, {267, 115},
                        {276, 114}, {285, 113}, {294, 112}, {303, 111}, {303, 111}}))
        << Show(t);
    EXPECT_EQ(w.Count(t.back().first, t.back().second), 1);
}

TEST(NpcSteer, AnEndlessWallStopsAfterThirtyBlockedStepsAndEveryOtherStartStopsAtOnce) {
    // A wall down the whole map at cell column 10 of the first region.
    std::vector<std::pair<int32_t, int32_t>> wall;
    // The 32 rows of 32 pixels fill the region's height of 1024, and the world is one region high,
    // so there is no way round above or below.
    for (int32_t row = 0; row < 32; ++row) wall.emplace_back(10 * 32, row * 32);
    CharacterWorld w(2, 1, wall);
    Npc* npc = w.Add(9 * 32 + 16, 500);
    npc->m_nCurrentWalkSpeed = 10;
    const int32_t toX = 700, toY = 500;

    const Trace first = WalkTrace(w, npc, toX, toY);
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    for (auto [x, y] : first) EXPECT_LT(x, 10 * 32) << Show(first);
    // One straight step up to the wall, one that starts the wall-follow, 30 blocked steps
    // along the wall, and the next gives up in place.
    ASSERT_EQ(first.size(), 33u) << Show(first);
    EXPECT_EQ(first[0], (std::pair{313, 499}));
    // The 31 steps along the wall at 10 pixels each lead from y 499 to 809, with x unchanged at
    // 313.
    EXPECT_EQ(first[31], (std::pair{313, 809}));
    EXPECT_EQ(first[31], first[32]);
    EXPECT_EQ(npc->m_nfpPathFinder.m_nFindTimer, 30);
    EXPECT_EQ(npc->m_nfpPathFinder.m_nFindState, 0);

    const auto at = std::pair{npc->m_nMpsX, npc->m_nMpsY};
    const Trace second = WalkTrace(w, npc, toX, toY);
    // A single entry at the old position means the first step already stopped the walk, without
    // any movement.
    EXPECT_EQ(second, (Trace{at})) << "the second start for one destination stops at once";
    const Trace third = WalkTrace(w, npc, toX, toY);
    EXPECT_GT(third.size(), 2u) << "the third starts again";
    EXPECT_NE(third.front(), at);
    EXPECT_EQ(w.Count(npc->m_nMpsX, npc->m_nMpsY), 1);
}

TEST(NpcSteer, ABlockedDestinationWithin64PixelsStopsInsteadOfSteering) {
    CharacterWorld w(1, 1, {{6 * 32 + 1, 3 * 32 + 1}});
    Npc* npc = w.Add(4 * 32 + 16, 3 * 32 + 16);
    npc->m_nCurrentWalkSpeed = 10;
    const Trace t = WalkTrace(w, npc, 6 * 32 + 16, 3 * 32 + 16);
    // The wall starts at x 192, so a step from 183 would enter it. The destination at (208, 112)
    // is then only 25 pixels away, and the character stands still instead of looking for a way
    // round.
    EXPECT_EQ(t, (Trace{{153, 111}, {163, 111}, {173, 111}, {183, 111}, {183, 111}})) << Show(t);
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    EXPECT_EQ(npc->m_nfpPathFinder.m_nFindState, 0);
    // Both counters at 0 show that the wall-follow was not entered at all.
    EXPECT_EQ(npc->m_nfpPathFinder.m_nFindTimes, 0);
}

TEST(NpcSteer, NoMapNoCharacterOrOffTheMapTestsAsOffTheMap) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    EXPECT_EQ(npc->m_nfpPathFinder.CheckBarrier(10240, 0), 0);
    npc->m_nMpsX = -5;
    EXPECT_EQ(npc->m_nfpPathFinder.CheckBarrier(10240, 0), 255);
    // The position is put right again before the map is taken away, so the next 255 can only come
    // from the missing map.
    npc->m_nMpsX = 100;
    w.bench.shell->m_scMapWorld.Reset();
    EXPECT_EQ(npc->m_nfpPathFinder.CheckBarrier(10240, 0), 255);
    // A path finder with no character attached has no position to test from and must give the same
    // answer.
    NpcFindPath bare;
    EXPECT_EQ(bare.CheckBarrier(0, 0), 255);
}

TEST(NpcSteer, TheSmallOperations) {
    // The conversion rounds to the nearest of eight directions and wraps around: 3 still belongs
    // to 0, 4 already to 1, and 60 to 0 again instead of 8.
    EXPECT_EQ(NpcFindPath::Dir64To8(60), 0);
    EXPECT_EQ(NpcFindPath::Dir64To8(4), 1);
    EXPECT_EQ(NpcFindPath::Dir64To8(3), 0);
    EXPECT_EQ(NpcFindPath::Dir8To64(7), 56);
    // The check is true when the distance is at least the given one: the points are exactly 5
    // apart, so 5 passes and 6 does not.
    EXPECT_TRUE(NpcFindPath::CheckDistance(0, 0, 3, 4, 5));
    EXPECT_FALSE(NpcFindPath::CheckDistance(0, 0, 3, 4, 6));
    // Points at the ends of the 32-bit range: the squares pass 2^63, the sum 2^64.
    EXPECT_TRUE(NpcFindPath::CheckDistance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX));
    // The difference of the two ends is 2^32 - 1, too large for 32 bits, while its square still
    // fits into 64 unsigned bits. With both axes at that distance the sum no longer fits, and the
    // result is held at the largest value instead of wrapping to a smaller one.
    EXPECT_EQ(NpcFindPath::DistanceSquare(INT32_MIN, 0, INT32_MAX, 0), 0xFFFFFFFFull * 0xFFFFFFFFull);
    EXPECT_EQ(NpcFindPath::DistanceSquare(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), UINT64_MAX);
}

TEST(NpcFacing, TheShownDirectionEasesHalfWayAndNeverClosesTheLastIndex) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    struct Case {
        int32_t from, to;
        std::vector<int32_t> want;
    };
    // Each refresh adds half of the remaining difference, cut towards zero and taken the shorter
    // way round the 64 directions. From 60 to 0 the difference is 4, giving 62, then 63; the last
    // difference of 1 halves to 0, so 63 stays. For exact opposites, 0 to 32, the turn goes
    // upwards.
    const Case cases[] = {
        {60, 0, {62, 63, 63}}, {0, 60, {62, 61, 61}}, {10, 20, {15, 17, 18, 19, 19}}, {0, 32, {16, 24, 28, 30, 31, 31}},
        {5, 5, {5}},
    };
    for (const Case& c : cases) {
        npc->m_nDirRes = c.from;
        npc->m_nDir = c.to;
        std::vector<int32_t> got;
        // The number of refreshes is the length of the expected list, so the repeated value at the
        // end of a row checks that the direction has come to rest.
        for (size_t i = 0; i < c.want.size(); ++i) {
            npc->UpdateRes();
            got.push_back(npc->m_nDirRes);
        }
        EXPECT_EQ(got, c.want) << c.from << " to " << c.to;
    }
}

TEST(NpcFacing, TurnToFacesTheOtherCharacter) {
    CharacterWorld w;
    Npc* a = w.Add(100, 100);
    Npc* b = w.Add(100, 200);
    a->TurnTo(b->gameObject());
    EXPECT_EQ(a->m_nDir, 0);
    // The positions are written directly into the map coordinates, which are what TurnTo reads; no
    // step is needed in between.
    b->m_nMpsX = 0;
    b->m_nMpsY = 100;
    a->TurnTo(b->gameObject());
    EXPECT_EQ(a->m_nDir, 16);
    // On one point there is no direction: the facing is kept.
    b->m_nMpsX = 100;
    a->TurnTo(b->gameObject());
    EXPECT_EQ(a->m_nDir, 16);
    // Neither a null target nor the game object gives a direction to turn to, so the facing from
    // before is kept.
    a->TurnTo(nullptr);
    a->TurnTo(w.bench.goGame);
    EXPECT_EQ(a->m_nDir, 16);
}
