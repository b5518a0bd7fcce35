// The generators of each genre: which table row an item takes, what it copies, and where
// the one global generator stands afterwards. The server rebuilds the same item from the
// same seed, so every expected seed below counts the draws that the server makes.
//
// A draw steps seed := seed x 3877 + 29573 (mod 2^32) and gives seed mod n; a range [a, b]
// gives a + draw(b - a + 1), and n = 0 (b = a - 1, or the whole 32-bit range) takes no step.

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "items/Item.h"
#include "items/ItemGenerator.h"
#include "platform/Log.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using platform::LogCapture;
using namespace testsupport;

namespace {

std::vector<uint8_t> Text(const std::string& s) {
    std::vector<uint8_t> bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
}

constexpr std::array<int32_t, 6> kNoMagic = {0, 0, 0, 0, 0, 9};

// Thirty melee weapon rows, particular types 0..2 with ten levels each. Row r is named "r<r>",
// costs r and draws each of its seven base values from 0..9.
class EquipmentRows : public ::testing::Test {
protected:
    void SetUp() override {
        auto& rows = w.data->m_stItemMeleeWeaponData.aStMemberItemEquipmentData;
        for (int32_t r = 0; r < 30; ++r) {
            MDD::ST_MemberItemEquipmentData row = EquipRow(0, r / 10, r % 10 + 1, "r" + std::to_string(r));
            row.nPrice = r;
            row.nStack = r == 22 ? 1 : 0;
            row.strImageName = "img" + std::to_string(r);
            row.strIntro = "intro";
            for (size_t i = 0; i < 7; ++i) SetBase(row, i, 28 + static_cast<int32_t>(i), {0, 9});
            SetRequirement(row, 0, magic_requirelevel, r);
            rows.push_back(row);
        }
        // One row, so that the magic table is not empty; it never fits a slot of level 0.
        w.data->m_stItemMagicAttribData.aStMemberItemMagicAttribData.push_back(MagicRow(1, -1, 1, 50, {}));
        w.Load();
    }
    ItemWorld w;
};

TEST_F(EquipmentRows, RowIsParticularTimesTenPlusLevelMinusOne) {
    struct Case {
        int32_t nDetail, nParticular, nLevel, nRow;
    };
    const Case cases[] = {
        {0, 2, 3, 22},  {0, 0, 1, 0},   {0, 2, 10, 29},
        {0, 1, 11, 20},  // level 11 takes the next particular type's first row, as on the server
        {0, 0, 0, -1},  // index -1
        {0, 3, 1, -1},  // index 30, past the table
        {11, 0, 1, -1}, {-1, 0, 1, -1}, {1, 0, 1, -1},  // no such table, an empty table
    };
    // Seed 1000: 1000 x 3877 + 29573 = 3906573 -> 3; then 2260911206 -> 6, 3819491395 -> 5,
    // 3415898676 -> 6, 2055022857 -> 7, 159312082 -> 2, 3472648159 -> 9 (each mod 10).
    const std::array<int32_t, 7> kBase = {3, 6, 5, 6, 7, 2, 9};
    for (const Case& c : cases) {
        LogCapture log;
        GameMath::g_RandomSeed(42);
        Item& item = w.NewItem(1000);
        const bool bOk = w.Gen().GenEquipment(c.nDetail, c.nParticular, 4, c.nLevel, kNoMagic, 0, item);
        EXPECT_EQ(bOk, c.nRow >= 0) << c.nParticular << "," << c.nLevel;
        EXPECT_EQ(item.m_kgpGeneratorParam.nGeneratorLevel, kNoMagic);
        if (c.nRow < 0) {
            // Seeded before the row check, and nothing drawn.
            EXPECT_EQ(GameMath::g_GetRandomSeed(), 1000u);
            EXPECT_TRUE(
                log.Contains("Loi ItemGenerator GenEquipment nIdx < 0 || nIdx >= "
                             "stItemEquipmentData.aStMemberItemEquipmentData.Length"));
            EXPECT_EQ(item.m_kcaCommonAttrib.szItemName.size(), 0u);
            EXPECT_EQ(item.m_knaAryBaseAttrib[0], ST_KMagicAttrib{});
            continue;
        }
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 3472648159u) << c.nRow;
        EXPECT_EQ(item.m_kcaCommonAttrib.szItemName, Text("r" + std::to_string(c.nRow)));
        EXPECT_EQ(item.m_kcaCommonAttrib.nPrice, c.nRow);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(item.m_knaAryBaseAttrib[i], (ST_KMagicAttrib{28 + static_cast<int32_t>(i), {kBase[i], 0, 0}}))
                << i;
        EXPECT_EQ(item.GetRequirement(0), (ST_KMagicAttrib{magic_requirelevel, {c.nRow, 0, 0}}));
        EXPECT_EQ(item.m_kcaCommonAttrib.nSeries, 4);
        EXPECT_EQ(item.m_kcaCommonAttrib.nLevel, c.nLevel > 10 ? 1 : c.nLevel);
    }
}

