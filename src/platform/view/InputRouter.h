#pragma once

#include <vector>

#include "platform/InputField.h"
#include "platform/Ref.h"
#include "platform/input/InputState.h"

namespace platform {

class IInputSource;
class SceneView;

// A frame's input for the interface, matched against the frame last drawn: a touch that
// ends on the control it began on taps it (the top-most one there), a touch on an input
// field gives it the focus (and ends the edit of the one before), as does code focusing a
// field, and typing goes to the focused field with Enter ending its edit. Text input is on
// only while a field has the focus.
class InputRouter {
public:
    InputRouter(SceneView& view, IInputSource& source);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Reads the source and routes it; call once per rendered frame before the world's frame.
    void Update();

    const InputState& State() const { return m_state; }
    bool IsPointerOverUi() const;
    bool IsPointerOverUi(int fingerId) const;
    InputField* Focused() const { return m_focus.Get(); }

private:
    struct Press {
        int fingerId = 0;
        uint32_t target = 0;
    };
    void Began(const ST_Touch& touch);
    void Ended(const ST_Touch& touch);
    void SetFocus(InputField* field);
    void Type();

    SceneView& m_view;
    IInputSource& m_source;
    InputState m_state;
    std::vector<Press> m_presses;
    Ref<InputField> m_focus;
    bool m_textInput = false;
};

}  // namespace platform
