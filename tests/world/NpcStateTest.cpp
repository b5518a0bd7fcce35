// Timed states and their effects: the state slots of a timed skill state with their countdown
// and undo, levels replacing levels, the display-only states of other characters, the three
// normal states with their tints and step skips, the aura's periodic cast, the clears and the
// recomputation, one effect object per shown state and its order behind the character.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"

using testsupport::CastRecorder;
using testsupport::CharacterSkillWorld;
using testsupport::SeenCasts;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;
using SD = SkillDef;
using Attribs = std::vector<ST_KMagicAttrib>;

namespace {

constexpr int32_t kAura = 20;
constexpr int32_t kAuraChild = 21;
constexpr int32_t kShown = 30;  // state skill shown by effect row 1

// Rows handed to the world for these tests. Skills 205 and 206 name no effect graphic, so they
// change attributes without showing anything, while kShown points at effect row 1.
std::vector<Row> StateTable() {
    return {
        SkillRowOf(205, SD::SKILL_SS_InitiativeNpcState, {}, 7),
        SkillRowOf(206, SD::SKILL_SS_InitiativeNpcState, {}, 7),
        SkillRowOf(kShown, SD::SKILL_SS_InitiativeNpcState, [](Row& r, Level&) { r.nStateSpecialId = 1; }),
        SkillRowOf(
            kAura, SD::SKILL_SS_InitiativeNpcState,
            [](Row& r, Level&) {
                // An aura row carries no attributes here; what matters is the child id, which is
                // the skill the aura test expects to see cast.
                r.nIsAura = 1;
                r.nChildSkillId = kAuraChild;
            },
            2),
        SkillRowOf(kAuraChild, SD::SKILL_SS_Missles, {}, 2),
        SkillRowOf(416, SD::SKILL_SS_Missles),
        SkillRowOf(1, SD::SKILL_SS_Missles),
    };
}

ST_KMagicAttrib Defend(int32_t v) { return {magic_armordefense_v, {v, 0, 0}}; }
ST_KMagicAttrib LifeMax(int32_t v) { return {magic_lifemax_v, {v, 0, 0}}; }

class States : public ::testing::Test {
protected:
    void SetUp() override {
        own = w.AddOwn(500, 500);
        own->m_nkKind = kind_player;
        other = w.Add(300, 300);
    }
    // A negative n stands for the real length of the list. Passing n explicitly lets a test claim
    // more attributes than the list holds.
    static void Set(Npc* npc, int32_t id, int32_t level, const Attribs& a, int32_t time, int32_t n = -1) {
        npc->SetStateSkillEffect(nullptr, id, level, a, n < 0 ? static_cast<int32_t>(a.size()) : n, time);
    }
    // Returns a reference into the character's own list, so a slot bound once keeps showing the
    // live values after later calls.
    static const ST_KStateNode& Slot(const Npc* npc, size_t i) { return npc->m_aKsnStateSkillList[i]; }

    // The fixture's world has to exist before SetUp runs, because both characters are created by
    // it and held here only as plain pointers.
    CharacterSkillWorld w{StateTable()};
    Npc* own = nullptr;
    Npc* other = nullptr;
};

}  // namespace

