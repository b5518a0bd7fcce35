#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The platform shell's options. The game reads no command line; these only say where things
// are and how to run: --assets DIR, --data DIR, --headless, --frames N, --screenshot PATH,
// --scene NAME.
class ClientOptions {
public:
    std::filesystem::path assets = "content";
    std::filesystem::path data;        // empty: the default persistent data folder
    bool headless = false;
    uint64_t frames = 0;               // 0: run until quit
    std::filesystem::path screenshot;  // kept for the renderer
    std::string scene;                 // empty: the first scene of the assets

    // Reads the arguments after the program name; on a bad one gives none and sets `error`.
    static std::optional<ClientOptions> Parse(std::span<const std::string_view> args, std::string& error);
    static const char* Usage();

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app>. Values that are not
};

}  // namespace platform
