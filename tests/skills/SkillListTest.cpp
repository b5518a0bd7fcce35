// A character's skill list: levels, cool-downs and added damage on every list; panel entries,
// quick-slot offers and lookups by entry on the own character's list only.

#include "skills/SkillListWorld.h"

#include "core/Wrap32.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <limits>

using platform::GameObject;
using platform::LogCapture;
using testsupport::SkillListWorld;
using testsupport::ST_SkillRowSpec;
using Offer = UiTTSDCayKyDef::ST_VoCongMacDinh;

namespace {

// Serves two overflow cases: as a raise on top of level 5, and as a percent given by two skills at
// once, where the sum leaves the int range.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Each row exists for a particular test. Skill 7 has blocks for levels 1 to 63, so it carries the
// level limits; skill 30 has a block for level 1 alone, so adding it at level 2 finds no record.
// Changing a row's levels, icon or percents shifts expected values further down.
std::vector<ST_SkillRowSpec> Table() {
    std::vector<ST_SkillRowSpec> rows = {
        {.nId = 7, .nLevels = 63},
        {.nId = 8, .nStyle = SkillDef::SKILL_SS_PassivityNpcState, .nLevels = 5},
        {.nId = 9,
         .nStyle = SkillDef::SKILL_SS_InitiativeNpcState,
         .nLevels = 5,
         .strIcon = "IconHao",
         .nLRSkillInfo = SkillDef::RightOnlySkill,
         .nIsAura = 1},
        {.nId = 30, .nLevels = 1},  // no record above level 1
        {.nId = 20, .nStyle = SkillDef::SKILL_SS_CreateNpc, .aAddDame = {{12, 10}}},
        {.nId = 21, .nStyle = SkillDef::SKILL_SS_CreateNpc, .aAddDame = {{12, 10}}},
        {.nId = 22, .nStyle = SkillDef::SKILL_SS_CreateNpc, .aAddDame = {{0, 50}, {510, 50}, {509, 3}}},
        {.nId = 23, .nStyle = SkillDef::SKILL_SS_CreateNpc, .aAddDame = {{13, kMax}}},
        {.nId = 24, .nStyle = SkillDef::SKILL_SS_CreateNpc, .aAddDame = {{13, kMax}}},
        {.nId = 40, .nStyle = SkillDef::SKILL_SS_CreateNpc, .strIcon = "../IconNgoai"},
        {.nId = 41, .nStyle = SkillDef::SKILL_SS_CreateNpc, .strIcon = "IconKhongCo"},
    };
    // Ids 100 to 105 carry their own style number, id minus 100. The left/right setting cycles
    // through 0 to 3, so 104 gets 0 again and 105 gets 1.
    for (int32_t style = 0; style <= 5; ++style)
        rows.push_back({.nId = 100 + style,
                        .nStyle = style,
                        .nLevels = 3,
                        .strIcon = "Icon" + std::to_string(style),
                        .nLRSkillInfo = style % 4});
    // Twenty-five ids fill four panel rows of six and start a fifth.
    for (int32_t id = 200; id < 225; ++id) rows.push_back({.nId = id, .nStyle = SkillDef::SKILL_SS_CreateNpc});
    return rows;
}

// Reads the level text of a panel entry. A missing entry, label child or text component gives "<no
// label>", which keeps it apart from the empty label that a level-0 skill shows.
std::string Label(const GameObject* goUiSkill) {
    const GameObject* goLabel = goUiSkill ? goUiSkill->Find("UiKNDSVCCap") : nullptr;
    const platform::Text* t = goLabel ? goLabel->GetComponent<platform::Text>() : nullptr;
    return t ? t->text : "<no label>";
}

}  // namespace

