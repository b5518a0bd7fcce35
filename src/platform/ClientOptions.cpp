#include "platform/ClientOptions.h"

#include <charconv>

namespace platform {

const char* ClientOptions::Usage() {
    return "usage: client [--assets DIR] [--data DIR] [--headless] [--frames N] [--screenshot PATH] [--scene NAME]";
}

std::optional<ClientOptions> ClientOptions::Parse(std::span<const std::string_view> args, std::string& error) {
    ClientOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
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


}  // namespace platform
