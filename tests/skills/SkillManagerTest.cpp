/*
 * Turns small hand-made skill tables into Skill records and checks which records come back, and
 * with which values. The tests build rows with Row and Level, pass a whole table through Load, and
 * read the result with GetSkill, which gives one record per id and level, and GetSkillInfo, which
 * gives the summary kept per id. The Create test skips the manager and fills a bare Skill. The
 * last test sets up a world before loading, because the records look for their scene partners
 * during the load.
 */
#include "skills/SkillManager.h"

#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

#include <gtest/gtest.h>

using MDD = MainDataDef;

namespace {

// The cost is derived from the level, so a record shows which block it came from: level 64 must
// come back with cost 640. Fields not set here keep the struct's own defaults.
MDD::ST_MemberChildDataByLevel Level(int32_t level) {
    MDD::ST_MemberChildDataByLevel block;
    block.nLevel = level;
    block.nCost = level * 10;
    return block;
}

// Adds one level block per entry, in the given order and without checking, so levels such as 0 or
// 65 reach the loader. The maximum level is 20 whatever blocks are given, so a recorded 20 must
// have come from the row's field and not from counting blocks.
MDD::ST_MemberSkillsData Row(int32_t id, std::initializer_list<int32_t> levels, int32_t style = 0) {
    MDD::ST_MemberSkillsData row;
    row.nId = id;
    row.nSkillStyle = style;
    row.nMaxSkillLevel = 20;
    for (int32_t l : levels) row.aStMemberChildDataByLevel.push_back(Level(l));
    return row;
}

// Gives the rows to a fresh manager as one table. The position of a row in the vector is its
// zero-based table index, which GetSkillInfo later reports as m_nTabFileRowId.
SkillManager Load(std::vector<MDD::ST_MemberSkillsData> rows) {
    SkillManager manager;
    manager.Create();
    MDD::ST_SkillData data;
    data.aStMemberSkillsData = std::move(rows);
    manager.LoadGameDataStart(data);
    return manager;
}

}  // namespace

TEST(SkillManager, IdAndLevelBounds) {
    // The ids sit on both sides of the limits: 5 and 509 are served, while 0, -3, 510 and 511 have
    // rows but are not. Row 5 does the same for levels, with 0 and 65 just outside the accepted
    // range of 1 to 64.
    SkillManager m =
        Load({Row(0, {1}), Row(-3, {1}), Row(511, {1}), Row(510, {1}), Row(509, {1, 64}), Row(5, {0, 1, 64, 65})});
    struct Case {
        int32_t id, level;
        bool found;
    };
    // Three kinds of miss must all give null: an id outside the range, a level outside the range,
    // and 5/2, where both are in range but no block was loaded.
    for (auto c :
         {Case{5, 1, true}, Case{5, 64, true}, Case{5, 0, false}, Case{5, 65, false}, Case{5, 2, false},
          Case{509, 64, true}, Case{510, 1, false}, Case{511, 1, false}, Case{0, 1, false}, Case{-1, 1, false}})
        EXPECT_EQ(m.GetSkill(c.id, c.level) != nullptr, c.found) << c.id << "/" << c.level;
    // Id 510 is recorded even though it is never handed out.
    EXPECT_EQ(m.GetSkillInfo(510).m_ulMaxSkillLevel, 20u);
    // Id 511 had a row with maximum 20 as well, yet its summary reads 0, so recording stops one id
    // after 510.
    EXPECT_EQ(m.GetSkillInfo(511).m_ulMaxSkillLevel, 0u);
    EXPECT_EQ(m.GetSkill(5, 64)->m_uLevel, 64u);
    EXPECT_EQ(m.GetSkill(5, 64)->GetSkillCost(), 640);
}

