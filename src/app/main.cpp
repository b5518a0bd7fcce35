#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "app/GameTypes.h"
#include "platform/Application.h"
#include "platform/content/DataFolder.h"
#include "platform/Camera.h"
#include "platform/ClientOptions.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/RealClock.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/view/ClientShell.h"

namespace {

// The design rate of the world's fixed step; the game owns the constant, the shell only
// needs the number to drive the clock.
constexpr int32_t STEPS_PER_SECOND = 18;
constexpr const char* APP_NAME = "client";

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

struct Pacing {
    bool realTime;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
};

// Before each frame: stop on a signal or an application quit; on real time, hold the loop
// near 60 frames a second (the renderer does not wait for the display), so neither a window
// nor a headless run spins a core.
bool BeforeFrame(void* context) {
    if (g_quit) return false;
    if (platform::Application::QuitRequested()) return false;
    auto* p = static_cast<Pacing*>(context);
    if (p->realTime) {
        p->next += std::chrono::microseconds(1000000 / 60);
        const auto now = std::chrono::steady_clock::now();
        if (p->next > now) std::this_thread::sleep_until(p->next);
        else p->next = now;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    auto options = platform::ClientOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), platform::ClientOptions::Usage());
        return 2;
    }
    platform::DataFolder::SetAppName(APP_NAME);
    platform::DataFolder::SetOverride(options->data.string());
    const std::filesystem::path data = platform::DataFolder::Path();
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (!platform::Log::OpenFile(data / "log.txt"))
        platform::Log::Line("Loi client: cannot open the log file in ", data.string());
    platform::Log::Write("Start client");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The window (or the off-screen target), the view, input and sound come first: the game's
    // components measure text through them from their first Create on.
    auto shell = platform::ClientShell::Create(*options, "client");
    if (!shell) {
        platform::Log::CloseFile();
        return 1;
    }
    RegisterGameTypes(platform::TypeRegistry::Instance());
    platform::World world;
    world.Scenes().AddFolder(options->assets / "scenes");
    std::string scene = options->scene;
    if (scene.empty() && world.Scenes().First()) scene = *world.Scenes().First();
    if (scene.empty() || !world.LoadScene(scene)) {
        platform::Log::Line("Loi client: no scene to start in ", (options->assets / "scenes").string());
        platform::Log::CloseFile();
        return 1;
    }

    // A counted headless run is a test run: a manual clock makes it the same every time.
    std::unique_ptr<platform::Clock> clock;
    if (options->headless && options->frames > 0) clock = std::make_unique<platform::ManualClock>(STEPS_PER_SECOND);
    else clock = std::make_unique<platform::RealClock>(STEPS_PER_SECOND);
    Pacing pacing{!(options->headless && options->frames > 0)};
    platform::FrameLoop loop(world, *clock);
    // A window close, a signal or a false from BeforeFrame ends the run (an application quit
    // control belongs there, or calls loop.Quit() / shell->RequestQuit()).
    const uint64_t frames = shell->Run(world, loop, options->frames, &BeforeFrame, &pacing);
    platform::Log::Line("Stop client after ", frames, " frames");
    platform::Log::CloseFile();
    return 0;
}
