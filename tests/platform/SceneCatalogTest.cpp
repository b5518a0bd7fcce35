/*
 * Checks how a SceneCatalog is filled from a folder and how it reports what it could not load.
 * AddFolder reads the names in scenes.json, then the file of each name, and keeps either the scene
 * or the reason for refusing it. World's load calls draw on the same catalog, so their log lines
 * repeat that reason. The folders are temporary and written by the tests.
 */
#include "platform/SceneCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/ContentTestSupport.h"

using namespace platform;
using contenttest::TempFolder;
using contenttest::WriteFile;

namespace {

// The first listed scene is where the client starts: one that is refused must keep that place
// (with its reason) rather than let the next one take it unnoticed.
class SceneFolder : public ::testing::Test {
protected:
    // One list covers three outcomes: Broken has a key that is not known, Gone has no file, and
    // Good loads.
    void SetUp() override {
        WriteFile(m_tmp.Path() / "scenes.json", R"({ "scenes": ["Broken", "Gone", "Good"] })");
        WriteFile(m_tmp.Path() / "Broken.json", R"({ "objects": [ { "name": "A", "colour": 1 } ] })");
        WriteFile(m_tmp.Path() / "Good.json", R"({ "objects": [ { "name": "G" } ] })");
    }
    TempFolder m_tmp;
    World world;
};

TEST_F(SceneFolder, ARefusedSceneKeepsItsPlaceAndItsReason) {
    LogCapture log;
    SceneCatalog& scenes = world.Scenes();
    // The result counts the scenes that loaded, not the names listed: one of three.
    EXPECT_EQ(scenes.AddFolder(m_tmp.Path()), 1u);
    EXPECT_TRUE(scenes.ListError().empty());
    ASSERT_TRUE(scenes.First());
    EXPECT_EQ(*scenes.First(), "Broken");

    struct Case {
        const char* name;
        bool loads;
        std::string refusal;
    };
    const Case cases[] = {
        {"Broken", false, "Broken.json A: unknown key \"colour\""},
        {"Gone", false,
         "Gone.json: cannot read " + (m_tmp.Path() / "Gone.json").string() + " (No such file or directory)"},
        {"Good", true, ""},
        {"Nowhere", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scenes.Find(c.name) != nullptr, c.loads) << c.name;
        const std::string* refusal = scenes.Refusal(c.name);
        // A null refusal is read as empty text, so names that load and names that were not listed
        // share one check.
        EXPECT_EQ(refusal ? *refusal : std::string(), c.refusal) << c.name;
        EXPECT_TRUE(c.refusal.empty() || log.Contains("Loi Scene " + c.refusal)) << c.name;
    }
}

TEST_F(SceneFolder, LoadingSaysWhetherASceneIsMissingOrDoesNotLoad) {
    world.Scenes().AddFolder(m_tmp.Path());
    struct Case {
        const char* name;
        std::string cause;
    };
    for (const Case& c : {Case{"Broken", "Broken: the scene does not load (Broken.json A: unknown key \"colour\")"},
                          Case{"Nowhere", "Nowhere: no such scene"}}) {
        // A new capture for each case keeps the lines of one scene from satisfying the check of
        // another.
        LogCapture log;
        EXPECT_FALSE(world.LoadScene(c.name));
        EXPECT_TRUE(log.Contains("Loi LoadScene " + c.cause)) << c.name;
        // The direct call reports failure by returning false, the async one through a finished
        // operation marked failed; both log the same cause after their own name.
        EXPECT_TRUE(world.LoadSceneAsync(c.name)->Failed());
        EXPECT_TRUE(log.Contains("Loi LoadSceneAsync " + c.cause)) << c.name;
    }
    EXPECT_TRUE(world.LoadScene("Good"));
}

TEST(SceneCatalog, AFolderWithoutAUsableListSaysWhy) {
    TempFolder tmp;
    WriteFile(tmp.Path() / "bad" / "scenes.json", R"({ "scenes": "Main" })");
    struct Case {
        std::filesystem::path folder;
        std::string error;
    };
    // The first folder does not exist, and the second has a list file whose "scenes" is a text
    // instead of a list.
    const Case cases[] = {
        {tmp.Path() / "none", "no file " + (tmp.Path() / "none" / "scenes.json").string()},
        {tmp.Path() / "bad",
         (tmp.Path() / "bad" / "scenes.json").string() + ": \"scenes\" must be a list of scene names"},
    };
    for (const Case& c : cases) {
        SceneCatalog scenes;
        LogCapture log;
        EXPECT_EQ(scenes.AddFolder(c.folder), 0u);
        EXPECT_EQ(scenes.ListError(), c.error);
        EXPECT_EQ(scenes.First(), nullptr);
        // The whole folder failure gives a single log line.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

}  // namespace
