// A missile's life in the pool and its flight: the reset, the step with its start and end,
// each move kind's trajectory, the target point, the edge of the map and the fly events.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/GameMath.h"
#include "platform/Log.h"
#include "support/MissleWorld.h"

using testsupport::MissleWorld;
using testsupport::ST_Shot;
using SD = SkillDef;

namespace {

// A template that touches nothing: it flies above every character.
MissleLib High() {
    MissleLib lib = MissleWorld::Template();
    // Heights are held in 1/1024 units. The hit tests show a touch at height 20 and none at 21, so
    // 30 leaves a margin.
    lib.m_nHeight = 30 << 10;
    return lib;
}

// Positions after each of n world steps.
std::vector<std::pair<int32_t, int32_t>> Track(MissleWorld& mw, Missle* m, int n) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int i = 0; i < n; ++i) {
        // The place before the first step is not in the list, so callers that want it must read it
        // themselves.
        mw.Step();
        out.emplace_back(m->m_nMpsX, m->m_nMpsY);
    }
    return out;
}

// One world per test: cases that need a world each run in FlightCases, one after another.
class Flight : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each TEST_F, so no missile or map count carries
    // over from one test to the next.
    MissleWorld mw;
};

}  // namespace

TEST_F(Flight, ResetValuesOfEveryPooledMissile) {
    for (const auto& go : mw.w.shell->m_aGoMissle) {
        const Missle* m = go->GetComponent<Missle>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->m_nMissleId, -1);
        EXPECT_EQ(m->m_nTagetX, -1);
        EXPECT_EQ(m->m_nTagetY, -1);
        EXPECT_TRUE(m->m_bFollowNpcWhenCollid);
        EXPECT_EQ(m->m_nrRelation, relation_none);
        EXPECT_EQ(m->m_msMissleStatus, SD::MS_DoWait);
        EXPECT_EQ(m->m_scMainCoreShell.Get(), mw.w.shell);
        EXPECT_EQ(m->m_scMainData.Get(), mw.w.data);
        // Room for the full number of effects is reserved up front, so the list can fill to that
        // limit without reallocating.
        EXPECT_GE(m->m_lGoNpcEffect.capacity(), Missle::MAX_NPC_EFFECT);
    }
}

TEST_F(Flight, AReusedMissileForgetsItsLastFlight) {
    // The missile starts at (500, 500), and 500 and 490 lie in the same 32-pixel cell, 480 to 511,
    // so it touches this character at once.
    const Npc* c = mw.AddTarget(500, 490);
    MissleLib pierce = MissleWorld::Template();
    // Without this the touch would end the flight, and the slots would have to be read from a
    // missile already given back.
    pierce.m_bCollideVanish = false;
    pierce.m_nDamageRange = 1;
    Missle* m = mw.Place(pierce, {.nXFactor = 0, .nYFactor = -1024});
    mw.Step(2);
    ASSERT_EQ(m->m_goColiNpc[0].Get(), c->gameObject());
    ASSERT_FALSE(m->m_lGoNpcEffect.empty());
    mw.w.shell->RemoveMissle(m->gameObject());
    EXPECT_FALSE(m->m_goFlyMissleRes);
    Missle* again = mw.Place(MissleWorld::Template());
    // The checks below mean something only if the same slot comes back: a missile that never flew
    // would pass them anyway. No step runs after the second Place, so what they see is the reset
    // alone.
    ASSERT_EQ(again, m);
    EXPECT_FALSE(m->m_goColiNpc[0]);
    EXPECT_FALSE(m->m_goDameNpc[0]);
    EXPECT_TRUE(m->m_lGoNpcEffect.empty());
    EXPECT_EQ(m->m_nCurrentLife, 0);
}

