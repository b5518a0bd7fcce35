#pragma once

#include <chrono>
#include <cstdint>

#include "platform/Clock.h"

namespace platform {

// Frames on wall-clock time (steady clock, so a change of the system time cannot stall or
// rush the world).
class RealClock : public Clock {
public:
    explicit RealClock(int32_t stepsPerSecond, int32_t maxStepsPerFrame = 5);
    ST_FrameTime NextFrame() override;

private:
    std::chrono::steady_clock::time_point m_last;
    bool m_bStarted = false;
};

}  // namespace platform
