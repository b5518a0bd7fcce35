// The character's step: the one-slot pending command, the immediate server actions, and the
// actions for standing, walking, running, hurt, death and revive with their frame counts.

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <utility>
#include <vector>

#include "core/GameMath.h"
#include "world/CharacterWorld.h"
#include "world/MapWorld.h"

using testsupport::CharacterWorld;

namespace {

// Adds up the character counts of the whole map grid. With one character on the map the sum must
// be 1: a 2 would mean that a move left the old cell counted, a 0 that the reference was lost.
int32_t GridTotal(const MapWorld& map) {
    return std::accumulate(map.m_aNMapNpcRef.begin(), map.m_aNMapNpcRef.end(), 0);
}

// The stand animation the next draw of the shared generator gives.
EN_CLIENTACTION NextStandDraw() {
    // Repeats one step of the generator in wrapping 32-bit arithmetic but leaves the stored seed
    // alone, so it has to be called before the code under test draws. Seed 7 gives 7 * 3877 +
    // 29573 = 56712, which leaves 0 when divided by 6, hence cdo_stand; only a remainder of 1
    // gives cdo_stand1.
    const uint32_t seed = GameMath::g_GetRandomSeed() * 3877u + 29573u;
    return seed % 6 == 1 ? cdo_stand1 : cdo_stand;
}

}  // namespace

// The second SendCommand overwrites the slot before a step has read it. The swapped coordinates
// tell the two apart: the destination must be the run's 400, 100 and not the walk's 100, 400.
TEST(NpcCommand, OfTwoCommandsBeforeAStepOnlyTheSecondRuns) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    npc->SendCommand(do_run, 400, 100, 0, 7, 8, 9, nullptr);
    w.Step();
    EXPECT_EQ(npc->m_ncDoing, do_run);
    EXPECT_EQ((std::pair{npc->m_nDesX, npc->m_nDesY}), (std::pair{400, 100}));
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none);
    EXPECT_EQ(w.bench.shell->m_naiNpcAI.m_goNpc.Get(), npc->gameObject());
}

TEST(NpcCommand, KindsWithoutAnActionAreConsumedAndAnUnlearntSkillStands) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    // The slot must be emptied even by a kind that starts nothing; otherwise the same command
    // would be read again in every later step.
    for (EN_NPCCMD kind : {do_jump, do_ride, do_goattack, do_sit, do_revive}) {
        npc->SendCommand(kind, 300, 300, 0, 0, 0, 0, nullptr);
        w.Step();
        EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none) << kind;
        EXPECT_EQ(npc->m_ncDoing, do_stand) << kind;
    }
    // Starts a walk first, so that the do_stand checked below can only come from the skill command
    // and is not left over from the loop.
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    w.Step();
    // For do_skill the first parameter is the skill number, here 53, and the next two are the
    // point. This character has learnt no skill, so the walk ends in a stand.
    npc->SendCommand(do_skill, 53, 300, 300, 0, 0, 0, nullptr);
    w.Step();
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none);
}

TEST(NpcCommand, ABusyCharacterDropsItsCommandAndOneOffTheMapKeepsIt) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    // A hurt of 3 frames: the step below is its first, and the two after that bring the character
    // back to standing.
    npc->ProcNetCommand(do_hurt, 3, 100, 100);
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    w.Step();
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none) << "dropped, not deferred";
    w.Step(2);
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    EXPECT_TRUE(npc->m_bProcessAI);
    // One step more than the hurt needs. A command that had only been put off would start its walk
    // here.
    w.Step();
    EXPECT_EQ(npc->m_ncDoing, do_stand) << "the walk is not taken up after the hurt";

    // Off the map the command waits, and runs once the character is back on it.
    w.map->DecRef(100, 100, obj_npc);
    // Only the coordinate is changed, so the grid reference at 100, 100 had to be given back
    // first. The way back below restores both, or the grid would no longer agree with the
    // character's place.
    npc->m_nMpsX = 5000;
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    w.Step(3);
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_walk);
    EXPECT_EQ(npc->m_ncDoing, do_stand);
    npc->m_nMpsX = 100;
    w.map->AddRef(100, 100, obj_npc);
    w.Step();
    EXPECT_EQ(npc->m_ncDoing, do_walk);
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none);
}

