#include "data/GameTableParser.h"

namespace {

// The -1 lets the caller tell a bad digit from a real zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string GameTableParser::NarrowEscapes(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            if (c == '"') inString = true;
            out.push_back(c);
            continue;
        }
        if (c == '"') {
            inString = false;
            out.push_back(c);
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out.push_back(c);
            continue;
        }
        // The last hex digit sits at i + 5, so an escape cut off by the end of the text is copied
        // as it stands.
        if (text[i + 1] != 'u' || i + 5 >= text.size()) {
            out.append(text.substr(i, 2));  // any other escape, the backslash's own included
            ++i;
            continue;
        }
        int value = 0;
        bool hex = true;
        for (size_t k = 2; k < 6; ++k) {
            const int d = HexDigit(text[i + k]);
            hex = hex && d >= 0;
            value = value * 16 + (d < 0 ? 0 : d);
        }
        if (!hex || value < 0x80) {
            out.append(text.substr(i, 2));  // left for the parser, which judges it
            ++i;
            continue;
        }
        const unsigned byte = static_cast<unsigned>(value) & 0xFFu;
        if (byte >= 0x80) {
            out.push_back(static_cast<char>(byte));
        } else {
            // A low byte could be a quote or a control character: keep it an escape.
            out += "\\u00";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
        i += 5;
    }
    return out;
}