TEST_F(EquipmentRows, CopiesTheRowWholeWithItsTexts) {
    auto& row = w.data->m_stItemMeleeWeaponData.aStMemberItemEquipmentData[22];
    // Longer than the record's declared 80 and 256 bytes: the whole text is kept.
    row.strName = std::string(100, 'N');
    row.strIntro = std::string(300, '\xB8');
    row.nItemType = 0;
    row.nItemGroup = 3;
    Item& item = w.NewItem(1000);
    item.m_nPriceGold = 5;
    ASSERT_TRUE(w.Gen().GenEquipment(0, 2, 4, 3, {}, 0, item));
    EXPECT_EQ(item.m_kcaCommonAttrib.szItemName, Text(std::string(100, 'N')));
    EXPECT_EQ(item.m_kcaCommonAttrib.szImageName, Text("img22"));
    EXPECT_EQ(item.m_kcaCommonAttrib.szIntro, Text(std::string(300, '\xB8')));
    EXPECT_TRUE(item.m_kcaCommonAttrib.bStack);
    EXPECT_EQ(item.m_kcaCommonAttrib.nParticularType, 2);
    EXPECT_EQ(item.m_kspSpecialParam.uItemGroup, 3);
    EXPECT_EQ(item.m_nPriceGold, 0);
    // Without levels the magic slots stay empty after the seven base draws.
    EXPECT_FALSE(item.IsItemMagic());
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 3472648159u);
}

// Slot 0 of a one-row table draws from the given range; the other six draw nothing.
TEST(ItemBaseDraws, EachSlotDrawsItsRangeWhateverItsId) {
    struct Case {
        int32_t nType;
        ST_Range range;
        int32_t nValue;
        uint32_t uSeed;
    };
    // Seed 7: 7 x 3877 + 29573 = 56712.
    const Case cases[] = {
        {28, {5, 4}, 5, 7},  // empty range: 5 without a draw
        {-1, {5, 5}, 5, 56712},  // one value, one draw, and a skipped slot draws too
        {28, {30, 20}, 56742, 56712},  // n = 20 - 30 + 1 = 2^32 - 9: 30 + 56712
        {0, {-10, 10}, 2, 56712},  // 56712 mod 21 = 12: -10 + 12
        {28, {INT_MIN, INT_MAX}, INT_MIN, 7},  // n = 2^32 wraps to 0: no draw
    };
    for (const Case& c : cases) {
        ItemWorld w;
        MDD::ST_MemberItemEquipmentData row = EquipRow(2, 0, 1);
        SetBase(row, 0, c.nType, c.range);
        w.data->m_stItemArmorData.aStMemberItemEquipmentData.push_back(row);
        w.Load();
        Item& item = w.NewItem(7);
        ASSERT_TRUE(w.Gen().GenEquipment(2, 0, 0, 1, {}, 0, item));
        EXPECT_EQ(item.m_knaAryBaseAttrib[0], (ST_KMagicAttrib{c.nType, {c.nValue, 0, 0}})) << c.range.nMin;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), c.uSeed) << c.range.nMin;
    }
}

