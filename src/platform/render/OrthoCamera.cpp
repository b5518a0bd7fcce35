/*
 * Converts between world units, screen pixels and viewport fractions. The conversions share a
 * scale taken from the screen height alone, so a wider screen shows more of the world at the same
 * size.
 */
#include "platform/render/OrthoCamera.h"

namespace platform {

float OrthoCamera::ScreenPixelsPerUnit(float screenHeight) const {
    // The negated comparisons also turn NaN away.
    if (!(orthographicSize > 0.0f) || !(screenHeight > 0.0f)) return 0.0f;
    // The view is twice orthographicSize tall: size 5 on 1000 pixels gives 100 pixels per unit.
    return screenHeight / (2.0f * orthographicSize);
}

Vec2 OrthoCamera::WorldToScreen(Vec2 world, float screenWidth, float screenHeight) const {
    const float ppu = ScreenPixelsPerUnit(screenHeight);
    return Vec2{screenWidth * 0.5f + (world.x - position.x) * ppu, screenHeight * 0.5f + (world.y - position.y) * ppu};
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 pixel, float screenWidth, float screenHeight) const {
    const float ppu = ScreenPixelsPerUnit(screenHeight);
    // Without a scale there is no inverse, so the camera's position stands in for a division by
    // zero.
    if (ppu == 0.0f) return position;
    return Vec2{position.x + (pixel.x - screenWidth * 0.5f) / ppu, position.y + (pixel.y - screenHeight * 0.5f) / ppu};
}

Vec2 OrthoCamera::WorldToViewport(Vec2 world, float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return Vec2{0.5f, 0.5f};
    const Vec2 s = WorldToScreen(world, screenWidth, screenHeight);
    return Vec2{s.x / screenWidth, s.y / screenHeight};
}

Vec2 OrthoCamera::ViewportToWorld(Vec2 viewport, float screenWidth, float screenHeight) const {
    return ScreenToWorld(Vec2{viewport.x * screenWidth, viewport.y * screenHeight}, screenWidth, screenHeight);
}

Vec2 OrthoCamera::WorldToDrawPixels(Vec2 world, float screenWidth, float screenHeight) const {
    const Vec2 s = WorldToScreen(world, screenWidth, screenHeight);
    // Flips y: 450 from the bottom of a 600-pixel screen is 150 from its top.
    return Vec2{s.x, screenHeight - s.y};
}

}  // namespace platform
