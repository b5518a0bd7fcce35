#pragma once

#include <cstdint>
#include <span>

#include "platform/render/RenderTypes.h"

namespace platform {

// A tap target as drawn: screen pixels, lower-left origin and y up like touch positions.
struct ST_HitRect {
    uint32_t id = 0;
    RectF rect;
};

class HitTest {
public:
    // The id of the last-drawn (top-most) target holding point, or 0 over none. Edges on the
    // left and bottom belong to a rectangle, those on the right and top to its neighbour.
    static uint32_t TopMost(std::span<const ST_HitRect> targets, Vec2 point);
    static bool Contains(const RectF& rect, Vec2 point);
};

}  // namespace platform
