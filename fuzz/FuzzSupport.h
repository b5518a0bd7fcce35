#pragma once

// What the fuzz targets share: a check that stops the run (libFuzzer keeps the input), little-
// endian reads of what the client sent, the address rule a connect must keep, and the set-up
// that keeps a target quiet and its files in a scratch folder of its own.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Log.h"
#include "platform/content/DataFolder.h"

class FuzzSupport {
public:
    FuzzSupport() = delete;

    static void Check(bool bOk) {
        if (!bOk) std::abort();
    }

    static uint32_t Le16(std::span<const uint8_t> bytes, size_t at) {
        Check(at + 2 <= bytes.size());
        return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8);
    }
    static uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
        Check(at + 4 <= bytes.size());
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        return value;
    }

    // The receives a run's bytes arrive in: `piece` bytes each (1..256), but at most 32 of
    // them, spread over 1..8 fixed steps as `spread` says. Where a receive ends matters near
    // a frame's edges, which 32 cuts reach; thousands of one-byte receives would only make
    // the run slow.
    struct ST_Receives {
        size_t nPiece = 1;
        size_t nPerStep = 1;
    };
    static ST_Receives Receives(size_t bytes, uint8_t piece, uint8_t spread) {
        ST_Receives r;
        r.nPiece = std::max<size_t>(static_cast<size_t>(piece) + 1, (bytes + 31) / 32);
        const size_t receives = (bytes + r.nPiece - 1) / r.nPiece;
        const size_t steps = static_cast<size_t>(spread & 7u) + 1;
        r.nPerStep = receives <= steps ? 1 : (receives + steps - 1) / steps;
        return r;
    }

    // A dotted IPv4 text a game server can have: four parts 0..255, not 0.0.0.0, not the
    // broadcast address, not multicast.
    static bool IsGameServerText(std::string_view ip) {
        uint32_t parts[4] = {};
        for (int i = 0; i < 4; ++i) {
            const char* end = ip.data() + ip.size();
            auto [next, ec] = std::from_chars(ip.data(), end, parts[i]);
            if (ec != std::errc() || parts[i] > 255) return false;
            ip.remove_prefix(static_cast<size_t>(next - ip.data()));
            if (i < 3) {
                if (ip.empty() || ip.front() != '.') return false;
                ip.remove_prefix(1);
            }
        }
        if (!ip.empty()) return false;
        const bool bZero = parts[0] == 0 && parts[1] == 0 && parts[2] == 0 && parts[3] == 0;
        const bool bBroadcast = parts[0] == 255 && parts[1] == 255 && parts[2] == 255 && parts[3] == 255;
        return !bZero && !bBroadcast && (parts[0] < 224 || parts[0] > 239);
    }

    // A scratch folder for the target's files, in memory where the machine has such a folder
    // (a remembered login is written with a flush to disk), removed at exit. Temporary files,
    // the data folder and the key store all go there, so a run never touches the user's own.
    static const std::filesystem::path& Scratch() {
        // Never destroyed: the removal at exit still needs the name.
        static const std::filesystem::path* folder = [] {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            auto* made = new std::filesystem::path(base / ("client_fuzz_" + std::to_string(::getpid())));
            std::filesystem::create_directories(*made, ec);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(Scratch(), ignored);
            });
            return made;
        }();
        return *folder;
    }

    // Also keeps every target off the network: an HTTP transfer a scene or a handler starts
    // goes to a proxy on a closed loopback port and fails at once, whatever address the input
    // names (no name is even looked up).
    static void QuietSetUp() {
        platform::Log::SetEcho(false);
        for (const char* proxy : {"ALL_PROXY", "all_proxy", "http_proxy", "HTTPS_PROXY", "https_proxy"})
            ::setenv(proxy, "http://127.0.0.1:1", 1);
        ::unsetenv("NO_PROXY");
        ::unsetenv("no_proxy");
        const std::filesystem::path& folder = Scratch();
        ::setenv("TMPDIR", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        platform::DataFolder::SetOverride((folder / "data").string());
    }
};
