// A skill's casting rules for a launcher and a target, the start delays of a layout's slots
// by generate style with their random draws, and a cast's refusals and start-event chain.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/GameMath.h"
#include "items/Item.h"
#include "platform/Log.h"
#include "skills/Skill.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainPlayer.h"

using testsupport::CastRecorder;
using testsupport::CharacterSkillWorld;
using testsupport::SeenCasts;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;
using SD = SkillDef;

namespace {

// What the shared generator gives for the next draws, from a seed.
struct Draws {
    uint32_t seed;
    uint32_t Next(uint32_t n) {
        // A bound of 0 returns before the seed is touched. The tests below compare seeds, so this
        // early return has to stay ahead of the step.
        if (n == 0) return 0;
        // The product wraps modulo 2^32, and the result is taken from the new seed, not the old
        // one. Seed 1 becomes 3877 + 29573 = 33450, so a bound of 2 gives 0.
        seed = seed * 3877u + 29573u;
        return seed % n;
    }
};

// Builds a bare skill with just the four values that the delay cases vary. The number of children
// is given only by the centre cases, where it decides which slot is the middle.
Skill Generating(SD::EN_eMisslesGenerateStyle eStyle, int32_t nWait, int32_t nData, int32_t nChildren = 1) {
    Skill s;
    s.m_mgsMisslesGenerateStyle = eStyle;
    s.m_nWaitTime = nWait;
    s.m_nMisslesGenerateData = nData;
    s.m_nChildSkillNum = nChildren;
    return s;
}

}  // namespace

TEST(SkillGenerateTime, FixedStylesDrawNothing) {
    struct Case {
        const char* name;
        Skill skill;
        // The length of this list also decides how many slots are asked for. Values are unsigned
        // like the returned delay, so a negative delay appears here in its wrapped form.
        std::vector<uint32_t> want;  // slots 0, 1, 2, ...
    };
    // Same time adds the data once: 5 + 3 = 8. In order adds it once per slot: 5, 5 + 3, 5 + 6.
    // From the centre, the middle slot is the child count halved, rounding down, and the delay
    // grows with the distance from it: for 5 children slot 0 is two away from slot 2, giving 1 + 2
    // * 3 = 7. With 4 children the middle is still slot 2, so the list ends one step after it.
    const Case cases[] = {
        {"none", Generating(SD::SKILL_MGS_NULL, 5, 3), {5, 5, 5}},
        {"a style outside the table", Generating(static_cast<SD::EN_eMisslesGenerateStyle>(9), 5, 3), {5, 5}},
        {"same time", Generating(SD::SKILL_MGS_SAMETIME, 5, 3), {8, 8, 8}},
        {"in order", Generating(SD::SKILL_MGS_ORDER, 5, 3), {5, 8, 11}},
        {"in order, negative data", Generating(SD::SKILL_MGS_ORDER, 0, -4), {0, 0xFFFFFFFCu, 0xFFFFFFF8u}},
        {"in order, wrapping", Generating(SD::SKILL_MGS_ORDER, INT_MAX, 1), {0x7FFFFFFFu, 0x80000000u}},
        {"from the centre of 5", Generating(SD::SKILL_MGS_CENTEREXTENDLINE, 1, 3, 5), {7, 4, 1, 4, 7}},
        {"from the centre of 4", Generating(SD::SKILL_MGS_CENTEREXTENDLINE, 1, 3, 4), {7, 4, 1, 4}},
        {"from the centre of 1", Generating(SD::SKILL_MGS_CENTEREXTENDLINE, 1, 3, 1), {1}},
    };
    for (const Case& c : cases) {
        // The known seed makes an unwanted draw visible: a single one would turn 42 into 192407.
        // An extra draw would also shift every later random result.
        GameMath::g_RandomSeed(42);
        for (size_t k = 0; k < c.want.size(); ++k)
            EXPECT_EQ(c.skill.GetMissleGenerateTime(static_cast<int32_t>(k)), c.want[k]) << c.name << " slot " << k;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 42u) << c.name;
    }
}

