#pragma once

#include <algorithm>
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace platform {

// An interface picture; a filled image shows only `fillAmount` (0..1) of itself (progress
// bars, life bars).
class Image : public Component {
public:
    std::string spritePath;
    RectF spriteRect;  // texels from the lower-left corner; width 0: the whole texture
    Sprite sprite;
    std::string resolvedPath;  // the path the view resolved last; it resolves again when they differ
    Color color;
    bool filled = false;
    float fillAmount = 1.0f;
    // Off: the picture is only seen, taps and the pointer-over-interface test go through it
    // (a floating joystick drawn where the finger lands next).
    bool raycastTarget = true;

    void SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }
};

}  // namespace platform
