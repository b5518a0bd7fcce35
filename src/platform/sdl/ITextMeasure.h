#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// How a label's bytes are to be read: the player's interface texts are TCVN3 bytes, chat and a
// few update texts are already Unicode.
enum class EN_TEXT_ENCODING : uint8_t {
    Tcvn3,
    Utf8,
};

struct ST_TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The preferred size of a text, in screen pixels at a font size in pixels: the widest line and
// the height of all lines. Rich-text tags take no width; a sprite tag is one line-height
// square. The record pool holds one of these so panels can size tooltips to their text.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual ST_TextSize Measure(std::string_view text, EN_TEXT_ENCODING encoding, int fontSize, bool richText) = 0;
};

}  // namespace platform
