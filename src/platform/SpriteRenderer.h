#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace platform {

// What a world sprite shows; the renderer draws it in sorting order at the object's place.
class SpriteRenderer : public Component {
public:
    std::string spritePath;   // resource path from the scene; resolved into `sprite`
    Sprite sprite;
    int32_t sortingOrder = 0;
    Color color;
    bool flipX = false;
};

}  // namespace platform
