#pragma once

#include <cstdint>

#include "platform/World.h"

namespace platform {

// Gives each rendered frame its time and the number of fixed steps to run before it.
// Fixed steps are counted from elapsed time in whole microseconds times the step rate, so
// the count is exact (a rate that does not divide a second does not drift) and a stall is
// capped: at most `maxStepsPerFrame` steps run in one frame and the rest of the backlog is
// dropped, so a slow frame cannot make the next one slower without end. The rate is the
// game's, given by whoever makes the clock.
class Clock {
public:
    Clock(int32_t stepsPerSecond, int32_t maxStepsPerFrame);
    virtual ~Clock() = default;

    virtual ST_FrameTime NextFrame() = 0;

    uint64_t DroppedSteps() const { return m_uDropped; }

protected:
    // Adds elapsed time and returns the frame's timing.
    ST_FrameTime Accumulate(uint64_t elapsedMicros);

private:
    static constexpr uint64_t MICROS = 1000000;
    int32_t m_nRate;
    int32_t m_nMaxSteps;
    uint64_t m_uAccum = 0;  // elapsed microseconds x rate not yet spent on steps
    uint64_t m_uDropped = 0;
};

}  // namespace platform