TEST(SkillGenerateTime, RandomStylesDrawInOrder) {
    for (uint32_t seed : {42u, 1u, 7u, 99u, 123456u}) {
        // The small values reach the zero bounds: with 0 both bounds are 0, and with 1 only the
        // halved bound is.
        for (int32_t d : {0, 1, 2, 9, 40}) {
            const Skill order = Generating(SD::SKILL_MGS_RANDONORDER, 10, d);
            GameMath::g_RandomSeed(seed);
            // The model starts from the same seed and runs on through all three slots and the
            // same-time check after them, so the calls must be made in this order.
            Draws draws{seed};
            for (int32_t k = 0; k < 3; ++k) {
                // The first draw chooses the direction. With data 9, slot 2 has base 28: a 1 adds
                // 0 to 8, giving 28 to 36, and a 0 subtracts 0 to 3, giving 25 to 28.
                const uint32_t r = draws.Next(2);
                const int32_t base = 10 + k * d;
                // The sum is unsigned because it can go below zero: with data 40, slot 0 may take
                // up to 19 away from 10, and the result wraps.
                const uint32_t want = r == 1 ? static_cast<uint32_t>(base) + draws.Next(static_cast<uint32_t>(d))
                                             : static_cast<uint32_t>(base) - draws.Next(static_cast<uint32_t>(d / 2));
                EXPECT_EQ(order.GetMissleGenerateTime(k), want) << seed << " " << d << " " << k;
                EXPECT_EQ(GameMath::g_GetRandomSeed(), draws.seed) << "a bound of 0 draws nothing";
            }
            // This style ignores the slot. Slot 4 gets the wait time plus one draw below the data,
            // with no 4 * d added.
            const Skill same = Generating(SD::SKILL_MGS_RANDONSAME, 10, d);
            const uint32_t want = 10 + draws.Next(static_cast<uint32_t>(d));
            EXPECT_EQ(same.GetMissleGenerateTime(4), want) << seed << " " << d;
            EXPECT_EQ(GameMath::g_GetRandomSeed(), draws.seed);
        }
    }
    // Data 1 in random order: from seed 1 the first draw gives 0, and the second bound is 0.
    GameMath::g_RandomSeed(1);
    EXPECT_EQ(Generating(SD::SKILL_MGS_RANDONORDER, 10, 1).GetMissleGenerateTime(0), 10u);
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 1u * 3877u + 29573u) << "one draw only";
}

namespace {

// These are skill ids in the table below. A new one must also avoid 8, 9, 12, 41 to 43, 53 and 54,
// which the table uses without a constant of their own.
constexpr int32_t kSelf = 1;
constexpr int32_t kEnemyOnly = 2;
constexpr int32_t kAllyOnly = 3;
constexpr int32_t kHorse = 40;  // 40 + n: horse limit n
constexpr int32_t kWeapon = 5;
constexpr int32_t kFar = 6;  // radius 199; kFar + 6 radius 200
constexpr int32_t kStart = 7;  // starts 8, which starts 9
constexpr int32_t kLoop = 10;  // starts itself
constexpr int32_t kMissingStart = 11;

// Each row starts from what SkillRowOf gives, and its lambda changes only the columns that the
// rule under test depends on.
std::vector<Row> CastTable() {
    return {
        SkillRowOf(kSelf, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       r.nTargetSelf = 1;
                       r.nTargetOnly = 1;
                       // Limit 3 refuses the own character both mounted and on foot, so a pass
                       // with this skill shows that the horse rule was never reached.
                       r.nHorseLimited = 3;
                       r.nIsPhysical = 1;
                   }),
        SkillRowOf(kEnemyOnly, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       r.nTargetOnly = 1;
                       r.nTargetEnemy = 1;
                   }),
        SkillRowOf(kAllyOnly, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       r.nTargetOnly = 1;
                       r.nTargetAlly = 1;
                   }),
        SkillRowOf(kHorse, SD::SKILL_SS_Missles),
        SkillRowOf(kHorse + 1, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nHorseLimited = 1; }),
        SkillRowOf(kHorse + 2, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nHorseLimited = 2; }),
        SkillRowOf(kHorse + 3, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nHorseLimited = 3; }),
        SkillRowOf(kWeapon, SD::SKILL_SS_Missles),
        SkillRowOf(kFar, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       r.nTargetOnly = 1;
                       r.nTargetEnemy = 1;
                       // One below the point where the radius starts to count, so this skill may
                       // still be aimed at a target 1500 away.
                       r.nAttackRadius = 199;
                   }),
        SkillRowOf(kFar + 6, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       r.nTargetOnly = 1;
                       r.nTargetEnemy = 1;
                       r.nAttackRadius = 200;
                   }),
        SkillRowOf(kStart, SD::SKILL_SS_Melee,
                   [](Row& r, Level& l) {
                       // A start event is spread over two records: the switch and the skill id are
                       // in the row, the level of the started skill is in the level data.
                       r.nStartEvent = 1;
                       r.nStartSkillId = 8;
                       l.nEventSkillLevel = 1;
                   }),
        SkillRowOf(8, SD::SKILL_SS_Missles,
                   [](Row& r, Level& l) {
                       r.nStartEvent = 1;
                       r.nStartSkillId = 9;
                       l.nEventSkillLevel = 1;
                   }),
        SkillRowOf(9, SD::SKILL_SS_InitiativeNpcState),
        SkillRowOf(kLoop, SD::SKILL_SS_Missles,
                   [](Row& r, Level& l) {
                       r.nStartEvent = 1;
                       r.nStartSkillId = kLoop;
                       l.nEventSkillLevel = 1;
                   }),
        SkillRowOf(kMissingStart, SD::SKILL_SS_Missles,
                   [](Row& r, Level& l) {
                       r.nStartEvent = 1;
                       // The table has no row 300, so the lookup of the started skill fails.
                       r.nStartSkillId = 300;
                       l.nEventSkillLevel = 1;
                   }),
        SkillRowOf(53, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nIsPhysical = 1; }),
        SkillRowOf(54, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nIsPhysical = 1; }),
    };
}