TEST_F(States, ATimedStateAppliesAtOnceAndIsUndoneByTheFourthProcessingOfTime3) {
    // Both base values can be read from the results: defence 10 and life maximum 100, so the state
    // brings them to 20 and 150.
    Set(own, 205, 1, {Defend(10), LifeMax(50)}, 3);
    EXPECT_EQ(own->m_nCurrentDefend, 20);
    EXPECT_EQ(own->m_nCurrentLifeMax, 150);
    const ST_KStateNode& k = Slot(own, 0);
    EXPECT_EQ((std::array{k.m_SkillID, k.m_Level, k.m_LeftTime, k.m_StateGraphics}), (std::array{205, 1, 3, 0}));
    // The slot stores the opposite of what was applied: adding -10 to 20 gives back 10, so the
    // undo needs no memory of the old total.
    EXPECT_EQ(k.m_State[0], (ST_KMagicAttrib{magic_armordefense_v, {-10, 0, 0}})) << "kept negated";
    for (int i = 1; i <= 3; ++i) {
        // The countdown goes 3, 2, 1, 0 and the state still holds at 0. The false result means
        // that this state does not hold back the character's step.
        EXPECT_FALSE(own->ProcessState());
        EXPECT_EQ(own->m_nCurrentDefend, 20) << i;
        EXPECT_EQ(k.m_LeftTime, 3 - i);
    }
    own->ProcessState();
    EXPECT_EQ(own->m_nCurrentDefend, 10);
    EXPECT_EQ(own->m_nCurrentLifeMax, 100);
    // k refers to the slot itself, so this checks that the expired slot is completely empty again
    // and not merely undone.
    EXPECT_EQ(k, ST_KStateNode{});
}

TEST_F(States, TheSameSkillAgainByLevel) {
    Set(own, 205, 7, {Defend(30)}, 20);
    ASSERT_EQ(own->m_nCurrentDefend, 40);
    // The same level only renews the time.
    Set(own, 205, 7, {Defend(99), LifeMax(99)}, 50);
    // The 99s are there to be noticed: had the second call applied its attributes, neither 40 nor
    // 100 could have survived.
    EXPECT_EQ(own->m_nCurrentDefend, 40);
    EXPECT_EQ(own->m_nCurrentLifeMax, 100);
    EXPECT_EQ(Slot(own, 0).m_LeftTime, 50);
    // A lower level replaces the attributes and keeps the time running...
    Set(own, 205, 5, {Defend(12)}, 8);
    // Level 7's 30 comes off before level 5's 12 goes on: 40 - 30 + 12 = 22. The 50 left from the
    // renewal stays and the new time of 8 is ignored.
    EXPECT_EQ(own->m_nCurrentDefend, 22);
    EXPECT_EQ((std::array{Slot(own, 0).m_Level, Slot(own, 0).m_LeftTime}), (std::array{5, 50}));
    // ...except for the seven skills whose higher level stays.
    Set(own, 206, 7, {LifeMax(40)}, 20);
    Set(own, 206, 5, {LifeMax(1)}, 8);
    // Skill 206 sits in slot 1 because 205 still holds slot 0. The lower level is refused
    // outright, so the maximum stays at 100 + 40.
    EXPECT_EQ(own->m_nCurrentLifeMax, 140);
    EXPECT_EQ(Slot(own, 1).m_Level, 7);
    // A higher level replaces it too.
    Set(own, 206, 9, {LifeMax(5)}, 8);
    // The old 40 is taken off before the new 5 is added, giving 105. Even a higher level inherits
    // the running time: 20 stays, not 8.
    EXPECT_EQ(own->m_nCurrentLifeMax, 105);
    EXPECT_EQ((std::array{Slot(own, 1).m_Level, Slot(own, 1).m_LeftTime}), (std::array{9, 20}));
    // Each lasts its own time and comes off exactly.
    for (int i = 0; i < 51; ++i) own->ProcessState();
    EXPECT_EQ(own->m_nCurrentDefend, 10);
    EXPECT_EQ(own->m_nCurrentLifeMax, 100);
}

