#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 walking for texts typed by the player or relayed by the server: a malformed or cut
// sequence yields U+FFFD and moves on by one byte, so no input can stall or overrun a walk.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point at pos and moves pos past it; pos must be below text.size().
    static char32_t Next(std::string_view text, size_t& pos);
    static void Append(std::string& out, char32_t cp);
};

}  // namespace platform
