#pragma once

// Where the scene view drew a tap target in its last frame, so that a scripted finger lands on
// it as a player's would.

#include <optional>

#include "platform/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/RectLayout.h"
#include "platform/view/SceneView.h"

namespace testsupport {

// The control's centre in screen pixels with the origin at the lower left, as touches are
// given, on a screen `screenHeight` pixels high; none when it was not drawn.
inline std::optional<platform::Vec2> WhereDrawn(const platform::SceneView& view, const platform::Component* control,
                                                float screenHeight) {
    const platform::DrawList& list = view.List();
    for (const platform::DrawList::Canvas& canvas : list.Canvases()) {
        const float scale = platform::RectLayout::CanvasScale(screenHeight, canvas.referenceHeight);
        for (uint32_t i = canvas.firstItem; i < canvas.endItem; ++i) {
            const platform::DrawList::UiItem& item = list.UiItems()[i];
            uint32_t hit = 0;
            platform::RectF r;
            if (item.kind == platform::EN_UI_ITEM_KIND::Image) hit = item.image.hitId, r = item.image.rect;
            else if (item.kind == platform::EN_UI_ITEM_KIND::RawImage) hit = item.raw.hitId, r = item.raw.rect;
            else hit = item.text.hitId, r = item.text.rect;
            if (hit != 0 && view.Target(hit) == control)
                return platform::Vec2{(r.x + r.w / 2) * scale, (r.y + r.h / 2) * scale};
        }
    }
    return std::nullopt;
}

}  // namespace testsupport
