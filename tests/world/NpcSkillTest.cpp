// The character's skill actions: the gate of a skill command in its order, the ordinary
// attack and magic actions with their hit frame and cool-down, the melee forms, the cost, the
// weapon's basic skill, the launcher's missile modifiers, the pre-cast effect, and the aura
// choice reaching the server.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameMath.h"
#include "core/NetWorkClient.h"
#include "items/Item.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "support/ScriptedServer.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"

using namespace std::chrono_literals;
using testsupport::CastRecorder;
using testsupport::CharacterSkillWorld;
using testsupport::SeenCasts;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;
using SD = SkillDef;

namespace {

// The numbers are skill ids, and some constants stand for a run of ids: kJump covers 15 to 17 and
// kPreCast covers 23 to 26, reached as kJump + 1 or kPreCast + 3. A new constant must stay clear
// of those runs, or two rows of the table would share an id.
constexpr int32_t kMagic = 1;  // action cdo_magic, cool-down 18, on a horse 36
constexpr int32_t kPhysical = 2;  // physical, action cdo_attack
constexpr int32_t kKeep = 3;  // action type 14: keeps the shown action, no frames
constexpr int32_t kHighAction = 4;  // action type 20
constexpr int32_t kSelf = 5;
constexpr int32_t kLevel80 = 6;
constexpr int32_t kLevel100 = 7;
constexpr int32_t kLevel90 = 8;
constexpr int32_t kManaCost = 9;  // 10 mana
constexpr int32_t kBlur = 10;
constexpr int32_t kChild = 11;
constexpr int32_t kRun = 12;  // run speed 20, first start delay 5
constexpr int32_t kMany = 13;  // three children, sub-actions of 2, 6 and 10 frames
constexpr int32_t kManyNone = 14;
constexpr int32_t kJump = 15;  // 16 jump and attack, 17 go
constexpr int32_t kOtherStyle = 18;
constexpr int32_t kAura = 20;
constexpr int32_t kAuraChild = 21;
constexpr int32_t kNoAura = 22;
constexpr int32_t kPreCast = 23;  // magic with the pre-cast effect "Lua"; 24 melee, 25 missing, 26 physical
constexpr int32_t kStateSkill = 30;
constexpr int32_t kJumpAction = 27;  // action type 13, just below 14
constexpr int32_t kAction15 = 28;  // action type 15, the first shown as magic

// Builds the skill rows for the world of the fixture and of the aura test. SetUp walks the same
// rows to learn each id, so a row added here is learnt by both characters without further work.
// Many expected numbers below derive from these values, such as the cool-downs 18, 36 and 30.
std::vector<Row> ActionTable() {
    // Returns a callback that fills a row. The inner lambda has to hold the action by value,
    // because the parameter is gone once the outer lambda has returned.
    const auto magic = [](int32_t action) {
        return [action](Row& r, Level& l) {
            r.nCharActionId = action;
            l.nMinTimePerCast = 18;
            l.nMinTimePerCastHorse = 36;
        };
    };
    // Gives the melee rows a common base: the action cdo_attack1, the child skill kChild and a
    // cool-down of 30. With the clock at 1000 this makes the 1030 the melee tests expect; changing
    // it means changing them too.
    const auto melee = [](int32_t form) {
        return [form](Row& r, Level& l) {
            r.nCharActionId = cdo_attack1;
            r.nChildSkillId = kChild;
            r.nTargetEnemy = 1;
            l.nMisslesForm = form;
            l.nMinTimePerCast = 30;
        };
    };
    std::vector<Row> rows = {
        SkillRowOf(kMagic, SD::SKILL_SS_Missles, magic(cdo_magic)),
        SkillRowOf(kPhysical, SD::SKILL_SS_Missles,
                   [](Row& r, Level&) {
                       // The physical flag sends this row down the attack path: do_attack in place
                       // of do_magic, the length taken from the attack speed, and a random draw
                       // for the swing shown.
                       r.nIsSkillPhysical = 1;
                       r.nCharActionId = cdo_attack;
                   }),
        SkillRowOf(kKeep, SD::SKILL_SS_Missles, magic(cdo_none)),
        SkillRowOf(kHighAction, SD::SKILL_SS_InitiativeNpcState, magic(20)),
        SkillRowOf(kJumpAction, SD::SKILL_SS_Missles, magic(cdo_jump)),
        SkillRowOf(kAction15, SD::SKILL_SS_Missles, magic(15)),
        SkillRowOf(kSelf, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nTargetSelf = 1; }),
        SkillRowOf(kLevel80, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nReqLevel = 80; }),
        SkillRowOf(kLevel100, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nReqLevel = 100; }),
        SkillRowOf(kLevel90, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nReqLevel = 90; }),
        SkillRowOf(kManaCost, SD::SKILL_SS_Missles,
                   [](Row&, Level& l) {
                       l.nSkillCostType = attrib_mana;
                       l.nCost = 10;
                   }),
        SkillRowOf(kBlur, SD::SKILL_SS_Melee, melee(SD::Melee_AttackWithBlur)),
        SkillRowOf(kChild, SD::SKILL_SS_Missles),
        SkillRowOf(kRun, SD::SKILL_SS_Melee,
                   [&](Row& r, Level& l) {
                       // Applies the common melee values first and then adds what this form needs,
                       // so the lines below may override the base but not the other way round.
                       melee(SD::Melee_RunAndAttack)(r, l);
                       l.nAddSkillMisslesRun = 20;
                       r.nMisslesGenerateStyle = SD::SKILL_MGS_SAMETIME;
                       r.nMisslesGenerateData = 5;
                   }),
        SkillRowOf(kMany, SD::SKILL_SS_Melee,
                   [&](Row& r, Level& l) {
                       melee(SD::Melee_ManyAttack)(r, l);
                       l.nChildSkillNum = 3;
                       // With the start interval of 4 below, the sub-actions come out as 2 + 0 * 4
                       // = 2, 2 + 1 * 4 = 6 and 2 + 2 * 4 = 10 frames, the lengths the many-attack
                       // test expects.
                       r.nWaitTime = 2;
                       r.nMisslesGenerateStyle = SD::SKILL_MGS_ORDER;
                       r.nMisslesGenerateData = 4;
                   }),
        SkillRowOf(kManyNone, SD::SKILL_SS_Melee, melee(SD::Melee_ManyAttack)),
        SkillRowOf(kJump, SD::SKILL_SS_Melee, melee(SD::Melee_Jump)),
        SkillRowOf(kJump + 1, SD::SKILL_SS_Melee, melee(SD::Melee_JumpAndAttack)),
        SkillRowOf(kJump + 2, SD::SKILL_SS_Melee, melee(SD::Melee_Go)),
        SkillRowOf(kOtherStyle, SD::SKILL_SS_CreateNpc),
        SkillRowOf(
            kAura, SD::SKILL_SS_InitiativeNpcState,
            [](Row& r, Level&) {
                // This flag separates kAura from kNoAura, which has the same style without it:
                // choosing the first sends its id, choosing the second sends 0.
                r.nIsAura = 1;
                r.nChildSkillId = kAuraChild;
            },
            2),
        SkillRowOf(kAuraChild, SD::SKILL_SS_Missles, {}, 2),
        SkillRowOf(kNoAura, SD::SKILL_SS_InitiativeNpcState),
        SkillRowOf(kStateSkill, SD::SKILL_SS_InitiativeNpcState, [](Row& r, Level&) { r.nStateSpecialId = 1; }),
        SkillRowOf(416, SD::SKILL_SS_Missles),
    };
    // Each entry pairs a skill id with its style and the name of its effect. "KhongCo" is left out
    // of the pack the effect test builds, which makes it the missing effect.
    const std::pair<int32_t, std::pair<int32_t, const char*>> precast[] = {
        {kPreCast, {SD::SKILL_SS_Missles, "Lua"}},
        {kPreCast + 1, {SD::SKILL_SS_Melee, "Lua"}},
        {kPreCast + 2, {SD::SKILL_SS_Missles, "KhongCo"}},
        {kPreCast + 3, {SD::SKILL_SS_Missles, "Lua"}},
    };
    for (const auto& [id, spec] : precast)
        rows.push_back(SkillRowOf(id, spec.first, [&, id](Row& r, Level& l) {
            // The callback gives the effect name to each of the four rows, the physical flag to
            // kPreCast + 3 alone, and the melee base to kPreCast + 1 alone, so one loop yields the
            // magic, melee, missing and physical variants.
            r.strPreCastEffectFile = spec.second;
            r.nIsSkillPhysical = id == kPreCast + 3;
            if (spec.first == SD::SKILL_SS_Melee) melee(SD::Melee_AttackWithBlur)(r, l);
        }));
    return rows;
}

