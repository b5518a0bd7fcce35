#pragma once

#include "platform/render/RenderTypes.h"

namespace platform {

// The one projection between the world and the screen: orthographic, looking down at
// position, orthographicSize world units from the centre of the view to its top edge. World
// units are y-up; sprites are cut at 100 texture pixels per unit. The Camera component and
// the renderer both go through it, so what a component computes on screen is where the
// renderer draws.
class OrthoCamera {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Vec2 position;
    float orthographicSize = 5.0f;

    // Screen pixels per world unit for a screen of that height; 0 for a camera or a screen
    // without height, for which every world point lands in the centre of the screen.
    float ScreenPixelsPerUnit(float screenHeight) const;
    // Screen pixels with the lower-left origin, y up.
    Vec2 WorldToScreen(Vec2 world, float screenWidth, float screenHeight) const;
    Vec2 ScreenToWorld(Vec2 pixel, float screenWidth, float screenHeight) const;
    // Viewport point: (0, 0) the lower-left corner of the view, (1, 1) the upper-right.
    Vec2 WorldToViewport(Vec2 world, float screenWidth, float screenHeight) const;
    Vec2 ViewportToWorld(Vec2 viewport, float screenWidth, float screenHeight) const;
    // Screen pixels with the top-left origin that drawing uses.
    Vec2 WorldToDrawPixels(Vec2 world, float screenWidth, float screenHeight) const;
};

}  // namespace platform
