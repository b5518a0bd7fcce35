/*
 * Turns the command line into a ClientOptions value and builds the option texts. Usage and Help
 * walk the OPTIONS table, but Parse compares against its own literals, so a new option has to be
 * added in both places. Parse stops at the first bad argument; a repeated option keeps its last
 * value.
 */
#include "platform/ClientOptions.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

constexpr ST_ClientOption OPTIONS[] = {
    {"--assets", "DIR",
     "the read-only asset folder (scenes, resources, resident bundles); default the build's assets beside the client"},
    {"--data", "DIR", "the persistent data folder; default $XDG_DATA_HOME/<program> (~/.local/share/<program>)"},
    {"--headless", "", "no window and no sound device: an off-screen target and the dummy audio driver"},
    {"--frames", "N", "run N frames, then quit (headless, on a fixed clock, so runs repeat exactly)"},
    {"--screenshot", "PATH", "write the last frame to a PNG at the end of the run"},
    {"--scene", "NAME", "start on this scene of <assets>/scenes/scenes.json instead of the first"},
    {"--help", "", "print these options and quit"},
};

}  // namespace

std::span<const ST_ClientOption> ClientOptions::Options() { return OPTIONS; }

std::string ClientOptions::Usage(std::string_view program) {
    std::string out = "usage: " + std::string(program);
    for (const ST_ClientOption& o : OPTIONS) {
        out.append(" [").append(o.name);
        if (!o.value.empty()) out.append(" ").append(o.value);
        out.append("]");
    }
    return out;
}

std::string ClientOptions::Help(std::string_view program) {
    constexpr size_t COLUMN = 22;
    std::string out = Usage(program) + "\n";
    for (const ST_ClientOption& o : OPTIONS) {
        std::string left = "  " + std::string(o.name);
        if (!o.value.empty()) left.append(" ").append(o.value);
        // Pads to 22 characters, or by one space when the left part is longer, so the meaning
        // never touches it: "  --screenshot PATH" has 19 and gets 3 spaces.
        left.resize(std::max(left.size() + 1, COLUMN), ' ');
        std::string meaning(o.meaning);
        // The --data text holds the placeholder twice, so the search repeats until none is left; 9
        // is the placeholder's length.
        for (size_t at = meaning.find("<program>"); at != std::string::npos; at = meaning.find("<program>", at))
            meaning.replace(at, 9, program);
        out.append(left).append(meaning).append("\n");
    }
    out.append(
        "exit status: 0 for a run that went as asked (or --help); 1 when the run cannot start or its\n"
        "screenshot cannot be written, with the cause in the log; 2 for a bad option\n");
    return out;
}

std::optional<ClientOptions> ClientOptions::Parse(std::span<const std::string_view> args, std::string& error) {
    ClientOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. Leading dashes are accepted: "--data --headless" makes --headless the folder.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assets = v;
        } else if (a == "--data") {
            if (!value(v)) return std::nullopt;
            o.data = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            uint64_t n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character it cannot use, so the end check rejects
            // "10x"; `ec` covers text without digits and values beyond 64 bits. 0 is refused
            // because `frames` uses it for a run without a limit.
            if (ec != std::errc() || end != v.data() + v.size() || n == 0) {
                error = "--frames needs a whole number above 0";
                return std::nullopt;
            }
            o.frames = n;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

std::filesystem::path ClientOptions::DefaultAssets() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /b/src/client the two parent steps give /b, so this is /b/assets. Without a scenes
        // folder there, the relative fallback below depends on the working directory.
        const std::filesystem::path built = exe.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(built / "scenes", ec)) return built;
    }
    return "content";
}

}  // namespace platform