// Puts the own character between an enemy and an ally on one horizontal line. The fourth
// character, other, serves as a launcher that is not the own character, since several rules bind
// only the latter.
class CastRules : public ::testing::Test {
protected:
    void SetUp() override {
        own = w.AddOwn(500, 500);
        own->m_nkKind = kind_player;
        own->m_ncaCurrentCamp = camp_justice;
        own->m_nFightMode = 1;
        // A fixed id, so that the self-aimed case can name the caster by passing 7 as its second
        // parameter.
        own->m_uID = 7;
        enemy = w.Add(600, 500);
        enemy->m_ncaCurrentCamp = camp_evil;
        friendly = w.Add(400, 500);
        friendly->m_ncaCurrentCamp = camp_justice;
        other = w.Add(700, 700);
        other->m_ncaCurrentCamp = camp_evil;
        // The target cases mean nothing if the camps do not give these relations. A fatal failure
        // in SetUp makes gtest skip the test body, so the cause is reported here and not as a
        // string of wrong casts.
        ASSERT_EQ(w.bench.shell->GetRelation(own->gameObject(), enemy->gameObject()), relation_enemy);
        ASSERT_EQ(w.bench.shell->GetRelation(own->gameObject(), friendly->gameObject()), relation_ally);
    }
    // CanCastSkill may rewrite both parameters and the target. Here it works on this helper's own
    // copies and the changes are lost, so a test that checks them has to call CanCastSkill
    // directly.
    bool Can(int32_t id, int32_t level, Npc* launcher, int32_t p1, int32_t p2, platform::GameObject* go) {
        return w.SkillAt(id, level)->CanCastSkill(launcher->gameObject(), p1, p2, go);
    }
    // Replaces whatever the weapon slot held. The weapon stays there until the next call or a
    // Reset, so later checks in the same test still see it.
    void Wield(int32_t nDetail, int32_t nParticular, int32_t nDur) {
        Item* item = w.bench.world.CreateObject("Weapon")->AddComponent<Item>();
        item->m_kcaCommonAttrib.nDetailType = nDetail;
        item->m_kcaCommonAttrib.nParticularType = nParticular;
        item->SetDurability(nDur);
        w.bench.player->m_ilItemList.m_pirEquipItem[itempart_weapon].goItem = item->gameObject();
    }

    // gtest builds a new fixture for each test, so the world is set up afresh. The pointers below
    // are handed out by w in SetUp and are not freed here.
    CharacterSkillWorld w{CastTable()};
    Npc* own = nullptr;
    Npc* enemy = nullptr;
    Npc* friendly = nullptr;
    Npc* other = nullptr;
};

}  // namespace

