#include "skills/MissleLib.h"

#include <gtest/gtest.h>

using MDD = MainDataDef;

namespace {

MDD::ST_MemberMissleData Row(int32_t id, int32_t speed) {
    MDD::ST_MemberMissleData row;
    row.nMissleId = id;
    row.nSpeed = speed;
    row.nFollowNpcWhenCollid = 0;
    return row;
}

}  // namespace

TEST(MissleLib, FirstRowForAnIdWinsAndOutOfRangeIdsFillNothing) {
    MDD::ST_MissleData data;
    data.aStMemberMissleData = {Row(0, 1), Row(7, 10), Row(7, 20), Row(200, 3), Row(199, 4)};
    data.aStMemberMissleData[1].nCollideVanish = 5;
    data.aStMemberMissleData[1].nDamageInterval = -1;
    data.aStMemberMissleData[1].nMoveKind = 100;
    data.aStMemberMissleData[1].strFlyAnimFileName = "fly";

    struct Case { int32_t id; int32_t missleId; int32_t speed; };
    for (auto c : {Case{7, 7, 10}, Case{199, 199, 4}, Case{0, -1, 0}, Case{-4, -1, 0}, Case{3, -1, 0}}) {
        MissleLib lib;
        lib.Create();
        lib.LoadMissleData(data, c.id);
        EXPECT_EQ(lib.m_nMissleId, c.missleId) << c.id;
        EXPECT_EQ(lib.m_nSpeed, c.speed) << c.id;
    }
    // The world owner fills templates 0..199, so rows with id 0 or 200 reach none of them.
    for (int32_t i = 0; i < SkillDef::MAX_MISSLESTYLE; ++i) {
        MissleLib lib;
        lib.Create();
        lib.LoadMissleData(data, i);
        EXPECT_NE(lib.m_nSpeed, 3) << i;
        EXPECT_NE(lib.m_nSpeed, 1) << i;
    }
    MissleLib seven;
    seven.Create();
    seven.LoadMissleData(data, 7);
    EXPECT_TRUE(seven.m_bCollideVanish);
    EXPECT_EQ(seven.m_uDamageInterval, 0xFFFFFFFFu);
    EXPECT_EQ(seven.m_mmkMoveKind, SkillDef::MISSLE_MMK_RollBack);
    EXPECT_EQ(seven.m_strFlyAnimFileName, "fly");
    EXPECT_FALSE(seven.m_bFollowNpcWhenCollid);
}

TEST(MissleLib, DefaultsOfAnUnfilledTemplate) {
    MissleLib lib;
    lib.m_nSpeed = 9;
    lib.Create();
    EXPECT_EQ(lib.m_nMissleId, -1);
    EXPECT_EQ(lib.m_nSpeed, 0);
    EXPECT_TRUE(lib.m_bFollowNpcWhenCollid);
    EXPECT_FALSE(lib.m_bLoopAnim);
}
