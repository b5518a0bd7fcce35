/*
 * Checks the rules for files in the content cache: when a saved copy counts as current, the exact
 * bytes of the info file beside a bundle, which bundle names are accepted, and how the update info
 * text is read. The tests run tables of cases, and those that touch the disk take a new temporary
 * folder per case, so no case sees the files of another.
 */
#include "data/ContentCache.h"

#include <gtest/gtest.h>

#include "support/ContentTestSupport.h"

using MDD = MainDataDef;

namespace {

// A copy is current when its saved version is equal to or above the one in the record. An info
// file that is missing, unreadable or of the wrong kind makes it outdated.
TEST(ContentCache, FreshnessFollowsTheSavedVersion) {
    struct Case {
        const char* what;
        const char* infoFile;  // nullptr: no bundle info file
        int32_t nVersion;
        bool bCurrent;
    };
    // A missing version key counts as 0: the same text is outdated for a record at 1 and current
    // for a record at 0. Versions are signed, so -1 saved is current for -2 asked.
    const Case cases[] = {
        {"saved equal", R"({"nVersion":4,"aStrPathAsset":["a"]})", 4, true},
        {"saved newer", R"({"nVersion":5,"aStrPathAsset":["a"]})", 4, true},
        {"saved older", R"({"nVersion":3,"aStrPathAsset":["a"]})", 4, false},
        {"missing", nullptr, 4, false},
        {"not json", "this is not json", 4, false},
        {"empty file", "", 4, false},
        {"wrong kind", R"({"nVersion":"4"})", 4, false},
        {"no version key, record above 0", R"({"aStrPathAsset":[]})", 1, false},
        {"no version key, record 0", R"({"aStrPathAsset":[]})", 0, true},
        {"negative versions compare signed", R"({"nVersion":-1})", -2, true},
        {"negative record below saved 0", R"({"nVersion":0})", -1, true},
    };
    for (const auto& c : cases) {
        contenttest::TempFolder tmp;
        const std::string folder = tmp.Path().string() + "/";
        if (c.infoFile) contenttest::WriteFile(tmp.Path() / "bundle.json", std::string_view(c.infoFile));
        // The bundle file is there in every case, so the outcome depends on the info file alone.
        contenttest::WriteFile(tmp.Path() / "bundle", std::string_view("bundle bytes"));
        MDD::ST_InfoUpdateGameDataAB record{"bundle", c.nVersion, 1};
        const auto fresh = ContentCache::TestFreshness(folder, record);
        EXPECT_EQ(fresh.bCurrent, c.bCurrent) << c.what;
        // bCurrent is tested first for a reason: the row without a file has a null infoFile, which
        // must not reach string_view, and that row is not current. The search for "a" in quotes
        // then picks the rows that list a path.
        if (c.bCurrent && std::string_view(c.infoFile).find("\"a\"") != std::string_view::npos) {
            EXPECT_EQ(fresh.aStrPathAsset, std::vector<std::string>{"a"}) << c.what;
        }
    }
}

TEST(ContentCache, BundleInfoFileHasItsExactFormAndReadsBack) {
    struct Case {
        int32_t nVersion;
        std::vector<std::string> paths;
        const char* text;
    };
    const Case cases[] = {
        {3,
         {"assets/assetbundles/textasset/a.json", "b"},
         R"({"nVersion":3,"aStrPathAsset":["assets/assetbundles/textasset/a.json","b"]})"},
        {0, {}, R"({"nVersion":0,"aStrPathAsset":[]})"},
        {-7,
         {"q\"uote\\back", std::string("ctl\x01") + "\xb8"},
         "{\"nVersion\":-7,\"aStrPathAsset\":[\"q\\\"uote\\\\back\",\"ctl\\u0001\xb8\"]}"},
    };
    for (const auto& c : cases) {
        contenttest::TempFolder tmp;
        // The cache functions take the folder as text with its closing slash.
        const std::string folder = tmp.Path().string() + "/";
        ASSERT_TRUE(ContentCache::WriteBundleInfo(folder, "b1", c.nVersion, c.paths));
        const auto bytes = contenttest::ReadFile(tmp.Path() / "b1.json");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text);
        const auto fresh = ContentCache::TestFreshness(folder, {"b1", c.nVersion, 0});
        EXPECT_TRUE(fresh.bCurrent);
        EXPECT_EQ(fresh.aStrPathAsset, c.paths);
        // A second write replaces the first.
        ASSERT_TRUE(ContentCache::WriteBundleInfo(folder, "b1", c.nVersion + 1, {}));
        // With the first row, version 4 is now saved and a record at 5 is asked for, so the copy
        // is outdated.
        EXPECT_FALSE(ContentCache::TestFreshness(folder, {"b1", c.nVersion + 2, 0}).bCurrent);
    }
}

