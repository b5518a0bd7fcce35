#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

enum class EN_TEXT_RUN_KIND : uint8_t {
    Text,  // bytes [begin, begin + length) of the source, drawn in color
    Sprite,  // one icon of the label's sprite sheet, index sprite
    LineBreak,
};

struct ST_TextRun {
    EN_TEXT_RUN_KIND kind = EN_TEXT_RUN_KIND::Text;
    uint32_t begin = 0;
    uint32_t length = 0;
    Color color;
    int sprite = 0;
};

// The markup of rich-text labels and input fields: <color=#RRGGBBAA> .. </color> (also
// #RRGGBB), the short form <#RRGGBBAA>, <sprite=N>, and line breaks. A tag that is not one of
// these is shown as the characters it is made of, so a stray '<' never swallows text.
class RichText {
public:
    // Splits UTF-8 text into runs; out is cleared first and keeps its capacity, so a label
    // drawn every frame allocates nothing once warm. Runs point into text.
    static void Parse(std::string_view text, Color base, std::vector<ST_TextRun>& out);
    // The same text with every '<' wrapped so that Parse shows it as a plain character: a name
    // or chat line from another player can then neither tint nor forge the lines after it.
    // ASCII-only, so it applies to TCVN3 bytes as well as to UTF-8.
    static std::string Escape(std::string_view text);
    static void AppendEscaped(std::string_view text, std::string& out);
    // Parses #RRGGBB or #RRGGBBAA (hex digits in either case).
    static bool ParseHexColor(std::string_view text, Color& out);
};

}  // namespace platform