TEST(FlightCases, StartStepsDecideWhenItFliesAndWhetherItFliesAtAll) {
    struct Case {
        int32_t nLife, nStart;
        int firstFlyStep;  // world steps after the first step; -1: never flies
        int vanishStep;  // world steps after the first step at which it is free again
    };
    // The end comes at start plus life time: 0 + 10 = 10, 3 + 10 = 13, 2 + 0 = 2 and -3 + 10 = 7.
    // A start of -3 lies before the first step, so the missile is never seen flying, yet it is
    // still given back.
    for (const Case c : {Case{10, 0, 0, 10}, Case{10, 3, 3, 13}, Case{0, 2, -1, 2}, Case{10, -3, -1, 7}}) {
        MissleWorld w2;
        MissleLib lib = High();
        lib.m_nLifeTime = c.nLife;
        Missle* m = w2.Place(lib, {.nStart = c.nStart, .nXFactor = 1024});
        int flew = -1, freed = -1;
        // Twenty steps reach past the latest expected end, 13. A missile that never ends leaves
        // freed at -1 and fails instead of looping for ever.
        for (int step = 0; step <= 20 && freed < 0; ++step) {
            if (step > 0) w2.Step();
            else m->FirstFrameFixed();
            // Being free is asked first, so a missile that starts and ends within one step, as
            // with life 0 and start 2, does not count as having flown.
            if (!MissleWorld::Active(m)) freed = step;
            else if (flew < 0 && m->m_msMissleStatus == SD::MS_DoFly) flew = step;
        }
        EXPECT_EQ(flew, c.firstFlyStep) << c.nLife << " " << c.nStart;
        EXPECT_EQ(freed, c.vanishStep) << c.nLife << " " << c.nStart;
    }
}

TEST(FlightCases, ALineIsCaughtByItsTargetWithinTheSquareRuleAndFliesOnPastIt) {
    struct Case {
        int32_t nTargetX;
        std::pair<int32_t, int32_t> first, second;
    };
    // Speed 10: 14 x 14 = 196 <= 200 snaps onto the point; 15 x 15 = 225 moves a plain step.
    for (const Case& c : {Case{514, {514, 500}, {524, 500}}, Case{515, {510, 500}, {515, 500}}}) {
        // For 515 the first step goes to 510. The point is then 5 away, 25 <= 200, so the second
        // step snaps onto 515. For 514 the snap comes first and the second step is a plain 10, to
        // 524.
        MissleWorld w2;
        Missle* m = w2.Place(High(), {.nXFactor = 1024, .nTagetX = c.nTargetX, .nTagetY = 500});
        m->FirstFrameFixed();
        EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), c.first) << c.nTargetX;
        w2.Step();
        EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), c.second) << c.nTargetX;
    }
    // Once caught, the stored direction leads it on, away from the point.
    MissleWorld w3;
    // The stored direction points down while the target lies to the right, so the snap and the
    // flight after it show on different axes.
    Missle* m = w3.Place(High(), {.nXFactor = 0, .nYFactor = 1024, .nTagetX = 514, .nTagetY = 500});
    m->FirstFrameFixed();
    EXPECT_TRUE(m->m_bCheckTagetXY);
    EXPECT_EQ(Track(w3, m, 3), (std::vector<std::pair<int32_t, int32_t>>{{514, 510}, {514, 520}, {514, 530}}));
}

TEST(FlightCases, AStepLongerThanOneCellEndsTheFlight) {
    struct Case {
        int32_t nSpeed;
        int32_t nFactor;
        bool bFlies;
    };
    // 32 x 1024 is one cell exactly; 2^22 x 1024 is 2^32, which in 32 bits would be no step.
    for (const Case c : {Case{32, 1024, true}, Case{33, 1024, false}, Case{33, -1024, false},
                         Case{4194304, 1024, false}, Case{-32, 1024, true}}) {
        // Both signs are tried because the limit holds for the length of the step: 33 ends the
        // flight to the left as well as to the right.
        MissleWorld w2;
        MissleLib lib = High();
        lib.m_nSpeed = c.nSpeed;
        Missle* m = w2.Place(lib, {.nX = 1000, .nY = 1000, .nXFactor = c.nFactor});
        m->FirstFrameFixed();
        EXPECT_EQ(MissleWorld::Active(m), c.bFlies) << c.nSpeed << " " << c.nFactor;
        // Besides skipping missiles that ended, this keeps 4194304 x 1024 = 2^32 out of the 32-bit
        // product below. For speed -32 the expected place is 1000 - 32 = 968.
        if (c.bFlies) {
            EXPECT_EQ(m->m_nMpsX, 1000 + c.nSpeed * c.nFactor / 1024) << c.nSpeed;
        }
    }
}

