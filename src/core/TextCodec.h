#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the text forms the client meets: 8-bit text (one byte per character,
// the character of that code, as the game's TCVN3 texts are held), UTF-8 (what the platform's
// input and fonts speak) and UTF-16 (the chat line on the wire, and the unit in which input
// lengths are counted). Broken UTF-8 or lone surrogates become U+FFFD, never a failure.
class TextCodec {
public:
    TextCodec() = delete;

    static std::u16string Utf8ToUtf16(std::string_view strUtf8);
    static std::string Utf16ToUtf8(std::u16string_view strUtf16);
    static std::string Text8ToUtf8(std::string_view strText8);
    static std::u16string Text8ToUtf16(std::string_view strText8);
    // The low 8 bits of each UTF-16 unit, as every conversion of text to bytes keeps them.
    static std::string Utf8ToText8(std::string_view strUtf8);
    // The length of a UTF-8 text in UTF-16 code units (a character above U+FFFF counts 2).
    static size_t Utf16Units(std::string_view strUtf8);
    // Decodes the character at i and moves i past it; i must be below the text's size. A lone
    // surrogate is U+FFFD and moves i by one unit.
    static char32_t NextUtf16(std::u16string_view strUtf16, size_t& i);
};
