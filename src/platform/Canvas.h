#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace platform {

// The root of an interface tree with a reference-resolution scaler: the tree is laid out in
// canvas units at `referenceResolution` and scaled to the screen, matching width (0) or
// height (1) or a blend between them.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1.0f;
    int32_t sortingOrder = 0;

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactor(int32_t screenWidth, int32_t screenHeight) const;
    // Canvas units per screen pixel when matching height: reference height / screen height.
    float ScreenToCanvasFactor(int32_t screenHeight) const;
};

}  // namespace platform
