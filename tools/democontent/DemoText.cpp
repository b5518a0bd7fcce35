/*
 * Turns UTF-8 text into TCVN3 bytes through a reverse table built once, on first use, from the
 * platform's decoder. Both converters use that table and differ only when a character has no byte:
 * one gives up the whole text, the other writes '?' and raises a counter. A generator therefore
 * converts its texts first and reads the counter afterwards.
 */
#include "democontent/DemoText.h"

#include <unordered_map>

#include "platform/text/Tcvn3.h"
#include "platform/text/Utf8.h"

namespace demo {

namespace {

// The code page read backwards. Plain ASCII maps to itself; of two bytes with one code point
// the lower is kept.
const std::unordered_map<char32_t, char>& Bytes() {
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> t;
        // Counting down lets a lower byte overwrite a higher one with the same code point.
        for (int b = 255; b >= 1; --b) {
            const char32_t cp = platform::Tcvn3::ToCodePoint(static_cast<uint8_t>(b));
            if (cp != 0) t[cp] = static_cast<char>(static_cast<uint8_t>(b));
        }
        return t;
    }();
    return table;
}

// Never reset, so it covers the whole run.
size_t g_misses = 0;

}  // namespace

std::optional<std::string> DemoText::ToTcvn3(std::string_view utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = platform::Utf8::Next(utf8, pos);
        // ASCII skips the table, which has no entry for code point 0.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto it = Bytes().find(cp);
        if (it == Bytes().end()) return std::nullopt;
        out.push_back(it->second);
    }
    return out;
}

std::string DemoText::Tcvn3(std::string_view utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = platform::Utf8::Next(utf8, pos);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto it = Bytes().find(cp);
        if (it == Bytes().end()) ++g_misses;
        out.push_back(it == Bytes().end() ? '?' : it->second);
    }
    return out;
}

}  // namespace demo

namespace demo {

size_t DemoText::Misses() { return g_misses; }

}  // namespace demo