TEST_F(CastRules, ASelfSkillTurnsAnyTargetIntoTheCasterAndPasses) {
    for (Npc* launcher : {own, other}) {
        // The cast starts as a point with an enemy attached, so all three values differ from the
        // expected ones and each has to be rewritten.
        int32_t p1 = 300, p2 = 400;
        platform::GameObject* go = enemy->gameObject();
        // Its horse limit and weapon rule would refuse it otherwise.
        EXPECT_TRUE(w.SkillAt(kSelf)->CanCastSkill(launcher->gameObject(), p1, p2, go));
        // A first parameter of -1 means the aim is a character, and the second then carries that
        // character's id.
        EXPECT_EQ(p1, -1);
        EXPECT_EQ(p2, static_cast<int32_t>(launcher->m_uID));
        EXPECT_EQ(go, launcher->gameObject());
    }
    // Aimed at the caster already, the other rules apply: the own character's horse limit 3.
    EXPECT_FALSE(Can(kSelf, 1, own, -1, 7, own->gameObject()));
    // The same skill passes for another character, whom the horse and weapon rules do not bind.
    EXPECT_TRUE(Can(kSelf, 1, other, -1, 0, other->gameObject()));
}

TEST_F(CastRules, TargetsByRelation) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t p1;
        Npc* target;
        bool want;
    };
    // With -1 the target object decides; otherwise the two parameters are a point, here (600,
    // 500). A skill that demands a target refuses a point, and also refuses -1 with no object. The
    // last two rows show the reverse: a skill with no relation set takes a point but not a
    // character.
    const Case cases[] = {
        {"enemy skill at an enemy", kEnemyOnly, -1, enemy, true},
        {"enemy skill at an ally", kEnemyOnly, -1, friendly, false},
        {"ally skill at an ally", kAllyOnly, -1, friendly, true},
        {"ally skill at an enemy", kAllyOnly, -1, enemy, false},
        {"enemy skill at a point", kEnemyOnly, 600, nullptr, false},
        {"enemy skill without its target", kEnemyOnly, -1, nullptr, false},
        {"untargeted skill at a point", kHorse, 600, nullptr, true},
        {"untargeted skill at a character of no relation", kHorse, -1, enemy, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Can(c.id, 1, own, c.p1, 500, c.target ? c.target->gameObject() : nullptr), c.want) << c.name;
}

