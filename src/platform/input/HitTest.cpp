/*
 * Finds the target under a point, scanning from last to first.
 */
#include "platform/input/HitTest.h"

namespace platform {

bool HitTest::Contains(const RectF& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

uint32_t HitTest::TopMost(std::span<const ST_HitRect> targets, Vec2 point) {
    // Testing before decrementing lets an empty span end at once.
    for (size_t i = targets.size(); i-- > 0;)
        if (targets[i].id != 0 && Contains(targets[i].rect, point)) return targets[i].id;
    return 0;
}

}  // namespace platform
