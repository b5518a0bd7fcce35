#include "platform/Application.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> g_bQuitRequested{false};
}

void Application::Quit() { g_bQuitRequested.store(true); }

bool Application::QuitRequested() { return g_bQuitRequested.load(); }

}  // namespace platform