TEST_F(CastRules, TheOwnCharactersHorseWeaponAndRangeRules) {
    // Horse limits 0..3, riding and not.
    const bool riding[] = {true, false, true, false};
    // Both arrays are indexed by the limit: 0 allows either state, 1 only walking, 2 only riding,
    // and 3 neither.
    const bool walking[] = {true, true, false, false};
    for (int32_t limit = 0; limit <= 3; ++limit) {
        own->m_bRideHorse = true;
        EXPECT_EQ(Can(kHorse + limit, 1, own, 100, 100, nullptr), riding[limit]) << "limit " << limit;
        own->m_bRideHorse = false;
        EXPECT_EQ(Can(kHorse + limit, 1, own, 100, 100, nullptr), walking[limit]) << "limit " << limit;
        EXPECT_TRUE(Can(kHorse + limit, 1, other, 100, 100, nullptr)) << "others pass";
    }

    // The weapon code: -1 without a usable weapon, the particular for melee, + 100 for range.
    struct Weapon {
        // The three bools are the answers expected for equipment limits -1, 3 and 104, in that
        // order. A detail of -1 is this table's own sign for an empty slot.
        const char* name;
        int32_t detail, particular, dur;
        bool none, melee3, range4;
    };
    // A durability of 0 counts as having no weapon, while -1 is still usable. Range 4 gives code 4
    // + 100 = 104. Range 3 gives 103, which matches none of the limits tried. Detail 2 gets no 100
    // added, so its particular 3 passes as code 3.
    const Weapon weapons[] = {
        {"no weapon", -1, 0, 0, true, false, false},       {"melee 3", 0, 3, 10, false, true, false},
        {"melee 3 worn out", 0, 3, 0, true, false, false}, {"range 4", 1, 4, -1, false, false, true},
        {"range 3", 1, 3, 5, false, false, false},         {"another kind, particular 3", 2, 3, 5, false, true, false},
    };
    for (const Weapon& c : weapons) {
        if (c.detail < 0) w.bench.player->m_ilItemList.m_pirEquipItem[itempart_weapon].goItem.Reset();
        else Wield(c.detail, c.particular, c.dur);
        const auto limited = [&](int32_t limit) {
            // The equipment limit is part of the row, so the skill is loaded again for every limit
            // tried.
            w.LoadSkills(
                {SkillRowOf(kWeapon, SD::SKILL_SS_Missles, [limit](Row& r, Level&) { r.nEquiptLimited = limit; })});
            return Can(kWeapon, 1, own, 100, 100, nullptr);
        };
        EXPECT_EQ(limited(-1), c.none) << c.name;
        EXPECT_EQ(limited(3), c.melee3) << c.name;
        EXPECT_EQ(limited(104), c.range4) << c.name;
        // Limit -2 accepts every weapon and bare hands too, unlike -1, which demands that there is
        // no usable weapon.
        EXPECT_TRUE(limited(-2)) << c.name;
    }

    // A physical skill must be the weapon's basic skill: bare hands give 53.
    w.bench.player->m_ilItemList.m_pirEquipItem[itempart_weapon].goItem.Reset();
    EXPECT_TRUE(Can(53, 1, own, 100, 100, nullptr));
    EXPECT_FALSE(Can(54, 1, own, 100, 100, nullptr));
    EXPECT_TRUE(Can(54, 1, other, 100, 100, nullptr));
    // The basic skill of a melee weapon is looked up by its particular type. Entry 3 now names
    // skill 54, so the weapon put on next turns the refusal above into a pass.
    w.bench.shell->m_nMeleeWeaponSkill[3] = 54;
    Wield(0, 3, 9);
    EXPECT_TRUE(Can(54, 1, own, 100, 100, nullptr));

    // A radius of 200 or more limits the reach of the own character's targeted cast.
    struct Reach {
        int32_t id, x;
        bool want;
    };
    // The caster stands at x 500 on the same height, so 700 and 300 are exactly 200 away and still
    // allowed, while 701 and 299 are 201 away and refused.
    for (const Reach c : {Reach{kFar, 2000, true}, Reach{kFar + 6, 700, true}, Reach{kFar + 6, 701, false},
                          Reach{kFar + 6, 300, true}, Reach{kFar + 6, 299, false}}) {
        enemy->m_nMpsX = c.x;
        EXPECT_EQ(Can(c.id, 1, own, -1, 5, enemy->gameObject()), c.want) << c.id << " " << c.x;
        // The two stand 300 apart across and 200 down, beyond the radius of 200, so this pass does
        // not come from being close enough.
        EXPECT_TRUE(Can(c.id, 1, other, -1, 5, friendly->gameObject())) << "others have no reach limit";
    }
}

TEST_F(CastRules, ACastIsRefusedWithoutItsLauncherOrTarget) {
    CastRecorder casts;
    // This skill may not be aimed at an enemy according to CanCastSkill, yet Cast accepts it
    // below. Cast checks only that launcher and target exist and fit, so the casting rules hold
    // only where CanCastSkill is asked first.
    const Skill& skill = *w.SkillAt(kHorse);
    platform::GameObject* bare = w.bench.world.CreateObject("Bare");
    platform::GameObject* go = own->gameObject();
    struct Case {
        const char* name;
        platform::GameObject* launcher;
        int32_t p1;
        platform::GameObject* target;
        SD::EN_eSkillLauncherType type;
        bool want;
    };
    // The missile and object cases pass a valid character as launcher, so the launcher type alone
    // refuses them. A direction, given as -2, needs a target object just as -1 does.
    const Case cases[] = {
        {"at a point", go, 100, nullptr, SD::SKILL_SLT_Npc, true},
        {"at a character", go, -1, enemy->gameObject(), SD::SKILL_SLT_Npc, true},
        {"in a direction", go, -2, enemy->gameObject(), SD::SKILL_SLT_Npc, true},
        {"from a missile", go, 100, nullptr, SD::SKILL_SLT_Missle, false},
        {"from an object", go, 100, nullptr, SD::SKILL_SLT_Obj, false},
        {"without a launcher", nullptr, 100, nullptr, SD::SKILL_SLT_Npc, false},
        {"from something that is no character", bare, 100, nullptr, SD::SKILL_SLT_Npc, false},
        {"at no character", go, -1, nullptr, SD::SKILL_SLT_Npc, false},
        {"at something that is no character", go, -1, bare, SD::SKILL_SLT_Npc, false},
        {"in a direction without a target", go, -2, nullptr, SD::SKILL_SLT_Npc, false},
    };
    for (const Case& c : cases) {
        // The record keeps growing from cast to cast, so it is emptied to count this case alone.
        casts.Clear();
        EXPECT_EQ(skill.Cast(c.launcher, c.p1, 600, c.target, -5, c.type), c.want) << c.name;
        // A refused cast must leave no record at all, so the refusal has to come before the cast
        // is announced.
        EXPECT_EQ(SeenCasts().size(), c.want ? 1u : 0u) << c.name;
    }
}

