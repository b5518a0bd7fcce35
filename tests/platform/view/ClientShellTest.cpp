/*
 * Runs a ClientShell without a window, from options parsed out of an argument list, and checks its
 * frames, screenshot, text measurer and input. Run takes a world and a FrameLoop over that same
 * world and returns how many frames it ran, which is less than asked for when a quit comes in. A
 * screenshot needs a drawn frame, so Run has to come before WriteScreenshot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClientOptions.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/SceneDescription.h"
#include "platform/World.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/view/ClientShell.h"
#include "platform/view/SceneView.h"
#include "platform/view/TextMeasurement.h"

using namespace platform;

TEST(ClientShellHeadless, RunsTheFramesDrawsAndWritesTheScreenshot) {
    // The process id keeps test runs side by side from sharing a file. Removing a leftover first
    // makes the later exists check prove that this run wrote it.
    const auto shot = std::filesystem::temp_directory_path() / ("shell_shot_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(shot);
    // The last argument is a view into shot, so shot has to live until the options are parsed.
    std::vector<std::string_view> args{"--headless", "--screenshot", shot.native()};
    std::string error;
    auto options = ClientOptions::Parse(args, error);
    ASSERT_TRUE(options) << error;

    World world;
    auto file = SceneDescription::Parse("s.json", R"({ "objects": [
        { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "backgroundColor": [0, 0, 1, 1] } ] } ] })");
    ASSERT_TRUE(file);
    world.Instantiate(*file);
    {
        // The shell lives in a block of its own so that its end can be checked: while it exists
        // its text renderer is the current measurer, and afterwards none is set.
        auto shell = ClientShell::Create(*options, "test");
        ASSERT_TRUE(shell);
        EXPECT_TRUE(shell->Target().IsOffscreen());
        EXPECT_EQ(TextMeasurement::Current(), static_cast<ITextMeasure*>(&shell->Text()));
        ManualClock clock(18);
        FrameLoop loop(world, clock);
        EXPECT_TRUE(shell->IsHeadless());
        EXPECT_EQ(shell->Run(world, loop, 3), 3u);
        EXPECT_EQ(world.FrameCount(), 3u);
        const auto p = shell->Target().PixelAt(5, 5);
        // Index 2 is blue, and the camera's background is pure blue.
        EXPECT_EQ(p[2], 255);
        EXPECT_TRUE(shell->WriteScreenshot());
        EXPECT_TRUE(std::filesystem::exists(shot));

        // A quit request ends the run before the next frame.
        shell->RequestQuit();
        EXPECT_EQ(shell->Run(world, loop, 3), 0u);
    }
    EXPECT_EQ(TextMeasurement::Current(), nullptr);
    std::filesystem::remove(shot);
}

// A screenshot asked for and not made fails the run, with the cause in its line.
TEST(ClientShellHeadless, AScreenshotThatCannotBeMadeSaysWhy) {
    // The folder is never created, so writing fails even when there is a frame to save.
    const auto missing =
        std::filesystem::temp_directory_path() / ("no_such_folder_" + std::to_string(::getpid())) / "s.png";
    std::vector<std::string_view> args{"--headless", "--screenshot", missing.native()};
    std::string error;
    auto options = ClientOptions::Parse(args, error);
    ASSERT_TRUE(options) << error;
    World world;
    auto shell = ClientShell::Create(*options, "test");
    ASSERT_TRUE(shell);
    LogCapture log;
    // Nothing has been drawn yet, which is the first cause to be reported. After one Run the same
    // call gets as far as the missing folder and logs that instead.
    EXPECT_FALSE(shell->WriteScreenshot());
    EXPECT_TRUE(log.Contains("Loi client: no frame was drawn, so no screenshot " + missing.string()));
    ManualClock clock(18);
    FrameLoop loop(world, clock);
    EXPECT_EQ(shell->Run(world, loop, 1), 1u);
    EXPECT_FALSE(shell->WriteScreenshot());
    EXPECT_TRUE(log.Contains("Loi RenderTarget WritePng " + missing.string() + ": No such file or directory"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A given input source is what the shell reads instead of the window's: its quit, scripted for
// the second frame, ends the run there.
TEST(ClientShellHeadless, ReadsTheInputSourceItIsGiven) {
    std::vector<std::string_view> args{"--headless"};
    std::string error;
    auto options = ClientOptions::Parse(args, error);
    ASSERT_TRUE(options) << error;
    World world;
    ScriptedInputSource input;
    // Closes an empty first frame, so the quit falls into the second. Run finds it before running
    // that frame and returns 1 of the 5 asked for.
    input.NextFrame();
    ST_InputEvent quit;
    quit.kind = EN_INPUT_EVENT::Quit;
    input.Push(quit);
    input.NextFrame();
    // The shell gets the address of input and reads it during Run. As input is declared first, it
    // outlives the shell.
    auto shell = ClientShell::Create(*options, "test", &input);
    ASSERT_TRUE(shell);
    ManualClock clock(18);
    FrameLoop loop(world, clock);
    EXPECT_EQ(shell->Run(world, loop, 5), 1u);
}