TEST_F(States, AttributeCountsTimesAndRefusals) {
    Attribs twelve;
    for (int32_t i = 0; i < 12; ++i) twelve.push_back(Defend(1));
    Set(own, 205, 1, twelve, 4);
    // Twelve attributes of 1 each raise the defence from 10 to 20 and not to 22; those past the
    // tenth are dropped.
    EXPECT_EQ(own->m_nCurrentDefend, 20) << "ten at most";
    // The count says 7 but the list holds 2, so just 5 and 6 are added: 20 + 11 = 31.
    Set(own, 206, 1, {Defend(5), Defend(6)}, 4, 7);
    EXPECT_EQ(own->m_nCurrentDefend, 31) << "no more than the list holds";

    struct Case {
        int32_t time;
        int32_t stored;
        int processedToUndo;  // 0: never
    };
    // Time 0 is stored as it is and comes off at the first processing. The negative times are all
    // stored as -1, which never runs out. Time 2 counts 2, 1, 0 and is undone by the third
    // processing.
    for (const Case c : {Case{0, 0, 1}, Case{-1, -1, 0}, Case{-5, -1, 0}, Case{INT_MIN, -1, 0}, Case{2, 2, 3}}) {
        // Each case gets a fresh character, so the state lands in slot 0 and the life maximum
        // starts at its base of 100.
        Npc* npc = w.Add(700, 700);
        npc->m_nkKind = kind_player;
        Set(npc, 1, 1, {LifeMax(10)}, c.time);
        EXPECT_EQ(Slot(npc, 0).m_LeftTime, c.stored) << c.time;
        int undoneAt = 0;
        // The limit of 30 ends the loop for permanent states; undoneAt then keeps its 0, which the
        // table uses for never.
        for (int i = 1; i <= 30 && undoneAt == 0; ++i) {
            npc->ProcessState();
            if (npc->m_nCurrentLifeMax == 100) undoneAt = i;
        }
        EXPECT_EQ(undoneAt, c.processedToUndo) << c.time;
        w.bench.shell->RemoveNpc(npc->gameObject());
    }

    // No skill, no level: nothing; a full list drops the newcomer.
    Set(other, 0, 1, {Defend(1)}, 5);
    Set(other, 5, 0, {Defend(1)}, 5);
    Set(other, -3, -1, {Defend(1)}, 5);
    EXPECT_EQ(other->m_nCurrentDefend, 10);
    // Ids 100 to 120 are 21 states for 20 slots. The defence reaches 10 + 20 = 30, the last slot
    // holds 119, and 120 leaves neither a slot nor an attribute behind.
    for (int32_t id = 100; id < 121; ++id) Set(other, id, 1, {Defend(1)}, 5);
    EXPECT_EQ(other->m_nCurrentDefend, 30);
    EXPECT_EQ(Slot(other, 19).m_SkillID, 119);
}

TEST_F(States, NormalStatesTintAndHoldBackTheStep) {
    struct Case {
        const char* name;
        int32_t freeze, poison, stun;
        uint32_t tick;
        bool skip;
        platform::Color tint;
    };
    // Poison wins over freezing for the tint, yet the freeze still skips odd ticks underneath it.
    // A stun skips on an even tick as well and leaves the normal tint.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 3, false, NpcDef::ADJUST_COLOR_PHYSICS},
        {"frozen, odd tick", 1, 0, 0, 3, true, NpcDef::ADJUST_COLOR_FREEZE},
        {"frozen, even tick", 1, 0, 0, 4, false, NpcDef::ADJUST_COLOR_FREEZE},
        {"poisoned", 0, 2, 0, 3, false, NpcDef::ADJUST_COLOR_POISON},
        {"poisoned and frozen", 1, 2, 0, 4, false, NpcDef::ADJUST_COLOR_POISON},
        {"poisoned and frozen, odd tick", 1, 2, 0, 5, true, NpcDef::ADJUST_COLOR_POISON},
        {"stunned", 0, 0, 8, 4, true, NpcDef::ADJUST_COLOR_PHYSICS},
    };
    for (const Case& c : cases) {
        other->m_ksFreezeState.nTime = c.freeze;
        other->m_ksPoisonState.nTime = c.poison;
        other->m_ksStunState.nTime = c.stun;
        // The tint is wiped before each case so that a colour left by the previous one cannot
        // satisfy the check.
        other->m_cNpcAdjustColor = {0, 0, 0, 0};
        w.map->m_uCurrentTime = c.tick;
        EXPECT_EQ(other->ProcessState(), c.skip) << c.name;
        EXPECT_EQ(other->m_cNpcAdjustColor, c.tint) << c.name;
    }
}

