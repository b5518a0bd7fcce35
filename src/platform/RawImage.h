#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace platform {

// An interface picture straight from a texture, through a UV rectangle (0..1 of the texture).
class RawImage : public Component {
public:
    std::string texturePath;
    Texture texture;
    std::string resolvedPath;  // the path the view resolved last; it resolves again when they differ
    RectF uvRect{0, 0, 1, 1};
    Color color;
};

}  // namespace platform
