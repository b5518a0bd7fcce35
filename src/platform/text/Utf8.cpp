/*
 * Decodes and encodes one code point at a time. Both directions turn surrogates and values above
 * 0x10FFFF into U+FFFD, so neither passes them on.
 */
#include "platform/text/Utf8.h"

#include <cstdint>

namespace platform {

namespace {
bool IsContinuation(uint8_t b) { return (b & 0xC0u) == 0x80u; }
}  // namespace

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    const uint8_t lead = static_cast<uint8_t>(text[pos]);
    size_t need = 0;
    char32_t cp = 0;
    // The smallest value that needs this length; C0 AF would decode to 0x2F, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80u) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0u) == 0xC0u) {
        need = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        need = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        need = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from F8 up.
        ++pos;
        return kReplacement;
    }
    // The bytes left include the lead, so E2 82 at the end has 2 left, needs 2 more after the
    // lead, and is cut.
    if (text.size() - pos <= need) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i <= need; ++i) {
        const uint8_t b = static_cast<uint8_t>(text[pos + i]);
        if (!IsContinuation(b)) {
            // Leaves b to be read afresh: E2 41 yields U+FFFD, then 'A'.
            ++pos;
            return kReplacement;
        }
        // E2 82 AC runs 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += need + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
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

}  // namespace platform
