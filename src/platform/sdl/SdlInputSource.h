#pragma once

#include <vector>

#include "platform/input/IInputSource.h"

namespace platform {

class RenderTarget;

// Reads SDL's event queue and turns it into input events in the target's pixel space (so a
// HiDPI window reports positions in the pixels it draws). Also handles what SDL tells the
// window itself: a close request becomes Quit, a lost focus cancels touches.
class SdlInputSource final : public IInputSource {
public:
    explicit SdlInputSource(RenderTarget& target);
    void Poll(std::vector<ST_InputEvent>& out) override;
    void SetTextInput(bool on) override;

private:
    Vec2 FromWindow(int x, int y) const;

    RenderTarget& m_target;
    bool m_textInput = false;
};

}  // namespace platform