TEST(NpcCommand, NothingStepsWithoutAMapOrWhileExchangingServers) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    npc->m_bExchangeServer = true;
    w.Step();
    // m_nLoopFrames counts the steps that really ran. At 0 it shows that the step was left before
    // any of its work, not merely that no action started.
    EXPECT_EQ(npc->m_nLoopFrames, 0);
    npc->m_bExchangeServer = false;
    // A set activate flag costs one whole step: the step clears the flag and does nothing else, so
    // the count stays at 0.
    npc->m_bActivateFlag = true;
    w.Step();
    EXPECT_FALSE(npc->m_bActivateFlag);
    EXPECT_EQ(npc->m_nLoopFrames, 0);
    w.bench.shell->m_scMapWorld.Reset();
    w.Step();
    EXPECT_EQ(npc->m_nLoopFrames, 0);
    // The walk has waited through all three blocked steps, since a step that does not run must not
    // consume the slot either.
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_walk);
    w.bench.shell->m_scMapWorld = w.map;
    // Steps the character directly instead of through the world. This first step that runs both
    // counts and takes up the waiting walk.
    npc->FirstFrameFixed();
    EXPECT_EQ(npc->m_nLoopFrames, 1);
    EXPECT_EQ(npc->m_ncDoing, do_walk);
}

TEST(NpcAction, StandingDrawsItsAnimationOutsideFightModeOnly) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    npc->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    w.Step();
    for (uint32_t seed : {42u, 7u, 1000u, 123456u}) {
        // DoStand draws only when it changes the action, so the state is set back to walking
        // before each seed.
        npc->m_ncDoing = do_walk;
        GameMath::g_RandomSeed(seed);
        // Has to be worked out before DoStand, which moves the seed on.
        const EN_CLIENTACTION want = NextStandDraw();
        npc->DoStand();
        EXPECT_EQ(npc->m_caClientDoing, want) << seed;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), seed * 3877u + 29573u) << "one draw";
    }
    // Standing again only refreshes the frame count; no new draw.
    const uint32_t seed = GameMath::g_GetRandomSeed();
    // A character already standing takes its total frame count from m_nStandFrame again, here 4,
    // while the animation and the seed stay as they are.
    npc->m_nStandFrame = 4;
    npc->DoStand();
    EXPECT_EQ(GameMath::g_GetRandomSeed(), seed);
    EXPECT_EQ(npc->m_dfFrames.nTotalFrame, 4);
    // One more draw each time the stand wraps.
    npc->m_dfFrames.nCurrentFrame = 0;
    // From frame 0 of 4, three calls reach frame 3 without a wrap and so without a draw. The
    // fourth call below wraps and draws.
    npc->OnStand();
    npc->OnStand();
    npc->OnStand();
    EXPECT_EQ(GameMath::g_GetRandomSeed(), seed);
    const EN_CLIENTACTION want = NextStandDraw();
    npc->OnStand();
    EXPECT_EQ(npc->m_caClientDoing, want);
    EXPECT_NE(GameMath::g_GetRandomSeed(), seed);

    // In fight mode the stand has a fixed animation, so the generator must not be touched: it is
    // shared, and an extra draw would change what its other users get.
    npc->m_nFightMode = 1;
    npc->m_ncDoing = do_walk;
    const uint32_t before = GameMath::g_GetRandomSeed();
    npc->DoStand();
    EXPECT_EQ(npc->m_caClientDoing, cdo_fightstand);
    EXPECT_EQ(GameMath::g_GetRandomSeed(), before);
    // Standing also moves the destination to the character's own place, so no old target point is
    // left over.
    EXPECT_EQ((std::pair{npc->m_nDesX, npc->m_nDesY}), (std::pair{npc->m_nMpsX, npc->m_nMpsY}));
}

