#pragma once

#include <cstddef>

#include "platform/Vector.h"
#include "platform/input/InputTypes.h"

namespace platform {

class InputRouter;

// The frame's touches as game code reads them: positions in screen pixels from the lower
// left, phases began / moved / stationary / ended, small finger ids; the mouse stands in as
// touch 0 while no finger is down. Empty while no input is attached (tests of game logic).
class Input {
public:
    static size_t TouchCount();
    // A touch of this frame; index past the count gives a neutral ended touch.
    static ST_Touch GetTouch(size_t index);
    static Vec2 MousePosition();
    static bool MouseHeld();
    // True when a pointer of this frame lies over an interface element (a control or a
    // picture), so world taps under the interface can be ignored.
    static bool IsPointerOverUi();
    static bool IsPointerOverUi(int fingerId);

    static void Attach(InputRouter* router);
    static void Detach(InputRouter* router);
};

}  // namespace platform
