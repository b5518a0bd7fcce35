#pragma once

#include <cstdint>

#include "platform/Vector.h"

// Small value types shared by the drawing, text and input layer. They carry no SDL type, so
// the game-side adapter that turns component state into draw calls never sees SDL headers.
namespace platform {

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