// Sets up one world for each test: the own character at (500, 500), another player-side caster at
// (300, 300) and an enemy at (600, 500), with the ids 7, 8 and 9. Tests change levels, kinds and
// cool-downs freely, since the next test gets a new fixture.
class SkillActions : public ::testing::Test {
protected:
    void SetUp() override {
        own = w.AddOwn(500, 500);
        own->m_nkKind = kind_player;
        // Without fight mode the gate ignores a skill command of the own character, so the other
        // tests need this set before they can cast.
        own->m_nFightMode = 1;
        own->m_uID = 7;
        // Level 90 clears the required-level gate, which asks for level 80 at most in the cases
        // below, so tests about other things are not refused for it.
        own->m_nLevel = 90;
        own->m_ncaCurrentCamp = camp_justice;
        other = w.Add(300, 300);
        other->m_uID = 8;
        target = w.Add(600, 500);
        target->m_uID = 9;
        target->m_ncaCurrentCamp = camp_evil;
        // Both characters learn the whole table, so a case can swap one for the other and still
        // find the skill by its id.
        for (const Row& r : ActionTable()) {
            CharacterSkillWorld::Learn(own, r.nId);
            CharacterSkillWorld::Learn(other, r.nId);
        }
        // The fixed clock makes the cool-downs exact: a skill with next cast time 1001 is still
        // cooling down, one with 1000 is ready, and a melee action started now is ready again at
        // 1030.
        w.map->m_uCurrentTime = 1000;
    }
    // A skill command as the pending command hands it on, without the step's first frame.
    static void Command(Npc* npc, int32_t id, int32_t x, int32_t y, platform::GameObject* go = nullptr) {
        // The order matters: DoSkill is given no skill id and works on the active skill, so the
        // choice has to come first. FindSame turns the id into the slot that SetActiveSkill takes.
        npc->SetActiveSkill(npc->m_slSkillList.FindSame(id));
        npc->DoSkill(x, y, 0, 0, 0, go);
    }
    static platform::GameObject* Go(Npc* npc) { return npc->gameObject(); }
    // Moves a character with its count on the character grid.
    void MoveTo(Npc* npc, int32_t x, int32_t y) {
        // The old cell has to be released before the position is overwritten. Done afterwards, the
        // count would be taken from the new cell and the old one would stay occupied, which would
        // falsify where the run attack stops.
        w.map->DecRef(npc->m_nMpsX, npc->m_nMpsY, obj_npc);
        npc->m_nMpsX = x;
        npc->m_nMpsY = y;
        w.map->AddRef(x, y, obj_npc);
    }

    // Built with its skill table before SetUp runs, since the characters are added to this world
    // and learn from the same ids.
    CharacterSkillWorld w{ActionTable()};
    // Plain pointers to characters that belong to the world above; the fixture does not delete
    // them.
    Npc* own = nullptr;
    Npc* other = nullptr;
    Npc* target = nullptr;
};

}  // namespace

