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
// the height of all lines. Rich-text tags take no width. A sprite tag takes the room its icon
// takes in the label's sprite set (none for one the set does not show); measured without a
// set, as a tooltip is whose label the measurer does not know, it is one line-height square.
// The record pool holds one of these so panels can size tooltips to their text.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual ST_TextSize Measure(std::string_view text, EN_TEXT_ENCODING encoding, int fontSize, bool richText,
                                const ST_SpriteSheet* sprites) = 0;
    ST_TextSize Measure(std::string_view text, EN_TEXT_ENCODING encoding, int fontSize, bool richText) {
        return Measure(text, encoding, fontSize, richText, nullptr);
    }
};

}  // namespace platform
