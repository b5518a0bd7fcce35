/*
 * Loads loose files below a root folder by path without extension, and checks the helpers that
 * choose the data folder and read or write text files. The Resources tests share a fixture that
 * fills a temporary folder and makes it the root, then compare direct loads, asynchronous loads
 * that complete on the pump, and parsed templates. The root, the environment and the application
 * name are process-wide, so the tests that change them put them back or clear them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/content/DataFolder.h"
#include "platform/content/Files.h"
#include "platform/content/Resources.h"
#include "support/ContentTestSupport.h"

using namespace platform;
using contenttest::TempFolder;
using contenttest::WriteFile;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The name ani061 exists as an image and as a JSON file in parallel folders, and "Plain" has
    // no extension, so the loads must work out the file from path and kind. Only box.png has a
    // frame table beside it.
    void SetUp() override {
        MainThread::Reset();
        WriteFile(m_tmp.Path() / "Sprite/NpcRes/Normal/ani061.png",
                  contenttest::EncodePng(2, 2, [](int, int) { return 0xFF0000FFu; }));
        WriteFile(m_tmp.Path() / "TextAsset/NpcRes/Normal/ani061.json", R"({"nWidth":2})");
        WriteFile(m_tmp.Path() / "TextAsset/Plain", "plain");
        WriteFile(m_tmp.Path() / "Prefab/Door.prefab", "{}");
        WriteFile(m_tmp.Path() / "Sound/Hit.ogg", std::string_view("OggS\0\0", 6));
        WriteFile(m_tmp.Path() / "Sprite/ObjDropRes/box.png",
                  contenttest::EncodePng(1, 1, [](int, int) { return 0u; }));
        WriteFile(m_tmp.Path() / "Sprite/ObjDropRes/box.frames.json", "[]");
        Resources::SetRoot(m_tmp.Path().string());
    }
    void TearDown() override {
        // The root is static state and would otherwise still point at this test's folder after it
        // is deleted.
        Resources::SetRoot({});
        MainThread::Reset();
    }
    TempFolder m_tmp;
};

TEST_F(ResourcesTest, LoadsEachKindByPathWithoutExtension) {
    struct Case {
        const char* path;
        EN_ASSET_KIND kind;
        bool found;
    };
    const Case cases[] = {
        {"Sprite/NpcRes/Normal/ani061", EN_ASSET_KIND::Texture, true},
        {"TextAsset/NpcRes/Normal/ani061", EN_ASSET_KIND::TextAsset, true},
        {"TextAsset/Plain", EN_ASSET_KIND::TextAsset, true},
        {"Prefab/Door", EN_ASSET_KIND::Template, true},
        {"Sound/Hit", EN_ASSET_KIND::AudioClip, true},
        {"Sprite/ObjDropRes/box", EN_ASSET_KIND::SpriteSheet, true},
        {"Sprite/NpcRes/Normal/ani061", EN_ASSET_KIND::SpriteSheet, false},  // no frame table beside it
        {"Sprite/NpcRes/Normal/ani999", EN_ASSET_KIND::Texture, false},
        {"Prefab/Door", EN_ASSET_KIND::Texture, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::Load(c.path, c.kind) != nullptr, c.found) << c.path;
    EXPECT_EQ(Resources::Load("TextAsset/NpcRes/Normal/ani061", EN_ASSET_KIND::TextAsset)->Text(), R"({"nWidth":2})");
    EXPECT_EQ(Resources::Load("Sprite/NpcRes/Normal/ani061", EN_ASSET_KIND::Texture)->Texture()->width, 2);
    EXPECT_EQ(Resources::Load("Sprite/ObjDropRes/box", EN_ASSET_KIND::SpriteSheet)->Text(), "[]");
}

TEST_F(ResourcesTest, AsynchronousLoadCompletesOnThePump) {
    auto found = Resources::LoadAsync("Sprite/NpcRes/Normal/ani061", EN_ASSET_KIND::Texture);
    auto missing = Resources::LoadAsync("Sprite/NpcRes/Normal/ani999", EN_ASSET_KIND::Texture);
    ASSERT_TRUE(contenttest::PumpUntil([&] { return found->IsDone() && missing->IsDone(); }));
    ASSERT_NE(found->Value(), nullptr);
    // The pixel is 0xFF0000FF and red comes first, so byte 0 is 0xFF.
    EXPECT_EQ(found->Value()->Texture()->rgba[0], 0xFF);
    EXPECT_EQ(missing->Value(), nullptr);
}

// Checks that the path itself is judged, before any file is looked for. Both ways of loading
// refuse it, and the asynchronous one is done at once.
TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithALine) {
    // A real file outside the root, so that a null result for "../outside" cannot be put down to a
    // missing file.
    WriteFile(m_tmp.Path().parent_path() / "outside.txt", "secret");
    const std::string outside = "../" + m_tmp.Path().parent_path().filename().string() + "/outside";
    // The count 17 keeps the NUL inside the string: 10 characters for "TextAsset/", 5 for "Plain",
    // the NUL and an x. Without it the string would end at the NUL and name a file that does
    // exist.
    const std::string cases[] = {
        "../outside",
        "TextAsset/../../outside",
        "..",
        "/etc/passwd",
        "TextAsset\\Plain",
        std::string("TextAsset/Plain\0x", 17),
        "",
        outside,
    };
    for (const auto& path : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(path, EN_ASSET_KIND::TextAsset), nullptr) << path;
        auto async = Resources::LoadAsync(path, EN_ASSET_KIND::TextAsset);
        EXPECT_TRUE(async->IsDone()) << path;
        EXPECT_EQ(async->Value(), nullptr) << path;
        // One line from Load and one from LoadAsync. The path goes through Printable because one
        // of the cases holds a NUL.
        EXPECT_EQ(log.Count("Loi Resources path refused " + AssetDef::Printable(path)), 2u) << path;
    }
    // The file lies beside the temporary folder, not in it, so it has to be removed by hand.
    std::filesystem::remove(m_tmp.Path().parent_path() / "outside.txt");
    // Dots inside a name are not a parent step.
    WriteFile(m_tmp.Path() / "TextAsset/a..b.txt", "ok");
    EXPECT_NE(Resources::Load("TextAsset/a..b", EN_ASSET_KIND::TextAsset), nullptr);
}

TEST_F(ResourcesTest, TemplatesComeReadyToInstantiate) {
    WriteFile(m_tmp.Path() / "Prefab/Entry.prefab",
              R"({ "objects": [ { "name": "Entry", "children": [ { "name": "Label" } ] } ] })");
    WriteFile(m_tmp.Path() / "Prefab/Broken.prefab", R"({ "objects": [ { "name": 5 } ] })");
    auto entry = Resources::LoadTemplate("Prefab/Entry");
    ASSERT_NE(entry, nullptr);
    // The nested children are flattened into one list in which a child names its parent by index:
    // Entry is at 0, and Label at 1 has parent 0.
    ASSERT_EQ(entry->objects.size(), 2u);
    EXPECT_EQ(entry->objects[1].name, "Label");
    EXPECT_EQ(entry->objects[1].parent, 0);

    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Broken"), nullptr);
    EXPECT_TRUE(log.ContainsText("Loi Scene"));
    EXPECT_EQ(Resources::LoadTemplate("Prefab/Missing"), nullptr);
    // This path would lead back to an existing template inside the root, yet it is refused: a ".."
    // step is not allowed wherever it ends up.
    EXPECT_EQ(Resources::LoadTemplate("Prefab/../Prefab/Entry"), nullptr);
    EXPECT_TRUE(log.Contains("Loi Resources path refused Prefab/../Prefab/Entry"));
}

TEST(DataFolder, DefaultFollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    // A relative or empty XDG value counts as unset and falls through to home. With neither
    // usable, the bare name is left, relative to the working folder.
    for (auto c : {Case{"/x", "/h", "/x/app"}, Case{nullptr, "/h", "/h/.local/share/app"},
                   Case{"relative", "/h", "/h/.local/share/app"}, Case{"", nullptr, "app"}})
        EXPECT_EQ(DataFolder::Default("app", c.xdg, c.home), c.want);
    // Without a name nothing but the folder itself: never "" (the file system root once a
    // caller appends "/<file>").
    EXPECT_EQ(DataFolder::Default("", nullptr, nullptr), ".");
}

TEST(DataFolder, FollowsXdgThenHomeUnlessOverridden) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the loop, because setenv and unsetenv may invalidate the pointer that getenv
    // returned. Afterwards oldXdg serves just to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string oldName = Application::Name();
    Application::SetName("game");
    struct Case {
        const char* xdg;
        std::string override;
        std::string want;
    };
    // The last row shows that an override beats the environment, loses its trailing slash and gets
    // no application name appended. An empty override means there is none.
    const Case cases[] = {
        {"/data/xdg", "", "/data/xdg/game"},
        {"relative/xdg", "", home + "/.local/share/game"},
        {nullptr, "", home + "/.local/share/game"},
        {"/data/xdg", "/opt/elsewhere/", "/opt/elsewhere"},
    };
    for (const auto& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        DataFolder::SetOverride(c.override);
        EXPECT_EQ(DataFolder::Path(), c.want) << (c.xdg ? c.xdg : "(unset)") << " " << c.override;
    }
    DataFolder::SetOverride({});
    Application::SetName(oldName);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// A failed read gives nullopt instead of partial or empty text, so a caller can tell an unreadable
// file from an empty one.
TEST(Files, WholeTextFilesRoundTripAndFailClosed) {
    TempFolder tmp;
    const std::string folder = tmp / "Android";
    EXPECT_FALSE(Files::Exists(folder));
    ASSERT_TRUE(Files::CreateFolder(folder));
    EXPECT_TRUE(Files::FolderExists(folder));
    const std::string file = folder + "/a.json";
    EXPECT_EQ(Files::ReadAllText(file), std::nullopt);
    ASSERT_TRUE(Files::WriteAllText(file, "first"));
    ASSERT_TRUE(Files::WriteAllText(file, "second"));
    EXPECT_EQ(Files::ReadAllText(file), "second");
    // "second" is 6 bytes, over the bound of 3, and the read is refused instead of cut short.
    EXPECT_EQ(Files::ReadAllText(file, 3), std::nullopt) << "larger than the bound";
    EXPECT_EQ(Files::ReadAllText(folder), std::nullopt) << "a folder is no text";
    LogCapture log;
    // WriteAllText does not create the missing folder; it returns false and logs.
    EXPECT_FALSE(Files::WriteAllText(tmp / "missing/b.json", "x"));
    EXPECT_TRUE(log.ContainsText("Loi Files cannot write "));
}

}  // namespace