TEST_F(SkillActions, ChoosingTheActiveSkill) {
    // The slot is looked up before the table is replaced and stays usable afterwards, because it
    // refers to the character's list of learnt skills and not to the loaded rows.
    const int32_t slot = own->m_slSkillList.FindSame(kMagic);
    // Loads a table whose one row has the odd radius 321, so the check below can pass only if
    // choosing the skill takes the radius from the loaded row.
    w.LoadSkills({SkillRowOf(kMagic, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nAttackRadius = 321; })});
    EXPECT_TRUE(own->SetActiveSkill(slot));
    EXPECT_EQ(own->m_nActiveSkillID, kMagic);
    EXPECT_EQ(own->m_nCurrentAttackRadius, 321);
    ASSERT_NE(own->GetActiveSkill(), nullptr);
    EXPECT_EQ(own->GetActiveSkill()->GetSkillId(), static_cast<uint32_t>(kMagic));
    // Slots 0, -1, 79 and 80 are refused, and the check after the loop shows that a refusal leaves
    // the earlier choice in place.
    for (int32_t bad : {0, -1, 80, 79}) EXPECT_FALSE(own->SetActiveSkill(bad)) << bad;
    EXPECT_EQ(own->m_nActiveSkillID, kMagic);
    // Clears the level behind the character's back while the slot is still the chosen one. Both
    // the next choice and the lookup of the active skill have to notice it, so callers of
    // GetActiveSkill must be ready for null.
    own->m_slSkillList.m_aNsSkills[static_cast<size_t>(slot)].CurrentSkillLevel = 0;
    EXPECT_FALSE(own->SetActiveSkill(slot));
    EXPECT_EQ(own->GetActiveSkill(), nullptr) << "level 0 is no skill";
}

// Tells three outcomes apart by the state DoSkill leaves behind. An ignored command keeps do_walk
// and the targets, a refused one stands the character and drops both targets, and an accepted one
// starts do_magic with the targets kept.
TEST_F(SkillActions, TheGateInItsOrder) {
    struct Case {
        const char* name;
        Npc* npc;
        int32_t id;
        int32_t level;  // the character's
        int32_t fight;
        bool coolingDown;
        EN_NPCCMD wantDoing;  // do_walk: untouched
        bool targetsKept;
    };
    // The required level is not compared as it stands: a skill of level 100 is refused at 79 but
    // passes at 80, just like one of level 80, while one of level 90 passes even at level 1.
    const Case cases[] = {
        {"own character out of fight mode: ignored", own, kMagic, 90, 0, false, do_walk, true},
        {"another character out of fight mode casts", other, kMagic, 90, 0, false, do_magic, true},
        {"no active skill: nothing", own, 0, 90, 1, false, do_walk, true},
        {"cooling down: refused", own, kMagic, 90, 1, true, do_stand, false},
        {"level 80 skill at 79: refused", own, kLevel80, 79, 1, false, do_stand, false},
        {"level 80 skill at 80", own, kLevel80, 80, 1, false, do_magic, true},
        {"level 100 skill at 79: refused", own, kLevel100, 79, 1, false, do_stand, false},
        {"level 100 skill at 80", own, kLevel100, 80, 1, false, do_magic, true},
        {"another character's level counts too", other, kLevel100, 79, 1, false, do_stand, false},
        {"level 90 asks for nothing", own, kLevel90, 1, 1, false, do_magic, true},
        {"a style above 3 passes and does nothing", own, kOtherStyle, 90, 1, false, do_walk, true},
    };
    for (const Case& c : cases) {
        // The cases share two characters, so everything the gate reads or changes is set anew
        // before each command. do_walk and the two targets serve as marks that show whether the
        // command touched them.
        Npc* npc = c.npc;
        npc->m_nLevel = c.level;
        npc->m_nFightMode = c.fight;
        npc->m_ncDoing = do_walk;
        npc->m_bProcessAI = true;
        npc->m_goPeople = Go(target);
        npc->m_goObject = Go(other);
        // The clock stands at 1000, so 1001 is one tick too early and refused, while 1000 is the
        // first moment the skill is ready again.
        npc->m_slSkillList.SetNextCastTime(c.id, c.coolingDown ? 1001 : 1000);
        // Clears the choice of the case before. The case with id 0 skips SetActiveSkill, and
        // without this line it would cast the skill left over from an earlier case.
        npc->m_nActiveSkillID = 0;
        if (c.id != 0) npc->SetActiveSkill(npc->m_slSkillList.FindSame(c.id));
        npc->DoSkill(600, 500, 0, 0, 0, nullptr);
        EXPECT_EQ(npc->m_ncDoing, c.wantDoing) << c.name;
        EXPECT_EQ(npc->m_goPeople == Go(target), c.targetsKept) << c.name;
        EXPECT_EQ(npc->m_goObject == Go(other), c.targetsKept) << c.name;
    }
}

TEST_F(SkillActions, ASelfSkillAimsAtTheCasterAndTheCostByKind) {
    Command(own, kSelf, 600, 500);
    // The point (600, 500) of the command is replaced by -1 and the caster's own id 7, the form in
    // which a character is given as target, along with the caster's object.
    EXPECT_EQ((std::pair{own->m_nSkillParam1, own->m_nSkillParam2}), (std::pair{-1, 7}));
    EXPECT_EQ(own->m_goSkillParamGo.Get(), Go(own));
    EXPECT_EQ(own->m_goDesGo.Get(), Go(own));

    struct Case {
        const char* name;
        Npc* npc;
        EN_NPCKIND kind;
        int32_t mana;
        EN_NPCCMD wantDoing;
        int32_t wantMana;
    };
    const Case cases[] = {
        {"the own player pays", own, kind_player, 100, do_magic, 90},
        {"the own player short of mana", own, kind_player, 9, do_stand, 9},
        {"the own character as no player pays nothing", own, kind_normal, 9, do_magic, 9},
        {"another player passes the cost unpaid", other, kind_player, 9, do_magic, 9},
        {"a monster pays nothing", other, kind_normal, 0, do_magic, 0},
    };
    for (const Case& c : cases) {
        // The kind decides who pays. The own character pays only as a player: 100 - 10 leaves 90,
        // and 9 is refused untouched. The same 9 passes unpaid once it is kind_normal, and also
        // for the other character as a player.
        c.npc->m_nkKind = c.kind;
        c.npc->m_nCurrentMana = c.mana;
        c.npc->m_ncDoing = do_walk;
        // No frame is run after the command, so the hit frame is not reached, no cool-down is
        // stamped, and the next case is not refused because of this one.
        Command(c.npc, kManaCost, 600, 500);
        EXPECT_EQ(c.npc->m_ncDoing, c.wantDoing) << c.name;
        EXPECT_EQ(c.npc->m_nCurrentMana, c.wantMana) << c.name;
    }
}