TEST_F(Flight, TheEdgeOfTheMapEndsTheFlightAndItsCountStaysWhereItEnded) {
    // One step of 10 would lead to 2050, beyond the map, so the position stays at 2040 and the
    // flight ends there.
    Missle* m = mw.Place(High(), {.nX = 2040, .nY = 100, .nXFactor = 1024});
    EXPECT_EQ(mw.map->GetRef(2040, 100, obj_object), 1);
    m->FirstFrameFixed();
    EXPECT_EQ(m->m_nMpsX, 2040);
    EXPECT_FALSE(MissleWorld::Active(m));
    // Ending does not take the missile off the map's count: the cell still holds 1 although the
    // missile is no longer active.
    EXPECT_EQ(mw.map->GetRef(2040, 100, obj_object), 1);
    // A move takes the count along.
    Missle* n = mw.Place(High(), {.nX = 100, .nY = 100, .nXFactor = 1024});
    // 100 lies in the cell from 96 to 127 and 130 in the next one, so a step of 30 crosses a
    // border. The usual 10 would stay in the same cell and show nothing.
    n->m_nSpeed = 30;
    n->FirstFrameFixed();
    EXPECT_EQ(mw.map->GetRef(100, 100, obj_object), 0);
    EXPECT_EQ(mw.map->GetRef(130, 100, obj_object), 1);
}

TEST_F(Flight, ARollBackTurnsOnceAtHalfItsFlight) {
    MissleLib lib = High();
    lib.m_mmkMoveKind = SD::MISSLE_MMK_RollBack;
    lib.m_nLifeTime = 10;
    Missle* m = mw.Place(lib, {.nDir = 48, .nStart = 2, .nXFactor = 1024});
    m->FirstFrameFixed();
    std::vector<int32_t> xs;
    int32_t turnedAt = -1;
    for (int i = 0; i < 9; ++i) {
        // Read before the step, because the step itself moves the count on. The first pass sees 1,
        // since FirstFrameFixed has used up 0.
        const int32_t life = m->m_nCurrentLife;
        mw.Step();
        xs.push_back(m->m_nMpsX);
        if (turnedAt < 0 && m->m_nTempParam1 == 1) turnedAt = life;
    }
    // The turning point is start plus half the life time, 2 + 10 / 2 = 7, and m_nTempParam1
    // becomes 1 once it is reached.
    EXPECT_EQ(m->m_nTempParam2, 7);
    EXPECT_EQ(turnedAt, 7);
    // Life 1 still waits at 500, lives 2 to 6 go out to 550, and lives 7 to 9 come back to 520.
    EXPECT_EQ(xs, (std::vector<int32_t>{500, 510, 520, 530, 540, 550, 540, 530, 520}));
    // Turning round adds half of the 64 directions: 48 + 32 = 80, which wraps to 16.
    EXPECT_EQ(m->m_nDir, 16);
}

TEST(FlightCases, AFollowerReAimsAtItsCharacterFromItsFirstStepOnEveryIntervalSteps) {
    struct Case {
        int32_t nParam2;
        std::vector<int32_t> aims;
    };
    // The first aim comes at life 5, from m_nParam1. An interval of 3 then gives 8 and 11, while 0
    // aims at every step.
    for (const Case& c : {Case{3, {5, 8, 11}}, Case{0, {5, 6, 7, 8, 9, 10, 11, 12}}}) {
        MissleWorld w2;
        Npc* followed = w2.AddTarget(1500, 500);
        MissleLib lib = High();
        lib.m_mmkMoveKind = SD::MISSLE_MMK_Follow;
        // At speed 1 the missile covers at most a few pixels of the 1000 to its character, so it
        // never arrives and the aims stay easy to tell apart.
        lib.m_nSpeed = 1;
        lib.m_nParam1 = 5;
        lib.m_nParam2 = c.nParam2;
        Missle* m = w2.Place(lib, {.goFollow = followed->gameObject()});
        m->FirstFrameFixed();
        std::vector<int32_t> aims;
        for (int i = 0; i < 12; ++i) {
            // The character moves each step, so each re-aim names a point of its own.
            followed->m_nMpsY = 500 + 10 * i;
            const int32_t life = m->m_nCurrentLife;
            w2.Step();
            // The target point stays as it was between aims. It equals the character's new place
            // only if this very step set it, so a stale point is not counted.
            if (m->m_nTagetY == followed->m_nMpsY && m->m_nTagetX == 1500) aims.push_back(life);
        }
        EXPECT_EQ(aims, c.aims) << c.nParam2;
    }
}