TEST_F(States, AFrozenCharacterActsOnEvenTicksAndAStunnedOneOnlyForSkill416) {
    // Both skills are learned, so the different outcomes below come from the stun and not from a
    // skill the character lacks.
    CharacterSkillWorld::Learn(other, 416);
    CharacterSkillWorld::Learn(other, 1);
    // Frozen: a walk command waits for a step on an even tick.
    other->m_ksFreezeState.nTime = NpcDef::STATE_FREEZE;
    for (uint32_t tick : {7u, 8u, 9u, 10u}) {
        w.map->m_uCurrentTime = tick;
        // The destination changes with the tick, 407 to 410, so each round sends a distinct walk.
        other->SendCommand(do_walk, 300, 400 + static_cast<int32_t>(tick), 0, 0, 0, 0, nullptr);
        other->FirstFrameFixed();
        // A command that was taken up leaves do_none behind; on an odd tick it is still waiting
        // after the step.
        EXPECT_EQ(other->m_ncdCommand.CmdKind == do_none, tick % 2 == 0) << tick;
        EXPECT_EQ(other->m_bSleepActionNpcRes, tick % 2 == 1) << tick;
    }
    // The freeze has to end here, or its odd-tick rule would mix with the stun in the cases below.
    other->m_ksFreezeState.nTime = 0;

    struct Case {
        const char* name;
        int32_t skill;
        EN_NPCCMD doing;
        bool through;
    };
    // Skill 416 passes the stun only while the character is neither dying nor reviving; the last
    // two cases differ from the first in that alone.
    const Case cases[] = {
        {"skill 416", 416, do_stand, true},
        {"another skill", 1, do_stand, false},
        {"skill 416 while dying", 416, do_death, false},
        {"skill 416 while reviving", 416, do_revive, false},
    };
    other->m_ksStunState.nTime = NpcDef::STATE_STUN;
    for (const Case& c : cases) {
        other->m_ncDoing = c.doing;
        other->m_bProcessState = true;
        other->SendCommand(do_skill, c.skill, 300, 500, 0, 0, 0, nullptr);
        other->FirstFrameFixed();
        EXPECT_EQ(other->m_ncdCommand.CmdKind == do_none, c.through) << c.name;
        EXPECT_EQ(other->m_bSleepActionNpcRes, !c.through) << c.name;
        // A command that was held back would still be pending, so it is dropped before the next
        // case sends its own.
        other->m_ncdCommand = {};
    }
}

TEST_F(States, TheAurasChildIsCastEveryTenStepsWhileItsLevelLasts) {
    // The aura is learned at level 2, and the child's cast is expected at that same level.
    CharacterSkillWorld::Learn(own, kAura, 2);
    own->m_nActiveAuraID = kAura;
    CastRecorder casts;
    std::vector<int32_t> castSteps;
    for (int32_t step = 1; step <= 30; ++step) {
        // Comparing the number of recorded casts around each step tells which steps cast; the
        // character's own frame counter is then noted, not the loop variable.
        const size_t before = SeenCasts().size();
        w.Step();
        if (SeenCasts().size() > before) castSteps.push_back(own->m_nLoopFrames);
    }
    EXPECT_EQ(castSteps, (std::vector<int32_t>{10, 20, 30}));
    // The child goes out from the aura's bearer, at the bearer's own position of 500, 500.
    EXPECT_EQ(SeenCasts().back(), (testsupport::ST_SeenCast{kAuraChild, 2, own->gameObject(), 500, 500, nullptr}));
    // At level 0 the aura casts nothing.
    own->m_slSkillList.m_aNsSkills[static_cast<size_t>(own->m_slSkillList.FindSame(kAura))].CurrentSkillLevel = 0;
    casts.Clear();
    // Twenty steps would cover two casts at the pace of one in ten, so an empty record shows that
    // level 0 really stops them.
    w.Step(20);
    EXPECT_TRUE(SeenCasts().empty());
}

