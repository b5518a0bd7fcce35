/*
 * Builds small functions that capture their geometry by value, so they can outlive the call that
 * made them. Distances and ramps share the picture's pixel coordinates, with y growing downwards,
 * and Ring wraps another distance to make a border of it.
 */
#pragma once

// Shapes as signed distances (negative inside, in pixels), which Picture::Fill covers with
// smooth edges, and colour ramps to fill them with.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "makesprites/Picture.h"

namespace paint {

// --- Signed distances -----------------------------------------------------------------------

inline std::function<float(float, float)> RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The box is shrunk by r and the distance to it reduced by r again, which rounds the
        // corners. For 0..10 with r = 2, hx is 3; at (10, 5) qx is 2, giving 2 - 2 = 0, on the
        // edge. r should not exceed half the shorter side.
        const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

inline std::function<float(float, float)> Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        // Exact for a circle, otherwise an estimate that is zero on the outline. With radii 10 and
        // 5, a point 2 pixels beyond the long end gives 0.2 * 5 = 1. Both radii must be non-zero.
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
}

// A convex polygon, corners in either turning order.
inline std::function<float(float, float)> Polygon(std::vector<std::pair<float, float>> pts) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        area += a.first * b.second - b.first * a.second;
    }
    // The sign of the doubled area tells the turning order, so the normals below point outwards
    // either way.
    const float turn = area > 0 ? 1.0f : -1.0f;
    return [pts, turn](float x, float y) {
        float d = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            const float ex = b.first - a.first, ey = b.second - a.second;
            const float len = std::sqrt(ex * ex + ey * ey);
            // A repeated corner makes an edge with no direction, and dividing by its length would
            // fail.
            if (len <= 0) continue;
            // Outward normal of the edge, by the polygon's turning order.
            const float nx = turn * ey / len, ny = -turn * ex / len;
            // The farthest-out edge decides, which holds only for convex shapes.
            d = std::max(d, (x - a.first) * nx + (y - a.second) * ny);
        }
        return d;
    };
}

inline std::function<float(float, float)> Ring(std::function<float(float, float)> shape, float width) {
    // The band lies inside the outline: with width 2, shape distances 0 and -2 both give 0, and -1
    // gives -1.
    return [shape, width](float x, float y) { return std::fabs(shape(x, y) + width / 2) - width / 2; };
}

inline std::function<Colour(float, float)> Vertical(Colour top, Colour bottom, float h) {
    // y counts from the picture's top, not the shape's, and rows past h keep the bottom colour.
    return [=](float, float y) { return Mix(top, bottom, std::clamp(y / h, 0.0f, 1.0f)); };
}

}  // namespace paint