// Ten potion rows, five levels for each of detail types 0 and 1; row r is named "p<r>".
TEST(ItemMedicine, RowIsDetailTimesFivePlusLevelMinusOneAndTheSeedStaysTheItems) {
    ItemWorld w;
    auto& rows = w.data->m_stItemPotionData.aStMemberItemMedicineData;
    for (int32_t r = 0; r < 10; ++r) {
        MDD::ST_MemberItemMedicineData row;
        row.strName = "p" + std::to_string(r);
        row.nItemGenre = item_medicine;
        row.nDetailType = r / 5;
        row.nParticularType = r;
        row.nLevel = r % 5 + 1;
        row.nSeries = 2;
        row.nPrice = 10 + r;
        row.nStack = 1;
        row.nA0Attrib = 60;
        row.nA0Value = r;
        row.nA0Time = 18 * r;
        row.nA1Attrib = 61;
        row.nA1Value = -r;
        rows.push_back(row);
    }
    w.Load();
    struct Case {
        int32_t nDetail, nLevel, nRow;
    };
    for (const Case c : {Case{1, 1, 5}, Case{1, 5, 9}, Case{0, 1, 0}, Case{0, 0, -1}, Case{2, 1, -1}}) {
        LogCapture log;
        GameMath::g_RandomSeed(42);
        Item& item = w.NewItem(555);
        EXPECT_EQ(w.Gen().GenMedicine(c.nDetail, c.nLevel, item), c.nRow >= 0);
        // Seeded, and nothing drawn: the next draws continue from the item's seed.
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 555u);
        if (c.nRow < 0) {
            EXPECT_TRUE(
                log.Contains("Loi ItemGenerator GenMedicine i < 0 || i >= "
                             "m_scMainData.m_stItemPotionData.aStMemberItemMedicineData.Length"));
            continue;
        }
        EXPECT_EQ(item.m_kcaCommonAttrib.szItemName, Text("p" + std::to_string(c.nRow)));
        EXPECT_EQ(item.GetParticular(), c.nRow);
        EXPECT_EQ(item.GetSeries(), 2);
        EXPECT_TRUE(item.m_kcaCommonAttrib.bStack);
        EXPECT_EQ(item.m_knaAryBaseAttrib[0], (ST_KMagicAttrib{60, {c.nRow, 18 * c.nRow, 0}}));
        EXPECT_EQ(item.m_knaAryBaseAttrib[1], (ST_KMagicAttrib{61, {-c.nRow, 0, 0}}));
        EXPECT_EQ(item.m_knaAryBaseAttrib[2], ST_KMagicAttrib{});
    }
}

TEST(ItemQuest, ALevelTwoRowTakesTheServersSeriesAndLevels) {
    ItemWorld w;
    auto& rows = w.data->m_stItemQuestKeyData.aStMemberItemQuestData;
    for (int32_t r = 0; r < 2; ++r) {
        MDD::ST_MemberItemQuestData row;
        row.strName = "q" + std::to_string(r);
        row.nItemGenre = item_task;
        row.nDetailType = r;
        row.nLevel = r + 1;
        row.nPrice = 5 + r;
        rows.push_back(row);
    }
    w.Load();
    const std::array<int32_t, 3> levels = {11, 12, 13};
    struct Case {
        int32_t nDetail, nSeries;
        std::array<int32_t, 6> generatorLevels;
        bool bOk;
    };
    for (const Case& c : {Case{1, 3, {11, 12, 13, 0, 0, 0}, true}, Case{0, -1, {}, true}, Case{2, 0, {}, false}}) {
        LogCapture log;
        GameMath::g_RandomSeed(1234);
        Item& item = w.NewItem(99);
        item.m_kgpGeneratorParam.nLuck = 4;
        EXPECT_EQ(w.Gen().GenQuest(c.nDetail, item, 7, levels, 3), c.bOk);
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 1234u);  // not even seeded
        EXPECT_EQ(item.m_kgpGeneratorParam.uRandomSeed, 0u);
        EXPECT_EQ(item.m_kgpGeneratorParam.nLuck, 0);
        EXPECT_EQ(item.m_kgpGeneratorParam.nVersion, 7);
        EXPECT_EQ(item.m_kgpGeneratorParam.nGeneratorLevel, c.generatorLevels) << c.nDetail;
        if (!c.bOk) {
            EXPECT_TRUE(
                log.Contains("Loi ItemGenerator GenQuest nDetailType < 0 || nDetailType >= "
                             "m_scMainData.m_stItemQuestKeyData.aStMemberItemQuestData.Length"));
            continue;
        }
        EXPECT_EQ(item.GetSeries(), c.nSeries);
        EXPECT_EQ(item.GetLevel(), c.nDetail + 1);
        EXPECT_EQ(item.m_kcaCommonAttrib.szItemName, Text("q" + std::to_string(c.nDetail)));
    }
}

