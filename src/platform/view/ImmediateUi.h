#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextStyle.h"

namespace platform {

class DrawList;

// Labels drawn straight from code each frame, over every canvas (the frame-rate overlay).
// A label lasts one drawn frame: code that wants it kept calls Label again each frame.
class ImmediateUi {
public:
    // pixelRect: screen pixels, top-left origin; style.fontSize in pixels.
    static void Label(const RectF& pixelRect, const ST_TextStyle& style, std::string_view text);
    // The view hands the frame's labels to the draw list and forgets them.
    static void MoveInto(DrawList& list);
    static size_t Count();
};

}  // namespace platform
