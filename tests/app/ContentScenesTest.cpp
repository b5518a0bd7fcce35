// The scenes of the asset folder the build makes from content/: each one listed loads with the
// game's types, and the first holds the long-lived components wired to one another.

#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/SceneCatalog.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"

namespace {

TEST(ContentScenes, AllLoadAndTheFirstHoldsTheLongLivedComponents) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    const std::string before = platform::Resources::Root();
    platform::Resources::SetRoot(CLIENT_ASSETS_DIR);
    {
        platform::World world;
        platform::LogCapture log;
        EXPECT_EQ(world.Scenes().AddFolder(std::string(CLIENT_ASSETS_DIR) + "/scenes"), 3u);
        ASSERT_TRUE(world.Scenes().First());
        EXPECT_EQ(*world.Scenes().First(), "Main");
        EXPECT_NE(world.Scenes().Find("Login"), nullptr);
        ASSERT_TRUE(world.LoadScene("Main"));
        world.EndOfFrame();
        // Every reference the scene gives is there: no component says one is missing.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_NE(platform::Camera::Main(), nullptr);
        for (const char* tag : {"MainData", "MainCoreShell", "MainNetAgent", "MainPlayer", "MainUi", "MainCamera"})
            EXPECT_NE(world.FindWithTag(tag), nullptr) << tag;
        EXPECT_NE(world.Find("GameDebug"), nullptr);
        EXPECT_NE(world.Find("EventSystem"), nullptr);
        // The update screen alone is shown; the login root opens on the server choice.
        platform::GameObject* ui = world.FindWithTag("MainUi");
        for (platform::GameObject* screen : ui->Children())
            EXPECT_EQ(screen->ActiveSelf(), screen->Name() == "UiCapNhap") << screen->Name();
        platform::GameObject* login = ui->Find("UiLogin");
        for (platform::GameObject* screen : login->Children())
            EXPECT_EQ(screen->ActiveSelf(), screen->Name() == "UiMayChu") << screen->Name();
        EXPECT_TRUE(ui->Find("UiGame")->ActiveSelf() == false);
    }
    platform::Resources::SetRoot(before);
}

}  // namespace
