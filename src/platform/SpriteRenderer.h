#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace platform {

// What a world sprite shows; the renderer draws it in sorting order at the object's place.
class SpriteRenderer : public Component {
public:
    std::string spritePath;  // resource path from the scene; resolved into `sprite`
    // The part of the texture the path names, in texels from its lower-left corner (width 0:
    // the whole texture), and the pivot as a fraction of it.
    RectF spriteRect;
    Vec2 spritePivot{0.5f, 0.5f};
    Sprite sprite;
    std::string resolvedPath;  // the path the view resolved last; it resolves again when they differ
    int32_t sortingOrder = 0;
    Color color;
    bool flipX = false;
};

}  // namespace platform