// Levels behave alike on the own list and on another character's: one table for both.
TEST(SkillList, AddRaiseAndSetLevels) {
    // The meaning of a depends on the operation: Add and SetSkillLevel take a skill id there,
    // Increase and SetLevel take a slot index. In each of them b is the level or the amount.
    enum EN_OP { Add, Increase, SetLevel, SetSkillLevel };
    struct Case {
        const char* what;
        int32_t held;  // level skill 7 holds in slot 1 beforehand; -1 not held
        EN_OP op;
        int32_t a, b;
        // Add answers with a slot, or 0 on refusal; the two slot operations answer true or false,
        // held here as 1 or 0. For SetSkillLevel the column is 0, because no result is read.
        int32_t want;
        int32_t id;  // the skill whose level is read afterwards
        int32_t level;  // its base level then (also its current level: added levels stay 0)
        // Tells whether a slot was taken: 1 means the list is still empty, 2 means slot 1 is in
        // use.
        int32_t free;  // FindFree() then
    };
    // A success result does not prove a change. Setting 2 on level 5 answers true and leaves 5,
    // and setting an empty slot answers true and leaves it free. The reverse holds for skill 30 at
    // level 2: Add answers 0, yet the slot is taken at level 2. The top level is 63, so 60 + 3
    // passes and 60 + 4 is refused whole, not cut down to 63.
    const Case cases[] = {
        {"id 0", -1, Add, 0, 1, 0, 0, 0, 1},
        {"id 510", -1, Add, 510, 1, 0, 510, 0, 1},
        {"id -3", -1, Add, -3, 1, 0, -3, 0, 1},
        {"level -1", -1, Add, 7, -1, 0, 7, 0, 1},
        {"level 64", -1, Add, 7, 64, 0, 7, 0, 1},
        {"level 63", -1, Add, 7, 63, 1, 7, 63, 2},
        {"level 0 takes a slot", -1, Add, 7, 0, 1, 7, 0, 2},
        {"held at 3, added at 5", 3, Add, 7, 5, 1, 7, 5, 2},
        {"held at 5, added at 5", 5, Add, 7, 5, 1, 7, 5, 2},
        {"held at 8, added at 5", 8, Add, 7, 5, 1, 7, 8, 2},
        {"record missing at the level", -1, Add, 30, 2, 0, 30, 2, 2},
        {"raise by 0", 5, Increase, 1, 0, false, 7, 5, 2},
        {"raise by -2", 5, Increase, 1, -2, false, 7, 5, 2},
        {"raise slot 0", 5, Increase, 0, 1, false, 7, 5, 2},
        {"raise slot 80", 5, Increase, 80, 1, false, 7, 5, 2},
        {"raise an empty slot", -1, Increase, 1, 1, false, 7, 0, 1},
        {"60 + 4", 60, Increase, 1, 4, false, 7, 60, 2},
        {"60 + 3", 60, Increase, 1, 3, true, 7, 63, 2},
        {"raise past the int range", 5, Increase, 1, kMax, false, 7, 5, 2},
        {"set 2 on 5", 5, SetLevel, 1, 2, true, 7, 5, 2},
        {"set 64", 5, SetLevel, 1, 64, false, 7, 5, 2},
        {"set -1", 5, SetLevel, 1, -1, false, 7, 5, 2},
        {"set 9 on 5", 5, SetLevel, 1, 9, true, 7, 9, 2},
        {"set on slot 0", 5, SetLevel, 0, 9, false, 7, 5, 2},
        {"set on slot 80", 5, SetLevel, 80, 9, false, 7, 5, 2},
        {"set on an empty slot", -1, SetLevel, 1, 3, true, 7, 0, 1},
        {"set level of an id not held", -1, SetSkillLevel, 7, 4, 0, 7, 4, 2},
        {"set level 4 on 2", 2, SetSkillLevel, 7, 4, 0, 7, 4, 2},
        {"set level 1 on 4", 4, SetSkillLevel, 7, 1, 0, 7, 4, 2},
        {"set level of id 0", -1, SetSkillLevel, 0, 4, 0, 0, 0, 1},
    };
    for (bool bOwn : {true, false})
        for (const Case& c : cases) {
            // A fresh world for each case keeps slot 1 free at the start, which the slot numbers
            // in the table depend on.
            SkillListWorld w(Table());
            SkillList& list = bOwn ? w.own : w.other;
            // With -1 the list stays empty; otherwise skill 7 must land in slot 1, since the slot
            // operations address it there.
            if (c.held >= 0) {
                ASSERT_EQ(list.Add(7, c.held, 0, 0), 1) << c.what;
            }
            // Stays 0 through the SetSkillLevel branch, matching that operation's want column.
            int32_t got = 0;
            switch (c.op) {
                case Add:
                    got = list.Add(c.a, c.b, 0, 0);
                    break;
                case Increase:
                    got = list.IncreaseLevel(c.a, c.b);
                    break;
                case SetLevel:
                    got = list.SetLevel(c.a, c.b);
                    break;
                case SetSkillLevel:
                    list.SetSkillLevel(c.a, c.b);
                    break;
            }
            const std::string where = std::string(c.what) + (bOwn ? " (own)" : " (other)");
            // The result is checked apart from the state below, as the two can disagree on
            // purpose.
            EXPECT_EQ(got, c.want) << where;
            EXPECT_EQ(list.GetLevel(c.id), c.level) << where;
            EXPECT_EQ(list.GetCurrentLevel(c.id), c.level) << where;
            EXPECT_EQ(list.FindFree(), c.free) << where;
        }
}

