#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFactor(int32_t screenWidth, int32_t screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blended in log space, so a match of 0.5 treats a doubled width and a halved height alike.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::ScreenToCanvasFactor(int32_t screenHeight) const {
    return screenHeight > 0 ? referenceResolution.y / static_cast<float>(screenHeight) : 1.0f;
}

}  // namespace platform
