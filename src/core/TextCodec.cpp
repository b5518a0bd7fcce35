/*
 * Converts text one code point at a time: a decoder takes the next character and moves the index
 * past it, and an appender writes that character in the target form. The 8-bit source needs no
 * decoder, since each byte is its own code. The functions work on their arguments alone, so they
 * share no state and can be called in any order. Each reserve is a first guess at the length, and
 * the string grows where characters take more units.
 */
#include "core/TextCodec.h"

#include <cstdint>

#include "platform/text/Utf8.h"

namespace {

constexpr char32_t kReplacement = platform::Utf8::kReplacement;

// Broken UTF-8 becomes U+FFFD one byte at a time, so every walk moves forward and ends.
char32_t NextCodePoint(std::string_view text, size_t& i) { return platform::Utf8::Next(text, i); }

void AppendUtf8(std::string& out, char32_t cp) { platform::Utf8::Append(out, cp); }

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600 here: its top ten bits give the unit 0xD83D and its low ten bits
        // 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::u16string TextCodec::Utf8ToUtf16(std::string_view strUtf8) {
    std::u16string out;
    out.reserve(strUtf8.size());
    for (size_t i = 0; i < strUtf8.size();) AppendUtf16(out, NextCodePoint(strUtf8, i));
    return out;
}

char32_t TextCodec::NextUtf16(std::u16string_view strUtf16, size_t& i) {
    char32_t unit = strUtf16[i++];
    // The size is tested before the second unit is read, so a high surrogate that ends the text
    // falls through to the replacement.
    if (unit >= 0xD800 && unit <= 0xDBFF && i < strUtf16.size() && strUtf16[i] >= 0xDC00 && strUtf16[i] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (strUtf16[i++] - 0xDC00);
    if (unit >= 0xD800 && unit <= 0xDFFF) return kReplacement;
    return unit;
}

std::string TextCodec::Utf16ToUtf8(std::u16string_view strUtf16) {
    std::string out;
    out.reserve(strUtf16.size());
    for (size_t i = 0; i < strUtf16.size();) AppendUtf8(out, NextUtf16(strUtf16, i));
    return out;
}

std::string TextCodec::Text8ToUtf8(std::string_view strText8) {
    std::string out;
    out.reserve(strText8.size());
    // Without the cast, a byte such as 0xE9 would be negative where char is signed and turn into a
    // huge code point.
    for (char c : strText8) AppendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

std::u16string TextCodec::Text8ToUtf16(std::string_view strText8) {
    std::u16string out;
    out.reserve(strText8.size());
    for (char c : strText8) out.push_back(static_cast<uint8_t>(c));
    return out;
}

std::string TextCodec::Utf8ToText8(std::string_view strUtf8) {
    std::string out;
    out.reserve(strUtf8.size());
    std::u16string units;
    for (size_t i = 0; i < strUtf8.size();) {
        units.clear();
        AppendUtf16(units, NextCodePoint(strUtf8, i));
        // A character above U+FFFF leaves two bytes, one per surrogate: U+1F600 gives 0x3D and
        // 0x00.
        for (char16_t unit : units) out.push_back(static_cast<char>(unit & 0xFF));
    }
    return out;
}

size_t TextCodec::Utf16Units(std::string_view strUtf8) {
    size_t units = 0;
    for (size_t i = 0; i < strUtf8.size();) units += NextCodePoint(strUtf8, i) >= 0x10000 ? 2u : 1u;
    return units;
}