TEST(SkillManager, EmptyManagerAndStyleForm) {
    // Neither created nor loaded: a lookup must still answer null.
    SkillManager empty;
    EXPECT_EQ(empty.GetSkill(1, 1), nullptr);
    // The form with a style finds a record only when id, level and style all match. Melee fails
    // here although 5/3 exists, and level 4 fails although the style is right.
    SkillManager m = Load({Row(5, {3}, SkillDef::SKILL_SS_Missles)});
    EXPECT_NE(m.GetSkill(5, 3, SkillDef::SKILL_SS_Missles), nullptr);
    EXPECT_EQ(m.GetSkill(5, 3, SkillDef::SKILL_SS_Melee), nullptr);
    EXPECT_EQ(m.GetSkill(5, 4, SkillDef::SKILL_SS_Missles), nullptr);
}

TEST(SkillManager, LaterRowsReplaceAndNegativeStyleIsRecorded) {
    // The two rows share id 7 and overlap only at level 2. Records are replaced level by level, so
    // level 1 survives from the first row, while the summary is kept per id and comes from the
    // later row.
    auto first = Row(7, {1, 2});
    first.strName = "first";
    auto second = Row(7, {2, 3});
    second.strName = "second";
    // Differs from the 20 that Row sets, so the summary shows which of the two rows it was taken
    // from.
    second.nMaxSkillLevel = 30;
    auto negative = Row(8, {1}, -5);
    SkillManager m = Load({first, second, negative});
    EXPECT_EQ(m.GetSkill(7, 1)->GetSkillName(), "first");  // only the earlier row has level 1
    EXPECT_EQ(m.GetSkill(7, 2)->GetSkillName(), "second");
    EXPECT_EQ(m.GetSkill(7, 3)->GetSkillName(), "second");
    EXPECT_EQ(m.GetSkillInfo(7).m_nTabFileRowId, 1);
    EXPECT_EQ(m.GetSkillInfo(7).m_ulMaxSkillLevel, 30u);

    // The row of id 8 stands at index 2 with maximum 20, yet its summary holds only the style mark
    // -1, with row index and maximum left at 0. The record itself is still loaded and keeps the
    // raw style -5, so the summary and the record differ on purpose here.
    EXPECT_EQ(m.GetSkillInfo(8).m_nSkillStyle, -1);
    EXPECT_EQ(m.GetSkillInfo(8).m_nTabFileRowId, 0);
    EXPECT_EQ(m.GetSkillInfo(8).m_ulMaxSkillLevel, 0u);
    ASSERT_NE(m.GetSkill(8, 1), nullptr);
    EXPECT_EQ(static_cast<int32_t>(m.GetSkill(8, 1)->GetSkillStyle()), -5);
}

TEST(SkillManager, ListsAreCutToTheirCapacities) {
    auto row = Row(9, {1});
    auto& level = row.aStMemberChildDataByLevel[0];
    // Entry i has type i and values i*10, i*100 and i*1000, so a slot tells which entry it holds.
    // The 18th must read type 18 with 180, 1800 and 18000.
    auto attribs = [](int n) {
        std::vector<MDD::ST_MemberMagicAttribChildData> list;
        for (int i = 1; i <= n; ++i) list.push_back({i, i * 10, i * 100, i * 1000});
        return list;
    };
    // The first three lists are longer than their slots: 12 entries for 10, 19 for 18 and 11 for
    // 10. The state list has only 3, which lets the test look at slots that were not filled.
    level.aMmacdMissleAttribs = attribs(12);
    level.aMmacdDamageAttribs = attribs(19);
    level.aMmacdImmediateAttribs = attribs(11);
    level.aMmacdStateAttribs = attribs(3);
    // Pair i is {i, i * 5}, so slot 5 must hold the sixth pair, {6, 30}.
    for (int i = 1; i <= 8; ++i) level.aMasdcdAddSkillsDame.push_back({i, i * 5});
    SkillManager m = Load({row});
    const Skill* s = m.GetSkill(9, 1);
    ASSERT_NE(s, nullptr);
    // The count is cut together with the entries. A count of 12 would send a loop over the list
    // past its tenth and last slot.
    EXPECT_EQ(s->m_nMissleAttribsNum, 10);
    EXPECT_EQ(s->m_aKmaMissleAttribs[9].nAttribType, 10);
    EXPECT_EQ(s->GetDamageAttribs().size(), 18u);
    EXPECT_EQ(s->GetDamageAttribs()[17].nAttribType, 18);
    EXPECT_EQ(s->GetDamageAttribs()[17].nValue, (std::array<int32_t, 3>{180, 1800, 18000}));
    EXPECT_EQ(s->m_nImmediateAttribsNum, 10);
    EXPECT_EQ(s->GetStateAttribsNum(), 3);
    // Slots behind the count must read type 0, so that leftover entries cannot be taken for real
    // ones.
    for (size_t k = 3; k < 10; ++k) EXPECT_EQ(s->GetStateAttribs()[k].nAttribType, 0) << k;
    EXPECT_EQ(s->m_aNAddSkillsDame[5], (std::pair<int32_t, int32_t>{6, 30}));
}