TEST(ItemTownPortal, TakesRowZeroAndDrawsNothing) {
    ItemWorld w;
    w.Load();
    Item& empty = w.NewItem(5);
    {
        LogCapture log;
        EXPECT_FALSE(w.Gen().GenTownPortal(empty));
        EXPECT_TRUE(
            log.Contains("Loi ItemGenerator GenTownPortal "
                         "m_scMainData.m_stItemTownPortalData.aStMemberItemTownPortalData.Length <= 0"));
    }
    MDD::ST_MemberItemTownPortalData row;
    row.strName = "tp";
    row.nItemGenre = item_townportal;
    row.strImageName = "i";
    row.nPrice = 9;
    row.strIntro = "x";
    w.data->m_stItemTownPortalData.aStMemberItemTownPortalData = {row, row};
    GameMath::g_RandomSeed(1234);
    Item& item = w.NewItem(5);
    item.m_kgpGeneratorParam.nVersion = 3;
    item.m_knaAryMagicAttrib[0] = {43, {1, 1, 1}};
    ASSERT_TRUE(w.Gen().GenTownPortal(item));
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 1234u);
    EXPECT_EQ(item.GetGenre(), item_townportal);
    EXPECT_EQ(item.m_kcaCommonAttrib.nPrice, 9);
    EXPECT_EQ(item.GetLevel(), 1);
    EXPECT_EQ(item.GetSeries(), -1);
    EXPECT_EQ(item.m_kcaCommonAttrib.szIntro, Text("x"));
    EXPECT_EQ(item.m_kgpGeneratorParam.uRandomSeed, 0u);
    EXPECT_EQ(item.m_kgpGeneratorParam.nVersion, 0);
    EXPECT_FALSE(item.IsItemMagic());
}

// ---- gold sets ----

class GoldSets : public ::testing::Test {
protected:
    static MDD::ST_MemberItemEquipmentData Piece(int32_t nDetail, int32_t nParticular, int32_t nLevel, int32_t nGroup,
                                                 int32_t nItemType = 1) {
        MDD::ST_MemberItemEquipmentData row = EquipRow(nDetail, nParticular, nLevel);
        row.nItemType = nItemType;
        row.nItemGroup = nGroup;
        return row;
    }
    void SetUp() override {
        // The ten level rows of melee piece 4 in set 3, named e4_1 .. e4_10.
        for (int32_t l = 1; l <= 10; ++l) Melee().push_back(Piece(0, 4, l, 3));
        Melee().push_back(Piece(0, 5, 1, 0));  // no set number
        Melee().push_back(Piece(0, 6, 1, 3, 2));  // a pink piece
        // Armor comes before ring in the reading order, so set 7 is met second.
        w.data->m_stItemArmorData.aStMemberItemEquipmentData = {Piece(2, 1, 1, 7)};
        w.data->m_stItemRingData.aStMemberItemEquipmentData = {Piece(3, 0, 1, 3), Piece(3, 0, 2, 3)};
        w.data->m_stItemHorseData.aStMemberItemEquipmentData = {Piece(10, 2, 1, 3)};
        w.Load();
    }
    std::vector<MDD::ST_MemberItemEquipmentData>& Melee() {
        return w.data->m_stItemMeleeWeaponData.aStMemberItemEquipmentData;
    }
    ItemWorld w;
};