// Slots 1 to 79 can hold skills, and 0 is the answer for "none" from FindFree, FindSame and Add
// alike.
TEST(SkillList, HoldsAtMost79SkillsAndClearEmptiesEverySlot) {
    SkillListWorld w(Table());
    // Id 300 must get slot 1 and id 378 slot 79. The skill table has no rows for these ids; at
    // level 0 the Add succeeds without one.
    for (int32_t id = 300; id < 379; ++id) ASSERT_EQ(w.other.Add(id, 0, 0, 0), id - 299);
    EXPECT_EQ(w.other.FindFree(), 0);
    // The 80th skill is refused and leaves no trace, as the lookup on the next line confirms.
    EXPECT_EQ(w.other.Add(379, 0, 0, 0), 0);
    EXPECT_EQ(w.other.FindSame(379), 0);
    EXPECT_EQ(w.other.FindSame(378), 79);
    EXPECT_EQ(w.other.Add(300, 0, 0, 0), 1);  // a held skill still answers with its slot

    // Gives one slot a non-zero time, so that the loop after Clear can tell a reset slot from one
    // that was merely marked free.
    w.other.SetNextCastTime(300, 77);
    w.other.Clear();
    EXPECT_EQ(w.other.FindFree(), 1);
    EXPECT_EQ(w.other.FindSame(300), 0);
    for (const auto& slot : w.other.m_aNsSkills) EXPECT_EQ(slot.NextCastTime, 0u);
}

TEST(SkillList, ANewSkillWithoutItsRecordKeepsItsSlotAndGetsNoEntry) {
    SkillListWorld w(Table());
    // The 0 here does not mean that nothing happened: the skill now sits in slot 1 at level 2, and
    // only the steps after the record lookup, panel entry and offer, are left out.
    EXPECT_EQ(w.own.Add(30, 2, 0, 0), 0);
    EXPECT_EQ(w.own.FindSame(30), 1);
    EXPECT_TRUE(w.own.m_lNusUiSkills.empty());
    EXPECT_EQ(w.goKNDanhSach->ChildCount(), 0u);
    EXPECT_TRUE(w.Offers().empty());
    // A later Add finds the slot again rather than taking another.
    EXPECT_EQ(w.own.Add(30, 2, 0, 0), 0);
    // Still 2 after the second Add, so the repeated attempt used up no further slot.
    EXPECT_EQ(w.own.FindFree(), 2);
    EXPECT_TRUE(w.own.m_lNusUiSkills.empty());
}

