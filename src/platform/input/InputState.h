#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/input/IInputSource.h"
#include "platform/input/InputTypes.h"

namespace platform {

// The pointer and keyboard as the interface reads them once per rendered frame: touches with
// their phases, the mouse, and the keyboard work for the focused field. A touch that begins
// and ends within one frame is still seen as Began in that frame and Ended in the next, so no
// tap is lost to a slow frame.
class InputState {
public:
    static constexpr size_t kMaxTouches = 10;

    InputState();

    // One rendered frame: phases move on, then every new event of the source is applied.
    void Update(IInputSource& source);
    // The same two steps for events already at hand.
    void BeginFrame();
    void Apply(const ST_InputEvent& event);

    // Touches in the order they began. When no finger is down the mouse stands in as touch 0
    // while its button is held or in the frame it was released.
    std::span<const ST_Touch> Touches() const { return m_view; }
    // Real fingers only, for code that treats the mouse apart.
    std::span<const ST_Touch> FingerTouches() const { return m_touches; }
    const ST_MouseState& Mouse() const { return m_mouse; }
    std::span<const ST_TextEditEvent> TextEdits() const { return m_edits; }
    bool QuitRequested() const { return m_quit; }

private:
    struct Tracked {
        ST_Touch touch;
        int64_t finger = 0;
        bool endPending = false;
    };
    int FreeFingerId() const;
    Tracked* Find(int64_t finger);
    void RebuildView();
    void AddEdit(EN_TEXT_EDIT kind, std::string_view text);

    std::vector<Tracked> m_tracked;
    std::vector<ST_Touch> m_touches;
    std::vector<ST_Touch> m_view;
    std::vector<ST_InputEvent> m_events;
    std::vector<ST_TextEditEvent> m_edits;
    ST_MouseState m_mouse;
    Vec2 m_mouseFrameStart;  // where the mouse was when the frame began
    bool m_mouseUpPending = false;
    bool m_mouseMoved = false;
    bool m_composing = false;
    bool m_quit = false;
};

}  // namespace platform
