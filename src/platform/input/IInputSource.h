#pragma once

#include <vector>

#include "platform/input/InputTypes.h"

namespace platform {

// Where a frame's input comes from: SDL in the client, a script in tests.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends every event since the last poll.
    virtual void Poll(std::vector<ST_InputEvent>& out) = 0;
    // Text input (and the IME) is on while an input field has the focus.
    virtual void SetTextInput(bool on) = 0;
};

}  // namespace platform