TEST(SkillList, CastTimes) {
    SkillListWorld w(Table());
    SkillList& list = w.other;
    list.Add(7, 1, 0, 0);
    EXPECT_TRUE(list.CanCast(7, 0));  // a new skill may be cast at once
    list.SetNextCastTime(7, 1000);
    // 982 is 1000 minus the 18 ticks per cast that the test rows carry. The begin time is stored
    // and read back; the checks that follow turn on the next cast time.
    list.SetBeginCastTime(7, 982);
    // The bound is inclusive: tick 999 is one too early, tick 1000 is allowed.
    EXPECT_FALSE(list.CanCast(7, 999));
    EXPECT_TRUE(list.CanCast(7, 1000));
    EXPECT_EQ(list.GetNextCastTime(7), 1000u);
    EXPECT_EQ(list.GetBeginCastTime(7), 982u);
    // Ticks compare unsigned: a cool-down ending past the tick's wrap holds the skill.
    list.SetNextCastTime(7, 0xFFFFFFF0u);
    // Read as signed, 0xFFFFFFF0 would be -16 and tick 5 would already be past it. Unsigned it is
    // 4294967280, so tick 5 has to wait.
    EXPECT_FALSE(list.CanCast(7, 5));
    EXPECT_TRUE(list.CanCast(7, 0xFFFFFFF0u));

    // The largest possible tick rules out a cool-down as the cause of the refusal, leaving level 0
    // as the reason.
    list.Add(8, 0, 0, 0);
    EXPECT_FALSE(list.CanCast(8, 0xFFFFFFFFu));  // level 0 is never castable

    // The slot-0 id, a positive id that is not held and a negative id must all behave alike:
    // stores do nothing and reads give 0.
    for (int32_t id : {0, 99, -7}) {
        list.SetNextCastTime(id, 5);
        list.SetBeginCastTime(id, 6);
        EXPECT_FALSE(list.CanCast(id, 0xFFFFFFFFu)) << id;
        EXPECT_EQ(list.GetNextCastTime(id), 0u) << id;
        EXPECT_EQ(list.GetBeginCastTime(id), 0u) << id;
        EXPECT_EQ(list.GetLevel(id), 0) << id;
        EXPECT_EQ(list.GetCurrentLevel(id), 0) << id;
    }
    // Slot 0 is never used, so the stores for an id not held left it alone too.
    EXPECT_EQ(list.m_aNsSkills[0].NextCastTime, 0u);
    // Skill 7 keeps the time set above, so none of the stores for ids not held landed in its slot.
    EXPECT_EQ(list.GetNextCastTime(7), 0xFFFFFFF0u);
}

// The table is indexed by skill id minus 1: a bonus for skill 12 is found at index 11, and one for
// skill 509 at index 508.
TEST(SkillList, AddedDamageSumsTheHeldSkillsPercents) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> held;  // {id, level}
        int32_t entry;  // index of m_aNCurrentListSkillAddDame
        int32_t want;
        int32_t total;  // sum over the whole table, to see nothing else was added
    };
    // Skill 22 names ids 0, 510 and 509, of which only 509 is in range, so 3 is the whole total.
    // Skills 23 and 24 each give 2147483647 to skill 13; the sum 4294967294 wraps to -2 in 32
    // bits.
    const Case cases[] = {
        {"two skills giving {12, 10}", {{20, 1}, {21, 1}}, 11, 20, 20},
        {"ids 0 and 510 add nothing", {{22, 1}}, 508, 3, 3},
        {"a level-0 slot counts nothing", {{20, 1}, {21, 0}}, 11, 10, 10},
        {"a hostile table wraps", {{23, 1}, {24, 1}}, 12, -2, -2},
    };
    for (const Case& c : cases) {
        SkillListWorld w(Table());
        for (auto [id, level] : c.held) w.other.Add(id, level, 0, 0);
        EXPECT_EQ(w.other.m_aNCurrentListSkillAddDame[static_cast<size_t>(c.entry)], c.want) << c.what;
        int32_t total = 0;
        // Signed overflow is undefined in C++, so the test's own sum wraps explicitly too,
        // whatever the table holds.
        for (int32_t v : w.other.m_aNCurrentListSkillAddDame) total = Wrap32Add(total, v);
        EXPECT_EQ(total, c.total) << c.what;
    }
    // A raise recomputes: the skill given at level 0 counts once it has a level.
    SkillListWorld w(Table());
    w.other.Add(20, 1, 0, 0);
    w.other.Add(21, 0, 0, 0);
    // Skill 21 goes from level 0 to 1 and its 10 joins the 10 of skill 20. Without a recompute on
    // the raise, the entry would stay at 10.
    w.other.IncreaseLevel(w.other.FindSame(21), 1);
    EXPECT_EQ(w.other.m_aNCurrentListSkillAddDame[11], 20);
    w.other.Clear();
    EXPECT_EQ(w.other.m_aNCurrentListSkillAddDame[11], 0);
}

