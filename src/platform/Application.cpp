/*
 * Keeps the process-wide name and quit flag behind static accessors; only the flag is atomic, so
 * the name must be set before other threads read it.
 */
#include "platform/Application.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> g_bQuitRequested{false};

std::string& NameText() {
    static std::string name;
    return name;
}

}  // namespace

void Application::SetName(std::string_view name) { NameText() = std::string(name); }

const std::string& Application::Name() { return NameText(); }

void Application::Quit() { g_bQuitRequested.store(true); }

bool Application::QuitRequested() { return g_bQuitRequested.load(); }

}  // namespace platform
