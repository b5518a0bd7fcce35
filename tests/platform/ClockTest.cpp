/*
 * Drives a manual clock with chosen frame lengths in microseconds and checks how many fixed steps
 * each frame owes. Time short of a step carries over to the next frame.
 */
#include <gtest/gtest.h>

#include "platform/ManualClock.h"

using namespace platform;

namespace {

uint64_t StepsOver(ManualClock& clock, int frames) {
    uint64_t steps = 0;
    for (int i = 0; i < frames; ++i) steps += static_cast<uint64_t>(clock.NextFrame().nFixedSteps);
    return steps;
}

TEST(FixedStep, AccumulatesExactlyAtTheDesignRate) {
    struct Case {
        uint64_t frameMicros;
        int frames;
        uint64_t want;
    };
    // 18 steps a second whatever the frame rate; no drift over a long run.
    for (auto c : {Case{1000000 / 60, 60, 17}, Case{16667, 60 * 100, 1800}, Case{50000, 20, 18}, Case{55556, 18, 18},
                   Case{100000, 10, 18}, Case{1000, 1000, 18}}) {
        // The cap of 1000 steps keeps catch-up limiting out of this count.
        ManualClock clock(18, c.frameMicros, 1000);
        EXPECT_EQ(StepsOver(clock, c.frames), c.want) << c.frameMicros << " us x " << c.frames;
    }
}

TEST(FixedStep, OneStepComesDueAtItsTime) {
    ManualClock clock(18, 55555);
    EXPECT_EQ(clock.NextFrame().nFixedSteps, 0) << "55555 us is just short of 1/18 s";
    EXPECT_EQ(clock.NextFrame().nFixedSteps, 1);
    EXPECT_FLOAT_EQ(clock.NextFrame().fFixedDeltaTime, 1.0f / 18);
}

TEST(FixedStep, CatchUpIsCappedAndTheBacklogDropped) {
    ManualClock clock(18, 1000000 / 60, 5);
    clock.SetNextFrameMicros(2000000);  // a two-second stall: 36 steps due
    EXPECT_EQ(clock.NextFrame().nFixedSteps, 5);
    // 36 steps due less the 5 run leaves 31, which are dropped and not owed to later frames.
    EXPECT_EQ(clock.DroppedSteps(), 31u);
    EXPECT_EQ(StepsOver(clock, 60), 17u) << "after the stall the rate is normal again";
}

TEST(FixedStep, ReportsTheFrameDelta) {
    ManualClock clock(18, 20000);
    EXPECT_FLOAT_EQ(clock.NextFrame().fDeltaTime, 0.02f);
}

}  // namespace