// Both lists learn the same 25 skills. The container ends up with 25 children rather than 50, so
// the other character's list put nothing there.
TEST(SkillList, OwnListPlacesPanelEntriesOnTheGrid) {
    SkillListWorld w(Table());
    for (int32_t id = 200; id < 225; ++id) {
        w.own.Add(id, 1, 0, 0);
        w.other.Add(id, 1, 0, 0);
    }
    ASSERT_EQ(w.own.m_lNusUiSkills.size(), 25u);
    EXPECT_TRUE(w.other.m_lNusUiSkills.empty());
    EXPECT_EQ(w.goKNDanhSach->ChildCount(), 25u);
    struct Case {
        size_t n;
        float x, y;
    };
    // Columns are 53 apart and rows 70 apart, six to a row. Entry 5 is at -132 + 5 * 53 = 133,
    // entry 6 starts the second row at 150 - 70 = 80, and entry 24 starts the fifth at 150 - 4 *
    // 70 = -130.
    for (auto c : {Case{0, -132, 150}, Case{5, 133, 150}, Case{6, -132, 80}, Case{24, -132, -130}}) {
        const auto& entry = w.own.m_lNusUiSkills[c.n];
        GameObject* goUiSkill = entry.goUiSkill.Get();
        ASSERT_NE(goUiSkill, nullptr) << c.n;
        // Entries stand in the order the skills were learned, so the position in the vector also
        // gives the grid cell.
        EXPECT_EQ(entry.nSkillId, 200 + static_cast<int32_t>(c.n));
        EXPECT_EQ(goUiSkill->Parent(), w.goKNDanhSach) << c.n;
        EXPECT_EQ(goUiSkill->LocalPosition(), (platform::Vec3{c.x, c.y, 0})) << c.n;
        EXPECT_EQ(goUiSkill->LocalScale(), (platform::Vec3{1, 1, 1})) << c.n;
        EXPECT_EQ(Label(goUiSkill), "1") << c.n;
        // The icon is the entry's child, put at its centre at its own size.
        GameObject* goIcon = goUiSkill->Find("IconLua");
        ASSERT_NE(goIcon, nullptr) << c.n;
        EXPECT_EQ(goIcon->LocalPosition(), (platform::Vec3{0, 0, 0}));
        EXPECT_EQ(goIcon->LocalScale(), (platform::Vec3{1, 1, 1}));
    }
}

// At level 0 the skill still takes a slot and a panel entry. The label object exists with empty
// text, not "0", and the bar hears nothing of it.
TEST(SkillList, LevelZeroEntryHasAnEmptyLabelAndNoOffer) {
    SkillListWorld w(Table());
    EXPECT_EQ(w.own.Add(7, 0, 0, 0), 1);
    ASSERT_EQ(w.own.m_lNusUiSkills.size(), 1u);
    EXPECT_EQ(Label(w.own.m_lNusUiSkills[0].goUiSkill.Get()), "");
    EXPECT_TRUE(w.Offers().empty());
}

TEST(SkillList, RaisesRewriteTheOwnEntryLabel) {
    SkillListWorld w(Table());
    w.own.Add(7, 3, 0, 0);
    // The same pointer is read after each raise, so the checks show that the existing entry's text
    // is rewritten rather than the entry replaced.
    const GameObject* goUiSkill = w.own.m_lNusUiSkills.at(0).goUiSkill.Get();
    EXPECT_EQ(Label(goUiSkill), "3");
    // The first argument is slot 1, not an id; 3 + 2 gives the 5 expected next.
    w.own.IncreaseLevel(1, 2);
    EXPECT_EQ(Label(goUiSkill), "5");
    w.own.SetLevel(1, 9);
    EXPECT_EQ(Label(goUiSkill), "9");
    // Adding a held skill at a higher level raises it from 9 to 12, and the label follows this
    // route as well.
    w.own.Add(7, 12, 0, 0);
    EXPECT_EQ(Label(goUiSkill), "12");
    w.own.SetLevel(1, 2);  // refused: levels only rise
    EXPECT_EQ(Label(goUiSkill), "12");
    EXPECT_EQ(w.own.m_lNusUiSkills.size(), 1u);  // a held skill never gets a second entry
}

TEST(SkillList, EntryIconsComeOnlyFromTheEntryFolder) {
    SkillListWorld w(Table());
    // Must be in place before the two Adds, since the refusal is logged while the first entry is
    // being built.
    LogCapture log;
    w.own.Add(40, 1, 0, 0);  // "../IconNgoai" would reach a template beside the folder
    w.own.Add(41, 1, 0, 0);  // no such template
    // A missing icon costs the skill its picture but not its entry: both are there, with their
    // labels.
    ASSERT_EQ(w.own.m_lNusUiSkills.size(), 2u);
    for (const auto& entry : w.own.m_lNusUiSkills) {
        const GameObject* goUiSkill = entry.goUiSkill.Get();
        ASSERT_NE(goUiSkill, nullptr);
        EXPECT_EQ(goUiSkill->ChildCount(), 1u) << entry.nSkillId;  // the label only
        EXPECT_EQ(Label(goUiSkill), "1");
    }
    EXPECT_TRUE(log.ContainsText("Loi Resources path refused"));
}

