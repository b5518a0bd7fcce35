// The magic attributes of normal, pink and gold equipment, each item made through the
// equipment generator from its seed so that the final global seed counts every draw the
// server makes for it. The equipment rows here draw nothing for their base slots, unless a
// case says otherwise, so the seeds follow the magic draws alone.
//
// A draw steps seed := seed x 3877 + 29573 (mod 2^32) and gives seed mod n; a range [a, b]
// gives a + draw(b - a + 1); n = 0 takes no step. Seeds after k draws are listed as S1, S2...

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "items/Item.h"
#include "items/ItemGenerator.h"
#include "platform/Log.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using platform::LogCapture;
using namespace testsupport;

namespace {

using Slots = std::array<ST_KMagicAttrib, 6>;
using Levels = std::array<int32_t, 6>;

constexpr ST_KMagicAttrib kSocket = {magic_itempinknomagic, {0, 0, 0}};

// Melee rows of particular type 0: level 1 a normal piece, level 2 a pink one, level 3 a
// gold piece of set 4 (series 2, display level 8).
class MagicItems : public ::testing::Test {
protected:
    void SetUp() override {
        auto& rows = w.data->m_stItemMeleeWeaponData.aStMemberItemEquipmentData;
        rows = {EquipRow(0, 0, 1), EquipRow(0, 0, 2), EquipRow(0, 0, 3)};
        rows[1].nItemType = 2;
        rows[1].nItemLevel = 6;
        rows[2].nItemType = 1;
        rows[2].nItemGroup = 4;
        rows[2].nItemSeries = 2;
        rows[2].nItemLevel = 8;
    }
    void Magic(std::vector<MDD::ST_MemberItemMagicAttribData> rows) {
        w.data->m_stItemMagicAttribData.aStMemberItemMagicAttribData = std::move(rows);
    }
    MDD::ST_MemberItemEquipmentData& Row(int32_t nLevel) {
        return w.data->m_stItemMeleeWeaponData.aStMemberItemEquipmentData[static_cast<size_t>(nLevel - 1)];
    }
    // Loads the tables, then makes the item of the row of that level from the seed.
    Item& Make(uint32_t uSeed, int32_t nRowLevel, std::span<const int32_t> levels, int32_t nLuck = 0,
               int32_t nSeries = 0, bool* pResult = nullptr) {
        w.Load();
        GameMath::g_RandomSeed(42);
        Item& item = w.NewItem(uSeed);
        const bool bOk = w.Gen().GenEquipment(0, 0, nSeries, nRowLevel, levels, nLuck, item);
        if (pResult) *pResult = bOk;
        return item;
    }
    static uint32_t Seed() { return GameMath::g_GetRandomSeed(); }
    ItemWorld w;
};

// ---- normal items ----

TEST_F(MagicItems, LuckDividesTheRollThatMeetsTheDropRate) {
    // One row at drop rate 30; a roll r survives while r / (luck x 20 / 100 + 1) < 30.
    Magic({MagicRow(1, -1, 1, 50, {{{1, 1}, {2, 2}, {3, 3}}}, 30)});
    struct Case {
        uint32_t uSeed;
        int32_t nLuck;
        bool bSurvives;
        uint32_t uFinal;
    };
    // Seeds chosen for their first roll (S1 mod 100): 28 -> 138129 (29), 41 -> 188530 (30),
    // 18 -> 99359 (59), 31 -> 149760 (60). A survivor takes the pick and three values: S5.
    const Case cases[] = {
        {28, 0, true, 477283405},  // 29 / 1
        {41, 0, false, 188530},  // 30 / 1: one draw, then the item ends
        {41, 4, false, 188530},  // 4 x 20 / 100 + 1 = 1
        {41, 5, true, 3617980446},  // 30 / 2 = 15
        {18, 5, true, 3677858299},  // 59 / 2 = 29
        {31, 5, false, 149760},  // 60 / 2 = 30
        {31, 9, false, 149760},  // 9 x 20 / 100 + 1 = 2
        {31, 10, true, 2523588044},  // 60 / 3 = 20
    };
    for (const Case& c : cases) {
        Item& item = Make(c.uSeed, 1, Levels{1, 0, 0, 0, 0, 0}, c.nLuck);
        const Slots want = c.bSurvives ? Slots{{{50, {1, 2, 3}}}} : Slots{};
        EXPECT_EQ(item.m_knaAryMagicAttrib, want) << c.uSeed << " luck " << c.nLuck;
        EXPECT_EQ(Seed(), c.uFinal) << c.uSeed << " luck " << c.nLuck;
    }
}

TEST_F(MagicItems, AKindChosenEarlierBlocksEveryRowOfThatKind) {
    Magic({MagicRow(1, -1, 1, 60, {{{100, 100}, {0, 0}, {0, 0}}}),  // A
           MagicRow(1, -1, 1, 60, {{{200, 200}, {0, 0}, {0, 0}}}),  // B, the same kind
           MagicRow(0, -1, 1, 70, {{{7, 7}, {0, 0}, {0, 0}}}),  // H, hidden
           MagicRow(1, -1, 1, 61, {{{300, 300}, {0, 0}, {0, 0}}})});  // D
    // Seed 2: slot 0 rolls 37327 mod 100 = 27 (every rate is 100), picks 144746352 mod 3 = 0
    // among A, B, D, then draws its three values, (0, 0) ranges included. Slot 1 has H alone.
    // Slot 2: A is taken and B shares its kind, so D is the one survivor, still picked by a
    // draw. Three slots of five draws: S15.
    Item& item = Make(2, 1, Levels{1, 1, 1, 0, 0, 0});
    EXPECT_EQ(item.m_knaAryMagicAttrib, (Slots{{{60, {100, 0, 0}}, {70, {7, 0, 0}}, {61, {300, 0, 0}}}}));
    EXPECT_EQ(Seed(), 721321705u);
}

TEST_F(MagicItems, AnEarlierKindZeroIsLoggedAndBlocksNothing) {
    Magic({MagicRow(1, -1, 1, 0, {{{1, 1}, {0, 0}, {0, 0}}}),  // Z
           MagicRow(0, -1, 1, 70, {{{7, 7}, {0, 0}, {0, 0}}}),  // H
           MagicRow(1, -1, 2, 0, {{{2, 2}, {0, 0}, {0, 0}}})});  // Z2, level 2
    LogCapture log;
    // Slot 0 (level 1) has Z alone, slot 1 H; slot 2 (level 2) skips the used Z and takes Z2.
    Item& item = Make(2, 1, Levels{1, 1, 2, 0, 0, 0});
    EXPECT_EQ(item.m_knaAryMagicAttrib, (Slots{{{0, {1, 0, 0}}, {70, {7, 0, 0}}, {0, {2, 0, 0}}}}));
    EXPECT_EQ(Seed(), 721321705u);
    EXPECT_TRUE(log.Contains("Loi ItemGenerator GenMagicAttrib mimadMagicAttrTable[k].nMAPropKind == 0"));
}

TEST_F(MagicItems, ASlotTakesRowsUpToItsLevelOfItsSeriesAndKind) {
    std::vector<MDD::ST_MemberItemMagicAttribData> rows;
    for (int32_t k = 1; k <= 5; ++k) rows.push_back(MagicRow(1, -1, k, 80 + k, {{{k, k}, {0, 0}, {0, 0}}}));
    rows.push_back(MagicRow(1, 4, 1, 90, {{{9, 9}, {0, 0}, {0, 0}}}));  // series 4 only
    MDD::ST_MemberItemMagicAttribData otherKind = MagicRow(1, -1, 1, 91, {}, 0);
    otherKind.nDropRate1 = 100;  // drops on range weapons only
    rows.push_back(otherKind);
    rows.push_back(MagicRow(0, -1, 1, 92, {}));  // hidden slots only
    Magic(rows);
    struct Case {
        uint32_t uSeed;
        int32_t nSeries;
        ST_KMagicAttrib want;
        uint32_t uFinal;
    };
    // Series 0: rows of level 1..3 (S2 mod 3 picks); series 4: those and the series-4 row
    // (S2 mod 4). Seed 6: S2 = 204870868, mod 3 = 1; seed 7: S2 = 219901997, mod 3 = 2, mod 4 = 1.
    const Case cases[] = {
        {6, 0, {82, {2, 0, 0}}, 4082574335},
        {7, 0, {83, {3, 0, 0}}, 3333020116},
        {7, 4, {82, {2, 0, 0}}, 3333020116},
    };
    for (const Case& c : cases) {
        Item& item = Make(c.uSeed, 1, Levels{3, 0, 0, 0, 0, 0}, 0, c.nSeries);
        EXPECT_EQ(item.m_knaAryMagicAttrib, (Slots{{c.want}})) << c.uSeed << " series " << c.nSeries;
        EXPECT_EQ(Seed(), c.uFinal) << c.uSeed;
    }
}

TEST_F(MagicItems, TheGenerationEndsAtTheFirstSlotThatCannotBeFilled) {
    struct Case {
        const char* name;
        std::vector<MDD::ST_MemberItemMagicAttribData> rows;
        Levels levels;
        Slots want;
        uint32_t uFinal;
    };
    const Case cases[] = {
        // Slot 0 fills (five draws from seed 9: S5), slot 1 of level 0 ends it.
        {"level 0",
         {MagicRow(1, -1, 5, 85, {{{1, 1}, {2, 2}, {3, 3}}}), MagicRow(0, -1, 1, 70, {})},
         {5, 0, 5, 5, 5, 5},
         {{{85, {1, 2, 3}}}},
         1833911678},
        // The roll 64466 mod 100 = 66 is not below the rate 1: one draw, nothing filled.
        {"no survivor", {MagicRow(1, -1, 1, 85, {}, 1)}, {1, 1, 0, 0, 0, 0}, {}, 64466},
        // Nothing of level 1: no draw at all.
        {"no candidate", {MagicRow(1, -1, 2, 85, {})}, {1, 1, 0, 0, 0, 0}, {}, 9},
    };
    for (const Case& c : cases) {
        Magic(c.rows);
        Item& item = Make(9, 1, c.levels);
        EXPECT_EQ(item.m_knaAryMagicAttrib, c.want) << c.name;
        EXPECT_EQ(Seed(), c.uFinal) << c.name;
    }
}

TEST_F(MagicItems, ZeroLevelsMakeExactlyTheBaseDraws) {
    // Seven base draws from 0..9: seed 1000 gives S7 = 3472648159. A slot of level 1 then
    // takes its five draws (S12), the roll 52 passing the rate 100.
    for (size_t i = 0; i < 7; ++i) {
        SetBase(Row(1), i, 28, {0, 9});
        SetBase(Row(2), i, 28, {0, 9});
    }
    Magic({MagicRow(1, -1, 1, 50, {{{1, 1}, {2, 2}, {3, 3}}}), MagicRow(0, -1, 1, 70, {})});
    struct Case {
        int32_t nRowLevel;
        Levels levels;
        Slots want;
        uint32_t uFinal;
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0}, {}, 3472648159},
        {2, {0, 0, 0, 0, 0, 0}, {}, 3472648159},  // pink
        {1, {1, 0, 0, 0, 0, 0}, {{{50, {1, 2, 3}}}}, 3209164940},
    };
    for (const Case& c : cases) {
        bool bOk = false;
        Item& item = Make(1000, c.nRowLevel, c.levels, 0, 0, &bOk);
        EXPECT_TRUE(bOk);
        EXPECT_EQ(item.m_knaAryMagicAttrib, c.want) << c.nRowLevel;
        EXPECT_EQ(Seed(), c.uFinal) << c.nRowLevel;
    }
}

