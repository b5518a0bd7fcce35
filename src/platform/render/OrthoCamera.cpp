#include "platform/render/OrthoCamera.h"

namespace platform {

float OrthoCamera::ScreenPixelsPerUnit(float screenHeight) const {
    if (!(orthographicSize > 0.0f) || !(screenHeight > 0.0f)) return 0.0f;
    return screenHeight / (2.0f * orthographicSize);
}

Vec2 OrthoCamera::WorldToViewport(Vec2 world, float screenWidth, float screenHeight) const {
    const float ppu = ScreenPixelsPerUnit(screenHeight);
    if (ppu == 0.0f || !(screenWidth > 0.0f)) return Vec2{0.5f, 0.5f};
    return Vec2{0.5f + (world.x - position.x) * ppu / screenWidth,
                0.5f + (world.y - position.y) * ppu / screenHeight};
}

Vec2 OrthoCamera::WorldToDrawPixels(Vec2 world, float screenWidth, float screenHeight) const {
    const float ppu = ScreenPixelsPerUnit(screenHeight);
    return Vec2{screenWidth * 0.5f + (world.x - position.x) * ppu,
                screenHeight * 0.5f - (world.y - position.y) * ppu};
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 pixel, float screenWidth, float screenHeight) const {
    const float ppu = ScreenPixelsPerUnit(screenHeight);
    if (ppu == 0.0f) return position;
    return Vec2{position.x + (pixel.x - screenWidth * 0.5f) / ppu,
                position.y + (pixel.y - screenHeight * 0.5f) / ppu};
}

}  // namespace platform