TEST(SkillList, NoEntryWithoutItsTemplate) {
    SkillListWorld w(Table());
    // Changed after the world is built, so only the entry template lookup is affected. The world's
    // destructor restores the earlier root for the tests that follow.
    platform::Resources::SetRoot(std::string(CLIENT_SOURCE_DIR) + "/tests/skills/no-such-folder");
    EXPECT_EQ(w.own.Add(7, 1, 0, 0), 1);
    EXPECT_TRUE(w.own.m_lNusUiSkills.empty());
    // Learning and offering do not depend on the panel: the skill has its slot and its offer
    // although no entry could be made.
    EXPECT_EQ(w.Offers().size(), 1u);
}

TEST(SkillList, TheBarIsOfferedTheOwnCastableSkillsOnly) {
    SkillListWorld w(Table());
    for (int32_t style = 0; style <= 5; ++style) {
        w.own.Add(100 + style, 1, 0, 0);
        w.other.Add(100 + style, 1, 0, 0);
    }
    w.own.Add(9, 1, 0, 0);
    w.own.Add(8, 1, 0, 0);  // passive: cast on its owner, never on the bar
    // Offers come in the order of learning. Styles 3 to 5 (ids 103 to 105) and the passive skill 8
    // were learned too but are missing here, and nothing from the other list appears. The second
    // field follows the aura setting, which is why skill 9 has true.
    const std::vector<Offer> want = {{100, false, SkillDef::BothSkill, "Icon0"},
                                     {101, false, SkillDef::leftOnlySkill, "Icon1"},
                                     {102, false, SkillDef::RightOnlySkill, "Icon2"},
                                     {9, true, SkillDef::RightOnlySkill, "IconHao"}};
    EXPECT_EQ(w.Offers(), want);

    // Another character's raise, by itself or by the caster's message, leaves the bar alone.
    w.other.IncreaseLevel(w.other.FindSame(100), 1);
    w.other.SetSkillLevel(101, 3);
    // Skill 7 is not held by this list yet, so this call also covers a skill newly learned through
    // SetSkillLevel.
    w.other.SetSkillLevel(7, 2);
    EXPECT_EQ(w.Offers(), want);

    // The own raise offers again at the new level; raised through Add it is offered twice,
    // once by the raise and once by Add itself.
    w.bar->XoaToanBoVoCongMacDinh();
    w.own.SetLevel(w.own.FindSame(100), 2);
    w.own.Add(101, 3, 0, 0);
    w.own.Add(102, 1, 0, 0);  // held at its level: offered once more, nothing raised
    EXPECT_EQ(w.Offers(), (std::vector<Offer>{{100, false, SkillDef::BothSkill, "Icon0"},
                                              {101, false, SkillDef::leftOnlySkill, "Icon1"},
                                              {101, false, SkillDef::leftOnlySkill, "Icon1"},
                                              {102, false, SkillDef::RightOnlySkill, "Icon2"}}));
}

