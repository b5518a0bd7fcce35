#pragma once

#include <cstdint>

namespace platform {

// Small value types of the scene and the drawing layer: positions and scales in scene units,
// colours as linear 0..1 floats with alpha last, rectangles by corner and size. No drawing
// library types appear in them.
struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Which corner (x, y) names depends on the space the rectangle lives in and is said where
// it is used.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// A rectangle of whole texels or pixels.
struct RectI {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    friend bool operator==(const RectI&, const RectI&) = default;
};

}  // namespace platform