TEST_F(States, AnotherCharactersStateListReplacesTheLastOne) {
    // The zero and the repeated 5 take up no slot, so the list closes up to 5, 7 and the third
    // slot stays empty.
    const std::vector<uint8_t> first = {5, 0, 5, 7};
    other->SetNpcState(first);
    EXPECT_EQ(
        (std::array{Slot(other, 0).m_StateGraphics, Slot(other, 1).m_StateGraphics, Slot(other, 2).m_StateGraphics}),
        (std::array{5, 7, 0}));
    // A state that is only displayed has no skill and no level, and its time of -1 keeps the
    // countdown from ending it.
    EXPECT_EQ((std::array{Slot(other, 0).m_LeftTime, Slot(other, 0).m_SkillID, Slot(other, 0).m_Level}),
              (std::array{-1, 0, 0}));
    for (int i = 0; i < 5; ++i) other->ProcessState();
    EXPECT_EQ(Slot(other, 1).m_StateGraphics, 7) << "permanent";
    other->SetNpcState(std::vector<uint8_t>{9});
    EXPECT_EQ((std::array{Slot(other, 0).m_StateGraphics, Slot(other, 1).m_StateGraphics}), (std::array{9, 0}));
    // At most the first 20 values, each once.
    std::vector<uint8_t> many;
    // The values run 1 to 25 and then start again at 1. The first 20 are all different, so they
    // fill the slots as 1 to 20.
    for (int i = 0; i < 30; ++i) many.push_back(static_cast<uint8_t>(i % 25 + 1));
    other->SetNpcState(many);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(Slot(other, i).m_StateGraphics, static_cast<int32_t>(i + 1));
    other->SetNpcState({});
    EXPECT_EQ(Slot(other, 0), ST_KStateNode{});
}

TEST_F(States, ClearsAndTheRecomputation) {
    // One state of each sort: running, at time 0, and permanent. The defence is 10 + 1 + 10 + 100
    // = 121, so the total tells which ones are on.
    Set(own, 205, 1, {Defend(1)}, 5);
    Set(own, 206, 1, {Defend(10)}, 0);
    Set(own, 1, 1, {Defend(100)}, -1);
    ASSERT_EQ(own->m_nCurrentDefend, 121);
    own->m_ksFreezeState = {1, {2, 3}, 1};
    own->m_ksStunState.nTime = 8;
    // Only the running ones with time left come off; time 0 waits for its processing.
    own->ClearStateSkillEffect();
    EXPECT_EQ(own->m_nCurrentDefend, 120);
    // Clearing empties a slot in place: the other two states stay at their indexes and do not move
    // up.
    EXPECT_EQ((std::array{Slot(own, 0).m_SkillID, Slot(own, 1).m_SkillID, Slot(own, 2).m_SkillID}),
              (std::array{0, 206, 1}));
    own->ClearNormalState();
    EXPECT_EQ(own->m_ksFreezeState, ST_KState{});
    EXPECT_EQ(own->m_ksStunState, ST_KState{});

    own->ProcessState();
    EXPECT_EQ(own->m_nCurrentDefend, 110) << "time 0 comes off at its processing";

    // After a reset to the base the recomputation puts every running state on again, the
    // permanent one included.
    Set(own, 205, 1, {Defend(1)}, 5);
    // The recomputation adds on top of whatever value is there, so the reset must come first: 10 +
    // 100 + 1 = 111. Skipping it would count both states twice.
    own->m_nCurrentDefend = own->m_nDefend;
    own->ReCalcStateEffect();
    EXPECT_EQ(own->m_nCurrentDefend, 111);
    own->ClearStateSkillEffect();

    // The own character's full synchronisation: states off first, then everything at its base.
    Set(own, 205, 1, {Defend(1), LifeMax(5)}, 5);
    own->m_nActiveSkillID = 4;
    own->m_nActiveAuraID = 20;
    own->m_goPeople = other->gameObject();
    own->m_ncaCamp = camp_evil;
    own->m_nCurrentRunSpeed = 99;
    own->m_nCurrentLife = 3;
    own->m_nLifeMax = 250;
    own->m_slSkillList.m_aNCurrentListSkillAddLevel[40] = 2;
    own->m_ksPoisonState.nTime = 2;
    // The order inside matters: undoing the states after the reset would take their values from
    // the fresh base, leaving 9 for the defence and 245 for the life.
    own->RestoreNpcBaseInfo();
    // The permanent state keeps its slot but its 100 is not in the value yet. A restore therefore
    // needs ReCalcStateEffect after it, which brings the defence to 110.
    EXPECT_EQ(own->m_nCurrentDefend, 10);
    EXPECT_EQ((std::array{own->m_nCurrentLife, own->m_nCurrentLifeMax}), (std::array{250, 250}));
    EXPECT_EQ(own->m_nCurrentRunSpeed, own->m_nRunSpeed);
    EXPECT_EQ((std::array{own->m_nActiveSkillID, own->m_nActiveAuraID}), (std::array{0, 0}));
    EXPECT_FALSE(own->m_goPeople);
    EXPECT_EQ(own->m_ncaCurrentCamp, camp_evil);
    EXPECT_EQ(own->m_slSkillList.m_aNCurrentListSkillAddLevel[40], 0);
    EXPECT_EQ(own->m_ksPoisonState, ST_KState{});
    EXPECT_EQ(Slot(own, 0).m_SkillID, 0);
    EXPECT_EQ(Slot(own, 2).m_SkillID, 1) << "the permanent state stays";
    own->ReCalcStateEffect();
    EXPECT_EQ(own->m_nCurrentDefend, 110);

    // The other character's list goes without any undo.
    Set(other, 205, 1, {Defend(3)}, 5);
    other->ClearNpcState();
    // The 3 stays in the value, 10 + 3 = 13, although the slot that could have undone it is empty.
    EXPECT_EQ(other->m_nCurrentDefend, 13);
    EXPECT_EQ(Slot(other, 0), ST_KStateNode{});
}

