// The world owner's items: one object made from the item template per item message, given
// the message's version and seed, then rebuilt by the generator of its genre.

#include "core/GameMath.h"
#include "items/Item.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/content/Resources.h"
#include "support/ItemWorld.h"
#include "app/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace testsupport;

namespace {

// Resources from the shipped content folder, or from a folder of the test's own.
class ResourceRoot {
public:
    // The root is shared by the whole process: the old one is saved before the body replaces it,
    // and the destructor puts it back so later tests load from where they expect.
    explicit ResourceRoot(const std::filesystem::path& root) : m_strBefore(platform::Resources::Root()) {
        platform::Resources::SetRoot(root.string());
    }
    ~ResourceRoot() { platform::Resources::SetRoot(m_strBefore); }

private:
    std::string m_strBefore;
};

class WorldOwnerItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(platform::TypeRegistry::Instance()); }
    // One row for each table under test. The rows have to stand before the load at the end, which
    // is when the generator reads them.
    void SetUp() override {
        MDD::ST_MemberItemEquipmentData armor = EquipRow(2, 0, 1, "ao");
        SetBase(armor, 0, 30, {0, 9});
        w.data->m_stItemArmorData.aStMemberItemEquipmentData = {armor};
        MDD::ST_MemberItemMedicineData potion;
        potion.strName = "thuoc";
        w.data->m_stItemPotionData.aStMemberItemMedicineData = {potion};
        MDD::ST_MemberItemQuestData quest;
        quest.strName = "chia khoa";
        quest.nLevel = 2;
        w.data->m_stItemQuestKeyData.aStMemberItemQuestData = {quest};
        MDD::ST_MemberItemTownPortalData portal;
        portal.strName = "tds";
        w.data->m_stItemTownPortalData.aStMemberItemTownPortalData = {portal};
        w.data->m_stItemMagicAttribData.aStMemberItemMagicAttribData = {MagicRow(1, -1, 1, 50, {})};
        w.shell->LoadGameDataStart({}, {});
    }
    // Passes series 3, version 7 and seed 1000, the values the tests look for on the item. Detail
    // stays 0, so equipment asked for here does not reach the armor row, which is of detail 2.
    Item* Add(int32_t nGenre, int32_t nLevel = 1) {
        platform::GameObject* go = w.shell->AddItem(nGenre, 3, nLevel, 0, 0, 0, kLevels, 7, 1000);
        return go ? go->GetComponent<Item>() : nullptr;
    }
    // The stored name ends in a terminator byte, which is cut off. An item without a name has no
    // bytes at all, and end() - 1 would then point before the start.
    static std::string Name(const Item& item) {
        const auto& bytes = item.m_kcaCommonAttrib.szItemName;
        return bytes.empty() ? std::string() : std::string(bytes.begin(), bytes.end() - 1);
    }
    static constexpr std::array<int32_t, 6> kLevels = {0, 0, 0, 0, 0, 0};
    // Declared before the world, so the content folder is set before the world is built and stays
    // set until it is gone.
    ResourceRoot m_root{std::filesystem::path(CLIENT_SOURCE_DIR) / "content"};
    ItemWorld w;
};

TEST_F(WorldOwnerItems, EachGenreGoesToItsGenerator) {
    struct Case {
        int32_t nGenre, nDetail;
        std::string strName;
        uint32_t uSeedAfter;
    };
    // Row 0 of each table. The armor row draws its one base value: 1000 x 3877 + 29573 =
    // 3906573. Medicine seeds and draws nothing; the others do not even seed.
    const Case cases[] = {{item_equip, 2, "ao", 3906573},  {item_medicine, 0, "thuoc", 1000},
                          {item_task, 0, "chia khoa", 42}, {item_townportal, 0, "tds", 42},
                          {item_mine, 0, "", 42},          {item_materials, 0, "", 42},
                          {item_number, 0, "", 42},        {-1, 0, "", 42}};
    for (const Case& c : cases) {
        GameMath::g_RandomSeed(42);
        platform::GameObject* go = w.shell->AddItem(c.nGenre, 3, 1, 0, c.nDetail, 0, kLevels, 7, 1000);
        ASSERT_NE(go, nullptr) << c.nGenre;
        Item* item = go->GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Name(*item), c.strName) << c.nGenre;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), c.uSeedAfter) << c.nGenre;
        // The town portal ends with version 0 and seed 0 instead of 7 and 1000, and the quest item
        // loses the seed alone. The other genres keep both, even those that build nothing.
        EXPECT_EQ(item->m_kgpGeneratorParam.nVersion, c.nGenre == item_townportal ? 0 : 7) << c.nGenre;
        const bool bKeepsSeed = c.nGenre != item_task && c.nGenre != item_townportal;
        EXPECT_EQ(item->m_kgpGeneratorParam.uRandomSeed, bKeepsSeed ? 1000u : 0u) << c.nGenre;
        EXPECT_EQ(go->Parent(), nullptr);
    }
    // The quest key of level 2 keeps the message's series.
    GameMath::g_RandomSeed(42);
    EXPECT_EQ(Add(item_task)->GetSeries(), 3);
}

TEST_F(WorldOwnerItems, AFailedGenerationStillGivesTheItem) {
    platform::LogCapture log;
    Item* item = Add(item_equip, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Name(*item), "");
    EXPECT_EQ(item->m_kgpGeneratorParam.uRandomSeed, 1000u);
    EXPECT_TRUE(log.ContainsText("Loi ItemGenerator GenEquipment"));
}

TEST_F(WorldOwnerItems, TheWorldOwnersLoadReadsTheItemTablesFirst) {
    MDD::ST_MemberItemEquipmentData piece = EquipRow(2, 1, 1);
    piece.nItemType = 1;
    piece.nItemGroup = 2;
    w.data->m_stItemArmorData.aStMemberItemEquipmentData.push_back(piece);
    const std::vector<bool>* flags = nullptr;
    // The row was pushed after the set-up's load, so the generator does not know group 2 yet and
    // answers with group 0. The second load makes it appear, with one flag for its one piece.
    EXPECT_EQ(w.Gen().GetEquipItemGoldGroup(2, flags).nGroup, 0);
    w.shell->LoadGameDataStart({}, {});
    EXPECT_EQ(w.Gen().GetEquipItemGoldGroup(2, flags).lEigigEquipItemGoldInGroup.size(), 1u);
}

TEST(WorldOwnerItemTemplate, NoTemplateNoItemAndATemplateWithoutItemGivesTheBareObject) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    // The process id keeps runs side by side out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("world_owner_item_template_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Prefab/Item");
    ResourceRoot resources(root);
    ItemWorld w;
    w.Load();
    EXPECT_EQ(w.shell->AddItem(item_medicine, 0, 1, 0, 0, 0, {}, 0, 5), nullptr);
    // The temporary stream closes at the end of this statement, so the template is complete on
    // disk before the next call reads it.
    std::ofstream(root / "Prefab/Item/Item.prefab") << R"({"objects": [{"name": "Item"}]})";
    GameMath::g_RandomSeed(42);
    platform::GameObject* go = w.shell->AddItem(item_medicine, 0, 1, 0, 0, 0, {}, 0, 5);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Item>(), nullptr);
    // The medicine generator would have seeded with 5. The untouched 42 shows that no generator
    // ran without an Item to fill.
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 42u);
    std::filesystem::remove_all(root);
}

}  // namespace