TEST_F(SkillActions, TheOrdinaryActionTakesItsTargetFacingActionAndFrames) {
    // The first value selects how the second is read: -1 means a character with its id in y, and
    // needs both an id above 0 and the object; -2 is refused here; otherwise the pair is a point,
    // which must not have a negative y.
    struct Case {
        const char* name;
        int32_t x, y;
        Npc* go;
        int32_t result;
        int32_t dir;  // facing afterwards; -1: unchanged
    };
    const Case cases[] = {
        {"a point", 500, 900, nullptr, 1, 0},
        {"a point to the left", 100, 500, nullptr, 1, 16},
        {"the character's own point keeps the facing", 500, 500, nullptr, 1, -1},
        {"a character", -1, 9, target, 1, 47},
        {"a character's id 0", -1, 0, target, 0, -1},
        {"a character without its object", -1, 9, nullptr, 0, -1},
        {"a direction", -2, 5, target, 0, -1},
        {"a negative second value", 500, -1, nullptr, 0, -1},
    };
    const Skill& magic = *w.SkillAt(kMagic);
    for (const Case& c : cases) {
        // 33 is none of the facings expected below (0, 16 and 47), so a facing that should stay
        // unchanged can be told from one that was computed. The 77 below does the same for the
        // skill parameter.
        own->m_nDir = 33;
        own->m_ncDoing = do_walk;
        own->m_nSkillParam1 = 77;
        platform::GameObject* go = c.go ? Go(c.go) : nullptr;
        EXPECT_EQ(own->DoOrdinSkill(magic, c.x, c.y, go), c.result) << c.name;
        EXPECT_EQ(own->m_nDir, c.dir < 0 ? 33 : c.dir) << c.name;
        // A refused target must leave the character as it was, so both the action and the old
        // parameter are checked before the rest is skipped.
        if (c.result == 0) {
            EXPECT_EQ(own->m_ncDoing, do_walk) << c.name;
            EXPECT_EQ(own->m_nSkillParam1, 77) << c.name;
            continue;
        }
        // A character target is stored as the pair it came in, -1 and 9, and is not turned into a
        // position at this stage; the position has to be found later, from the object.
        EXPECT_EQ((std::array{own->m_nSkillParam1, own->m_nSkillParam2, own->m_nDesX, own->m_nDesY}),
                  (std::array{c.x, c.y, c.x, c.y}))
            << c.name;
        EXPECT_EQ(own->m_goSkillParamGo.Get(), go) << c.name;
        EXPECT_EQ(own->m_goDesGo.Get(), go) << c.name;
        EXPECT_EQ(own->m_ncDoing, do_magic) << c.name;
        EXPECT_FALSE(own->m_bProcessAI) << c.name;
    }

    // Shown actions and frames by action type and kind; a physical skill draws its swing.
    struct Action {
        const char* name;
        int32_t id;
        int32_t attackSpeed, castSpeed;
        EN_NPCCMD doing;
        // The lengths fit 20 * 100 / (100 + speed): a cast speed of 25 gives 2000 / 125 = 16, an
        // attack speed of 100 gives 2000 / 200 = 10, and speed 0 leaves the 20 frames. Action type
        // 14 has 0 frames.
        int32_t frames;
        EN_CLIENTACTION shown;  // cdo_count: the draw decides
    };
    const Action actions[] = {
        {"magic at the cast speed", kMagic, 0, 25, do_magic, 16, cdo_magic},
        {"type 14 keeps what was shown", kKeep, 0, 0, do_magic, 0, cdo_sit},
        {"type 20 shows magic", kHighAction, 0, 0, do_magic, 20, cdo_magic},
        {"type 15 shows magic", kAction15, 0, 0, do_magic, 20, cdo_magic},
        {"type 13 is shown as it is", kJumpAction, 0, 0, do_magic, 20, cdo_jump},
        {"physical at the attack speed", kPhysical, 100, 0, do_attack, 10, cdo_count},
    };
    for (const Action& a : actions) {
        // cdo_sit is an action that none of these skills shows, so finding it afterwards proves
        // that type 14 left the shown action alone. The frame 5 below likewise makes the reset to
        // 0 visible.
        own->m_caClientDoing = cdo_sit;
        own->m_nCurrentAttackSpeed = a.attackSpeed;
        own->m_nCurrentCastSpeed = a.castSpeed;
        own->m_dfFrames.nCurrentFrame = 5;
        const uint32_t seed = GameMath::g_GetRandomSeed();
        own->DoOrdinSkill(*w.SkillAt(a.id), 600, 500, nullptr);
        EXPECT_EQ(own->m_ncDoing, a.doing) << a.name;
        EXPECT_EQ(own->m_dfFrames.nTotalFrame, a.frames) << a.name;
        EXPECT_EQ(own->m_dfFrames.nCurrentFrame, 0) << a.name;
        // Repeats one step of the game's random generator, with unsigned arithmetic that wraps at
        // 32 bits. From seed 42 it gives 42 * 3877 + 29573 = 192407, whose remainder by 3 is 2, so
        // the swing would be cdo_attack.
        const uint32_t next = seed * 3877u + 29573u;
        if (a.shown == cdo_count) {
            EXPECT_EQ(own->m_caClientDoing, next % 3 == 0 ? cdo_attack1 : cdo_attack) << a.name;
            // The seed must have moved by exactly one step. A second draw, or one made for a magic
            // skill as checked below, would shift the random results that follow.
            EXPECT_EQ(GameMath::g_GetRandomSeed(), next) << a.name;
        } else {
            EXPECT_EQ(own->m_caClientDoing, a.shown) << a.name;
            EXPECT_EQ(GameMath::g_GetRandomSeed(), seed) << a.name;
        }
    }
    // Both swings come up.
    std::set<EN_CLIENTACTION> swings;
    // The seed runs on from the cases above, so the twelve calls draw different numbers; a set
    // holding both swings shows that both branches are reached.
    for (int i = 0; i < 12; ++i) {
        own->DoOrdinSkill(*w.SkillAt(kPhysical), 600, 500, nullptr);
        swings.insert(own->m_caClientDoing);
    }
    EXPECT_EQ(swings, (std::set<EN_CLIENTACTION>{cdo_attack, cdo_attack1}));
}