TEST(ContentCache, BundleNamesThatCanOnlyNameAFileOfTheFolder) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Letters, digits, underscore, hyphen and dot pass, except for a dot in first place; "a..b" is
    // fine because dots inside a name do not lead to another folder. The name with a zero byte is
    // built with its length, otherwise the string would end after "a" and test an accepted name.
    const Case cases[] = {
        {"prefab_ui_login", true},
        {"Text-1.2_b", true},
        {"a..b", true},
        {"x.", true},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"../evil", false},
        {"a/b", false},
        {"a\\b", false},
        {"/abs", false},
        {"a b", false},
        {"a%2e", false},
        {"a?x=1", false},
        {"a#f", false},
        {std::string("a\0b", 3), false},
        {"a\n", false},
        {"\xc3\xa9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentCache::IsBundleName(c.name), c.ok) << c.name;
}

TEST(ContentCache, UpdateInfoReadsTheTwelveListsAndRefusesOtherText) {
    std::string error;
    auto info = ContentCache::ReadUpdateInfo(
        R"({"strVersion":"1.0","unknown":1,"stInfoUpdateGameDataStatic":{"stInfoUpdateGameDataPrefab":
            {"aStInfoUpdateGameDataPUi":[{"strName":"ui","nVersion":2,"nSize":30}]},
            "aStInfoUpdateGameDataTextAsset":[{"strName":"t1"},{"strName":"t2","nSize":-5}]}})",
        error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->strVersion, "1.0");
    const auto& ui = info->stInfoUpdateGameDataStatic.stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPUi;
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].strName, "ui");
    EXPECT_EQ(ui[0].nVersion, 2);
    EXPECT_EQ(ui[0].nSize, 30);
    ASSERT_EQ(info->stInfoUpdateGameDataStatic.aStInfoUpdateGameDataTextAsset.size(), 2u);
    // A negative size is kept as it was sent, neither refused nor raised to 0.
    EXPECT_EQ(info->stInfoUpdateGameDataStatic.aStInfoUpdateGameDataTextAsset[1].nSize, -5);
    // The movable half is absent: all six lists are empty.
    const auto& movable = info->stInfoUpdateGameDataMovable;
    EXPECT_TRUE(movable.stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRSpecial.empty());
    EXPECT_TRUE(movable.aStInfoUpdateGameDataScene.empty());
    EXPECT_TRUE(movable.aStInfoUpdateGameDataTextAsset.empty());

    // A list that is absent counts as empty, but one that is present with another type, such as {}
    // in place of [], refuses the whole text. So does 4294967296, which is 2^32 and does not fit
    // in 32 bits; cutting it down would have given 0.
    for (const char* bad : {"", "not json", "[]", R"({"strVersion":1})",
                            R"({"stInfoUpdateGameDataStatic":{"aStInfoUpdateGameDataScene":[{"nSize":4294967296}]}})",
                            R"({"stInfoUpdateGameDataStatic":{"aStInfoUpdateGameDataScene":{}}})"}) {
        EXPECT_FALSE(ContentCache::ReadUpdateInfo(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
