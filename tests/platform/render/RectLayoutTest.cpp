/*
 * Checks the layout arithmetic with plain numbers and no window. Resolve turns anchors into a
 * rectangle inside a parent, the canvas functions convert between screen pixels and height-scaled
 * canvas units, and Intersect gives the part two rectangles share. The functions keep no state
 * between calls, so the tables can be read and extended row by row.
 */
#include "platform/render/RectLayout.h"

#include <gtest/gtest.h>

#include <limits>

using platform::RectF;
using platform::RectLayout;
using platform::ST_RectAnchors;
using platform::Vec2;

namespace {
void ExpectRect(const RectF& got, const RectF& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.w, want.w) << what;
    EXPECT_FLOAT_EQ(got.h, want.h) << what;
}
}  // namespace

TEST(RectLayout, ResolvesAnchorsPivotSizeAndPosition) {
    const RectF parent{0, 0, 1136, 640};
    struct Case {
        const char* what;
        ST_RectAnchors a;
        RectF want;
    };
    // The pairs are lower anchor, upper anchor, pivot, size and position. For "centred, moved" the
    // anchor point is (568, 320); less half the size it is (518, 295), and the offset (-357, 93)
    // gives (161, 388). With stretched anchors the size is added to the span between them: 1136 -
    // 20 = 1116, and the pivot of 0.5 splits the 20 into margins of 10.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, {518, 295, 100, 50}},
        {"centred, moved", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {-357, 93}}, {161, 388, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {0, 0}}, {1096, 620, 40, 20}},
        {"lower-left, pivot at origin", {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {10, 5}}, {10, 5, 30, 30}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}}, {10, 20, 1116, 600}},
        {"stretched across the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}}, {0, 610, 1136, 30}},
    };
    for (const Case& c : cases) ExpectRect(RectLayout::Resolve(parent, c.a), c.want, c.what);
    // A child inside a moved parent follows the parent.
    ExpectRect(RectLayout::Resolve(RectF{100, 200, 50, 50}, ST_RectAnchors{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}}),
               RectF{105, 205, 10, 10}, "nested");
}

TEST(RectLayout, CanvasFollowsTheScreenHeightOnBothAxes) {
    struct Case {
        float w, h, ref, scale, canvasW;
    };
    // Only the height sets the scale: 1080 / 640 = 1.6875, so the canvas is 1920 / 1.6875 =
    // 1137.78 wide and keeps its height of 640.
    for (auto c : {Case{1136, 640, 640, 1.0f, 1136}, Case{2272, 1280, 640, 2.0f, 1136},
                   Case{1920, 1080, 640, 1.6875f, 1137.7778f}, Case{800, 600, 640, 0.9375f, 853.3333f}}) {
        EXPECT_FLOAT_EQ(RectLayout::CanvasScale(c.h, c.ref), c.scale);
        EXPECT_NEAR(RectLayout::CanvasRect(c.w, c.h, c.ref).w, c.canvasW, 1e-3);
        EXPECT_FLOAT_EQ(RectLayout::CanvasRect(c.w, c.h, c.ref).h, c.ref);
        // The far corner of the screen must land on the far corner of the canvas.
        const Vec2 p = RectLayout::ScreenToCanvas(Vec2{c.w, c.h}, c.h, c.ref);
        EXPECT_NEAR(p.x, c.w * c.ref / c.h, 1e-3);
        EXPECT_NEAR(p.y, c.ref, 1e-3);
    }
    // A zero screen or reference height gives scale 0 instead of a division by zero.
    EXPECT_EQ(RectLayout::CanvasScale(0, 640), 0.0f);
    EXPECT_EQ(RectLayout::CanvasScale(600, 0), 0.0f);
}

TEST(RectLayout, CanvasRectsBecomeTopLeftPixels) {
    // A height of 200 over a reference of 100 scales by 2. The y axis flips, so the upper edge at
    // canvas y 10 becomes (100 - 10) * 2 = 180 pixels from the top.
    const RectF px = RectLayout::CanvasToDrawPixels(RectF{10, 0, 20, 10}, 200, 100);
    EXPECT_FLOAT_EQ(px.x, 20);
    EXPECT_FLOAT_EQ(px.y, 180);
    EXPECT_FLOAT_EQ(px.w, 40);
    EXPECT_FLOAT_EQ(px.h, 20);
}

TEST(RectLayout, IntersectKeepsTheSharedPart) {
    struct Case {
        const char* what;
        RectF a, b, want;
    };
    // A size of -50 from (50, 50) covers 0 to 50, so 20 to 50 is shared. Rectangles that are apart
    // keep the larger left edge, 20, and get size 0, not -10.
    const Case cases[] = {
        {"overlapping", {0, 0, 50, 50}, {20, 30, 100, 100}, {20, 30, 30, 20}},
        {"one inside the other", {0, 0, 100, 100}, {10, 10, 5, 5}, {10, 10, 5, 5}},
        {"mirrored by a negative size", {50, 50, -50, -50}, {20, 20, 100, 100}, {20, 20, 30, 30}},
        {"apart", {0, 0, 10, 10}, {20, 0, 10, 10}, {20, 0, 0, 0}},
        {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 0}},
    };
    for (const Case& c : cases) ExpectRect(RectLayout::Intersect(c.a, c.b), c.want, c.what);
    // Comparisons with NaN are false, so it could slip through a check for negative sizes. Both
    // sizes must be 0, though the height alone would be 10.
    const RectF nan = RectLayout::Intersect(RectF{0, 0, std::numeric_limits<float>::quiet_NaN(), 10}, {0, 0, 10, 10});
    EXPECT_EQ(nan.w, 0.0f);
    EXPECT_EQ(nan.h, 0.0f);
}