TEST_F(SkillActions, TheHitFrameCastsAndStampsTheCoolDown) {
    struct Case {
        const char* name;
        Npc* npc;
        int32_t frames;
        int32_t castFrame;  // -1: never
    };
    // The own character casts at 60 % of the frames and another at 20 %, rounded down: 7 frames
    // give 4 (4.2) and 1 (1.4). When that comes to 0, as for another character with 4 frames
    // (0.8), no cast happens, because the first step already counts as frame 1.
    const Case cases[] = {
        {"own, 20 frames", own, 20, 12},  {"other, 20 frames", other, 20, 4}, {"own, 7 frames", own, 7, 4},
        {"other, 7 frames", other, 7, 1}, {"other, 4 frames", other, 4, -1},  {"other, 1 frame", other, 1, -1},
        {"own, 1 frame", own, 1, -1},     {"own, 2 frames", own, 2, 1},
    };
    for (const Case& c : cases) {
        CastRecorder casts;
        c.npc->m_nCastFrame = c.frames;
        // Both times go back to 0, so a cool-down stamped in an earlier case cannot refuse this
        // one, and a case without a cast can be recognised by the 0 left in place.
        c.npc->m_slSkillList.SetNextCastTime(kMagic, 0);
        c.npc->m_slSkillList.SetBeginCastTime(kMagic, 0);
        Command(c.npc, kMagic, 600, 500);
        ASSERT_EQ(c.npc->m_ncDoing, do_magic) << c.name;
        std::vector<int32_t> castAt;
        for (int32_t step = 1; step <= c.frames; ++step) {
            // The clock moves with the step, so the stamp names the frame that cast. For the own
            // character with 20 frames the cast falls on step 12, giving a begin time of 2012 and
            // a next cast time of 2012 + 18 = 2030.
            w.map->m_uCurrentTime = 2000u + static_cast<uint32_t>(step);
            const size_t before = SeenCasts().size();
            c.npc->ProcStatus();
            // A growing list of casts marks the hit frame. Collecting the frames in a vector also
            // catches a second cast in the same action, which a single variable would hide.
            if (SeenCasts().size() > before) castAt.push_back(c.npc->m_dfFrames.nCurrentFrame);
        }
        EXPECT_EQ(castAt, c.castFrame < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.castFrame}) << c.name;
        EXPECT_EQ(c.npc->m_ncDoing, do_stand) << c.name;
        EXPECT_TRUE(c.npc->m_bProcessAI) << c.name;
        const uint32_t stamp = c.castFrame < 0 ? 0u : 2000u + static_cast<uint32_t>(c.castFrame);
        EXPECT_EQ(c.npc->m_slSkillList.GetBeginCastTime(kMagic), stamp) << c.name;
        EXPECT_EQ(c.npc->m_slSkillList.GetNextCastTime(kMagic), c.castFrame < 0 ? 0u : stamp + 18u) << c.name;
        // Guards the call to back(), which is undefined on an empty list when the case has no
        // cast.
        if (c.castFrame >= 0) {
            EXPECT_EQ(SeenCasts().back(), (testsupport::ST_SeenCast{kMagic, 1, Go(c.npc), 600, 500, nullptr}))
                << c.name;
        }
    }
    // The horse's cool-down while riding; a target of -1 without its character casts nothing.
    CastRecorder casts;
    own->m_nCastFrame = 20;
    own->m_bRideHorse = true;
    own->m_slSkillList.SetNextCastTime(kMagic, 0);
    Command(own, kMagic, 600, 500);
    // Twelve steps are just enough to reach the hit frame of a 20-frame action, so the cool-down
    // is stamped while the action is still running. The riding value 36 is then used in place of
    // 18.
    for (int i = 0; i < 12; ++i) own->OnSkill();
    EXPECT_EQ(own->m_slSkillList.GetNextCastTime(kMagic), w.map->m_uCurrentTime + 36u);
    own->m_bRideHorse = false;
    own->m_slSkillList.SetNextCastTime(kMagic, 0);
    Command(own, kMagic, 600, 500);
    // Changes the target after the command was accepted, as if the character had vanished before
    // the hit frame. The pair still names a character but its object is gone, so the cast has to
    // be left out and not aimed at the point (-1, 9).
    own->m_nDesX = -1;
    own->m_nDesY = 9;
    own->m_goDesGo.Reset();
    // Drops the cast made on horseback above, which would otherwise make the list non-empty and
    // fail the check.
    casts.Clear();
    for (int i = 0; i < 12; ++i) own->OnSkill();
    EXPECT_TRUE(SeenCasts().empty());
}

TEST_F(SkillActions, AZeroLengthActionCastsEveryStepUntilTheNextCommand) {
    CastRecorder casts;
    Command(own, kKeep, 600, 500);
    ASSERT_EQ(own->m_dfFrames.nTotalFrame, 0);
    for (int i = 0; i < 4; ++i) {
        // The clock stands still, so the stamp left by one cast would still lie ahead at the next
        // step. Clearing it keeps the test on the action alone.
        own->m_slSkillList.SetNextCastTime(kKeep, 0);
        own->OnSkill();
        EXPECT_EQ(own->m_ncDoing, do_magic);
        // A zero-length action does not reach an end that would stand the character, so commands
        // have to stay open while it runs; otherwise nothing could bring the character out of it.
        EXPECT_TRUE(own->m_bProcessAI);
    }
    EXPECT_EQ(casts.Ids(), std::vector<uint32_t>(4, kKeep));
    // It takes the next command.
    own->SendCommand(do_walk, 800, 800, 0, 0, 0, 0, nullptr);
    w.Step();
    EXPECT_EQ(own->m_ncDoing, do_walk);
}