namespace {

// Adds effect assets and a state table to the plain fixture, and reads the effects of the other
// character slot by slot.
class StateEffects : public States {
protected:
    void SetUp() override {
        States::SetUp();
        ASSERT_TRUE(w.PackEffects({{"Lua", CharacterSkillWorld::EffectTemplate("Lua")},
                                   {"Dat", CharacterSkillWorld::EffectTemplate("Dat")},
                                   {"Khoi", CharacterSkillWorld::EffectTemplate("Khoi")}}));
        // A graphic number counts rows from 1, so graphic 1 is the first row here. The fourth
        // names an asset that was not packed, the fifth has no frames, and the sixth has 4 frames
        // with the same name as the first.
        w.StateRows({{.nType = 1,
                      .nBackStart = 2,
                      .nBackEnd = 6,
                      .nTotalFrame = 16,
                      .nTotalDir = 2,
                      .nInterVal = 4,
                      .strName = "Lua"},
                     {.nType = 2, .nInterVal = 0, .strName = "Dat"},
                     {.nType = 3, .nInterVal = 3, .strName = "Khoi"},
                     {.nType = 1, .strName = "KhongCo"},
                     {.nType = 1, .nBackStart = 2, .nBackEnd = 6, .nTotalFrame = 0, .strName = "Lua"},
                     {.nType = 1, .nBackStart = 1, .nBackEnd = 3, .nTotalFrame = 4, .strName = "Lua"}});
    }
    platform::GameObject* Effect(size_t i) const { return other->m_aGoStateSkillEffect[i].Get(); }
    // Dereferences the effect at once, so a test must first make sure that the slot has one.
    int32_t Order(size_t i) const { return Effect(i)->GetComponent<platform::SpriteRenderer>()->sortingOrder; }
};

}  // namespace

