#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

// How a label's bytes are to be read: the player's interface texts are TCVN3 bytes, chat and a
// few update texts are already Unicode.
enum class EN_TEXT_ENCODING : uint8_t {
    Tcvn3,
    Utf8,
};

// Where the text block sits inside its rectangle.
enum class EN_TEXT_ALIGN : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The icons a rich-text label shows for <sprite=N>: rectangles in texture pixels with the
// origin at the texture's lower-left corner, like every texture rectangle of this layer.
struct ST_SpriteSheet {
    TextureHandle texture;
    std::vector<RectI> sprites;
};

struct ST_TextStyle {
    int fontSize = 14;  // pixels
    Color color;
    EN_TEXT_ALIGN align = EN_TEXT_ALIGN::UpperLeft;
    EN_TEXT_ENCODING encoding = EN_TEXT_ENCODING::Utf8;
    bool richText = false;
    const ST_SpriteSheet* sprites = nullptr;
};

}  // namespace platform
