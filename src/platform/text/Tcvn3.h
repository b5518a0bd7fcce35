#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The 8-bit Vietnamese code page (TCVN 5712:1993, VN3) in which the player's interface texts
// are stored one byte a character. Texts stay bytes everywhere; they become Unicode only here,
// when a label is drawn or measured.
class Tcvn3 {
public:
    // The code point of one byte; 0 for the C1 control bytes 0x80..0x9F, which draw nothing.
    static char32_t ToCodePoint(uint8_t byte);
    // Appends the UTF-8 form of bytes to out, up to the first zero byte.
    static void AppendUtf8(std::string_view bytes, std::string& out);
    static std::string ToUtf8(std::string_view bytes);
};

}  // namespace platform
