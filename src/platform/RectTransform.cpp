/*
 * Derives an element's size from its parent's, recursing upwards until a Canvas or an object with
 * neither component ends the climb; the latter counts as zero size.
 */
#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace platform {

namespace {

Vec2 ParentSize(const GameObject* o) {
    const GameObject* p = o ? o->Parent() : nullptr;
    if (!p) return {};
    if (const auto* rt = p->GetComponent<RectTransform>()) return rt->RectSize();
    if (const auto* canvas = p->GetComponent<Canvas>()) return canvas->referenceResolution;
    return {};
}

}  // namespace

Vec2 RectTransform::RectSize() const {
    const Vec2 ps = ParentSize(gameObject());
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// RectSize solved for sizeDelta: parent width 400, anchors 0 and 0.5, size 250 stores 50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 ps = ParentSize(gameObject());
    if (axis == 0) sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

}  // namespace platform