TEST_F(StateEffects, EachShownStateGetsItsEffectPlacedByType) {
    // Riding has to be set before the refresh, because the height is chosen when the effect object
    // is made.
    other->m_bRideHorse = true;
    other->SetNpcState(std::vector<uint8_t>{1, 2, 3});
    other->UpdateEffect();
    struct Case {
        const char* name;
        float y;
        int32_t order;
        float speed;
    };
    // Riding lifts types 1 and 3 by 0.32 while type 2 stays on the ground. The speeds agree with
    // 18 divided by the interval in whole numbers: 18 / 4 gives 4, 18 / 3 gives 6, and interval 0
    // gives 18.
    const Case cases[] = {{"Lua", 0.32f, 40, 4.0f}, {"Dat", 0.0f, -20, 18.0f}, {"Khoi", 0.32f, 50, 6.0f}};
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        platform::GameObject* fx = Effect(i);
        ASSERT_NE(fx, nullptr) << c.name;
        EXPECT_EQ(fx->Name(), c.name);
        EXPECT_EQ(fx->Parent(), other->gameObject()) << c.name;
        EXPECT_EQ(fx->LocalPosition().y, c.y) << c.name;
        EXPECT_EQ(Order(i), c.order) << c.name;
        EXPECT_FLOAT_EQ(fx->GetComponent<platform::Animator>()->GetFloat("Speed"), c.speed) << c.name;
    }
    // Unchanged graphics keep their objects; the riding offset stays as it was made.
    platform::GameObject* lua = Effect(0);
    other->m_bRideHorse = false;
    w.Step(3);
    EXPECT_EQ(Effect(0), lua);
    EXPECT_EQ(lua->LocalPosition().y, 0.32f);
    // A new list replaces them: the old objects go, the same graphic on another slot is new.
    other->SetNpcState(std::vector<uint8_t>{3});
    other->UpdateEffect();
    // The old object is only queued for destruction at this point, which is why the saved pointer
    // can still be asked.
    EXPECT_TRUE(lua->IsDestroyQueued());
    EXPECT_EQ(Effect(0)->Name(), "Khoi");
    // Made after dismounting, the new object sits at height 0, unlike the one the same graphic had
    // before.
    EXPECT_EQ(Effect(0)->LocalPosition().y, 0.0f);
    EXPECT_EQ(Effect(1), nullptr);
    EXPECT_EQ(other->m_aNStateSkillListIdPrev[1], 0);
    // A timed state of the own character shows its skill's effect and loses it on expiry.
    Set(own, kShown, 1, {Defend(1)}, 1);
    // With time 1 the state outlasts this first step at 0 left; the two further steps below are
    // enough to undo it and drop its object.
    w.Step();
    ASSERT_NE(own->m_aGoStateSkillEffect[0].Get(), nullptr);
    EXPECT_EQ(own->m_aGoStateSkillEffect[0]->Name(), "Lua");
    w.Step(2);
    EXPECT_EQ(own->m_aGoStateSkillEffect[0].Get(), nullptr);
}

TEST_F(StateEffects, OnlyAChangedSlotIsLookedAtAgain) {
    other->SetNpcState(std::vector<uint8_t>{1, 3});
    other->UpdateEffect();
    platform::GameObject* lua = Effect(0);
    platform::GameObject* khoi = Effect(1);
    ASSERT_TRUE(lua && khoi);
    // The same list again clears and refills both slots before the refresh: both keep their
    // objects. A list that changes one slot remakes that slot's alone.
    other->SetNpcState(std::vector<uint8_t>{1, 3});
    other->UpdateEffect();
    EXPECT_EQ(Effect(0), lua);
    EXPECT_EQ(Effect(1), khoi);
    other->SetNpcState(std::vector<uint8_t>{1, 2});
    other->UpdateEffect();
    EXPECT_EQ(Effect(0), lua);
    EXPECT_TRUE(khoi->IsDestroyQueued());
    ASSERT_NE(Effect(1), nullptr);
    EXPECT_EQ(Effect(1)->Name(), "Dat");
    // A timed state that runs out between two refreshes takes its effect with it.
    Set(own, kShown, 1, {Defend(1)}, 0);
    own->UpdateEffect();
    ASSERT_NE(own->m_aGoStateSkillEffect[0].Get(), nullptr);
    own->ProcessState();
    own->UpdateEffect();
    EXPECT_EQ(own->m_aGoStateSkillEffect[0].Get(), nullptr);
}

