#include "platform/Clock.h"

#include <algorithm>

namespace platform {

Clock::Clock(int32_t stepsPerSecond, int32_t maxStepsPerFrame)
    : m_nRate(std::max(1, stepsPerSecond)), m_nMaxSteps(std::max(1, maxStepsPerFrame)) {}

ST_FrameTime Clock::Accumulate(uint64_t elapsedMicros) {
    // One frame may not claim more than an hour; the cap below drops it anyway, and the
    // bound keeps the product far from overflow.
    constexpr uint64_t MAX_FRAME_MICROS = 3600 * MICROS;
    elapsedMicros = std::min(elapsedMicros, MAX_FRAME_MICROS);
    const uint64_t rate = static_cast<uint64_t>(m_nRate);
    m_uAccum += elapsedMicros * rate;
    uint64_t steps = m_uAccum / MICROS;
    m_uAccum %= MICROS;
    const uint64_t cap = static_cast<uint64_t>(m_nMaxSteps);
    if (steps > cap) {
        m_uDropped += steps - cap;
        steps = cap;
    }
    ST_FrameTime t;
    t.nFixedSteps = static_cast<int32_t>(steps);
    t.fDeltaTime = static_cast<float>(static_cast<double>(elapsedMicros) / MICROS);
    t.fFixedDeltaTime = 1.0f / static_cast<float>(m_nRate);
    return t;
}

}  // namespace platform
