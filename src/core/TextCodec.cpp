#include "core/TextCodec.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[i] and advances i; a malformed or truncated sequence, an
// overlong form or a surrogate code gives U+FFFD and consumes one byte, so decoding always
// moves forward and ends.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
    else { ++i; return kReplacement; }
    if (text.size() - i < length) { ++i; return kReplacement; }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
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

std::string TextCodec::Utf16ToUtf8(std::u16string_view strUtf16) {
    std::string out;
    out.reserve(strUtf16.size());
    for (size_t i = 0; i < strUtf16.size(); ++i) {
        char32_t unit = strUtf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < strUtf16.size() && strUtf16[i + 1] >= 0xDC00 &&
            strUtf16[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (strUtf16[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = kReplacement;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::string TextCodec::Text8ToUtf8(std::string_view strText8) {
    std::string out;
    out.reserve(strText8.size());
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
        for (char16_t unit : units) out.push_back(static_cast<char>(unit & 0xFF));
    }
    return out;
}

size_t TextCodec::Utf16Units(std::string_view strUtf8) {
    size_t units = 0;
    for (size_t i = 0; i < strUtf8.size();) units += NextCodePoint(strUtf8, i) >= 0x10000 ? 2 : 1;
    return units;
}
