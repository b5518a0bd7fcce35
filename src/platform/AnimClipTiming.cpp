/*
 * Stateless clip arithmetic: advancing time divides by the clip's length, and frame lookup maps
 * normalized time to an index.
 */
#include "platform/AnimClipTiming.h"

#include <cmath>

namespace platform {

float AnimClipTiming::Length(int frameCount, float frameRate) {
    if (frameCount <= 0 || !(frameRate > 0.0f)) return 0.0f;
    return static_cast<float>(frameCount) / frameRate;
}

float AnimClipTiming::Advance(float normalizedTime, float deltaSeconds, float speed, int frameCount, float frameRate) {
    const float length = Length(frameCount, frameRate);
    if (length == 0.0f || !std::isfinite(deltaSeconds) || !std::isfinite(speed)) return normalizedTime;
    return normalizedTime + deltaSeconds * speed / length;
}

int AnimClipTiming::FrameAt(int frameCount, float normalizedTime, bool loop) {
    if (frameCount <= 0) return -1;
    if (!std::isfinite(normalizedTime)) return 0;
    float t = normalizedTime;
    if (loop) {
        // With 4 frames, -0.25 wraps to 0.75 and shows frame 3.
        t -= std::floor(t);
    } else if (t >= 1.0f) {
        return frameCount - 1;
    } else if (t < 0.0f) {
        return 0;
    }
    const int frame = static_cast<int>(t * static_cast<float>(frameCount));
    // A tiny negative time can round up to exactly 1 after wrapping, giving frameCount, so the
    // index is clamped.
    return frame < 0 ? 0 : (frame >= frameCount ? frameCount - 1 : frame);
}

}  // namespace platform
