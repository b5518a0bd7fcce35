/*
 * Checks how a table of rows fills one MissleLib template: which row is taken for an id, what a
 * template holds when no row is taken, and which field each column reaches. The cases create a
 * fresh MissleLib, call Create to set the defaults, then LoadMissleData with the table and an id,
 * and read the public fields back. Because Create writes the defaults, it has to run before the
 * load. Integer columns are also followed through their change into bool, enum and unsigned
 * fields.
 */
#include "skills/MissleLib.h"

#include <gtest/gtest.h>

using MDD = MainDataDef;

namespace {

// The follow flag is set to 0 on purpose: Create leaves its field true, so a false on the loaded
// template can only have come from the row.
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
    // Two rows share id 7 with speeds 10 and 20, to show which one wins. Ids 0 and 200 lie just
    // outside the ids that take a row, and 199 is the last one inside.
    data.aStMemberMissleData = {Row(0, 1), Row(7, 10), Row(7, 20), Row(200, 3), Row(199, 4)};
    // Index 1 is the first of the two rows with id 7. The second keeps its own values, so the
    // checks on template 7 below also show that the whole row comes from the first match.
    data.aStMemberMissleData[1].nCollideVanish = 5;
    data.aStMemberMissleData[1].nDamageInterval = -1;
    data.aStMemberMissleData[1].nMoveKind = 100;
    data.aStMemberMissleData[1].strFlyAnimFileName = "fly";

    struct Case {
        int32_t id;
        int32_t missleId;
        int32_t speed;
    };
    // Id 0 has a row but must not take it, while -4 and 3 have none. All three keep the -1 and 0
    // that Create wrote, so an id of -1 marks an unfilled template.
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
        // Speed 3 belongs only to the row with id 200 and speed 1 only to the row with id 0, so
        // either value would betray a row taken from outside the range.
        EXPECT_NE(lib.m_nSpeed, 3) << i;
        EXPECT_NE(lib.m_nSpeed, 1) << i;
    }
    MissleLib seven;
    seven.Create();
    seven.LoadMissleData(data, 7);
    EXPECT_TRUE(seven.m_bCollideVanish);
    // The column is signed and the field unsigned, so -1 wraps to the largest 32-bit value.
    EXPECT_EQ(seven.m_uDamageInterval, 0xFFFFFFFFu);
    EXPECT_EQ(seven.m_mmkMoveKind, SkillDef::MISSLE_MMK_RollBack);
    EXPECT_EQ(seven.m_strFlyAnimFileName, "fly");
    EXPECT_FALSE(seven.m_bFollowNpcWhenCollid);
}

TEST(MissleLib, DefaultsOfAnUnfilledTemplate) {
    MissleLib lib;
    // The field is dirtied first, so the 0 read below proves that Create resets it and does not
    // rely on construction.
    lib.m_nSpeed = 9;
    lib.Create();
    EXPECT_EQ(lib.m_nMissleId, -1);
    EXPECT_EQ(lib.m_nSpeed, 0);
    EXPECT_TRUE(lib.m_bFollowNpcWhenCollid);
    EXPECT_FALSE(lib.m_bLoopAnim);
}