TEST(SkillList, ClearDestroysTheEntriesAndEmptiesTheBarForTheOwnListOnly) {
    SkillListWorld w(Table());
    w.own.Add(7, 1, 0, 0);
    w.own.Add(100, 1, 0, 0);
    w.other.Add(7, 1, 0, 0);
    // A copy, because Offers() returns a reference to the live record and a comparison with itself
    // would prove nothing.
    const std::vector<Offer> offered = w.Offers();
    ASSERT_EQ(offered.size(), 2u);
    // Kept from before the list is emptied, so that the destruction of the object can still be
    // observed afterwards.
    const platform::Ref<GameObject> goFirst = w.own.m_lNusUiSkills.at(0).goUiSkill;

    // The other list also holds skill 7, yet neither Clear nor CreateAgain on it may touch the bar
    // that belongs to the own character.
    w.other.Clear();
    EXPECT_EQ(w.Offers(), offered);
    w.other.CreateAgain();
    EXPECT_EQ(w.Offers(), offered);

    w.own.CreateAgain();
    EXPECT_TRUE(w.own.m_lNusUiSkills.empty());
    EXPECT_TRUE(w.Offers().empty());
    EXPECT_EQ(w.own.FindSame(7), 0);
    // Destroyed objects go away at the end of the frame. The reference and the child count are
    // checked after that point, whereas the list's own records are already empty before it.
    w.world.EndOfFrame();
    EXPECT_TRUE(goFirst.IsNone());
    EXPECT_EQ(w.goKNDanhSach->ChildCount(), 0u);
    // Emptied, the list learns again from slot 1 and the panel from its first cell.
    w.own.Add(100, 1, 0, 0);
    EXPECT_EQ(w.own.FindSame(100), 1);
    // The first cell again: the grid position starts over with the emptied list and does not
    // continue from the two earlier entries.
    EXPECT_EQ(w.own.m_lNusUiSkills.at(0).goUiSkill->LocalPosition(), (platform::Vec3{-132, 150, 0}));
}

// Ownership is not fixed by Create but compared with the player's current character on each use,
// so changing m_goNpc moves the panel and the bar from one list to the other.
TEST(SkillList, TheOwnListIsTheOwnPlayersAtTheTimeOfTheCall) {
    SkillListWorld w(Table());
    w.player->m_goNpc.Reset();
    w.own.Add(7, 1, 0, 0);
    EXPECT_TRUE(w.own.m_lNusUiSkills.empty());
    EXPECT_TRUE(w.Offers().empty());
    w.player->m_goNpc = w.goOther;
    EXPECT_FALSE(w.own.IsOwnList());
    EXPECT_TRUE(w.other.IsOwnList());
    w.other.Add(100, 1, 0, 0);
    EXPECT_EQ(w.other.m_lNusUiSkills.size(), 1u);
    EXPECT_EQ(w.Offers().size(), 1u);
    // A list without a character is nobody's, even while the own player has none either.
    SkillList none;
    // Both sides are now without a character. Comparing them alone would call them equal, so a
    // list with no character has to be ruled out separately.
    w.player->m_goNpc.Reset();
    none.Create(nullptr);
    EXPECT_FALSE(none.IsOwnList());
}

TEST(SkillList, FindsTheSkillBehindAnOwnPanelEntry) {
    SkillListWorld w(Table());
    w.own.Add(7, 5, 0, 0);
    // Gives an entry whose skill has no record at its level, the case in which the two lookups
    // differ.
    w.own.Add(100, 0, 0, 0);
    w.other.Add(7, 5, 0, 0);
    GameObject* goSeven = w.own.m_lNusUiSkills.at(0).goUiSkill.Get();
    GameObject* goLevel0 = w.own.m_lNusUiSkills.at(1).goUiSkill.Get();
    const SkillManager& sm = w.shell->m_smSkillManager;

    struct Case {
        const char* what;
        const SkillList* list;
        const GameObject* entry;
        bool level1;
        const Skill* want;
        // The start value 77 shows whether the outputs were written: an entry that is not found on
        // the own list sets them to 0, while another character's list returns before touching
        // them.
        uint32_t id, level, cur;  // outputs afterwards; they start at 77
    };
    // The level-1 form changes only the record returned. For skill 7 it gives the level 1 record
    // while the outputs still report 5, and for a level-0 skill it gives a record where the plain
    // lookup has none.
    const Case cases[] = {
        {"held at 5", &w.own, goSeven, false, sm.GetSkill(7, 5), 7, 5, 5},
        {"held at 5, level-1 form", &w.own, goSeven, true, sm.GetSkill(7, 1), 7, 5, 5},
        {"level 0", &w.own, goLevel0, false, nullptr, 100, 0, 0},
        {"level 0, level-1 form", &w.own, goLevel0, true, sm.GetSkill(100, 1), 100, 0, 0},
        {"an unknown entry", &w.own, w.goKNDanhSach, false, nullptr, 0, 0, 0},
        {"no entry", &w.own, nullptr, true, nullptr, 0, 0, 0},
        {"another character's list", &w.other, goSeven, false, nullptr, 77, 77, 77},
        {"another character's list, level-1 form", &w.other, goSeven, true, nullptr, 77, 77, 77},
    };
    for (const Case& c : cases) {
        uint32_t id = 77, level = 77, cur = 77;
        const Skill* got = c.level1 ? c.list->FindSkillLevel1ByUiSkill(c.entry, id, level, cur)
                                    : c.list->FindSkillByUiSkill(c.entry, id, level, cur);
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
        EXPECT_EQ(level, c.level) << c.what;
        EXPECT_EQ(cur, c.cur) << c.what;
    }
    // Guards the first case: had the table no record for skill 7 at level 5, null would equal null
    // there and the comparison would pass for nothing.
    ASSERT_NE(sm.GetSkill(7, 5), nullptr);
}

