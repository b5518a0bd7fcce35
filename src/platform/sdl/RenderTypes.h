#pragma once

#include <cstdint>

// Small value types shared by the drawing, text and input layer. They carry no SDL type, so
// the game-side adapter that turns component state into draw calls never sees SDL headers.
namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Colour as the components hold it: linear 0..1 floats, alpha last.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

inline bool operator==(const Color& l, const Color& r) {
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
}

// An axis-aligned rectangle; which corner (x, y) names depends on the space it lives in and
// is said where the rectangle is used.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// A rectangle of whole texels or pixels.
struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A texture held by a TextureCache; id 0 is "no texture".
struct TextureHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

inline bool operator==(TextureHandle l, TextureHandle r) { return l.id == r.id; }

// 8-bit byte to channel, rounding and clamping out-of-range floats.
inline uint8_t ColorChannelToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace platform