// The 35 values of a row each land in their own field of the template: every source field
// gets a value no other has, and each flag is tried alone.
TEST(MissleLib, EveryRowValueLandsInItsOwnField) {
    using M = MDD::ST_MemberMissleData;
    struct Int {
        const char* name;
        int32_t M::*from;
        int32_t MissleLib::*to;
    };
    // Flags are int32_t in the row but bool in the template, so they need their own pair of member
    // pointer types.
    struct Flag {
        const char* name;
        int32_t M::*from;
        bool MissleLib::*to;
    };
    struct Text {
        const char* name;
        std::string M::*from;
        std::string MissleLib::*to;
    };
    // The same array drives both the writing and the reading, so its order fixes the values:
    // nHeight gets 500 and nSubStop, the eighteenth entry, gets 517.
    const Int ints[] = {
        {"nHeight", &M::nHeight, &MissleLib::m_nHeight},
        {"nLifeTime", &M::nLifeTime, &MissleLib::m_nLifeTime},
        {"nSpeed", &M::nSpeed, &MissleLib::m_nSpeed},
        {"nCollideRange", &M::nCollideRange, &MissleLib::m_nCollideRange},
        {"nDamageRange", &M::nDamageRange, &MissleLib::m_nDamageRange},
        {"nZAcceleration", &M::nZAcceleration, &MissleLib::m_nZAcceleration},
        {"nHeightSpeed", &M::nHeightSpeed, &MissleLib::m_nHeightSpeed},
        {"nParam1", &M::nParam1, &MissleLib::m_nParam1},
        {"nParam2", &M::nParam2, &MissleLib::m_nParam2},
        {"nParam3", &M::nParam3, &MissleLib::m_nParam3},
        {"nFlyAnimTotalFrame", &M::nFlyAnimTotalFrame, &MissleLib::m_nFlyAnimTotalFrame},
        {"nFlyAnimDir", &M::nFlyAnimDir, &MissleLib::m_nFlyAnimDir},
        {"nFlyAnimInterval", &M::nFlyAnimInterval, &MissleLib::m_nFlyAnimInterval},
        {"nCollisionAnimTotalFrame", &M::nCollisionAnimTotalFrame, &MissleLib::m_nCollisionAnimTotalFrame},
        {"nCollisionAnimDir", &M::nCollisionAnimDir, &MissleLib::m_nCollisionAnimDir},
        {"nCollisionAnimInterval", &M::nCollisionAnimInterval, &MissleLib::m_nCollisionAnimInterval},
        {"nSubStart", &M::nSubStart, &MissleLib::m_nSubStart},
        {"nSubStop", &M::nSubStop, &MissleLib::m_nSubStop},
    };
    const Flag flags[] = {
        {"nCollideVanish", &M::nCollideVanish, &MissleLib::m_bCollideVanish},
        {"nCollideFriend", &M::nCollideFriend, &MissleLib::m_bCollideFriend},
        {"nCanSlow", &M::nCanSlow, &MissleLib::m_bCanSlow},
        {"nRangeDamage", &M::nRangeDamage, &MissleLib::m_bRangeDamage},
        {"nAutoExplode", &M::nAutoExplode, &MissleLib::m_bAutoExplode},
        {"nMultiShow", &M::nMultiShow, &MissleLib::m_bMultiShow},
        {"nLoopAnim", &M::nLoopAnim, &MissleLib::m_bLoopAnim},
        {"nSubLoop", &M::nSubLoop, &MissleLib::m_bSubLoop},
        {"nFollowNpcWhenCollid", &M::nFollowNpcWhenCollid, &MissleLib::m_bFollowNpcWhenCollid},
    };
    const Text texts[] = {
        {"strFlyAnimFileName", &M::strFlyAnimFileName, &MissleLib::m_strFlyAnimFileName},
        {"strFlySndFileName", &M::strFlySndFileName, &MissleLib::m_strFlySndFileName},
        {"strCollisionAnimFileName", &M::strCollisionAnimFileName, &MissleLib::m_strCollisionAnimFileName},
        {"strCollisionSndFileName", &M::strCollisionSndFileName, &MissleLib::m_strCollisionSndFileName},
    };

    MDD::ST_MissleData data;
    data.aStMemberMissleData.resize(1);
    // This reference stays valid because the vector is not resized again.
    M& row = data.aStMemberMissleData[0];
    row.nMissleId = 42;
    int32_t next = 500;
    for (const auto& c : ints) row.*c.from = next++;
    for (const auto& c : texts) row.*c.from = c.name;
    row.nMoveKind = SkillDef::MISSLE_MMK_Toss;
    row.nFollowKind = SkillDef::MISSLE_MFK_Missle;
    row.nDamageInterval = 77;

    // The loop runs one step past the last flag. In that final pass no index equals on, so every
    // flag is 0 and all must read false.
    for (size_t on = 0; on <= std::size(flags); ++on) {
        // A 3 instead of a 1 shows that any non-zero value counts as true.
        for (size_t k = 0; k < std::size(flags); ++k) row.*flags[k].from = k == on ? 3 : 0;
        MissleLib lib;
        lib.Create();
        lib.LoadMissleData(data, 42);
        for (size_t k = 0; k < std::size(flags); ++k)
            EXPECT_EQ(lib.*flags[k].to, k == on)
                << flags[k].name << " with " << (on < std::size(flags) ? flags[on].name : "none");
        // The other columns do not change between passes, so checking them once is enough.
        if (on != 0) continue;

        EXPECT_EQ(lib.m_nMissleId, 42);
        next = 500;
        for (const auto& c : ints) EXPECT_EQ(lib.*c.to, next++) << c.name;
        for (const auto& c : texts) EXPECT_EQ(lib.*c.to, c.name) << c.name;
        EXPECT_EQ(lib.m_mmkMoveKind, SkillDef::MISSLE_MMK_Toss);
        EXPECT_EQ(lib.m_mfkFollowKind, SkillDef::MISSLE_MFK_Missle);
        EXPECT_EQ(lib.m_uDamageInterval, 77u);
    }
}
