#pragma once

#include <cstdint>

#include "platform/Vector.h"

namespace platform {

// Scene units per sprite pixel: a sprite 100 pixels wide is one unit wide in the scene.
inline constexpr float PIXELS_PER_UNIT = 100.0f;

// A texture as the renderer hands it out: an id the renderer resolves, and its size.
// Id 0 is no texture.
struct Texture {
    uint32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool IsNone() const { return id == 0; }
    friend bool operator==(const Texture&, const Texture&) = default;
};

// A picture cut from a texture: the pixel rectangle and the pivot as a 0..1 fraction of it.
struct Sprite {
    Texture texture;
    RectI rect;
    Vec2 pivot{0.5f, 0.5f};
    bool IsNone() const { return texture.IsNone(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace platform