TEST_F(SkillActions, TheBlurAttackCastsItsChildAtTheHitFrame) {
    CastRecorder casts;
    own->m_nAttackFrame = 20;
    Command(own, kBlur, -1, 9, Go(target));
    EXPECT_EQ(own->m_ncDoing, do_special1);
    EXPECT_EQ(own->m_caClientDoing, cdo_attack1);
    EXPECT_EQ(own->m_dfFrames.nTotalFrame, 20);
    EXPECT_FALSE(own->m_bProcessAI);
    // A melee skill's cool-down starts with its action.
    EXPECT_EQ(own->m_slSkillList.GetNextCastTime(kBlur), 1030u);
    // The action is already do_special1, and starting it again is refused, so a repeated call does
    // not restart the frames.
    EXPECT_FALSE(own->DoBlurAttack()) << "not twice";
    std::vector<int32_t> castAt;
    for (int i = 0; i < 20; ++i) {
        const size_t before = SeenCasts().size();
        own->ProcStatus();
        if (SeenCasts().size() > before) castAt.push_back(own->m_dfFrames.nCurrentFrame);
    }
    // 60 % of the 20 attack frames, the same share as the own character's magic action; the
    // remaining eight steps play out the swing and then stand the character.
    EXPECT_EQ(castAt, std::vector<int32_t>{12});
    // The child is cast in place of the blur skill itself, but keeps the caster, the target pair
    // -1 and 9 and the target's object from the parent command.
    EXPECT_EQ(SeenCasts().back(), (testsupport::ST_SeenCast{kChild, 1, Go(own), -1, 9, Go(target)}));
    EXPECT_EQ(own->m_ncDoing, do_stand);
    EXPECT_TRUE(own->m_bProcessAI);
}

TEST_F(SkillActions, JumpFormsSetTheirCoolDownAndStand) {
    for (int32_t id : {kJump, kJump + 1, kJump + 2}) {
        own->m_ncDoing = do_walk;
        // Set to the opposite of what is expected, as are the action and the target, so the checks
        // below can tell that standing the character really changed them.
        own->m_bProcessAI = false;
        own->m_goPeople = Go(target);
        own->m_slSkillList.SetNextCastTime(id, 0);
        own->SetActiveSkill(own->m_slSkillList.FindSame(id));
        // Called directly, without the gate of DoSkill. The result is 1 although no action is
        // started: the form is accepted, stamps its cool-down of 30 and falls back to standing.
        EXPECT_EQ(own->DoOrdinSkill(*w.SkillAt(id), 600, 500, nullptr), 1) << id;
        EXPECT_EQ(own->m_ncDoing, do_stand) << id;
        EXPECT_TRUE(own->m_bProcessAI) << id;
        EXPECT_FALSE(own->m_goPeople) << id;
        EXPECT_EQ(own->m_slSkillList.GetNextCastTime(id), 1030u) << id;
    }
}

TEST_F(SkillActions, TheRunAttackRunsThenStrikes) {
    struct Case {
        const char* name;
        int32_t targetX;
        int32_t strikeStep;  // the step whose OnRunAttack casts
        // With the target at 530 the first step cannot move, so the character strikes from 500 on
        // step 2. With the target at 1000 it runs seven steps at speed 20, close to 7 * 20 = 140,
        // which ends at 639 with the strike on step 8.
        int32_t ranTo;
    };
    // The run phase ends when the move stands the character (here short of the cell its
    // target stands in), or once it ran longer than the first start delay (5): seven steps.
    const Case cases[] = {{"arrives", 530, 2, 500}, {"out of time", 1000, 8, 639}};
    for (const Case& c : cases) {
        // A new recorder for each case starts with an empty list, which the loop below relies on
        // when it takes the first entry as the strike.
        CastRecorder casts;
        MoveTo(own, 500, 500);
        MoveTo(target, c.targetX, 500);
        // The clock does not advance, so the first case's stamp of 1030 would make the gate refuse
        // the second case.
        own->m_slSkillList.SetNextCastTime(kRun, 0);
        own->m_ncDoing = do_stand;
        Command(own, kRun, -1, 9, Go(target));
        ASSERT_EQ(own->m_ncDoing, do_runattack) << c.name;
        EXPECT_EQ(own->m_caClientDoing, cdo_fightrun) << c.name;
        // For the run itself the character target is turned into its position, while the strike
        // checked below is still aimed at -1 and 9 with the object.
        EXPECT_EQ((std::pair{own->m_nDesX, own->m_nDesY}), (std::pair{c.targetX, 500})) << "runs to the target";
        int32_t strike = 0;
        // Ends at the first strike; the limit of 12 keeps a run that does not strike from looping
        // for ever and leaves strike at 0, which fails the check.
        for (int32_t step = 1; step <= 12 && strike == 0; ++step) {
            own->ProcStatus();
            if (!SeenCasts().empty()) {
                strike = step;
            } else {
                EXPECT_FALSE(own->m_bProcessAI) << c.name << " step " << step;
            }
        }
        EXPECT_EQ(strike, c.strikeStep) << c.name;
        EXPECT_EQ(own->m_nMpsX, c.ranTo) << c.name;
        EXPECT_EQ(SeenCasts(), (std::vector{testsupport::ST_SeenCast{kChild, 1, Go(own), -1, 9, Go(target)}}))
            << c.name;
        EXPECT_EQ(own->m_ncDoing, do_stand) << c.name;
        EXPECT_TRUE(own->m_bProcessAI) << c.name;
        // The phase and the running time have to return to 0, or the next run attack would begin
        // in the middle of the last one. The second case depends on this too.
        EXPECT_EQ(own->m_nSpecialSkillStep, 0) << c.name;
        EXPECT_EQ(own->m_nCurrentMeleeTime, 0) << c.name;
    }
}

