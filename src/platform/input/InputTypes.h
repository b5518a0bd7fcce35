#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/RenderTypes.h"

namespace platform {

// One input happening, as the SDL source or a test script reports it. Positions are screen
// pixels with the origin at the lower-left corner and y upwards, the space the interface
// converts to canvas units.
enum class EN_INPUT_EVENT : uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    MouseDown,  // primary button only
    MouseMove,
    MouseUp,
    TextCommit,  // committed UTF-8 text (after any IME composition)
    TextEditing,  // IME composition in progress; text is the uncommitted part
    Backspace,
    Enter,
    FocusLost,  // the window lost the focus: every touch is cancelled
    Quit,
};

struct ST_InputEvent {
    static constexpr size_t kTextCapacity = 32;  // as much as one SDL text event carries

    EN_INPUT_EVENT kind = EN_INPUT_EVENT::MouseMove;
    int64_t finger = 0;  // the device's own finger key, for finger events
    Vec2 position;
    char text[kTextCapacity] = {};
    uint8_t textLength = 0;

    std::string_view Text() const { return std::string_view(text, textLength); }
    // Keeps as much of text as fits, cut at a whole UTF-8 character.
    void SetText(std::string_view value);
};

enum class EN_TOUCH_PHASE : uint8_t {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct ST_Touch {
    int fingerId = 0;  // small and reused: the lowest id free when the finger went down
    Vec2 position;
    Vec2 deltaPosition;
    EN_TOUCH_PHASE phase = EN_TOUCH_PHASE::Began;
    bool fromMouse = false;
};

struct ST_MouseState {
    Vec2 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

enum class EN_TEXT_EDIT : uint8_t { Text, Backspace, Enter };

// Keyboard work for the focused input field, in the order typed.
struct ST_TextEditEvent {
    EN_TEXT_EDIT kind = EN_TEXT_EDIT::Text;
    char text[ST_InputEvent::kTextCapacity] = {};
    uint8_t textLength = 0;

    std::string_view Text() const { return std::string_view(text, textLength); }
};

}  // namespace platform