TEST_F(GoldSets, OneMemberPerPieceInReadingOrder) {
    const std::vector<bool>* flags = nullptr;
    const ST_EQUIP_ITEM_GOLD_GROUP& set3 = w.Gen().GetEquipItemGoldGroup(3, flags);
    ASSERT_EQ(set3.nGroup, 3);
    ASSERT_EQ(set3.lEigigEquipItemGoldInGroup.size(), 3u);
    struct Member {
        int32_t nDetail, nParticular;
        std::string strName;
    };
    const Member want[] = {{0, 4, "e4_1"}, {3, 0, "e0_1"}, {10, 2, "e2_1"}};
    for (size_t m = 0; m < 3; ++m) {
        EXPECT_EQ(set3.lEigigEquipItemGoldInGroup[m].nDetailType, want[m].nDetail) << m;
        EXPECT_EQ(set3.lEigigEquipItemGoldInGroup[m].nParticularType, want[m].nParticular) << m;
        EXPECT_EQ(set3.lEigigEquipItemGoldInGroup[m].strName, want[m].strName) << m;
    }
    EXPECT_EQ(*flags, std::vector<bool>({false, false, false}));
    EXPECT_EQ(w.Gen().GetEquipItemGoldGroup(7, flags).lEigigEquipItemGoldInGroup.size(), 1u);
    for (int32_t nGroup : {0, -1, 5, 8}) {
        const ST_EQUIP_ITEM_GOLD_GROUP& none = w.Gen().GetEquipItemGoldGroup(nGroup, flags);
        EXPECT_EQ(none.nGroup, 0) << nGroup;
        EXPECT_TRUE(none.lEigigEquipItemGoldInGroup.empty()) << nGroup;
        EXPECT_TRUE(flags->empty()) << nGroup;
    }
}

TEST_F(GoldSets, FullOnceEveryMemberOfOneSetIsWorn) {
    const std::vector<bool>* flags = nullptr;
    w.Gen().GetEquipItemGoldGroup(3, flags);
    EXPECT_FALSE(w.Gen().IsFullItemGoldInGroup());
    w.Gen().SetActiveEquipItemGoldInGroup(3, 0, 4, true);
    w.Gen().SetActiveEquipItemGoldInGroup(3, 3, 0, true);
    w.Gen().SetActiveEquipItemGoldInGroup(7, 10, 2, true);  // not a member of set 7
    w.Gen().SetActiveEquipItemGoldInGroup(3, 2, 1, true);  // a member of set 7, not of set 3
    // The caller's flags are the live ones.
    EXPECT_EQ(*flags, std::vector<bool>({true, true, false}));
    EXPECT_FALSE(w.Gen().IsFullItemGoldInGroup());
    w.Gen().SetActiveEquipItemGoldInGroup(3, 10, 2, true);
    EXPECT_TRUE(w.Gen().IsFullItemGoldInGroup());
    w.Gen().SetActiveEquipItemGoldInGroup(3, 0, 4, false);
    EXPECT_FALSE(w.Gen().IsFullItemGoldInGroup());
    w.Gen().SetActiveEquipItemGoldInGroup(7, 2, 1, true);
    EXPECT_TRUE(w.Gen().IsFullItemGoldInGroup());
}

TEST(GoldSetsWithoutTables, NoSetsAndEveryTableReportedMissing) {
    platform::World world;
    ItemGenerator gen;
    LogCapture log;
    gen.Create();
    gen.LoadGameDataStart();
    EXPECT_TRUE(log.Contains("Loi ItemGenerator Create goMainData == null"));
    EXPECT_EQ(log.Count("Loi ItemGenerator LoadGameData stItemEquipmentData.aStMemberItemEquipmentData == null"), 11u);
    EXPECT_FALSE(gen.IsFullItemGoldInGroup());
}

}  // namespace
