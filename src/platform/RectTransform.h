#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace platform {

// An interface element's rectangle relative to its parent's: anchors and pivot as 0..1
// fractions, size beyond the anchored span, and the pivot's offset from the anchors.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // The element's size in canvas units (the parent's span between the anchors plus sizeDelta).
    Vec2 RectSize() const;
    // Sets the width (axis 0) or height (axis 1) and leaves the anchors as they are.
    void SetSizeWithCurrentAnchors(int axis, float size);
};

}  // namespace platform
