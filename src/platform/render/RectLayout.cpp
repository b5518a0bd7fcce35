/*
 * Places anchored rectangles in canvas units and converts between canvas and screen. Resolve needs
 * the parent's finished rectangle, so nested ones are worked out from the outside in. The screen
 * conversions share CanvasScale, and those that divide by it test for 0 first.
 */
#include "platform/render/RectLayout.h"

#include <algorithm>

namespace platform {

RectF RectLayout::Resolve(const RectF& parent, const ST_RectAnchors& a) {
    const float minX = parent.x + a.anchorMin.x * parent.w;
    const float maxX = parent.x + a.anchorMax.x * parent.w;
    const float minY = parent.y + a.anchorMin.y * parent.h;
    const float maxY = parent.y + a.anchorMax.y * parent.h;
    // In a parent 800 wide at x 0, anchors 0 to 1 with sizeDelta.x -20 give w 780; a centred pivot
    // without offset lies at 400, so x is 10, a margin of 10 on both sides.
    const float w = (maxX - minX) + a.sizeDelta.x;
    const float h = (maxY - minY) + a.sizeDelta.y;
    // The pivot sits at the anchored position from the point between the anchors that the
    // pivot itself selects, so stretched and point-anchored rectangles follow one rule.
    const float pivotX = minX + (maxX - minX) * a.pivot.x + a.anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * a.pivot.y + a.anchoredPosition.y;
    return RectF{pivotX - w * a.pivot.x, pivotY - h * a.pivot.y, w, h};
}

float RectLayout::CanvasScale(float screenHeight, float referenceHeight) {
    if (!(screenHeight > 0.0f) || !(referenceHeight > 0.0f)) return 0.0f;
    return screenHeight / referenceHeight;
}

RectF RectLayout::CanvasRect(float screenWidth, float screenHeight, float referenceHeight) {
    const float scale = CanvasScale(screenHeight, referenceHeight);
    if (scale == 0.0f) return RectF{};
    // A 1920 by 1080 screen with reference height 720 has scale 1.5 and a canvas 1280 wide.
    return RectF{0.0f, 0.0f, screenWidth / scale, referenceHeight};
}

Vec2 RectLayout::ScreenToCanvas(Vec2 pixel, float screenHeight, float referenceHeight) {
    const float scale = CanvasScale(screenHeight, referenceHeight);
    if (scale == 0.0f) return Vec2{};
    return Vec2{pixel.x / scale, pixel.y / scale};
}

RectF RectLayout::CanvasToDrawPixels(const RectF& r, float screenHeight, float referenceHeight) {
    const float scale = CanvasScale(screenHeight, referenceHeight);
    // The top edge, r.y + r.h, becomes the y of the result: at scale 1.5 on 1080 pixels, y 100 and
    // h 50 give 1080 - 225 = 855.
    return RectF{r.x * scale, screenHeight - (r.y + r.h) * scale, r.w * scale, r.h * scale};
}

RectF RectLayout::Intersect(const RectF& a, const RectF& b) {
    // Taking min and max of both edges puts a mirrored rectangle in order: x 10 with w -4 spans 6
    // to 10.
    const float left = std::max(std::min(a.x, a.x + a.w), std::min(b.x, b.x + b.w));
    const float right = std::min(std::max(a.x, a.x + a.w), std::max(b.x, b.x + b.w));
    const float bottom = std::max(std::min(a.y, a.y + a.h), std::min(b.y, b.y + b.h));
    const float top = std::min(std::max(a.y, a.y + a.h), std::max(b.y, b.y + b.h));
    // NaN edges compare false and leave an empty rectangle.
    if (!(right > left) || !(top > bottom)) return RectF{left, bottom, 0.0f, 0.0f};
    return RectF{left, bottom, right - left, top - bottom};
}

}  // namespace platform
