#include "skills/SkillManager.h"

#include <gtest/gtest.h>

using MDD = MainDataDef;

namespace {

MDD::ST_MemberChildDataByLevel Level(int32_t level) {
    MDD::ST_MemberChildDataByLevel block;
    block.nLevel = level;
    block.nCost = level * 10;
    return block;
}

MDD::ST_MemberSkillsData Row(int32_t id, std::initializer_list<int32_t> levels, int32_t style = 0) {
    MDD::ST_MemberSkillsData row;
    row.nId = id;
    row.nSkillStyle = style;
    row.nMaxSkillLevel = 20;
    for (int32_t l : levels) row.aStMemberChildDataByLevel.push_back(Level(l));
    return row;
}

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
    SkillManager m = Load({Row(0, {1}), Row(-3, {1}), Row(511, {1}), Row(510, {1}), Row(509, {1, 64}),
                           Row(5, {0, 1, 64, 65})});
    struct Case { int32_t id, level; bool found; };
    for (auto c : {Case{5, 1, true}, Case{5, 64, true}, Case{5, 0, false}, Case{5, 65, false}, Case{5, 2, false},
                   Case{509, 64, true}, Case{510, 1, false}, Case{511, 1, false}, Case{0, 1, false},
                   Case{-1, 1, false}})
        EXPECT_EQ(m.GetSkill(c.id, c.level) != nullptr, c.found) << c.id << "/" << c.level;
    // Id 510 is recorded even though it is never handed out.
    EXPECT_EQ(m.GetSkillInfo(510).m_ulMaxSkillLevel, 20u);
    EXPECT_EQ(m.GetSkillInfo(511).m_ulMaxSkillLevel, 0u);
    EXPECT_EQ(m.GetSkill(5, 64)->m_uLevel, 64u);
    EXPECT_EQ(m.GetSkill(5, 64)->GetSkillCost(), 640);
}

TEST(SkillManager, EmptyManagerAndStyleForm) {
    SkillManager empty;
    EXPECT_EQ(empty.GetSkill(1, 1), nullptr);
    SkillManager m = Load({Row(5, {3}, SkillDef::SKILL_SS_Missles)});
    EXPECT_NE(m.GetSkill(5, 3, SkillDef::SKILL_SS_Missles), nullptr);
    EXPECT_EQ(m.GetSkill(5, 3, SkillDef::SKILL_SS_Melee), nullptr);
    EXPECT_EQ(m.GetSkill(5, 4, SkillDef::SKILL_SS_Missles), nullptr);
}

TEST(SkillManager, LaterRowsReplaceAndNegativeStyleIsRecorded) {
    auto first = Row(7, {1, 2});
    first.strName = "first";
    auto second = Row(7, {2, 3});
    second.strName = "second";
    second.nMaxSkillLevel = 30;
    auto negative = Row(8, {1}, -5);
    SkillManager m = Load({first, second, negative});
    EXPECT_EQ(m.GetSkill(7, 1)->GetSkillName(), "first");  // only the earlier row has level 1
    EXPECT_EQ(m.GetSkill(7, 2)->GetSkillName(), "second");
    EXPECT_EQ(m.GetSkill(7, 3)->GetSkillName(), "second");
    EXPECT_EQ(m.GetSkillInfo(7).m_nTabFileRowId, 1);
    EXPECT_EQ(m.GetSkillInfo(7).m_ulMaxSkillLevel, 30u);

    EXPECT_EQ(m.GetSkillInfo(8).m_nSkillStyle, -1);
    EXPECT_EQ(m.GetSkillInfo(8).m_nTabFileRowId, 0);
    EXPECT_EQ(m.GetSkillInfo(8).m_ulMaxSkillLevel, 0u);
    ASSERT_NE(m.GetSkill(8, 1), nullptr);
    EXPECT_EQ(static_cast<int32_t>(m.GetSkill(8, 1)->GetSkillStyle()), -5);
}

TEST(SkillManager, ListsAreCutToTheirCapacities) {
    auto row = Row(9, {1});
    auto& level = row.aStMemberChildDataByLevel[0];
    auto attribs = [](int n) {
        std::vector<MDD::ST_MemberMagicAttribChildData> list;
        for (int i = 1; i <= n; ++i) list.push_back({i, i * 10, i * 100, i * 1000});
        return list;
    };
    level.aMmacdMissleAttribs = attribs(12);
    level.aMmacdDamageAttribs = attribs(19);
    level.aMmacdImmediateAttribs = attribs(11);
    level.aMmacdStateAttribs = attribs(3);
    for (int i = 1; i <= 8; ++i) level.aMasdcdAddSkillsDame.push_back({i, i * 5});
    SkillManager m = Load({row});
    const Skill* s = m.GetSkill(9, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_nMissleAttribsNum, 10);
    EXPECT_EQ(s->m_aKmaMissleAttribs[9].nAttribType, 10);
    EXPECT_EQ(s->GetDamageAttribs().size(), 18u);
    EXPECT_EQ(s->GetDamageAttribs()[17].nAttribType, 18);
    EXPECT_EQ(s->GetDamageAttribs()[17].nValue, (std::array<int32_t, 3>{180, 1800, 18000}));
    EXPECT_EQ(s->m_nImmediateAttribsNum, 10);
    EXPECT_EQ(s->GetStateAttribsNum(), 3);
    for (size_t k = 3; k < 10; ++k) EXPECT_EQ(s->GetStateAttribs()[k].nAttribType, 0) << k;
    EXPECT_EQ(s->m_aNAddSkillsDame[5], (std::pair<int32_t, int32_t>{6, 30}));
}

TEST(SkillManager, RowAndLevelValuesAreCopied) {
    auto row = Row(4, {2}, SkillDef::SKILL_SS_Melee);
    row.nIsAura = 2;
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
    s.m_nCost = 5;
    s.Create();
    EXPECT_EQ(s.m_nCost, 0);
    EXPECT_EQ(s.m_slriLRSkillInfo, SkillDef::NoneSkill);
    EXPECT_EQ(s.m_nrRelation, 1);
    EXPECT_EQ(s.GetSkillStyle(), SkillDef::SKILL_SS_Missles);
    EXPECT_EQ(s.m_uLevel, 0u);
}