TEST(FlightCases, ACircleTurnsAroundAPointAboveItsLauncher) {
    struct Case {
        int32_t nParam1;
        int32_t nSecondAngle;
    };
    // m_nParam1 picks the sense of rotation: from angle 0 the next one is 1, or with 0 it is 63,
    // one back around the 64.
    for (const Case c : {Case{1, 1}, Case{0, 63}}) {
        MissleWorld w2;
        MissleLib lib = High();
        lib.m_mmkMoveKind = SD::MISSLE_MMK_Circle;
        lib.m_nSpeed = 0;
        lib.m_nParam1 = c.nParam1;
        lib.m_nParam2 = 1;
        Missle* m = w2.Place(lib);
        m->FirstFrameFixed();
        // Angle 0 points down: the missile stands 50 below the centre (300, 250).
        EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), std::make_pair(300, 300));
        EXPECT_EQ(m->m_nDir, 16);
        // The angle has already moved on to the one the next step will use, while position and
        // direction still belong to angle 0.
        EXPECT_EQ(m->m_nAngle, c.nSecondAngle);
        for (int i = 0; i < 20; ++i) {
            w2.Step();
            const double r = std::hypot(m->m_nMpsX - 300.0, m->m_nMpsY - 250.0);
            // Positions are whole pixels, so the distance wavers a little around 50. The tolerance
            // takes up that rounding but would show a radius that drifts.
            EXPECT_NEAR(r, 50.0, 1.5) << i;
        }
    }
    // Without a radius it sits on its launcher, wherever the launcher goes.
    MissleWorld w3;
    MissleLib lib = High();
    lib.m_mmkMoveKind = SD::MISSLE_MMK_Circle;
    Missle* m = w3.Place(lib);
    m->FirstFrameFixed();
    // Only the launcher is moved, from 300 to 340, and the missile must follow in the next step.
    w3.launcher->m_nMpsX = 340;
    w3.Step();
    EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), std::make_pair(340, 300));
}

TEST_F(Flight, AHelixWidensItsTurnsStepByStep) {
    MissleLib lib = High();
    lib.m_mmkMoveKind = SD::MISSLE_MMK_Helix;
    lib.m_nSpeed = 2;
    lib.m_nParam1 = 1;
    lib.m_nParam2 = 1;
    Missle* m = mw.Place(lib, {.nX = 1000, .nY = 1000});
    int32_t x = 1000, y = 1000;
    for (int32_t life = 0; life < 6; ++life) {
        // The previous angle wraps, so life 0 measures its move from angle 63.
        const int32_t a = life, p = a == 0 ? 63 : a - 1;
        // Speed 2 plus the fixed 50 gives 52 at life 0, and each step adds one: 53, 54 and so on.
        const int64_t r = 2 + life + 50;
        // Table values are scaled by 1024, hence the shift. Each step's difference is rounded by
        // itself and then added, so the expected place must be built up the same way: working it
        // out once from a centre could be off by a few pixels.
        x += static_cast<int32_t>(((GameMath::g_DirCos(a, 64) - GameMath::g_DirCos(p, 64)) * r) >> 10);
        y += static_cast<int32_t>(((GameMath::g_DirSin(a, 64) - GameMath::g_DirSin(p, 64)) * r) >> 10);
        if (life == 0) m->FirstFrameFixed();
        else mw.Step();
        EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), std::make_pair(x, y)) << life;
        EXPECT_EQ(m->m_nDir, a + 16);
    }
}

TEST_F(Flight, AHeightCurveRisesFallsAndEndsOnTheGround) {
    MissleLib lib = MissleWorld::Template();
    lib.m_mmkMoveKind = SD::MISSLE_MMK_Parabola;
    lib.m_nHeight = 0;
    lib.m_nHeightSpeed = 10 << 10;
    // Each step adds the speed to the height, and the speed then loses 4: 10, 6, 2, -2, -6, -10
    // gives heights 10, 16, 18, 16, 10, 0. The missile starts on the ground, but its first step
    // already lifts it, so it does not end there.
    lib.m_nZAcceleration = 4 << 10;
    lib.m_bAutoExplode = false;
    Missle* m = mw.Place(lib, {.nXFactor = 1024});
    std::vector<int32_t> zs;
    m->FirstFrameFixed();
    zs.push_back(m->m_nCurrentMapZ);
    // The bound of ten keeps a missile that never lands from looping for ever.
    while (MissleWorld::Active(m) && zs.size() < 10) {
        mw.Step();
        zs.push_back(m->m_nCurrentMapZ);
    }
    EXPECT_EQ(zs, (std::vector<int32_t>{10, 16, 18, 16, 10, 0}));
    EXPECT_FALSE(MissleWorld::Active(m));
}

