#pragma once

#include "platform/render/RenderTypes.h"

namespace platform {

// What an anchored rectangle holds: anchors and pivot as fractions of the parent, the size
// beyond the anchor box and the pivot's offset from its anchor point, in canvas units.
struct ST_RectAnchors {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
};

// Canvas space: origin at the lower-left corner of the screen, y upwards, in units of the
// canvas scaler's reference resolution. The scaler follows the screen height on both axes, so
// a canvas is always reference-height units tall and as wide as the screen's aspect makes it;
// the pointer conversion of the interface (pixels x reference height / screen height) lands
// in the same space.
class RectLayout {
public:
    // The rectangle (lower-left corner, size) of an anchored child inside parent.
    static RectF Resolve(const RectF& parent, const ST_RectAnchors& anchors);

    // Screen pixels per canvas unit; 0 for an empty screen or a non-positive reference.
    static float CanvasScale(float screenHeight, float referenceHeight);
    // The canvas as a rectangle at the origin.
    static RectF CanvasRect(float screenWidth, float screenHeight, float referenceHeight);
    // A pointer in screen pixels (lower-left origin) to canvas units.
    static Vec2 ScreenToCanvas(Vec2 pixel, float screenHeight, float referenceHeight);
    // A canvas rectangle to screen pixels with the top-left origin that drawing uses.
    static RectF CanvasToDrawPixels(const RectF& canvasRect, float screenHeight, float referenceHeight);
    // The part two rectangles of one space share; w and h 0 where they do not meet. A
    // rectangle mirrored by a negative size is taken by its edges.
    static RectF Intersect(const RectF& a, const RectF& b);
};

}  // namespace platform