TEST_F(SkillActions, TheManyAttackGoesThroughItsChildrenOrStandsWithoutThem) {
    CastRecorder casts;
    own->m_slSkillList.SetNextCastTime(kMany, 0);
    Command(own, kMany, 600, 500);
    ASSERT_EQ(own->m_ncDoing, do_manyattack);
    EXPECT_FALSE(own->m_bProcessAI);
    // Starts with the length of the first sub-action, read before any step; the loop then adds the
    // length in force after each cast, which is that of the following sub-action.
    std::vector<int32_t> castSteps, frames = {own->m_dfFrames.nTotalFrame};
    for (int32_t step = 1; step <= 30 && own->m_ncDoing == do_manyattack; ++step) {
        const size_t before = SeenCasts().size();
        own->ProcStatus();
        if (SeenCasts().size() > before) {
            castSteps.push_back(step);
            frames.push_back(own->m_dfFrames.nTotalFrame);
        }
    }
    // Each child is cast on the last frame of its sub-action, so the steps are running sums: 2, 2
    // + 6 = 8 and 8 + 10 = 18. After the third the character stands, which is why the last length
    // is m_nStandFrame.
    EXPECT_EQ(castSteps, (std::vector<int32_t>{2, 8, 18})) << "sub-actions of 2, 6 and 10 frames";
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 6, 10, own->m_nStandFrame}));
    EXPECT_EQ(casts.Ids(), std::vector<uint32_t>(3, kChild));
    EXPECT_EQ(own->m_ncDoing, do_stand);
    EXPECT_TRUE(own->m_bProcessAI);

    own->m_ncDoing = do_walk;
    // This row gives no child count, so there is nothing to go through; the character must not be
    // left in do_manyattack with commands closed.
    Command(own, kManyNone, 600, 500);
    EXPECT_EQ(own->m_ncDoing, do_stand);
    EXPECT_TRUE(own->m_bProcessAI) << "stands at once and takes commands";
}

TEST_F(SkillActions, TheCostOfTheOwnCharacter) {
    struct Case {
        const char* name;
        EN_NPCATTRIB type;
        int32_t pool, cost;
        bool checkOnly;
        bool want;
        int32_t left;
    };
    // An empty pool fails even for a cost of 0, while an exact match such as 10 of 10 passes and
    // leaves 0. A negative cost is subtracted like any other, so 10 - (-5) raises the pool to 15.
    const Case cases[] = {
        {"0 mana, cost 0", attrib_mana, 0, 0, false, false, 0},
        {"10 of 10", attrib_mana, 10, 10, false, true, 0},
        {"9 of 10", attrib_mana, 9, 10, false, false, 9},
        {"only a check", attrib_mana, 10, 4, true, true, 10},
        {"life", attrib_life, 50, 20, false, true, 30},
        {"stamina", attrib_stamina, 50, 20, false, true, 30},
        {"a maximum is no pool", attrib_maxmana, 50, 20, false, false, 50},
        {"a negative cost", attrib_mana, 10, -5, false, true, 15},
    };
    for (const Case& c : cases) {
        // Picks the pool to fill and check. attrib_maxmana falls through to the mana pool, so its
        // case also shows that a refused type takes nothing from mana.
        int32_t* pool = c.type == attrib_life      ? &own->m_nCurrentLife
                        : c.type == attrib_stamina ? &own->m_nCurrentStamina
                                                   : &own->m_nCurrentMana;
        *pool = c.pool;
        EXPECT_EQ(own->Cost(c.type, c.cost, c.checkOnly), c.want) << c.name;
        EXPECT_EQ(*pool, c.left) << c.name;
    }
    // For another character the answer is true without looking at the pool or the type, even with
    // 0 mana or with a maximum as the type, and nothing is taken.
    other->m_nCurrentMana = 0;
    EXPECT_TRUE(other->Cost(attrib_mana, 10, false));
    EXPECT_TRUE(other->Cost(attrib_maxlife, 10, false));
    EXPECT_EQ(other->m_nCurrentMana, 0);
}

TEST_F(SkillActions, TheWeaponsBasicSkill) {
    // Puts a new weapon into the own player's weapon slot, replacing the reference to the one
    // before. The detail type selects the table (0 melee, 1 range, others none) and the particular
    // type is the index into it.
    auto wield = [&](int32_t detail, int32_t particular, int32_t dur) {
        Item* item = w.bench.world.CreateObject("Weapon")->AddComponent<Item>();
        item->m_kcaCommonAttrib.nDetailType = detail;
        item->m_kcaCommonAttrib.nParticularType = particular;
        item->SetDurability(dur);
        w.bench.player->m_ilItemList.m_pirEquipItem[itempart_weapon].goItem = item->gameObject();
    };
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 53) << "bare hands";
    wield(0, 4, 10);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 53) << "melee";
    // A durability of -1 still counts as usable; only the 0 tried further down turns the weapon
    // into bare hands, so the test must be for 0 and not for values below 1.
    wield(1, 4, -1);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 2) << "range";
    wield(2, 4, 10);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 0) << "another kind";
    wield(1, 100, 10);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 0) << "a particular past the table";
    wield(0, -1, 10);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 0) << "a negative particular";
    wield(1, 4, 0);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 53) << "a worn-out weapon is bare hands";
    // Fills the last index the lookup accepts, so 99 is shown to be inside the table just as 100
    // above is shown to be past it.
    w.bench.shell->m_nRangeWeaponSkill[99] = 77;
    wield(1, 99, 1);
    EXPECT_EQ(own->GetCurActiveWeaponSkill(), 77);
    EXPECT_EQ(other->GetCurActiveWeaponSkill(), 0) << "not the own character";
}

TEST_F(SkillActions, TheLaunchersMissileModifiers) {
    EXPECT_EQ(own->ModifyMissleLifeTime(37), 37);
    EXPECT_EQ(own->ModifyMissleSpeed(11), 11);
    own->m_bCurrentSlowMissle = true;
    EXPECT_EQ(own->ModifyMissleSpeed(11), 5);
    // Halving rounds toward zero: -11 / 2 is -5, where an arithmetic shift would give -6. INT_MIN
    // / 2 is checked as the extreme value, which halves without overflow.
    EXPECT_EQ(own->ModifyMissleSpeed(-11), -5);
    EXPECT_EQ(own->ModifyMissleSpeed(INT_MIN), INT_MIN / 2);

    // A missile that already collides as asked is answered without a draw. Otherwise one number
    // from 0 to 99 is drawn and must be below the percentage: 7 < 7 fails, 7 < 8 passes. The draw
    // is made even at 0 or a negative percentage, so the seed still moves.
    struct Case {
        bool collide;
        int32_t pierce;
        uint32_t seed;
        bool want;
        bool draws;
    };
    // From seed 42 the first draw of 100 is 7.
    const Case cases[] = {{true, 0, 42, true, false}, {false, 0, 42, false, true},  {false, 7, 42, false, true},
                          {false, 8, 42, true, true}, {false, 100, 42, true, true}, {false, -5, 42, false, true}};
    for (const Case& c : cases) {
        own->m_nCurrentPiercePercent = c.pierce;
        // The seed is set before each case, which makes the draw repeatable: 42 * 3877 + 29573 =
        // 192407, and its last two digits are the 7 the cases are built around.
        GameMath::g_RandomSeed(c.seed);
        EXPECT_EQ(own->ModifyMissleCollsion(c.collide), c.want) << c.collide << " " << c.pierce;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), c.draws ? c.seed * 3877u + 29573u : c.seed);
    }
}