TEST_F(CastRules, StartEventsChainAndABadOneFails) {
    CastRecorder casts;
    EXPECT_TRUE(w.SkillAt(kStart)->Cast(own->gameObject(), -1, 5, enemy->gameObject(), 0, SD::SKILL_SLT_Npc));
    // Each skill is recorded before the one it starts, so the order runs from the outer cast
    // inwards.
    EXPECT_EQ(casts.Ids(), (std::vector<uint32_t>{kStart, 8, 9}));
    // The last link still has the launcher, the parameters and the target of the first cast: the
    // aim is passed down the chain unchanged.
    EXPECT_EQ(SeenCasts()[2], (testsupport::ST_SeenCast{9, 1, own->gameObject(), -1, 5, enemy->gameObject()}));

    casts.Clear();
    // The first skill has already been cast when its start event fails, so false here does not
    // mean that nothing happened, unlike the refusals in the test above.
    EXPECT_FALSE(w.SkillAt(kMissingStart)->Cast(own->gameObject(), 100, 100, nullptr, 0, SD::SKILL_SLT_Npc));
    EXPECT_EQ(casts.Ids(), (std::vector<uint32_t>{kMissingStart}));

    // A skill that starts itself stops after a bounded chain instead of overflowing the stack,
    // and the cut chain answers false with one line.
    casts.Clear();
    // Capturing starts just before this cast, so the count below covers only its own lines.
    platform::LogCapture log;
    EXPECT_FALSE(w.SkillAt(kLoop)->Cast(own->gameObject(), 100, 100, nullptr, 0, SD::SKILL_SLT_Npc));
    // The round brackets make sixteen copies of the id; braces would make a list of the two
    // numbers. The skill is cast sixteen times, and the next link is cut.
    EXPECT_EQ(casts.Ids(), std::vector<uint32_t>(16, kLoop));
    // The failure travels back through all sixteen casts, but only the point where the chain is
    // cut writes the line.
    EXPECT_EQ(log.Count("Loi Skill Cast nCastDepth >= 16 || nLayoutSlots >= 4096"), 1u);
}

TEST(PassiveCasts, ALearntOrRaisedPassiveSkillIsSeenByItsStartEvent) {
    constexpr int32_t kPassive = 30;
    constexpr int32_t kEffect = 31;
    CharacterSkillWorld w({SkillRowOf(
                               kPassive, SD::SKILL_SS_PassivityNpcState,
                               [](Row& r, Level& l) {
                                   r.nStartEvent = 1;
                                   r.nStartSkillId = kEffect;
                                   l.nEventSkillLevel = 1;
                               },
                               4),
                           SkillRowOf(kEffect, SD::SKILL_SS_Missles)});
    Npc* own = w.AddOwn(500, 500);
    CastRecorder casts;
    // Counts only the started skill, so a record of the passive skill itself would not change the
    // result.
    const auto effects = [] {
        size_t n = 0;
        for (const testsupport::ST_SeenCast& c : SeenCasts()) n += c.uSkill == kEffect ? 1 : 0;
        return n;
    };
    own->m_slSkillList.Add(kPassive, 1, 0, 0);
    EXPECT_EQ(effects(), 1u) << "learnt";
    casts.Clear();
    own->m_slSkillList.Add(kPassive, 2, 0, 0);
    EXPECT_EQ(effects(), 2u) << "raised through Add: the raise, then the renewal";
    casts.Clear();
    // This path raises the level without the renewal that Add performs, so the effect starts once
    // and not twice.
    own->m_slSkillList.SetSkillLevel(kPassive, 3);
    EXPECT_EQ(effects(), 1u) << "raised by its level";
    // The record was cleared before the last raise, so this looks at that step's casts only.
    for (const testsupport::ST_SeenCast& c : SeenCasts())
        EXPECT_EQ(c.goTarget, own->gameObject()) << "aimed at the character itself";
}
