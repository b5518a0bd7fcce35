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

// One icon a rich-text label shows for <sprite=N>: a rectangle in texture pixels with the
// origin at the texture's lower-left corner, like every texture rectangle of this layer. No
// texture (a picture that is missing) or an empty rectangle shows nothing and takes no room.
struct ST_TextSprite {
    TextureHandle texture;
    RectI rect;
    bool IsShown() const { return texture && rect.w > 0 && rect.h > 0; }
};

// A label's icons by their index in the tag. An icon stands in its line as a box of the line's
// height, as wide as its picture's shape makes it, so it reads as a glyph of the text.
struct ST_SpriteSheet {
    std::vector<ST_TextSprite> sprites;

    // The width of icon `index` on a line `lineHeight` tall; 0 for an index outside the set
    // or an icon without a picture.
    float Advance(int index, float lineHeight) const {
        if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return 0.0f;
        const ST_TextSprite& s = sprites[static_cast<size_t>(index)];
        if (!s.IsShown()) return 0.0f;
        return lineHeight * static_cast<float>(s.rect.w) / static_cast<float>(s.rect.h);
    }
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
