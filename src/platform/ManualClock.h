#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

// A clock for tests and headless runs: every frame advances by a set number of
// microseconds, whatever the wall clock does, so a run is the same each time.
class ManualClock : public Clock {
public:
    explicit ManualClock(int32_t stepsPerSecond, uint64_t frameMicros = 1000000 / 60, int32_t maxStepsPerFrame = 5)
        : Clock(stepsPerSecond, maxStepsPerFrame), m_uFrameMicros(frameMicros) {}

    // The next frame only takes this much time (a stall, or a frame of exactly one step).
    void SetNextFrameMicros(uint64_t micros) {
        m_uNext = micros;
        m_bNext = true;
    }

    ST_FrameTime NextFrame() override {
        const uint64_t micros = m_bNext ? m_uNext : m_uFrameMicros;
        m_bNext = false;
        return Accumulate(micros);
    }

private:
    uint64_t m_uFrameMicros;
    uint64_t m_uNext = 0;
    bool m_bNext = false;
};

}  // namespace platform