TEST_F(StateEffects, AGraphicWithoutAnEffectIsNotTriedAgain) {
    // Row 4 names a missing asset; 9 lies past the table.
    other->SetNpcState(std::vector<uint8_t>{4, 9});
    other->UpdateEffect();
    EXPECT_EQ(Effect(0), nullptr);
    EXPECT_EQ(Effect(1), nullptr);
    // The graphic is remembered even though no object came of it. That record is what keeps a
    // failed lookup from being repeated at each refresh.
    EXPECT_EQ((std::array{other->m_aNStateSkillListIdPrev[0], other->m_aNStateSkillListIdPrev[1]}), (std::array{4, 9}));
    std::vector<MainDataDef::ST_MemberStateMagic> rows = w.bench.data->m_stStateMagic.aStMemberStateMagic;
    // The enlarged copy makes both graphics resolvable: rows 7 to 9 are filled with a packed name,
    // and index 3 is row 4. Slots that were looked up again would now get an object.
    rows.resize(9, {.nType = 3, .strName = "Khoi"});
    rows[3].strName = "Khoi";
    w.StateRows(rows);
    other->UpdateEffect();
    EXPECT_EQ(Effect(0), nullptr) << "the same graphics are not looked up again";
    EXPECT_EQ(Effect(1), nullptr);
    // Without the effect bundle nothing is made, and nothing breaks.
    other->SetNpcState(std::vector<uint8_t>{1});
    w.bench.data->m_abSkillAllNotUn.reset();
    other->UpdateEffect();
    EXPECT_EQ(Effect(0), nullptr);
}

TEST_F(StateEffects, TypeOneEffectsGoBehindTheCharacterDuringTheBackInterval) {
    // The four slots hold a type 1 row, a type 2 row, a type 1 row without frames and a type 1 row
    // with a shorter cycle, in that order.
    other->SetNpcState(std::vector<uint8_t>{1, 2, 5, 6});
    other->UpdateEffect();
    ASSERT_TRUE(Effect(0) && Effect(1) && Effect(2) && Effect(3));
    // Row 1: 16 frames over 2 directions, behind from frame 2 to frame 6 of 8: t in [0.25, 0.75).
    struct Case {
        float t;
        int32_t order;
    };
    // The start of the interval counts as behind and its end no longer does. Only the fraction of
    // t matters once the animation has looped: 2.5 acts like 0.5 and 3.1 like 0.1.
    for (const Case c : {Case{0.1f, 40}, Case{0.25f, -10}, Case{0.5f, -10}, Case{0.74f, -10}, Case{0.75f, 40},
                         Case{0.9f, 40}, Case{2.5f, -10}, Case{3.1f, 40}}) {
        for (size_t i = 0; i < 4; ++i) {
            Effect(i)->GetComponent<platform::Animator>()->Play("A", c.t);
            // 7 is neither of the orders the re-sort writes, so finding it afterwards proves that
            // the slot was left alone.
            Effect(i)->GetComponent<platform::SpriteRenderer>()->sortingOrder = 7;
        }
        other->ActivateInMap();
        EXPECT_EQ(Order(0), c.order) << c.t;
        EXPECT_EQ(Order(1), 7) << "a ground effect is not re-sorted";
        EXPECT_EQ(Order(2), 7) << "a row without frames per direction keeps its order";
        // Row 6: 4 frames in one direction, behind from frame 1 to 3: t in [0.25, 0.75).
        EXPECT_EQ(Order(3), c.order) << c.t;
    }
}
