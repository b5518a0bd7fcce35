#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A decoded image on the CPU side: rows top to bottom, four bytes R, G, B, A per pixel.
// The renderer uploads it; nothing here knows the GPU.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace platform
