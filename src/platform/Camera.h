#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/render/OrthoCamera.h"

namespace platform {

// An orthographic camera: `orthographicSize` is half the visible height in scene units,
// centred on the object's position. Viewport coordinates run 0..1 from the lower left;
// screen coordinates are pixels from the lower left. Its conversions are those of the
// projection the renderer draws the world with (View()); z is the depth from the camera.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0, 0, 0, 1};

    OrthoCamera View() const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // The main camera: the first active camera on an object tagged "MainCamera".
    static Camera* Main();

    // The size of the screen in pixels, set by the window (or the headless shell).
    static void SetScreenSize(int32_t width, int32_t height);
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();
};

}  // namespace platform
