#pragma once

#include "platform/Component.h"

namespace platform {

// Keeps everything below this interface object inside its rectangle, both what is drawn and
// where taps land: a scrolling log or list never spills over the screen around its box.
class RectMask : public Component {
public:
    RectMask() { m_bTakesNoCalls = true; }
};

}  // namespace platform
