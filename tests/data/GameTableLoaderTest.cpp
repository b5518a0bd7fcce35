/*
 * Runs the step-by-step table load from end to end: Publish packs the tables into two bundles,
 * Load drives the loading routine until it ends, and the tests then look at the loaded tables, the
 * log, the skills handed to the shell and the bundle handles. Publish has to come before Load,
 * since it fills the list of text bundles. A load that stops at a bad table still ends its routine
 * normally, so success is read from IsLoadGameDataCompleted.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/content/Asset.h"
#include "platform/content/AssetBundle.h"
#include "support/DataTestSupport.h"

using MDD = MainDataDef;
namespace fs = std::filesystem;

namespace {

// The loader over the movable text bundles as the content update leaves them: the tables
// split over two closed bundles, and a world owner to hand the skills and missiles to.
class GameTableLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hub = std::make_unique<datatest::Hub>(m_tmp.Path() / "data");
        m_shell = m_hub->GetWorld().CreateObject("MainCoreShell")->AddComponent<MainCoreShell>();
        m_hub->data->m_scMainCoreShell = m_shell;
    }

    // Steps 1..13 in "tables1", the rest in "tables2"; `leaveOut` is missing, `replace`
    // swaps one table's text.
    void Publish(std::string_view leaveOut = {}, std::string_view replacePath = {}, std::string_view replaceText = {}) {
        const fs::path all = m_tmp.Path() / "all";
        // Some tests publish more than once into the same folder. Without this wipe, a table left
        // out now would still be there from the previous call and would be packed after all.
        fs::remove_all(all);
        datatest::WriteTables(all, leaveOut);
        // The replacement goes in after WriteTables so that it overwrites the default text. The
        // asset path loses its "Assets/AssetBundles/" prefix because the files lie relative to
        // that folder.
        if (!replacePath.empty())
            contenttest::WriteFile(
                all / std::string(replacePath.substr(std::string_view("Assets/AssetBundles/").size())), replaceText);
        std::vector<std::pair<std::string, std::string>> first, second;
        std::vector<std::string> firstPaths, secondPaths;
        for (const auto& step : GameTableCatalogue::Steps()) {
            const std::string rel(step.strAssetPath.substr(std::string_view("Assets/AssetBundles/").size()));
            auto& files = step.nStep <= 13 ? first : second;
            auto& paths = step.nStep <= 13 ? firstPaths : secondPaths;
            // The path is recorded before the check for the file, so a left-out table is still
            // listed for its bundle while its content is absent from it.
            paths.push_back(GameTableCatalogue::LowerAssetPath(step.strAssetPath));
            if (!fs::exists(all / rel)) continue;
            auto bytes = contenttest::ReadFile(all / rel);
            // Built from the whole byte range, so a zero byte inside a table does not cut the
            // packed text short.
            files.emplace_back(rel, std::string(bytes.begin(), bytes.end()));
        }
        datatest::PackBundle(m_hub->Cache("tables1"), first);
        datatest::PackBundle(m_hub->Cache("tables2"), second);
        // The bundle info lists every path, as it would for a bundle that lost a table.
        m_hub->data->m_stGameData.stGameDataMovable.aStGameDataTextAsset = {
            datatest::Hub::Entry("tables1", firstPaths), datatest::Hub::Entry("tables2", secondPaths)};
    }

    // Tells whether the routine ran to its end, not whether the tables loaded: it is true for a
    // missing table as well.
    bool Load() {
        auto h = m_hub->data->StartRoutine(m_hub->data->SCIELoadGameDataStart());
        return m_hub->RunUntilDone(h);
    }
    bool AnyTextBundleOpen() const {
        for (const auto& e : m_hub->data->m_stGameData.stGameDataMovable.aStGameDataTextAsset)
            if (e.abData) return true;
        return false;
    }

    contenttest::TempFolder m_tmp;
    // Declared after m_tmp and therefore destroyed before it, as the hub works on a folder inside
    // m_tmp.
    std::unique_ptr<datatest::Hub> m_hub;
    MainCoreShell* m_shell = nullptr;
};

TEST_F(GameTableLoaderTest, LoadsEveryTableClosesItsBundlesAndHandsOver) {
    Publish();
    ASSERT_TRUE(Load());
    EXPECT_TRUE(m_hub->data->IsLoadGameDataCompleted());
    EXPECT_EQ(m_hub->data->m_stMapData.aStMemberMapData.size(), 1u);
    EXPECT_EQ(m_hub->data->m_stMapData.aStMemberMapData[0].nId, 11);
    ASSERT_NE(m_shell->m_smSkillManager.GetSkill(2, 1), nullptr);
    EXPECT_EQ(m_shell->m_smSkillManager.GetSkill(2, 1)->GetSkillCost(), 4);
    EXPECT_FALSE(AnyTextBundleOpen());
    EXPECT_TRUE(m_hub->data->m_lStrGameDataAssetBundleLoadingBlock.empty());

    // A second load replaces what the first kept.
    Publish({}, MDD::AB_MAP_FILE, R"({"aStMemberMapData":[{"nId":1},{"nId":2}]})");
    // Same hub as the first load, which left one row with id 11. Two rows afterwards mean the list
    // was replaced; appending would give three.
    ASSERT_TRUE(Load());
    EXPECT_TRUE(m_hub->data->IsLoadGameDataCompleted());
    EXPECT_EQ(m_hub->data->m_stMapData.aStMemberMapData.size(), 2u);
}

TEST_F(GameTableLoaderTest, AMissingTableStopsTheLoadWithItsLine) {
    struct Case {
        int step;
        std::string_view path;
        const char* line;
    };
    const Case cases[] = {
        {1, MDD::AB_NPC_NORMAL_SETTINGS_FILE, "Loi MainData SCIELoadGameDataStart tasNpcNormalSettingsData == null"},
        {4, MDD::AB_ITEM_TOWNPORTAL_FILE, "Loi MainData SCIELoadGameDataStart tasItemTownPortaData == null"},
        {14, MDD::AB_ITEM_MELEEWEAPON_FILE, "Loi MainData SCIELoadGameDataStart tasItemMeleeWeaponData == null"},
        {22, MDD::AB_MAP_FILE, "Loi MainData SCIELoadGameDataStart tasMapData == null"},
        {27, MDD::AB_OBJ_DROP_DATA_FILE, "Loi MainData SCIELoadGameDataStart tasObjDropData == null"},
    };
    for (const auto& c : cases) {
        // The cases share one hub. Clearing the maps makes the row count below speak for this load
        // alone: 0 when the load stops at step 14 or at step 22 itself, 1 when it stops at step
        // 27.
        m_hub->data->m_stMapData = {};
        Publish(c.path);
        platform::LogCapture log;
        ASSERT_TRUE(Load()) << c.step;
        EXPECT_FALSE(m_hub->data->IsLoadGameDataCompleted()) << c.step;
        EXPECT_EQ(log.Count(c.line), 1u) << c.step;
        // Earlier tables stay loaded, the world owner receives nothing, no bundle stays open.
        EXPECT_EQ(m_hub->data->m_stMapData.aStMemberMapData.size(), c.step > 22 ? 1u : 0u) << c.step;
        EXPECT_EQ(m_shell->m_smSkillManager.GetSkill(2, 1), nullptr) << c.step;
        EXPECT_FALSE(AnyTextBundleOpen()) << c.step;
    }
}

TEST_F(GameTableLoaderTest, ARejectedTextStopsTheLoadWithTheReadersError) {
    // 4294967297 is 2^32 + 1, which would wrap to a plausible id of 1 if it were cut to 32 bits.
    // The reader has to refuse it instead.
    Publish({}, MDD::AB_MAP_FILE, R"({"aStMemberMapData":[{"nId":4294967297}]})");
    platform::LogCapture log;
    ASSERT_TRUE(Load());
    EXPECT_FALSE(m_hub->data->IsLoadGameDataCompleted());
    EXPECT_TRUE(
        log.Contains("Loi MainData SCIELoadGameDataStart tasMapData parse: aStMemberMapData[0].nId: out of range"));
    EXPECT_EQ(m_shell->m_smSkillManager.GetSkill(2, 1), nullptr);
    EXPECT_FALSE(AnyTextBundleOpen());
}

TEST_F(GameTableLoaderTest, TableTextsKeepTheirBytesAndEndAtAZeroByte) {
    // The name holds bytes that are not valid UTF-8, so any re-encoding on the way would change
    // it. The zero byte is appended as its own string because a literal converted to std::string
    // ends at its first zero, which would drop "garbage" from the test.
    const std::string text = std::string("{\"aStMemberMapData\":[{\"nId\":5,\"strName\":\"B\xb8n \xae\xb6\"}]}") +
                             std::string(1, '\0') + "garbage";
    Publish({}, MDD::AB_MAP_FILE, text);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(m_hub->data->IsLoadGameDataCompleted());
    ASSERT_EQ(m_hub->data->m_stMapData.aStMemberMapData.size(), 1u);
    EXPECT_EQ(m_hub->data->m_stMapData.aStMemberMapData[0].strName, "B\xb8n \xae\xb6");
}

}  // namespace
