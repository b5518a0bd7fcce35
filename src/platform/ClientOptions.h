#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One option of the platform shell as --help lists it.
struct ST_ClientOption {
    std::string_view name;  // "--frames"
    std::string_view value;  // "N", or empty for a switch
    std::string_view meaning;
};

// The platform shell's options. The game reads no command line; these only say where things
// are and how to run: --assets DIR, --data DIR, --headless, --frames N, --screenshot PATH,
// --scene NAME, --help.
class ClientOptions {
public:
    std::filesystem::path assets;  // empty: DefaultAssets()
    std::filesystem::path data;  // empty: the default persistent data folder
    bool headless = false;
    uint64_t frames = 0;  // 0: run until quit
    std::filesystem::path screenshot;  // kept for the renderer
    std::string scene;  // empty: the first scene of the assets
    bool help = false;  // print the options and run nothing

    // Reads the arguments after the program name; on a bad one gives none and sets `error`.
    static std::optional<ClientOptions> Parse(std::span<const std::string_view> args, std::string& error);
    static std::span<const ST_ClientOption> Options();
    // The asset folder the build makes beside the client ("<build>/assets" for
    // "<build>/src/client"), so the binary runs as built; "content" when there is none.
    static std::filesystem::path DefaultAssets();
    // One line: the program and its options.
    static std::string Usage(std::string_view program);
    // The usage line, then one line per option with its meaning.
    static std::string Help(std::string_view program);
};

}  // namespace platform