TEST(SkillManager, RowAndLevelValuesAreCopied) {
    auto row = Row(4, {2}, SkillDef::SKILL_SS_Melee);
    // The flag fields of a row are integers that become bools by a test against zero: 2 and -1
    // count as set just as 1 does.
    row.nIsAura = 2;
    // Too large for 16 bits, so the record keeps 70000 - 65536 = 4464.
    row.nReqLevel = 70000;
    row.nTargetOnly = -1;
    row.nTargetEnemy = 0;
    row.nIsSkillPhysical = 1;
    row.nCharActionId = 9;
    row.nAttackRadius = 250;
    row.nStateSpecialId = 3;
    row.nChildSkillId = 12;
    row.nLRSkillInfo = 2;
    row.strPreCastEffectFile = "pre";
    auto& level = row.aStMemberChildDataByLevel[0];
    // For this melee row the form field carries a melee kind, and GetMeleeType must hand back the
    // same value.
    level.nMisslesForm = SkillDef::Melee_RunAndAttack;
    level.nMinTimePerCast = 18;
    level.nMinTimePerCastHorse = 27;
    level.nSkillCostType = 1;
    level.nChildSkillNum = 4;
    level.nAddSkillMisslesRun = 5;
    SkillManager m = Load({row});
    const Skill* s = m.GetSkill(4, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsAura());
    EXPECT_EQ(s->GetSkillReqLevel(), 4464);  // low 16 bits of 70000
    EXPECT_TRUE(s->IsTargetOnly());
    EXPECT_FALSE(s->IsTargetEnemy());
    EXPECT_TRUE(s->IsSkillPhysical());
    EXPECT_EQ(s->GetSkillId(), 4u);
    EXPECT_EQ(s->GetActionType(), 9);
    EXPECT_EQ(s->GetAttackRadius(), 250);
    EXPECT_EQ(s->GetStateSpecailId(), 3);
    EXPECT_EQ(s->GetChildSkillId(), 12);
    EXPECT_EQ(s->GetMeleeType(), SkillDef::Melee_RunAndAttack);
    EXPECT_EQ(s->GetDelayPerCast(), 18);
    EXPECT_EQ(s->GetDelayPerCastHorse(), 27);
    EXPECT_EQ(s->GetSkillCostType(), 1);
    EXPECT_EQ(s->GetChildSkillNum(), 4);
    EXPECT_EQ(s->m_nAddSkillMisslesRun, 5);
    EXPECT_EQ(s->m_slriLRSkillInfo, SkillDef::RightOnlySkill);
    EXPECT_EQ(s->m_strPreCastEffectFile, "pre");
}

TEST(Skill, CreateDefaults) {
    Skill s;
    // A value left from earlier use. Create has to overwrite it, so the 0 expected below cannot
    // come from a freshly made Skill.
    s.m_nCost = 5;
    // An empty row and block do not lead to zeros throughout: the relation comes out as 1.
    s.Create({}, {});
    EXPECT_EQ(s.m_nCost, 0);
    EXPECT_EQ(s.m_slriLRSkillInfo, SkillDef::NoneSkill);
    EXPECT_EQ(s.m_nrRelation, 1);
    EXPECT_EQ(s.GetSkillStyle(), SkillDef::SKILL_SS_Missles);
    EXPECT_EQ(s.m_uLevel, 0u);
}

