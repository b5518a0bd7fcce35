/*
 * Checks how a normalized clip time, where 1 is one full pass, picks a frame, and how elapsed
 * seconds move that time on.
 */
#include "platform/AnimClipTiming.h"

#include <gtest/gtest.h>

#include <limits>

using platform::AnimClipTiming;

TEST(AnimClipTiming, FrameShownAtANormalizedTime) {
    struct Case {
        int frames;
        float t;
        bool loop;
        int want;
    };
    // Looping wraps: 2.25 leaves 0.25 * 8 = frame 2, and -0.125 becomes 0.875 * 8 = frame 7.
    // Without looping the time stops at the first or last frame. No frames gives -1, NaN gives
    // frame 0.
    for (auto c : {Case{8, 0.0f, true, 0}, Case{8, 0.5f, true, 4}, Case{8, 0.999f, true, 7}, Case{8, 1.0f, true, 0},
                   Case{8, 2.25f, true, 2}, Case{8, -0.125f, true, 7}, Case{8, 1.0f, false, 7}, Case{8, 3.5f, false, 7},
                   Case{8, -1.0f, false, 0}, Case{1, 0.7f, true, 0}, Case{0, 0.5f, true, -1}, Case{-3, 0.5f, false, -1},
                   Case{8, std::numeric_limits<float>::quiet_NaN(), true, 0}})
        EXPECT_EQ(AnimClipTiming::FrameAt(c.frames, c.t, c.loop), c.want) << c.frames << " " << c.t << " " << c.loop;
}

TEST(AnimClipTiming, SpeedScalesTheAdvance) {
    // 12 frames at 24 a second last half a second.
    EXPECT_FLOAT_EQ(AnimClipTiming::Length(12, 24.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimClipTiming::Advance(0.0f, 0.125f, 1.0f, 12, 24.0f), 0.25f);
    EXPECT_FLOAT_EQ(AnimClipTiming::Advance(0.0f, 0.125f, 2.0f, 12, 24.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimClipTiming::Advance(0.5f, 0.125f, 0.0f, 12, 24.0f), 0.5f);
    // With no frames or no frame rate the time stays where it was.
    EXPECT_FLOAT_EQ(AnimClipTiming::Advance(0.5f, 0.125f, 1.0f, 0, 24.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimClipTiming::Advance(0.5f, 0.125f, 1.0f, 12, 0.0f), 0.5f);
}
