#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/content/TextureData.h"

namespace platform {

// Decodes PNG bytes into RGBA8. Any thread; the bytes come from bundles and files, so the
// header is checked (signature, image size within bounds) before the decoder sees them.
class PngDecoder {
public:
    // None on any failure, with one "Loi" line naming `what`.
    static std::shared_ptr<TextureData> Decode(std::span<const uint8_t> png, std::string_view what);
};

}  // namespace platform