TEST(NpcAction, WalkAndRunFrameCounts) {
    CharacterWorld w;
    w.SettingsRows({{.strNpcResType = "ani100", .nWalkFrame = 10, .nRunFrame = 20, .nWalkSpeed = 8, .nRunSpeed = 12}});
    // The expected counts come from integer division: walking is frames * speed / current speed +
    // 1, running the same without the 1. For the reset values 12 * 6 / 5 is 14, plus 1 makes 15. A
    // current speed of 0 cannot divide, so the plain counts 12 and 15 are used, without the added
    // 1.
    struct Case {
        const char* name;
        // Selects where the base frame counts and speeds come from. The cast in the second case
        // keeps the bits of 0xFFFF0001, which does not fit a positive int32_t.
        int32_t nSettingInfo;
        int32_t currentWalk, currentRun;
        int32_t walkFrames, runFrames;
    };
    const Case cases[] = {
        {"reset values: 12 x 6 / 5 + 1 and 15 x 10 / 10", 0x7FFF0000, 5, 10, 15, 15},
        {"player template: 12 x 5 / 5 + 1 and 14 x 10 / 10", static_cast<int32_t>(0xFFFF0001u), 5, 10, 13, 14},
        {"settings row: 10 x 8 / 5 + 1 and 20 x 12 / 10", 0x00000003, 5, 10, 17, 24},
        {"current speeds 0: the frame counts as they stand", 0x7FFF0000, 0, 0, 12, 15},
    };
    for (const Case& c : cases) {
        Npc* npc = w.Add(100, 100, c.nSettingInfo);
        // Set after the character is added, so that the divisors come from the case and only the
        // base values from the settings.
        npc->m_nCurrentWalkSpeed = c.currentWalk;
        npc->m_nCurrentRunSpeed = c.currentRun;
        npc->DoWalk();
        EXPECT_EQ(npc->m_dfFrames.nTotalFrame, c.walkFrames) << c.name;
        EXPECT_EQ(npc->m_caClientDoing, cdo_walk) << c.name;
        npc->DoRun(0, 0, 0);
        EXPECT_EQ(npc->m_dfFrames.nTotalFrame, c.runFrames) << c.name;
        EXPECT_EQ(npc->m_caClientDoing, cdo_run) << c.name;
        w.bench.shell->RemoveNpc(npc->gameObject());
    }

    // Walking again recomputes the count and goes on with the frame; running again also
    // takes the animation of the fight mode.
    Npc* npc = w.Add(100, 100, 0x7FFF0000);
    npc->DoWalk();
    npc->m_dfFrames.nCurrentFrame = 6;
    // The new speed gives 12 * 6 / 6 + 1 = 13 frames. Frame 6 is kept, so a repeated walk does not
    // jump back to its start.
    npc->m_nCurrentWalkSpeed = 6;
    npc->m_nFightMode = 1;
    npc->DoWalk();
    EXPECT_EQ(npc->m_dfFrames.nTotalFrame, 13);
    EXPECT_EQ(npc->m_dfFrames.nCurrentFrame, 6);
    // A walk that goes on keeps its animation even though fight mode was switched on in between;
    // the run below differs in this.
    EXPECT_EQ(npc->m_caClientDoing, cdo_walk);
    npc->DoRun(0, 0, 0);
    npc->m_dfFrames.nCurrentFrame = 4;
    npc->DoRun(0, 0, 0);
    EXPECT_EQ(npc->m_caClientDoing, cdo_fightrun);
    EXPECT_EQ(npc->m_dfFrames.nCurrentFrame, 4);
}

TEST(NpcAction, HurtsWithTheirFrameCountsKnockBackAndArc) {
    // The positions and heights are those read after each step, and the length of the lists is the
    // number of steps taken. The heights fall evenly to the ground: 100 over 4 frames gives 75,
    // 50, 25, 0. The knock-back from 500 to 900 over 4 frames has points 100 apart; 600 is the
    // first in the other region, and the later points lie in the same region as 600, so the place
    // holds there.
    struct Case {
        const char* name;
        int32_t frames, toX, toY, height;
        std::vector<std::pair<int32_t, int32_t>> positions;
        std::vector<int32_t> heights;
    };
    const Case cases[] = {
        {"0 frames last one step", 0, 900, 100, 60, {{500, 100}}, {0}},
        {"negative frames last one step and the character comes down", -5, 900, 100, 60, {{500, 100}}, {0}},
        {"a knock-back within the region holds the place",
         4,
         300,
         100,
         100,
         {{500, 100}, {500, 100}, {500, 100}, {500, 100}},
         {75, 50, 25, 0}},
        {"a knock-back across regions takes the first point in the other region",
         4,
         900,
         100,
         0,
         {{500, 100}, {600, 100}, {600, 100}, {600, 100}},
         {0, 0, 0, 0}},
        {"a knock-back point off the map holds the place", 2, 5000, 100, 0, {{500, 100}, {500, 100}}, {0, 0}},
        {"server values at the ends of the range",
         INT32_MAX,
         INT32_MIN,
         INT32_MAX,
         INT32_MAX,
         {{500, 100}, {500, 100}, {500, 100}},
         {INT32_MAX - 1, INT32_MAX - 2, INT32_MAX - 3}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that the grid total counts this character alone.
        CharacterWorld w;
        Npc* npc = w.Add(500, 100);
        npc->m_nHeight = c.height;
        npc->ProcNetCommand(do_hurt, c.frames, c.toX, c.toY);
        EXPECT_EQ(npc->m_ncDoing, do_hurt) << c.name;
        EXPECT_EQ(npc->m_caClientDoing, cdo_hurt) << c.name;
        EXPECT_FALSE(npc->m_bProcessAI) << c.name;
        std::vector<std::pair<int32_t, int32_t>> positions;
        std::vector<int32_t> heights;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            w.Step();
            positions.emplace_back(npc->m_nMpsX, npc->m_nMpsY);
            heights.push_back(npc->m_nHeight);
            // The reference must move together with the position: one at the present place and one
            // in the whole grid.
            EXPECT_EQ(w.Count(npc->m_nMpsX, npc->m_nMpsY), 1) << c.name;
            EXPECT_EQ(GridTotal(*w.map), 1) << c.name;
        }
        EXPECT_EQ(positions, c.positions) << c.name;
        EXPECT_EQ(heights, c.heights) << c.name;
        // The case with INT32_MAX frames is still under way after its three steps; the others must
        // have ended exactly in their last listed step.
        if (c.frames < INT32_MAX) {
            EXPECT_EQ(npc->m_ncDoing, do_stand) << c.name;
            EXPECT_TRUE(npc->m_bProcessAI) << c.name;
        }
    }
}