TEST_F(Flight, HeelAtParentStartsFromTheParentOrTheLauncherAndAStrangersParentStopsIt) {
    mw.SkillRecord().m_bHeelAtParent = true;
    // A start of 50 keeps the parent waiting at (800, 800) throughout, so the child has a fixed
    // place to start from.
    Missle* parent = mw.Place(High(), {.nX = 800, .nY = 800, .nStart = 50});
    Missle* child = mw.Place(High(), {.nX = 700, .nY = 700, .nStart = 1, .goParent = parent->gameObject()});
    child->FirstFrameFixed();
    // At life 0 the child is still waiting where it was placed. The jump to the parent comes with
    // its start step, not with its placing.
    EXPECT_EQ(std::make_pair(child->m_nMpsX, child->m_nMpsY), std::make_pair(700, 700));
    mw.Step();
    EXPECT_EQ(std::make_pair(child->m_nMpsX, child->m_nMpsY), std::make_pair(800, 800));

    // With no parent given, the launcher's place at (300, 300) is used instead.
    Missle* onLauncher = mw.Place(High(), {.nX = 700, .nY = 700, .nStart = 0});
    onLauncher->FirstFrameFixed();
    EXPECT_EQ(std::make_pair(onLauncher->m_nMpsX, onLauncher->m_nMpsY), std::make_pair(300, 300));

    Npc* other = mw.AddTarget(900, 900);
    // The parent now belongs to another launcher than the new missile does, and that alone ends
    // the new one at its start.
    parent->m_goLauncher = other->gameObject();
    Missle* stranger = mw.Place(High(), {.nX = 700, .nY = 700, .goParent = parent->gameObject()});
    stranger->FirstFrameFixed();
    EXPECT_FALSE(MissleWorld::Active(stranger));
}

TEST_F(Flight, AnInterruptedStartNeedsTheLauncherWhereItCast) {
    mw.SkillRecord().m_nInteruptTypeWhenMove = 1;
    // The two differ only in their start step, so the launcher's move falls after the start of one
    // and before the start of the other.
    Missle* stays = mw.Place(High(), {.nStart = 1, .nXFactor = 1024});
    Missle* moves = mw.Place(High(), {.nStart = 2, .nXFactor = 1024});
    stays->FirstFrameFixed();
    moves->FirstFrameFixed();
    mw.Step();
    EXPECT_EQ(stays->m_msMissleStatus, SD::MS_DoFly);
    // One pixel is enough. The launcher's place counts only at the start step, so the missile
    // already in flight goes on.
    mw.launcher->m_nMpsX += 1;
    mw.Step();
    EXPECT_FALSE(MissleWorld::Active(moves));
    EXPECT_TRUE(MissleWorld::Active(stays));
}

TEST_F(Flight, OffTheMapItWaitsUnchangedAndWithoutALauncherOnTheMapItEnds) {
    Missle* off = mw.Place(High(), {.nX = 3000, .nY = 100, .nXFactor = 1024});
    Missle* bare = mw.Place(High(), {.nX = 500, .nY = 500});
    bare->m_goLauncher.Reset();
    // Three calls would carry a running count past 0, so a count still at 0 shows that no call got
    // as far as stepping.
    for (int i = 0; i < 3; ++i) {
        off->FirstFrameFixed();
        bare->FirstFrameFixed();
    }
    EXPECT_EQ(off->m_nCurrentLife, 0);
    EXPECT_EQ(bare->m_nCurrentLife, 0);
    EXPECT_TRUE(MissleWorld::Active(off));

    Missle* m = mw.Place(High(), {.nXFactor = 1024});
    m->FirstFrameFixed();
    // The launcher leaves the map while the missile itself is still well inside it, and the next
    // step ends the flight.
    mw.launcher->m_nMpsX = -5;
    mw.Step();
    EXPECT_FALSE(MissleWorld::Active(m));
}

TEST_F(Flight, AMissileOfTemplateZeroNeverSteps) {
    Missle* m = mw.Place(High(), {.nXFactor = 1024, .nTemplate = 0});
    m->FirstFrameFixed();
    mw.Step(3);
    EXPECT_EQ(m->m_nCurrentLife, 0);
    // With this direction four steps would have brought it to 540.
    EXPECT_EQ(m->m_nMpsX, 500);
}