// Each case damages a complete world in one place and then creates a further list in it, comparing
// the whole log. An extra line or a different order fails as well.
TEST(SkillList, CreateLogsEachMissingPartnerAndInterfaceObject) {
    struct Case {
        const char* what;
        const char* untag;  // the tagged object whose tag is taken away, or none
        bool withoutComponent;  // the tagged object stays but loses its component
        const char* removeChild;  // an interface object renamed away, or none
        std::vector<std::string> want;
    };
    // One message covers both interface objects, so losing either of them, the screen above them
    // or the whole interface root leads to the same line.
    const std::string ui = "Loi SkillList Create m_goUiKNDanhSach == null || m_goUiTTSDCayKy == null";
    const Case cases[] = {
        {"everything there", nullptr, false, nullptr, {}},
        {"no own player object", "MainPlayer", false, nullptr, {"Loi SkillList Create goMainPlayer == null"}},
        {"own player without its component",
         "MainPlayer",
         true,
         nullptr,
         {"Loi SkillList Create m_scMainPlayer == null"}},
        {"no world owner object", "MainCoreShell", false, nullptr, {"Loi SkillList Create goMainCoreShell == null"}},
        {"world owner without its component",
         "MainCoreShell",
         true,
         nullptr,
         {"Loi SkillList Create m_scMainCoreShell == null"}},
        {"no interface root", "MainUi", false, nullptr, {"Loi SkillList Create goMainUi == null", ui}},
        {"no entry container", nullptr, false, "UiKNDanhSach", {ui}},
        {"no quick-slot bar", nullptr, false, "UiTTSDCayKy", {ui}},
        {"no game screen", nullptr, false, "UiGame", {ui}},
    };
    for (const Case& c : cases) {
        SkillListWorld w(Table());
        if (c.untag) {
            GameObject* go = w.world.FindWithTag(c.untag);
            ASSERT_NE(go, nullptr) << c.what;
            if (c.withoutComponent) {
                // Destruction is deferred, so the frame must end before Create looks for the
                // component; otherwise it could still be found.
                w.world.Destroy(go->ComponentAt(0));
                w.world.EndOfFrame();
            } else {
                // The object stays in the world, but a lookup by its tag no longer finds it.
                go->SetTag("Untagged");
            }
        }
        if (c.removeChild) {
            // Walks the whole tree below the interface root with an explicit stack. Renaming an
            // object does not stop the walk from going on to its children.
            std::vector<GameObject*> stack{w.world.FindWithTag("MainUi")};
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                if (go->Name() == c.removeChild) go->SetName("Renamed");
                for (GameObject* child : go->Children()) stack.push_back(child);
            }
        }
        // Starts after the world is built, so messages from the creation of its own two lists are
        // not counted.
        LogCapture log;
        SkillList list;
        list.Create(w.goOther);
        EXPECT_EQ(log.Lines(), c.want) << c.what;
    }
}

// Every list searches at creation, not only the one that will be the own character's: which
// character is the own one is only known later.
TEST(SkillList, EveryListFindsThePartnersAndTheInterfaceObjects) {
    SkillListWorld w(Table());
    EXPECT_TRUE(w.other.m_scMainPlayer == w.player);
    EXPECT_TRUE(w.other.m_scMainCoreShell == w.shell);
    // The game screen above this container is inactive in the test world, so the search has to
    // reach hidden objects too.
    EXPECT_EQ(w.other.m_goUiKNDanhSach.Get(), w.goKNDanhSach);
    EXPECT_EQ(w.other.m_goUiTTSDCayKy.Get(), w.bar->gameObject());
    EXPECT_EQ(w.other.m_goNpc.Get(), w.goOther);
}
