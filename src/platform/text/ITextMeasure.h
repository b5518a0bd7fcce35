#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/TextStyle.h"

namespace platform {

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
