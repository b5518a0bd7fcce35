#pragma once

#include "platform/render/RenderTypes.h"

namespace platform {

// The world camera: orthographic, looking down at position, orthographicSize world units
// from the centre of the view to its top edge. World units are y-up; sprites are cut at 100
// texture pixels per unit.
class OrthoCamera {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Vec2 position;
    float orthographicSize = 5.0f;

    // Screen pixels per world unit for a screen of that height.
    float ScreenPixelsPerUnit(float screenHeight) const;
    // Viewport point: (0, 0) the lower-left corner of the view, (1, 1) the upper-right.
    Vec2 WorldToViewport(Vec2 world, float screenWidth, float screenHeight) const;
    // Screen pixels with the top-left origin that drawing uses.
    Vec2 WorldToDrawPixels(Vec2 world, float screenWidth, float screenHeight) const;
    // A pointer in screen pixels (lower-left origin, y up) to world units.
    Vec2 ScreenToWorld(Vec2 pixel, float screenWidth, float screenHeight) const;
};

}  // namespace platform
