/*
 * Measures the microseconds since the previous call on the steady clock and passes them to
 * Accumulate; the first call passes 0, having no earlier time to subtract.
 */
#include "platform/RealClock.h"

namespace platform {

RealClock::RealClock(int32_t stepsPerSecond, int32_t maxStepsPerFrame) : Clock(stepsPerSecond, maxStepsPerFrame) {}

ST_FrameTime RealClock::NextFrame() {
    const auto now = std::chrono::steady_clock::now();
    uint64_t micros = 0;
    if (m_bStarted) {
        const auto d = std::chrono::duration_cast<std::chrono::microseconds>(now - m_last).count();
        micros = d > 0 ? static_cast<uint64_t>(d) : 0;
    }
    m_bStarted = true;
    m_last = now;
    return Accumulate(micros);
}

}  // namespace platform