// Every value of a skill row and of its level block lands in its own field: each source
// field gets a value no other field has, so a value copied from the wrong key shows up.
TEST(SkillManager, EveryRowAndLevelValueLandsInItsOwnField) {
    using SkillRow = MDD::ST_MemberSkillsData;
    using Block = MDD::ST_MemberChildDataByLevel;
    // Pairs a source field with its target through pointers to members, so a single table line
    // drives both the writing and the check. The name only labels a failure. A new plain integer
    // field needs just one more line in the table.
    struct RowInt {
        const char* name;
        int32_t SkillRow::*from;
        int32_t Skill::*to;
    };
    struct LevelInt {
        const char* name;
        int32_t Block::*from;
        int32_t Skill::*to;
    };
    // The source is an integer and the target a bool, so these fields cannot carry unique numbers
    // and are tested by switching on one at a time.
    struct RowFlag {
        const char* name;
        int32_t SkillRow::*from;
        bool Skill::*to;
    };
    // Here the name is also the test value: each text field is filled with its own field name.
    struct RowText {
        const char* name;
        std::string SkillRow::*from;
        std::string Skill::*to;
    };
    // The order of the lines decides the numbers. These 20 fields get 1000 to 1019, and the level
    // fields after them go on from 1020.
    const RowInt rowInts[] = {
        {"nCharClass", &SkillRow::nCharClass, &Skill::m_nCharClass},
        {"nInteruptTypeWhenMove", &SkillRow::nInteruptTypeWhenMove, &Skill::m_nInteruptTypeWhenMove},
        {"nCharActionId", &SkillRow::nCharActionId, &Skill::m_caCharActionId},
        {"nWaitTime", &SkillRow::nWaitTime, &Skill::m_nWaitTime},
        {"nRelation", &SkillRow::nRelation, &Skill::m_nrRelation},
        {"nChildSkillId", &SkillRow::nChildSkillId, &Skill::m_nChildSkillId},
        {"nChildSkillLevel", &SkillRow::nChildSkillLevel, &Skill::m_nChildSkillLevel},
        {"nFlySkillId", &SkillRow::nFlySkillId, &Skill::m_nFlySkillId},
        {"nFlyEventTime", &SkillRow::nFlyEventTime, &Skill::m_nFlyEventTime},
        {"nStartSkillId", &SkillRow::nStartSkillId, &Skill::m_nStartSkillId},
        {"nVanishedSkillId", &SkillRow::nVanishedSkillId, &Skill::m_nVanishedSkillId},
        {"nCollideSkillId", &SkillRow::nCollideSkillId, &Skill::m_nCollideSkillId},
        {"nMisslesGenerateData", &SkillRow::nMisslesGenerateData, &Skill::m_nMisslesGenerateData},
        {"nMaxShadowNum", &SkillRow::nMaxShadowNum, &Skill::m_nMaxShadowNum},
        {"nAttackRadius", &SkillRow::nAttackRadius, &Skill::m_nAttackRadius},
        {"nStateSpecialId", &SkillRow::nStateSpecialId, &Skill::m_nStateSpecialId},
        {"nEquiptLimited", &SkillRow::nEquiptLimited, &Skill::m_nEquiptLimited},
        {"nHorseLimited", &SkillRow::nHorseLimited, &Skill::m_nHorseLimited},
        {"nDoHurt", &SkillRow::nDoHurt, &Skill::m_nDoHurt},
        {"nHurtT", &SkillRow::nHurtT, &Skill::m_nHurtT},
    };
    const LevelInt levelInts[] = {
        {"nCost", &Block::nCost, &Skill::m_nCost},
        {"nSkillCostType", &Block::nSkillCostType, &Skill::m_naSkillCostType},
        {"nMinTimePerCast", &Block::nMinTimePerCast, &Skill::m_nMinTimePerCast},
        {"nMinTimePerCastHorse", &Block::nMinTimePerCastHorse, &Skill::m_nMinTimePerCastHorse},
        {"nChildSkillNum", &Block::nChildSkillNum, &Skill::m_nChildSkillNum},
        {"nValue1", &Block::nValue1, &Skill::m_nValue1},
        {"nValue2", &Block::nValue2, &Skill::m_nValue2},
        {"nEventSkillLevel", &Block::nEventSkillLevel, &Skill::m_nEventSkillLevel},
        {"nAddSkillMisslesRun", &Block::nAddSkillMisslesRun, &Skill::m_nAddSkillMisslesRun},
    };
    // If a flag were copied from another flag's source, two loads would fail: the one where its
    // own source is set and the one where the other source is set.
    const RowFlag flags[] = {
        {"nClientSend", &SkillRow::nClientSend, &Skill::m_bClientSend},
        {"nHeelAtParent", &SkillRow::nHeelAtParent, &Skill::m_bHeelAtParent},
        {"nIsAura", &SkillRow::nIsAura, &Skill::m_bIsAura},
        {"nIsMelee", &SkillRow::nIsMelee, &Skill::m_bIsMelee},
        {"nUseAttackRate", &SkillRow::nUseAttackRate, &Skill::m_bUseAttackRate},
        {"nTargetOnly", &SkillRow::nTargetOnly, &Skill::m_bTargetOnly},
        {"nTargetEnemy", &SkillRow::nTargetEnemy, &Skill::m_bTargetEnemy},
        {"nTargetAlly", &SkillRow::nTargetAlly, &Skill::m_bTargetAlly},
        {"nTargetObj", &SkillRow::nTargetObj, &Skill::m_bTargetObj},
        {"nTargetSelf", &SkillRow::nTargetSelf, &Skill::m_bTargetSelf},
        {"nBaseSkill", &SkillRow::nBaseSkill, &Skill::m_bBaseSkill},
        {"nByMissle", &SkillRow::nByMissle, &Skill::m_bByMissle},
        {"nIsPhysical", &SkillRow::nIsPhysical, &Skill::m_bIsPhysical},
        {"nIsSkillPhysical", &SkillRow::nIsSkillPhysical, &Skill::m_bIsSkillPhysical},
        {"nIsSkillMagic", &SkillRow::nIsSkillMagic, &Skill::m_bIsSkillMagic},
        {"nFlyingEvent", &SkillRow::nFlyingEvent, &Skill::m_bFlyingEvent},
        {"nStartEvent", &SkillRow::nStartEvent, &Skill::m_bStartEvent},
        {"nCollideEvent", &SkillRow::nCollideEvent, &Skill::m_bCollideEvent},
        {"nVanishedEvent", &SkillRow::nVanishedEvent, &Skill::m_bVanishedEvent},
        {"nNeedShadow", &SkillRow::nNeedShadow, &Skill::m_bNeedShadow},
    };
    const RowText texts[] = {
        {"strName", &SkillRow::strName, &Skill::m_strName},
        {"strSkillIcon", &SkillRow::strSkillIcon, &Skill::m_strSkillIcon},
        {"strPreCastEffectFile", &SkillRow::strPreCastEffectFile, &Skill::m_strPreCastEffectFile},
        {"strManPreCastSoundFile", &SkillRow::strManPreCastSoundFile, &Skill::m_strManPreCastSoundFile},
        {"strFMPreCastSoundFile", &SkillRow::strFMPreCastSoundFile, &Skill::m_strFMPreCastSoundFile},
        {"strSkillDesc", &SkillRow::strSkillDesc, &Skill::m_strSkillDesc},
    };

    auto row = Row(6, {7}, SkillDef::SKILL_SS_PassivityNpcState);
    auto& block = row.aStMemberChildDataByLevel[0];
    // The counter runs on across both integer tables without a restart, so no row field shares a
    // value with a level field. nCost becomes 1020, replacing the 70 that Level(7) gave it.
    int32_t next = 1000;
    for (const auto& c : rowInts) row.*c.from = next++;
    for (const auto& c : levelInts) block.*c.from = next++;
    for (const auto& c : texts) row.*c.from = c.name;
    // These three targets are read as enum values rather than plain integers, so they stay out of
    // the tables and are set and checked by hand.
    row.nLRSkillInfo = SkillDef::leftOnlySkill;
    row.nMisslesGenerateStyle = SkillDef::SKILL_MGS_CENTEREXTENDLINE;
    block.nMisslesForm = SkillDef::SKILL_MF_AtFirer;

    // Flags: one load with each flag alone set (to a value other than 1), one with none.
    for (size_t on = 0; on <= std::size(flags); ++on) {
        // Rewriting all flags in each round also clears the one set in the round before. In the
        // last round `on` equals the table size, so no k matches and all flags are 0.
        for (size_t k = 0; k < std::size(flags); ++k) row.*flags[k].from = k == on ? -7 : 0;
        SkillManager m = Load({row});
        const Skill* s = m.GetSkill(6, 7);
        ASSERT_NE(s, nullptr);
        for (size_t k = 0; k < std::size(flags); ++k)
            EXPECT_EQ(s->*flags[k].to, k == on)
                << flags[k].name << " with " << (on < std::size(flags) ? flags[on].name : "none");
        // The other values are the same in each round, so checking them in the first is enough.
        if (on != 0) continue;

        // The check must walk the tables in the order in which they were filled, row fields before
        // level fields, or the expected numbers no longer line up.
        next = 1000;
        for (const auto& c : rowInts) EXPECT_EQ(s->*c.to, next++) << c.name;
        for (const auto& c : levelInts) EXPECT_EQ(s->*c.to, next++) << c.name;
        for (const auto& c : texts) EXPECT_EQ(s->*c.to, c.name) << c.name;
        EXPECT_EQ(s->m_uId, 6u);
        EXPECT_EQ(s->m_uLevel, 7u);
        EXPECT_EQ(s->GetSkillStyle(), SkillDef::SKILL_SS_PassivityNpcState);
        EXPECT_EQ(s->m_slriLRSkillInfo, SkillDef::leftOnlySkill);
        EXPECT_EQ(s->m_mgsMisslesGenerateStyle, SkillDef::SKILL_MGS_CENTEREXTENDLINE);
        EXPECT_EQ(s->m_mfMisslesForm, SkillDef::SKILL_MF_AtFirer);
    }
}