TEST_F(SkillActions, ThePreCastEffect) {
    // Packs a template for "Lua" alone, so a skill naming any other effect has nothing to load.
    ASSERT_TRUE(w.PackEffects({{"Lua", CharacterSkillWorld::EffectTemplate("Lua")}}));
    // Looks for a living effect below the character. A child queued for destruction may still be
    // in the list, so it is passed over; without that the frame count and the search in the next
    // case could pick up an old effect.
    const auto effect = [&]() -> platform::GameObject* {
        for (platform::GameObject* c : Go(own)->Children())
            if (c->Name() == "Lua" && !c->IsDestroyQueued()) return c;
        return nullptr;
    };
    struct Case {
        const char* name;
        int32_t id;
        bool riding;
        // The animation is assumed to fit one second at speed 1, so the speed is the inverse of
        // the duration: 12 frames at 18 a second are 2/3 s, giving 1.5, and 18 frames are 1 s,
        // giving 1.0.
        float speed;
        int frames;  // frames it lasts, at 18 a second
    };
    // Magic and physical actions of 20 frames: 60 % of them, 2/3 s; a melee skill 1 s.
    const Case cases[] = {{"magic", kPreCast, false, 1.5f, 12},
                          {"on a horse", kPreCast, true, 1.5f, 12},
                          {"melee", kPreCast + 1, false, 1.0f, 18},
                          {"physical", kPreCast + 3, false, 1.5f, 12}};
    for (const Case& c : cases) {
        own->m_bRideHorse = c.riding;
        own->m_slSkillList.SetNextCastTime(c.id, 0);
        own->m_ncDoing = do_stand;
        Command(own, c.id, 600, 500);
        platform::GameObject* fx = effect();
        ASSERT_NE(fx, nullptr) << c.name;
        EXPECT_EQ(fx->LocalPosition().y, c.riding ? 0.32f : 0.0f) << c.name;
        EXPECT_EQ(fx->GetComponent<platform::SpriteRenderer>()->sortingOrder, 30) << c.name;
        EXPECT_FLOAT_EQ(fx->GetComponent<platform::Animator>()->GetFloat("Speed"), c.speed) << c.name;
        // The effect is a child that ends by itself; the character holds no reference to it, so
        // later code cannot find it through m_goPreCastEffect.
        EXPECT_FALSE(own->m_goPreCastEffect) << "not kept by the character";
        int frames = 0;
        // Counts the frames until the effect is gone, with 40 as a limit in case it does not end.
        // Waiting it out also means the next case finds its own effect and not this one.
        while (effect() && frames < 40) {
            w.bench.loop.RunFrame();
            ++frames;
        }
        // One frame of tolerance, because the life is measured in time and its end may fall on
        // either side of a frame border.
        EXPECT_NEAR(frames, c.frames, 1) << c.name;
    }
    own->m_slSkillList.SetNextCastTime(kPreCast + 2, 0);
    Command(own, kPreCast + 2, 600, 500);
    EXPECT_EQ(own->m_ncDoing, do_magic) << "a missing effect shows nothing and casts all the same";
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(Go(own)->Find("KhongCo"), nullptr);
}

// The aura choice reaches the server as its 5-byte command, 0 for a skill that is no aura or
// not learnt.
TEST(SkillAura, TheChoiceReachesTheServer) {
    using testsupport::ScriptedServer;
    using testsupport::ServerStep;
    constexpr uint32_t kServerKey = 0x01020304u;
    constexpr uint32_t kClientKey = 0x0A0B0C0Du;
    // A separate world without the fixture, since here it matters which skills are learnt: kAura
    // at level 2 and kNoAura are, kAuraChild is in the table but stays unlearnt.
    CharacterSkillWorld w(ActionTable());
    Npc* own = w.AddOwn(500, 500);
    CharacterSkillWorld::Learn(own, kAura, 2);
    CharacterSkillWorld::Learn(own, kNoAura);
    // The server hands over the keys first and then holds the connection open, so the commands
    // that follow can be received on it.
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
                          kServerKey, kClientKey, 20s);
    NetWorkClient& client = *w.bench.agent->GetNetWorkClient();
    client.StartConnect("127.0.0.1", server.Port());
    // The wait is needed before the first choice, as the aura command can be sent only over an
    // established connection.
    ASSERT_EQ(client.WaitConnect(10s), ns_ConnectSVSuccess);

    struct Case {
        const char* name;
        int32_t id;
        int32_t sent;
    };
    // kAura comes again at the end, after the choices that gave 0, to show that a refused id does
    // not block a later valid one.
    const Case cases[] = {
        {"a learnt aura", kAura, kAura},
        {"no aura", kNoAura, 0},
        {"an aura not learnt", kAuraChild, 0},
        {"id 510", 510, 0},
        {"none", 0, 0},
        {"a learnt aura again", kAura, kAura},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        own->SetAuraSkill(c.id);
        EXPECT_EQ(own->m_nActiveAuraID, c.sent) << c.name;
        ++n;
        // The count is cumulative, so each choice has to produce a frame of its own, including the
        // ones that send 0. Waiting for it before reading back() avoids comparing the frame of the
        // case before.
        ASSERT_TRUE(server.WaitFrames(n, 10s)) << c.name;
        const std::vector<uint8_t> plain = server.Frames().back().plain;
        const uint32_t u = static_cast<uint32_t>(c.sent);
        // Skips the first six bytes of the frame and compares the rest: the command byte 120, then
        // the id in four bytes with the lowest first. kAura, id 20, gives 120, 20, 0, 0, 0.
        EXPECT_EQ(std::vector<uint8_t>(plain.begin() + 6, plain.end()),
                  (std::vector<uint8_t>{120, static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                        static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)}))
            << c.name;
    }
    client.StopClient();
}