TEST(FlightCases, FlyEventsComeAtTheFirstFlightStepAndEveryIntervalAfter) {
    struct Case {
        int32_t nInterval;
        std::vector<int32_t> lives;
    };
    // An interval of 0 gives the first flight step alone; -1 takes every step.
    for (const Case& c : {Case{3, {2, 5, 8, 11}}, Case{0, {2}}, Case{-1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
        MissleWorld w2;
        w2.SkillRecord().m_bFlyingEvent = true;
        w2.SkillRecord().m_nFlyEventTime = c.nInterval;
        Missle* m = w2.Place(High(), {.nStart = 2, .nXFactor = 1024});
        m->FirstFrameFixed();
        // FirstFrameFixed takes life 0, so eleven more steps cover lives 1 to 11.
        w2.Step(11);
        std::vector<int32_t> lives;
        for (const auto& e : MissleWorld::Events()) {
            EXPECT_EQ(e.metEvent, SD::Missle_FlyEvent);
            lives.push_back(e.nLife);
        }
        EXPECT_EQ(lives, c.lives) << c.nInterval;
    }
}

TEST_F(Flight, AMissileThatEndsInItsStepKeepsItsSlotUntilTheStepIsOver) {
    mw.SkillRecord().m_bFlyingEvent = true;
    mw.SkillRecord().m_nFlyEventTime = 1;
    mw.SkillRecord().m_bVanishedEvent = true;
    MissleLib lib = High();
    lib.m_nSpeed = 40;  // more than a cell: it ends in its first flight step
    Missle* m = mw.Place(lib, {.nXFactor = 1024});
    m->FirstFrameFixed();
    const auto& events = MissleWorld::Events();
    // Must stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(events.size(), 2u);
    // The vanish event comes first because the step runs on after the flight has ended and still
    // raises its fly event.
    EXPECT_EQ(events[0].metEvent, SD::Missle_VanishEvent);
    EXPECT_EQ(events[0].msStatus, SD::MS_DoFly);  // raised while it still stands where it ended
    EXPECT_EQ(events[1].metEvent, SD::Missle_FlyEvent);
    for (const auto& e : events) {
        EXPECT_TRUE(e.bActive);
        // A slot already free here could be handed to a missile placed while the event is being
        // handled. It is released only after the step, as the FindMissleFree check below shows.
        EXPECT_FALSE(e.bSlotFree);
    }
    EXPECT_EQ(mw.w.shell->FindMissleFree(), m->gameObject());
    // A missile ended from outside a step is given back at once.
    Missle* n = mw.Place(High());
    n->DoVanish();
    EXPECT_FALSE(MissleWorld::Active(n));
}

TEST_F(Flight, AMissingFlyTemplateIsLookedUpAgainQuietlyEachStep) {
    // Every step looks the missing fly template up again: it must find nothing quietly.
    MissleLib lib = High();
    lib.m_strFlyAnimFileName = "Missing";
    Missle* m = mw.Place(lib, {.nXFactor = 1024});
    // Capture begins after Place, so only what the steps write is counted.
    platform::LogCapture log;
    m->FirstFrameFixed();
    mw.Step(3);
    EXPECT_FALSE(m->m_goFlyMissleRes);
    EXPECT_TRUE(log.Lines().empty());
    // The template appears: the next step makes the effect.
    m->m_strFlyAnimFileName = std::string(MissleWorld::FLY);
    mw.Step();
    EXPECT_TRUE(m->m_goFlyMissleRes);
}

TEST_F(Flight, ACircleWiderThanThirtyTwoBitsStaysWhereItIs) {
    MissleLib lib = High();
    lib.m_mmkMoveKind = SD::MISSLE_MMK_Circle;
    lib.m_nSpeed = 2147483647;  // s + 50 would wrap to a small radius
    lib.m_nParam2 = 1;
    Missle* m = mw.Place(lib, {.nX = 700, .nY = 700});
    m->m_nAngle = 16;  // sideways from the launcher, where the radius counts whole
    m->FirstFrameFixed();
    mw.Step(3);
    // Unlike a straight flight, where too long a step ends the missile, a circle too wide to
    // compute leaves it active and unmoved.
    EXPECT_TRUE(MissleWorld::Active(m));
    EXPECT_EQ(std::make_pair(m->m_nMpsX, m->m_nMpsY), std::make_pair(700, 700));
}
