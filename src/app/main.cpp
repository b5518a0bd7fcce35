#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/AppDef.h"
#include "core/GameDef.h"
#include "app/GameTypes.h"
#include "platform/Application.h"
#include "platform/ClientOptions.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/RealClock.h"
#include "platform/StartScene.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/DataFolder.h"
#include "platform/view/ClientShell.h"

namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

struct Pacing {
    bool realTime;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
};

// Before each frame: stop on a signal or an application quit; on real time, hold the loop
// near its frame rate.
bool BeforeFrame(void* context) {
    if (g_quit) return false;
    if (platform::Application::QuitRequested()) return false;
    auto* p = static_cast<Pacing*>(context);
    if (p->realTime) {
        p->next += std::chrono::microseconds(1000000 / AppDef::FRAMES_PER_SECOND);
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
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), platform::ClientOptions::Usage(AppDef::APP_NAME).c_str());
        return AppDef::EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(platform::ClientOptions::Help(AppDef::APP_NAME).c_str(), stdout);
        return AppDef::EXIT_OK;
    }
    if (options->assets.empty()) options->assets = platform::ClientOptions::DefaultAssets();
    platform::Application::SetName(AppDef::APP_NAME);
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
    auto shell = platform::ClientShell::Create(*options, AppDef::APP_NAME);
    if (!shell) {
        platform::Log::CloseFile();
        return AppDef::EXIT_FAILED;
    }
    RegisterGameTypes(platform::TypeRegistry::Instance());
    platform::World world;
    if (!platform::StartScene::Load(world, *options)) {
        platform::Log::CloseFile();
        return AppDef::EXIT_FAILED;
    }

    // A counted headless run is a test run: a manual clock makes it the same every time.
    const bool counted = options->headless && options->frames > 0;
    std::unique_ptr<platform::Clock> clock;
    if (counted) clock = std::make_unique<platform::ManualClock>(GameDef::GAME_FPS);
    else clock = std::make_unique<platform::RealClock>(GameDef::GAME_FPS);
    if (shell->IsHeadless()) {
        const char* why = options->headless ? "Headless run" : "No display found: headless run";
        if (options->frames > 0) platform::Log::Line(why, " of ", options->frames, " frames");
        else platform::Log::Line(why, " until stopped (Ctrl+C or SIGTERM)");
    }
    Pacing pacing{!counted};
    platform::FrameLoop loop(world, *clock);
    // A window close, a signal or an application quit ends the run.
    const uint64_t frames = shell->Run(world, loop, options->frames, &BeforeFrame, &pacing);
    const bool shot = shell->WriteScreenshot();
    platform::Log::Line("Stop client after ", frames, " frames");
    platform::Log::CloseFile();
    return shot ? AppDef::EXIT_OK : AppDef::EXIT_FAILED;
}