TEST_F(MagicItems, BadLevelsKindSeriesOrLuckEndBeforeTheSlotDraws) {
    Magic({MagicRow(1, -1, 1, 50, {{{1, 1}, {2, 2}, {3, 3}}})});
    w.Load();
    struct Case {
        int32_t nType;
        Levels levels;
        int32_t nSeries, nLuck;
        const char* line;
    };
    const Case cases[] = {
        {0, {11, 1}, 0, 0, "Loi ItemGenerator GenMagicAttrib aNMALevel[i] < 0 || aNMALevel[i] > 10"},
        {0, {-1, 1}, 0, 0, "Loi ItemGenerator GenMagicAttrib aNMALevel[i] < 0 || aNMALevel[i] > 10"},
        {11, {1, 1}, 0, 0, "Loi ItemGenerator GenMagicAttrib nType < 0 || nType >= 11"},
        {-1, {1, 1}, 0, 0, "Loi ItemGenerator GenMagicAttrib nType < 0 || nType >= 11"},
        {0, {1, 1}, 5, 0, "Loi ItemGenerator GenMagicAttrib nSeriesReq < 0 || nSeriesReq >= 5"},
        {0, {1, 1}, -1, 0, "Loi ItemGenerator GenMagicAttrib nSeriesReq < 0 || nSeriesReq >= 5"},
        {0, {1, 1}, 0, -1, "Loi ItemGenerator GenMagicAttrib nLucky < 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameMath::g_RandomSeed(77);
        Slots slots;
        slots.fill({9, {9, 9, 9}});
        EXPECT_TRUE(w.Gen().GenMagicAttrib(c.nType, c.levels, c.nSeries, c.nLuck, slots)) << c.line;
        EXPECT_EQ(slots, Slots{}) << c.line;
        EXPECT_EQ(Seed(), 77u) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
    // The same checks for a pink item's codes.
    const Case pink[] = {
        {0, {-5, 1}, 0, 0, "Loi ItemGenerator GenMagicAttribPink aNMALevel[i] < 0"},
        {11, {1230543}, 0, 0, "Loi ItemGenerator GenMagicAttribPink nType < 0 || nType >= 11"},
        {0, {1230543}, 5, 0, "Loi ItemGenerator GenMagicAttribPink nSeriesReq < 0 || nSeriesReq >= 5"},
    };
    for (const Case& c : pink) {
        LogCapture log;
        GameMath::g_RandomSeed(77);
        Slots slots;
        slots.fill({9, {9, 9, 9}});
        EXPECT_TRUE(w.Gen().GenMagicAttribPink(c.nType, c.levels, c.nSeries, slots)) << c.line;
        EXPECT_EQ(slots, Slots{}) << c.line;
        EXPECT_EQ(Seed(), 77u) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

TEST_F(MagicItems, AnEmptyMagicTableFailsNormalAndPinkPieces) {
    w.Load();
    {
        LogCapture log;
        Slots slots;
        slots.fill({9, {9, 9, 9}});
        EXPECT_FALSE(w.Gen().GenMagicAttrib(0, Levels{1}, 0, 0, slots));
        EXPECT_EQ(slots[5], (ST_KMagicAttrib{9, {9, 9, 9}}));  // untouched
        EXPECT_TRUE(
            log.Contains("Loi ItemGenerator GenMagicAttrib "
                         "m_scMainData.m_stItemMagicAttribData.aStMemberItemMagicAttribData.Length <= 0"));
    }
    LogCapture log;
    bool bOk = true;
    Item& normal = Make(1, 1, Levels{1}, 0, 0, &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_FALSE(normal.IsItemMagic());
    EXPECT_EQ(normal.m_nItemLevel, 0);
    // A pink piece keeps its display level though its pink attributes failed.
    Item& pink = Make(1, 2, Levels{1230543}, 0, 0, &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(pink.m_nItemLevel, 6);
    EXPECT_EQ(pink.m_knaAryMagicAttrib, Slots{});
    EXPECT_EQ(pink.m_kgpGeneratorParam.nGeneratorLevel, (Levels{1230543}));
    EXPECT_EQ(pink.m_kspSpecialParam.uItemType, 2);
    EXPECT_TRUE(
        log.Contains("Loi ItemGenerator GenMagicAttribPink "
                     "m_scMainData.m_stItemMagicAttribData.aStMemberItemMagicAttribData.Length <= 0"));
}

// ---- pink items ----

// Visible rows of kinds 123 (levels 4, 5, 3) and 124, and one hidden row of kind 125.
std::vector<MDD::ST_MemberItemMagicAttribData> PinkRows() {
    return {MagicRow(1, -1, 4, 123, {{{0, 120}, {5, 5}, {-120, 0}}}),
            MagicRow(1, -1, 5, 123, {{{0, 120}, {5, 5}, {-120, 0}}}),
            MagicRow(1, -1, 5, 124, {{{50, 50}, {50, 50}, {50, 50}}}),
            MagicRow(1, -1, 3, 123, {{{1000, 1120}, {6, 6}, {-1120, -1000}}}),
            MagicRow(0, -1, 1, 125, {{{0, 120}, {0, 0}, {0, 0}}})};
}

TEST_F(MagicItems, APinkCodeNamesKindLevelAndQuality) {
    Magic(PinkRows());
    // 1230543: kind 1230543 / 10000 = 123, level 43 / 10 + 1 = 5, quality 543 / 100 + 1 = 6.
    // Each value: q = [1, 100], span = (max - min) x (6 + 10) / 120; q above 6 draws from
    // [min, min + span], else from [min + span, max].
    //   slot 0 takes the level-5 row though a level-4 row comes first. From seed 3:
    //     [0, 120] span 16: q 5 -> [16, 120] = 47; [5, 5]: q 87 -> 5; [-120, 0]: q 97 -> -106.
    //   slot 1, code 1250000: kind 125, level 1, quality 1 (span x 11 / 120), the hidden row:
    //     [0, 120] span 11: q 71 -> [0, 11] = 3; then 0 and 0.
    //   slot 2, 1230543 again: the level-5 row is used, so the last row below level 5 is
    //   taken, the level-3 one: [1000, 1120]: q 17 -> [1000, 1016] = 1008; 6;
    //     [-1120, -1000]: q 5 -> [-1104, -1000] = -1017.
    // Three slots of six draws: S18.
    Item& item = Make(3, 2, Levels{1230543, 1250000, 1230543, 0, 0, 0});
    EXPECT_EQ(item.m_knaAryMagicAttrib, (Slots{{{123, {47, 5, -106}}, {125, {3, 0, 0}}, {123, {1008, 6, -1017}}}}));
    EXPECT_EQ(Seed(), 823753017u);
    EXPECT_EQ(item.m_nItemLevel, 6);
}

TEST_F(MagicItems, PinkQualityAndWholeRangeRows) {
    struct Case {
        const char* name;
        MDD::ST_MemberItemMagicAttribData row;
        int32_t nCode;
        ST_KMagicAttrib want;
        uint32_t uFinal;
    };
    const Case cases[] = {
        // 1269900: kind 126, level 1, quality 100. No roll is above 100, so every value comes
        // from the upper part: [0, 120] span 110 -> [110, 120] = 116; [0, 12] span
        // 12 x 110 / 120 = 11 -> [11, 12] = 12; [100, 100] -> 100. Six draws from seed 3.
        {"quality 100",
         MagicRow(1, -1, 1, 126, {{{0, 120}, {0, 12}, {100, 100}}}),
         1269900,
         {126, {116, 12, 100}},
         467750917},
        // max - min wraps to -1, x 16 / 120 = 0. q 5 is not above 6, so [min, max], whose
        // count wraps to 0, gives min without a draw; q 82 and 40 draw [min, min]. Five draws.
        {"whole range",
         MagicRow(1, -1, 5, 127, {{{INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}}}),
         1270543,
         {127, {INT_MIN, INT_MIN, INT_MIN}},
         2036269696},
    };
    for (const Case& c : cases) {
        Magic({c.row});
        Item& item = Make(3, 2, Levels{c.nCode});
        EXPECT_EQ(item.m_knaAryMagicAttrib, (Slots{{c.want}})) << c.name;
        EXPECT_EQ(Seed(), c.uFinal) << c.name;
    }
}

TEST_F(MagicItems, SocketsDrawNothingAndOnlySocketsFollowOne) {
    Magic(PinkRows());
    const ST_KMagicAttrib first = {123, {47, 5, -106}};  // the level-5 row from seed 3, six draws
    struct Case {
        Levels codes;
        Slots want;
        uint32_t uFinal;
    };
    const Case cases[] = {
        {{2070000, 1230543}, {{kSocket}}, 3},
        {{1230543, 2070000, 2075000}, {{first, kSocket, kSocket}}, 467750917},
        {{2079999, 2070000, 1230543}, {{kSocket, kSocket}}, 3},
        {{1230543, 9999, 1230543}, {{first}}, 467750917},  // below 10000 ends silently
        {{1990000, 1230543}, {}, 3},  // no row of kind 199
    };
    for (const Case& c : cases) {
        Item& item = Make(3, 2, c.codes);
        EXPECT_EQ(item.m_knaAryMagicAttrib, c.want) << c.codes[0] << "," << c.codes[1];
        EXPECT_EQ(Seed(), c.uFinal) << c.codes[0] << "," << c.codes[1];
    }
}

// ---- gold pieces ----

TEST_F(MagicItems, GoldSlotsComeFromTheRowWhateverTheLevels) {
    Magic({MagicRow(1, -1, 1, 50, {})});
    struct Case {
        std::array<int32_t, 4> types;
        Levels levels;
        Slots want;
        uint32_t uFinal;
    };
    // Ranges [1, 3], [10, 20], [0, -1] (0 without a draw), [5, 5]. Seed 13:
    // 13 x 3877 + 29573 = 79974, mod 3 = 0 -> 1; S2 = 310088771, mod 11 = 3 -> 13.
    const Case cases[] = {
        {{1005, 126, 0, 90}, {}, {{{204, {1, -1, 5}}, {126, {13, -1, 6}}}}, 310088771},
        {{1005, 126, 0, 90}, {9, 9, 9, 9, 9, 9}, {{{204, {1, -1, 5}}, {126, {13, -1, 6}}}}, 310088771},
        {{1999, 1000, 999, 0}, {}, {{{204, {1, -1, 999}}, {204, {13, -1, 0}}, {999, {0, -1, 0}}}}, 310088771},
    };
    for (const Case& c : cases) {
        const ST_Range ranges[] = {{1, 3}, {10, 20}, {0, -1}, {5, 5}};
        for (size_t i = 0; i < 4; ++i) SetGold(Row(3), i, c.types[i], ranges[i]);
        SetGold(Row(3), 4, 90, {1, 1});  // past the end of the list
        Item& item = Make(13, 3, c.levels, 0, 1);
        EXPECT_EQ(item.m_knaAryMagicAttrib, c.want) << c.types[0];
        EXPECT_EQ(Seed(), c.uFinal) << c.types[0];
        EXPECT_EQ(item.GetSeries(), 2);
        EXPECT_EQ(item.m_nItemLevel, 8);
        EXPECT_EQ(item.m_kspSpecialParam.uItemType, 1);
    }
}

TEST_F(MagicItems, AGoldPieceWithoutLevelsOrSetGetsNoGoldSlots) {
    SetGold(Row(3), 0, 1005, {1, 3});
    Item& bare = Make(13, 3, {}, 0, 1);
    EXPECT_EQ(bare.m_knaAryMagicAttrib, Slots{});
    EXPECT_EQ(Seed(), 13u);
    EXPECT_EQ(bare.GetSeries(), 1);  // the server's series: the gold step never ran
    EXPECT_EQ(bare.m_nItemLevel, 0);

    Row(3).nItemGroup = 0;
    Item& noSet = Make(13, 3, Levels{}, 0, 1);
    EXPECT_EQ(noSet.m_knaAryMagicAttrib, Slots{});
    EXPECT_EQ(Seed(), 13u);
    EXPECT_EQ(noSet.GetSeries(), 2);
    EXPECT_EQ(noSet.m_nItemLevel, 8);
}

}  // namespace
