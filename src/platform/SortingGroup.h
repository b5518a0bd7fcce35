#pragma once

#include "platform/Component.h"

namespace platform {

// Draws the sprites below this object together at one sorting order (a character's layers).
class SortingGroup : public Component {
public:
    SortingGroup() { m_bTakesNoCalls = true; }

    int32_t sortingOrder = 0;
};

}  // namespace platform
