/*
 * Packs small bundles into a temporary cache folder, writes the table entries that list them by
 * hand, and checks how the data hub finds, opens and closes them. Movable entries start closed and
 * are opened by staged loads, routines that report through a callback and are driven frame by
 * frame. Static entries are given an open bundle first, because their lookups are plain calls that
 * do not open anything. While a staged load has a bundle in hand, its name sits in a loading block
 * list shared by the loads, so tests check that the list is empty again afterwards. The last test
 * builds a hub of its own, since the two resident bundles are opened during construction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/content/Asset.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "support/DataTestSupport.h"

namespace fs = std::filesystem;
using MDD = MainDataDef;
using platform::Asset;

namespace {

// The data hub alone over a cache folder whose bundle table the test fills, as the content
// update leaves it: movable entries named and listed, closed.
class BundleTableTest : public ::testing::Test {
protected:
    // Both mt1 and mt2 hold a B.json with different texts, so a test can tell from the text which
    // bundle answered. No file is packed for "gone", which makes its entry the case of a listed
    // bundle missing on disk.
    void SetUp() override {
        m_hub = std::make_unique<datatest::Hub>(m_tmp.Path() / "data");
        m_data = m_hub->data;
        // Entries carry bare bundle names, so the files must lie in the folder the hub resolves
        // those names against.
        const fs::path cache = m_tmp.Path() / "data" / "Android";
        datatest::PackBundle(cache / "mt1", {{"TextAsset/A.json", "text A"}, {"TextAsset/B.json", "text B1"}});
        datatest::PackBundle(cache / "mt2", {{"TextAsset/B.json", "text B2"}, {"TextAsset/C.json", "text C"}});
        datatest::PackBundle(cache / "mscene", {{"Scenes/Town.scene", R"({"objects": []})"}});
        datatest::PackBundle(cache / "mnormal", {{"Prefab/Normal.prefab", R"({"objects": []})"}});
        datatest::PackBundle(cache / "mspecial", {{"Prefab/Special.prefab", R"({"objects": []})"}});

        auto& movable = m_data->m_stGameData.stGameDataMovable;
        // The order matters: the mt1 entry has to stand before mt2 for the test of the shared
        // path, and tests address the entries by index, with "gone" at 2.
        movable.aStGameDataTextAsset = {
            Entry("mt1", {"assets/assetbundles/textasset/a.json", "assets/assetbundles/textasset/b.json"}),
            Entry("mt2", {"assets/assetbundles/textasset/b.json", "assets/assetbundles/textasset/c.json"}),
            Entry("gone", {"assets/assetbundles/textasset/gone.json"})};
        // The scene path is listed in mixed case, unlike the lower-case text and template paths;
        // the scene test depends on that difference.
        movable.aStGameDataScene = {Entry("mscene", {"Assets/AssetBundles/Scenes/Town.scene"})};
        movable.stGameDataPrefab.aStGameDataPNRNormal = {
            Entry("mnormal", {"assets/assetbundles/prefab/normal.prefab"})};
        movable.stGameDataPrefab.aStGameDataPNRSpecial = {
            Entry("mspecial", {"assets/assetbundles/prefab/special.prefab"})};
    }
    static MDD::ST_GameDataAB Entry(std::string name, std::vector<std::string> paths) {
        return datatest::Hub::Entry(std::move(name), std::move(paths));
    }
    std::string Cache(std::string_view name) const { return m_hub->Cache(name); }
    void RunFrames(int n) { m_hub->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& done) { return m_hub->RunUntil(done); }
    bool RunUntilDone(const platform::RoutineHandle& h) { return m_hub->RunUntilDone(h); }

    // What a staged load's callback was called with, in order; "none" for none.
    struct Calls {
        // Runs parallel to assets: seen[i] and assets[i] come from the same call, so index 0 is
        // the opening "none" and index 1 the result.
        std::vector<std::string> seen;
        // Keeping the pointers lets a test ask an object whether it was destroyed after its bundle
        // has been closed.
        std::vector<std::shared_ptr<const Asset>> assets;
        // The returned function captures this, so the Calls object must stay in place and outlive
        // the routine that holds the callback.
        MainData::AssetCallback Callback() {
            return [this](std::shared_ptr<const Asset> a) {
                // The text is copied out before the next statement moves the pointer away; in the
                // other order a would already be empty and a result would be recorded as "none".
                seen.push_back(a ? std::string(a->Text()) : "none");
                assets.push_back(std::move(a));
            };
        }
    };

    // Declared before m_hub and therefore destroyed after it, so the hub is gone before its folder
    // object is.
    contenttest::TempFolder m_tmp;
    std::unique_ptr<datatest::Hub> m_hub;
    // Borrowed from m_hub and valid as long as the hub lives.
    MainData* m_data = nullptr;
};

// Starts two loads that need the same closed bundle before any frame has run, so the second one
// meets the first still at work.
TEST_F(BundleTableTest, TwoLoadsFromOneClosedBundleOpenItOnce) {
    Calls a, b;
    auto ha =
        m_data->StartRoutine(m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/a.json", a.Callback()));
    // No frame has run yet: StartRoutine itself carries the load as far as its first wait, by
    // which time the block is set and the "none" call is made.
    EXPECT_TRUE(m_data->IsGameDataAssetBundleLoadingBlockExist("mt1"));
    auto hb =
        m_data->StartRoutine(m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/b.json", b.Callback()));
    // One name, not two: the second load finds mt1 already being opened and does not add a block
    // of its own.
    EXPECT_EQ(m_data->m_lStrGameDataAssetBundleLoadingBlock, std::vector<std::string>{"mt1"});
    EXPECT_EQ(a.seen, std::vector<std::string>{"none"});
    EXPECT_EQ(b.seen, std::vector<std::string>{"none"});
    ASSERT_TRUE(RunUntil([&] { return ha.IsDone() && hb.IsDone(); }));

    EXPECT_EQ(a.seen, (std::vector<std::string>{"none", "text A"}));
    // The first bundle in list order that lists the path decides; the second is never opened.
    EXPECT_EQ(b.seen, (std::vector<std::string>{"none", "text B1"}));
    // The block has to be gone once the loads are done, or mt1 would still count as being opened
    // for later loads.
    EXPECT_TRUE(m_data->m_lStrGameDataAssetBundleLoadingBlock.empty());
    auto& texts = m_data->m_stGameData.stGameDataMovable.aStGameDataTextAsset;
    ASSERT_TRUE(texts[0].abData);
    EXPECT_FALSE(texts[1].abData);

    // Both texts came from the one bundle the entry holds: closing it with its objects
    // destroys both.
    auto hu = m_data->StartRoutine(m_data->SCIEUnLoadGameDataTextAsset("assets/assetbundles/textasset/a.json", true));
    // Unloading finishes inside StartRoutine, without a frame being run in between.
    EXPECT_TRUE(hu.IsDone());
    EXPECT_FALSE(texts[0].abData);
    // Index 1 is the loaded object; index 0 holds the null pointer of the first call.
    EXPECT_TRUE(a.assets[1]->IsDestroyed());
    EXPECT_TRUE(b.assets[1]->IsDestroyed());
}

// The number of calls tells the outcomes apart. A path that is not listed, or a bundle that cannot
// be opened, ends after the first "none"; a bundle that opens leads to a second call, even if that
// one has no object to give.
TEST_F(BundleTableTest, CallbacksAreCalledWithNoneFirstAndAgainOnlyWithAResult) {
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> want;
    };
    // The path is compared as it is written. The third row names a text that was packed as
    // TextAsset/A.json, yet it misses, because the entry lists the path in lower case and the load
    // does not convert what it is asked for.
    const Case cases[] = {
        {"listed and present", "assets/assetbundles/textasset/c.json", {"none", "text C"}},
        {"listed by no bundle", "assets/assetbundles/textasset/nowhere.json", {"none"}},
        {"stored in lower case only", "Assets/AssetBundles/TextAsset/A.json", {"none"}},
        {"bundle file missing", "assets/assetbundles/textasset/gone.json", {"none"}},
    };
    for (const auto& c : cases) {
        Calls calls;
        auto h = m_data->StartRoutine(m_data->SCIELoadGameDataTextAsset(c.path, calls.Callback()));
        ASSERT_TRUE(RunUntilDone(h)) << c.what;
        EXPECT_EQ(calls.seen, c.want) << c.what;
        // This also holds for the missing file: a failed opening must take its block away just as
        // a successful one does.
        EXPECT_TRUE(m_data->m_lStrGameDataAssetBundleLoadingBlock.empty()) << c.what;
    }
    // The missing bundle stayed closed, so a later load tries to open it again.
    auto& gone = m_data->m_stGameData.stGameDataMovable.aStGameDataTextAsset[2];
    EXPECT_FALSE(gone.abData);
    // Only the file is added; the table entry stays as it was, so a successful load shows that the
    // earlier failure left no mark on it.
    datatest::PackBundle(Cache("gone"), {{"TextAsset/Gone.json", "back again"}});
    Calls calls;
    auto h = m_data->StartRoutine(
        m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/gone.json", calls.Callback()));
    ASSERT_TRUE(RunUntilDone(h));
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"none", "back again"}));

    // An open bundle whose object is of another kind answers none the second time.
    m_data->m_stGameData.stGameDataMovable.aStGameDataTextAsset.push_back(
        Entry("mnormal", {"assets/assetbundles/prefab/normal.prefab"}));
    // A template path was just added to the text list, so the bundle is found and opened but its
    // object is not a text. The push_back may have moved the entries, so the reference gone must
    // not be used from here on.
    Calls wrongKind;
    h = m_data->StartRoutine(
        m_data->SCIELoadGameDataTextAsset("assets/assetbundles/prefab/normal.prefab", wrongKind.Callback()));
    ASSERT_TRUE(RunUntilDone(h));
    EXPECT_EQ(wrongKind.seen, (std::vector<std::string>{"none", "none"}));
}

// Checks which template list a species code selects, first for the staged loads of the movable
// half and then for the direct lookups of the static half, where code 3 has a list of its own.
TEST_F(BundleTableTest, SpeciesCodesChooseTheTemplateList) {
    // Movable half: 1 normal, 2 interface, anything else (3 included) special.
    struct Case {
        int32_t nSpecies;
        std::string path;
        bool found;
    };
    // The rows pair codes with paths that sit in one known list. Code 2 misses because the
    // interface list is empty here, and 0 and -5 show that codes outside the named ones end up in
    // the special list.
    const Case cases[] = {
        {1, "assets/assetbundles/prefab/normal.prefab", true},
        {1, "assets/assetbundles/prefab/special.prefab", false},
        {3, "assets/assetbundles/prefab/special.prefab", true},
        {0, "assets/assetbundles/prefab/special.prefab", true},
        {-5, "assets/assetbundles/prefab/special.prefab", true},
        {2, "assets/assetbundles/prefab/special.prefab", false},
    };
    for (const auto& c : cases) {
        Calls calls;
        auto h = m_data->StartRoutine(m_data->SCIELoadGameDataPrefab(c.nSpecies, c.path, calls.Callback()));
        ASSERT_TRUE(RunUntilDone(h));
        // Two calls mean "none" and then the template, one call means the path was not in the
        // chosen list.
        EXPECT_EQ(calls.seen.size(), c.found ? 2u : 1u) << c.nSpecies << " " << c.path;
        // Closes the bundle again with the same code, so the next row starts from a closed entry.
        // For a row that found nothing, the unload has nothing to close and must still finish at
        // once.
        auto u = m_data->StartRoutine(m_data->SCIEUnLoadGameDataPrefab(c.nSpecies, c.path, true));
        EXPECT_TRUE(u.IsDone());
    }
    // Both entries being closed shows that unloading picks its list by the same rule as loading; a
    // different choice would have left one of them open.
    EXPECT_FALSE(m_data->m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPNRSpecial[0].abData);
    EXPECT_FALSE(m_data->m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPNRNormal[0].abData);

    // Static half, synchronous: 1 normal, 2 interface, 3 skill and missile, other special.
    auto& prefab = m_data->m_stGameData.stGameDataStatic.stGameDataPrefab;
    // Builds a static entry that is ready for lookup. The bundle is packed first, then opened into
    // abData, since the direct lookup answers from a bundle that is already open.
    auto open = [&](const char* name, const char* file) {
        datatest::PackBundle(Cache(name), {{std::string("Prefab/") + file + ".prefab", R"({"objects": []})"}});
        auto entry = Entry(name, {std::string("assets/assetbundles/prefab/") + file + ".prefab"});
        entry.abData = platform::AssetBundle::Open(Cache(name));
        return entry;
    };
    // Each list gets a file name of its own (n, u, k, s), so a lookup that searched the wrong list
    // would miss instead of finding a namesake.
    prefab.aStGameDataPNRNormal = {open("snormal", "n")};
    prefab.aStGameDataPUi = {open("sui", "u")};
    prefab.aStGameDataPSkillAndMissleRes = {open("sskill", "k")};
    prefab.aStGameDataPNRSpecial = {open("sspecial", "s")};
    struct Sync {
        int32_t nSpecies;
        const char* file;
    };
    for (auto c : {Sync{1, "n"}, Sync{2, "u"}, Sync{3, "k"}, Sync{0, "s"}, Sync{9, "s"}}) {
        const std::string path = std::string("assets/assetbundles/prefab/") + c.file + ".prefab";
        EXPECT_TRUE(m_data->LoadGameDataPrefab(c.nSpecies, path)) << c.nSpecies;
        // Asks for the same path with a code that selects another list: 2 for the normal template,
        // 1 for the others. For example "k" asked with code 1 searches the normal list, which
        // holds only "n".
        EXPECT_FALSE(m_data->LoadGameDataPrefab(c.nSpecies == 1 ? 2 : 1, path)) << c.nSpecies;
    }
    // The entry keeps its name and paths and loses just the bundle, so the lookup below must fail
    // for want of an open bundle and not for want of a matching path.
    prefab.aStGameDataPUi[0].abData->Close(false);
    prefab.aStGameDataPUi[0].abData.reset();
    EXPECT_FALSE(m_data->LoadGameDataPrefab(2, "assets/assetbundles/prefab/u.prefab"));
}

// Tries the three outcomes of the direct text lookup: listed and open, not listed, and listed
// without a bundle.
TEST_F(BundleTableTest, StaticTextLookupAnswersOnlyFromAnOpenBundle) {
    datatest::PackBundle(Cache("stext"), {{"TextAsset/S.json", "static"}});
    auto entry = Entry("stext", {"assets/assetbundles/textasset/s.json"});
    entry.abData = platform::AssetBundle::Open(Cache("stext"));
    m_data->m_stGameData.stGameDataStatic.aStGameDataTextAsset = {entry};
    auto text = m_data->LoadGameDataTextAsset("assets/assetbundles/textasset/s.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "static");
    EXPECT_FALSE(m_data->LoadGameDataTextAsset("assets/assetbundles/textasset/other.json"));
    // Clears the handle in the table's copy of the entry; the local entry still has its own. The
    // lookup has to go by the table's field.
    m_data->m_stGameData.stGameDataStatic.aStGameDataTextAsset[0].abData.reset();
    EXPECT_FALSE(m_data->LoadGameDataTextAsset("assets/assetbundles/textasset/s.json"));
}

// The second pass loads the same path again, so it also relies on the first pass having closed mt1
// properly.
TEST_F(BundleTableTest, UnloadClosesWithOrWithoutTheObjects) {
    for (bool bUnLoad : {true, false}) {
        Calls calls;
        auto h = m_data->StartRoutine(
            m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/a.json", calls.Callback()));
        ASSERT_TRUE(RunUntilDone(h));
        // Stops here if the result call is missing, because index 1 is read below.
        ASSERT_EQ(calls.assets.size(), 2u);
        auto u =
            m_data->StartRoutine(m_data->SCIEUnLoadGameDataTextAsset("assets/assetbundles/textasset/a.json", bUnLoad));
        EXPECT_TRUE(u.IsDone());
        EXPECT_FALSE(m_data->m_stGameData.stGameDataMovable.aStGameDataTextAsset[0].abData);
        // The flag decides the fate of objects already handed out: with true they are destroyed
        // and their text reads as empty, with false they keep their content although the bundle is
        // closed.
        EXPECT_EQ(calls.assets[1]->IsDestroyed(), bUnLoad);
        EXPECT_EQ(calls.assets[1]->Text(), bUnLoad ? "" : "text A");
        // Unloading again, or a path nobody lists, does nothing.
        m_data->StartRoutine(m_data->SCIEUnLoadGameDataTextAsset("assets/assetbundles/textasset/a.json", true));
        m_data->StartRoutine(m_data->SCIEUnLoadGameDataTextAsset("assets/assetbundles/textasset/nowhere.json", true));
    }
}

// For scenes the listed path is mixed case and the lower-case request matches. The request itself
// is not converted, so asking with the exact listed spelling misses.
TEST_F(BundleTableTest, ScenesAreFoundByTheirLowerCasePath) {
    struct Case {
        std::string path;
        // The expected calls in order: false comes first in every row, as "none" does for assets,
        // and true follows when the scene's bundle is open.
        std::vector<bool> want;
    };
    const Case cases[] = {
        {"assets/assetbundles/scenes/town.scene", {false, true}},
        {"Assets/AssetBundles/Scenes/Town.scene", {false}},
        {"assets/assetbundles/scenes/other.scene", {false}},
    };
    for (const auto& c : cases) {
        std::vector<bool> seen;
        // The callback refers to seen, which lives for one pass of the loop; the routine is run to
        // its end before the pass is over.
        auto h = m_data->StartRoutine(m_data->SCIELoadGameDataScene(c.path, [&seen](bool b) { seen.push_back(b); }));
        ASSERT_TRUE(RunUntilDone(h)) << c.path;
        EXPECT_EQ(seen, c.want) << c.path;
    }
    auto& scene = m_data->m_stGameData.stGameDataMovable.aStGameDataScene[0];
    // Still open from the first row: the two misses after it must not have closed the bundle.
    ASSERT_TRUE(scene.abData);
    m_data->StartRoutine(m_data->SCIEUnLoadGameDataScene("assets/assetbundles/scenes/town.scene", true));
    EXPECT_FALSE(scene.abData);
}

// Names are compared exactly, so "x" and "X" are two entries and "x " with a trailing space is
// unknown.
TEST_F(BundleTableTest, LoadingBlockListHoldsEachNameOnce) {
    m_data->InsertGameDataAssetBundleLoadingBlock("x");
    m_data->InsertGameDataAssetBundleLoadingBlock("x");
    m_data->InsertGameDataAssetBundleLoadingBlock("X");
    EXPECT_EQ(m_data->m_lStrGameDataAssetBundleLoadingBlock, (std::vector<std::string>{"x", "X"}));
    EXPECT_TRUE(m_data->IsGameDataAssetBundleLoadingBlockExist("X"));
    EXPECT_FALSE(m_data->IsGameDataAssetBundleLoadingBlockExist("x "));
    // One removal is enough although "x" was inserted twice, because the second insertion added
    // nothing. Removing a name that is not in the list changes nothing.
    m_data->RemoveGameDataAssetBundleLoadingBlock("x");
    m_data->RemoveGameDataAssetBundleLoadingBlock("missing");
    EXPECT_EQ(m_data->m_lStrGameDataAssetBundleLoadingBlock, std::vector<std::string>{"X"});
}

// Switching the object off ends the routine in the middle of its opening. The block must go with
// it, or mt1 would stay marked as being opened with nobody left to finish.
TEST_F(BundleTableTest, AnOpenerEndedEarlyLeavesNoBlockBehind) {
    Calls calls;
    auto h = m_data->StartRoutine(
        m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/a.json", calls.Callback()));
    ASSERT_TRUE(m_data->IsGameDataAssetBundleLoadingBlockExist("mt1"));
    // No frame has run since the start, so the load is certainly still waiting at this point.
    m_data->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(m_data->IsGameDataAssetBundleLoadingBlockExist("mt1"));
    m_data->gameObject()->SetActive(true);
    h = m_data->StartRoutine(
        m_data->SCIELoadGameDataTextAsset("assets/assetbundles/textasset/a.json", calls.Callback()));
    ASSERT_TRUE(RunUntilDone(h));
    // Both loads report into the same Calls, so the list also holds the "none" of the ended one;
    // the last entry belongs to the second load.
    EXPECT_EQ(calls.seen.back(), "text A");
}

// The two effect bundles packed with the application open at start, with all their templates;
// one that is missing or damaged leaves its two fields empty and the other unaffected.
TEST(ResidentBundles, OpenAtStartWithAllTheirTemplates) {
    struct Case {
        const char* what;
        int missleTemplates;  // -1: no file, -2: a damaged file
        int skillTemplates;
    };
    // The rows combine a good bundle with a bad one in both directions, to show that the two
    // openings do not depend on each other.
    const Case cases[] = {
        {"both packed", 2, 1},
        {"missile bundle missing", -1, 3},
        {"skill bundle damaged", 1, -2},
        {"neither packed", -1, -1},
    };
    // The root is shared by the whole process, so it is remembered here and put back in each pass.
    const std::string before = platform::Resources::Root();
    for (const auto& c : cases) {
        contenttest::TempFolder tmp;
        const fs::path assets = tmp.Path() / "assets";
        auto pack = [&](const char* file, int templates) {
            const fs::path bundle = assets / file;
            // Returns before the folder is created, so the bundle's parent folder is missing too.
            if (templates == -1) return;
            fs::create_directories(bundle.parent_path());
            if (templates == -2) {
                // The file exists but cannot be opened as a bundle, which has to end the same way
                // as no file at all.
                contenttest::WriteFile(bundle, std::string_view("PK\x03\x04 damaged"));
                return;
            }
            std::vector<std::pair<std::string, std::string>> files;
            for (int i = 0; i < templates; ++i)
                files.push_back({"Prefab/t" + std::to_string(i) + ".prefab", R"({"objects": []})"});
            datatest::PackBundle(bundle, files);
        };
        pack("MissleRes/prefab_missleres", c.missleTemplates);
        pack("Skill/prefab_skill", c.skillTemplates);
        platform::Resources::SetRoot(assets.string());
        datatest::Hub hub(tmp.Path() / "data");
        // The root can go back this early because the resident bundles are opened while the hub is
        // constructed. It also keeps a failing expectation below from leaving the temporary root
        // behind.
        platform::Resources::SetRoot(before);
        const MainData& data = *hub.data;
        EXPECT_EQ(static_cast<bool>(data.m_abMissleResAllNotUn), c.missleTemplates >= 0) << c.what;
        // The negative markers -1 and -2 both become an expected count of 0, while a bundle with 2
        // templates must yield 2.
        EXPECT_EQ(data.m_aGoMissleResAllNotUn.size(), static_cast<size_t>(std::max(c.missleTemplates, 0))) << c.what;
        EXPECT_EQ(static_cast<bool>(data.m_abSkillAllNotUn), c.skillTemplates >= 0) << c.what;
        EXPECT_EQ(data.m_aGoSkillAllNotUn.size(), static_cast<size_t>(std::max(c.skillTemplates, 0))) << c.what;
    }
}

}  // namespace