TEST(SkillManager, EachAttributeListKeepsItsOwnEntries) {
    // The lists have 1, 2, 3 and 4 entries, no type occurs twice, and the values run from 1 to 30
    // without repeats. A swapped list, a count taken from a neighbour or a shifted entry therefore
    // shows at once.
    auto row = Row(3, {1});
    auto& block = row.aStMemberChildDataByLevel[0];
    block.aMmacdMissleAttribs = {{15, 1, 2, 3}};
    block.aMmacdDamageAttribs = {{28, 4, 5, 6}, {29, 7, 8, 9}};
    block.aMmacdImmediateAttribs = {{102, 10, 11, 12}, {104, 13, 14, 15}, {111, 16, 17, 18}};
    block.aMmacdStateAttribs = {{179, 19, 20, 21}, {180, 22, 23, 24}, {181, 25, 26, 27}, {188, 28, 29, 30}};
    SkillManager m = Load({row});
    const Skill* s = m.GetSkill(3, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_nMissleAttribsNum, 1);
    EXPECT_EQ(s->m_aKmaMissleAttribs[0].nAttribType, 15);
    EXPECT_EQ(s->m_aKmaMissleAttribs[0].nValue, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(s->GetDamageAttribs()[1].nAttribType, 29);
    EXPECT_EQ(s->GetDamageAttribs()[1].nValue, (std::array<int32_t, 3>{7, 8, 9}));
    // The first slot behind the two damage entries must be empty, not filled from the immediate
    // list.
    EXPECT_EQ(s->GetDamageAttribs()[2].nAttribType, 0);
    EXPECT_EQ(s->m_nImmediateAttribsNum, 3);
    EXPECT_EQ(s->m_aKmaImmediateAttribs[2].nAttribType, 111);
    EXPECT_EQ(s->m_aKmaImmediateAttribs[2].nValue, (std::array<int32_t, 3>{16, 17, 18}));
    EXPECT_EQ(s->GetStateAttribsNum(), 4);
    EXPECT_EQ(s->GetStateAttribs()[3].nAttribType, 188);
    EXPECT_EQ(s->GetStateAttribs()[3].nValue, (std::array<int32_t, 3>{28, 29, 30}));
    // The block has no pairs of this kind, so the first slot must read as zeros.
    EXPECT_EQ(s->m_aNAddSkillsDame[0], (std::pair<int32_t, int32_t>{0, 0}));
}

// The records find the world owner and the own player once per load, so a scene without
// them is told once, not once per record.
TEST(Skill, CreateFindsThePartnersOncePerLoad) {
    // Object and component are separate switches because each absence has its own message. A
    // component switch counts only when its object is there. `want` is the exact list of log
    // lines, in order.
    struct Case {
        const char* what;
        bool shellObject, shellComponent, playerObject, playerComponent;
        std::vector<std::string> want;
    };
    // A missing object hides the message about its component, so each partner adds at most one
    // line. When both are missing, the line about the world owner comes first.
    const Case cases[] = {
        {"both there", true, true, true, true, {}},
        {"no world owner object", false, false, true, true, {"Loi Skill Create goMainCoreShell == null"}},
        {"world owner without its component", true, false, true, true, {"Loi Skill Create m_scMainCoreShell == null"}},
        {"no own player object", true, true, false, false, {"Loi Skill Create goMainPlayer == null"}},
        {"own player without its component", true, true, true, false, {"Loi Skill Create m_scMainPlayer == null"}},
        {"neither",
         false,
         false,
         false,
         false,
         {"Loi Skill Create goMainCoreShell == null", "Loi Skill Create goMainPlayer == null"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, so no object of the case before can be found. It has to be
        // filled before Load, which is not handed the world and whose records search for their
        // partners on their own.
        platform::World world;
        MainCoreShell* shell = nullptr;
        MainPlayer* player = nullptr;
        if (c.shellObject) {
            platform::GameObject* go = world.CreateObject("MainCoreShell");
            go->SetTag("MainCoreShell");
            if (c.shellComponent) shell = go->AddComponent<MainCoreShell>();
        }
        if (c.playerObject) {
            platform::GameObject* go = world.CreateObject("MainPlayer");
            go->SetTag("MainPlayer");
            if (c.playerComponent) player = go->AddComponent<MainPlayer>();
        }
        // Starts after the scene is built, so that the comparison covers the lines of the load.
        platform::LogCapture log;
        // Five records come from two rows, so a search per record or per row would repeat the
        // messages. The manager is declared after the world and is destroyed before it, so its
        // records never outlive the components they refer to.
        SkillManager m = Load({Row(5, {1, 2, 3}), Row(6, {1, 2})});
        EXPECT_EQ(log.Lines(), c.want) << c.what;
        // Samples the first and last level of one row and the last of the next, to show that
        // partners found once reach the later records too. Where a partner is missing, the
        // expected pointer is null.
        for (auto [id, level] : {std::pair{5, 1}, std::pair{5, 3}, std::pair{6, 2}}) {
            const Skill* s = m.GetSkill(id, level);
            ASSERT_NE(s, nullptr) << c.what;
            EXPECT_EQ(s->m_scMainCoreShell.Get(), shell) << c.what;
            EXPECT_EQ(s->m_scMainPlayer.Get(), player) << c.what;
        }
    }
}