TEST(NpcAction, ASecondHurtIsIgnoredADeathIsNotAndOffTheMapAHurtWaits) {
    CharacterWorld w;
    Npc* npc = w.Add(500, 100);
    // The two hurts differ in length, so a total of 5 frames shows that the second did not restart
    // the first.
    npc->ProcNetCommand(do_hurt, 5, 900, 100);
    npc->ProcNetCommand(do_hurt, 1, 900, 100);
    EXPECT_EQ(npc->m_dfFrames.nTotalFrame, 5);
    npc->ProcNetCommand(do_death, 0, 0, 0);
    EXPECT_EQ(npc->m_ncDoing, do_death);
    npc->ProcNetCommand(do_hurt, 1, 900, 100);
    EXPECT_EQ(npc->m_ncDoing, do_death);

    Npc* off = w.Add(100, 100);
    off->ProcNetCommand(do_hurt, 2, 100, 100);
    // Takes the reference off the grid before the character is put outside it. The hurt then stays
    // at frame 0 however many steps pass.
    w.map->DecRef(100, 100, obj_npc);
    off->m_nMpsX = 5000;
    w.Step(3);
    EXPECT_EQ(off->m_ncDoing, do_hurt);
    EXPECT_EQ(off->m_dfFrames.nCurrentFrame, 0);
    off->ProcNetCommand(do_death, 0, 0, 0);
    EXPECT_EQ(off->m_ncDoing, do_hurt) << "no death off the map";
}

// The default death has 15 frames, numbered 0 to 14. What happens in the 15th step depends on the
// character: it is removed, or as a partner it keeps lying at frame 14 with its AI switched on
// again.
TEST(NpcAction, DeathsRemoveTheCharacterInTheLastStepButPartnersAndTheOwnCharacterStay) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    npc->m_nCurrentLife = 40;
    npc->m_nHeight = 30;
    npc->ProcNetCommand(do_death, 0, 0, 0);
    EXPECT_EQ(npc->m_ncDoing, do_death);
    EXPECT_EQ(npc->m_caClientDoing, cdo_death);
    EXPECT_EQ(npc->m_nHeight, 0);
    // The life at the moment of death is carried over to the value shown in the interface.
    EXPECT_EQ(npc->m_nUiNpcCurrentBlood, 40);
    EXPECT_FALSE(npc->m_bProcessState);
    EXPECT_FALSE(npc->m_bProcessAI);
    w.Step(14);
    EXPECT_TRUE(w.Active(npc));
    EXPECT_EQ(npc->m_dfFrames.nCurrentFrame, 14);
    w.Step();
    EXPECT_FALSE(w.Active(npc)) << "removed in the 15th step";
    EXPECT_EQ(GridTotal(*w.map), 0);

    Npc* partner = w.Add(200, 200);
    partner->m_nkKind = kind_partner;
    partner->ProcNetCommand(do_death, 0, 0, 0);
    w.Step(20);
    EXPECT_TRUE(w.Active(partner));
    EXPECT_EQ(partner->m_ncDoing, do_death);
    EXPECT_EQ(partner->m_dfFrames.nCurrentFrame, 14) << "its last death frame stays";
    EXPECT_TRUE(partner->m_bProcessAI);

    Npc* quick = w.Add(300, 300);
    // With no death frames the first step already ends the death. The last frame is the total
    // minus 1, so it becomes -1 here, as 15 frames give 14.
    quick->m_nDeathFrame = 0;
    quick->ProcNetCommand(do_death, 0, 0, 0);
    w.Step();
    EXPECT_FALSE(w.Active(quick));
    EXPECT_EQ(quick->m_dfFrames.nCurrentFrame, -1);

    // A dead character that was the own character's target is no longer its target.
    Npc* own = w.AddOwn(400, 400);
    Npc* target = w.Add(450, 400);
    own->m_goPeople = target->gameObject();
    target->ProcNetCommand(do_death, 0, 0, 0);
    // The target is cleared by the death command itself, before any step runs.
    EXPECT_FALSE(own->m_goPeople);

    // Outside fight mode the own character does not die.
    own->m_nCurrentLife = 0;
    // The refused death sets the life to 1, since a character left standing with 0 life would
    // contradict itself.
    own->ProcNetCommand(do_death, 0, 0, 0);
    EXPECT_EQ(own->m_nCurrentLife, 1);
    EXPECT_EQ(own->m_ncDoing, do_stand);
}

