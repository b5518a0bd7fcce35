/*
 * Lets a test make its own content files and wait for main-thread work without outside tools.
 * EncodePng builds a picture in memory, with Crc32 closing each chunk, and WriteFile stores such
 * bytes on disk, for example under a TempFolder that deletes itself. PumpUntil then runs the main
 * thread's work until a condition holds or time runs out.
 */
#pragma once

// Helpers of the content tests and the bundle benchmark: a temporary folder, file writing, a
// minimal PNG encoder (stored deflate blocks, so no image library is needed to make test
// content), and a bounded pump.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/MainThread.h"

namespace contenttest {

class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel processes apart, and the counter keeps folders within one
        // process apart.
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("content-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may have this name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the folder while the first object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Pass a relative path: an absolute one would replace the folder instead of extending it.
    std::string operator/(std::string_view rel) const { return (m_path / rel).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Passing the result of one call as `crc` continues it: Crc32(b, n, Crc32(a, m)) equals the
// checksum of a followed by b, because the inversion at the end is undone at the next start.
inline uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// An RGBA8 PNG of `width` x `height` whose pixel (x, y) is `pixel(x, y)` as 0xRRGGBBAA.
inline std::vector<uint8_t> EncodePng(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
    auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    auto chunk = [&](std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
        be32(png, uint32_t(data.size()));
        // The checksum covers type and data but not the length, so these two are joined first.
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        be32(png, Crc32(body.data(), body.size()));
    };
    // Each row is one filter byte plus 4 bytes per pixel, so a 2 x 2 image gives 2 * (1 + 8) = 18
    // bytes.
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixel(x, y);
            for (int s = 24; s >= 0; s -= 8) raw.push_back(uint8_t(p >> s));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465. Only the
    // last is marked 1. Empty input still needs one final block, hence the `at == 0` case.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // The length goes low byte first, then its complement: 18 is written as 12 00 ED FF in
        // hex.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        if (raw.empty()) break;
    }
    // Adler-32 of the unpacked bytes. It is stored high byte first, unlike the block lengths.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    be32(ihdr, uint32_t(width));
    be32(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

// Pumps the main thread until `done` holds, at most `limit` of wall time.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // pumping, even with a limit of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::MainThread::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace contenttest