TEST(NpcAction, TheOwnCharacterLiesDeadWithTheRevivePanelUntilTheServerRevivesIt) {
    CharacterWorld w;
    Npc* own = w.AddOwn(100, 100);
    // Only in fight mode can the own character die, so without this line the death would be
    // refused.
    own->m_nFightMode = 1;
    // Hidden beforehand, so that finding it active later proves that the death opened it.
    w.bench.goVeThanh->SetActive(false);
    own->ProcNetCommand(do_death, 0, 0, 0);
    w.Step(15);
    EXPECT_TRUE(w.Active(own));
    EXPECT_EQ(own->m_ncDoing, do_revive);
    EXPECT_EQ(own->m_caClientDoing, cdo_death);
    EXPECT_FALSE(own->m_bProcessAI);
    EXPECT_FALSE(own->m_bProcessState);
    EXPECT_TRUE(w.bench.goVeThanh->ActiveSelf());
    // Waiting for the revive is a busy state: the command starts nothing and the body stays at
    // frame 14.
    own->SendCommand(do_walk, 100, 400, 0, 0, 0, 0, nullptr);
    w.Step(5);
    EXPECT_EQ(own->m_ncDoing, do_revive);
    EXPECT_EQ(own->m_dfFrames.nCurrentFrame, 14);

    // Takes effect at once, without a step. Fight mode is still on, hence the fight stand.
    own->ProcNetCommand(do_revive, 0, 0, 0);
    EXPECT_EQ(own->m_ncDoing, do_stand);
    EXPECT_TRUE(own->m_bProcessAI);
    EXPECT_TRUE(own->m_bProcessState);
    EXPECT_EQ(own->m_caClientDoing, cdo_fightstand);
    EXPECT_EQ(w.Count(100, 100), 1);
}

TEST(NpcAction, TheFrameOperations) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    // The pair is total frames, then current frame. The first wait goes from 1 to 2 and is false;
    // the second reaches 3, wraps to 0 and is true.
    npc->m_dfFrames = {3, 1};
    EXPECT_FALSE(npc->WaitForFrame());
    EXPECT_TRUE(npc->WaitForFrame());
    EXPECT_EQ(npc->m_dfFrames.nCurrentFrame, 0);
    npc->m_dfFrames = {20, 12};
    // The argument is a percentage of the total: 60 of 20 frames is frame 12, the current one. 50
    // gives frame 10, which is already past and yet false, so the test is for the exact frame.
    EXPECT_TRUE(npc->IsReachFrame(60));
    EXPECT_FALSE(npc->IsReachFrame(50));
    EXPECT_TRUE(npc->NewPath(7, 8));
    EXPECT_EQ((std::pair{npc->m_nDesX, npc->m_nDesY}), (std::pair{7, 8}));
    // RunTo and Goto start their action directly, without the command slot and without a step.
    npc->RunTo(300, 100, 0, 0, 0);
    EXPECT_EQ(npc->m_ncDoing, do_run);
    npc->Goto(100, 300);
    EXPECT_EQ(npc->m_ncDoing, do_walk);
    EXPECT_EQ((std::pair{npc->m_nDesX, npc->m_nDesY}), (std::pair{100, 300}));
}
