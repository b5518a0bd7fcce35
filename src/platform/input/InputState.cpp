/*
 * Turns a stream of input events into per-frame touches, mouse state and text edits. BeginFrame
 * ages what the last frame left: it drops finished touches, resets deltas and flags, and lets
 * through ends held back from a press frame; Apply then changes that state one event at a time.
 * Both finish in RebuildView, which copies the tracked touches into the two lists callers read.
 * Update runs the steps in that order, and callers driving them directly need BeginFrame before a
 * frame's events, or old phases and edits carry over.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cstring>

namespace platform {

InputState::InputState() {
    m_tracked.reserve(kMaxTouches);
    m_touches.reserve(kMaxTouches);
    m_view.reserve(kMaxTouches);
    m_events.reserve(256);
    m_edits.reserve(64);
}

void InputState::Update(IInputSource& source) {
    BeginFrame();
    m_events.clear();
    source.Poll(m_events);
    for (const ST_InputEvent& e : m_events) Apply(e);
}

void InputState::BeginFrame() {
    // A finished touch stays listed for the rest of its last frame. It must go before the loop
    // below, which would turn it back into Stationary.
    std::erase_if(m_tracked, [](const Tracked& t) {
        return t.touch.phase == EN_TOUCH_PHASE::Ended || t.touch.phase == EN_TOUCH_PHASE::Canceled;
    });
    for (Tracked& t : m_tracked) {
        t.touch.deltaPosition = Vec2{};
        // Down and up in frame 1 give Began there, Ended in frame 2 and removal in frame 3.
        t.touch.phase = t.endPending ? EN_TOUCH_PHASE::Ended : EN_TOUCH_PHASE::Stationary;
        t.endPending = false;
    }
    m_mouse.pressedThisFrame = false;
    m_mouse.releasedThisFrame = false;
    if (m_mouseUpPending) {
        m_mouse.held = false;
        m_mouse.releasedThisFrame = true;
        m_mouseUpPending = false;
    }
    m_mouseMoved = false;
    m_mouseFrameStart = m_mouse.position;
    m_edits.clear();
    RebuildView();
}

int InputState::FreeFingerId() const {
    // Ends because the tracked list is bounded; with ids 0 and 2 taken the answer is 1. A finished
    // touch keeps its id until the next BeginFrame.
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(m_tracked.begin(), m_tracked.end(), [id](const Tracked& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

InputState::Tracked* InputState::Find(int64_t finger) {
    for (Tracked& t : m_tracked)
        if (t.finger == finger && t.touch.phase != EN_TOUCH_PHASE::Ended && t.touch.phase != EN_TOUCH_PHASE::Canceled)
            return &t;
    return nullptr;
}

void InputState::AddEdit(EN_TEXT_EDIT kind, std::string_view text) {
    ST_TextEditEvent edit;
    edit.kind = kind;
    // The text must fit kTextCapacity bytes; Apply passes an event's own text, held in a buffer of
    // that same size.
    if (!text.empty()) std::memcpy(edit.text, text.data(), text.size());
    edit.textLength = static_cast<uint8_t>(text.size());
    m_edits.push_back(edit);
}

void InputState::Apply(const ST_InputEvent& e) {
    switch (e.kind) {
        case EN_INPUT_EVENT::FingerDown: {
            // A repeated down for a finger already held means its up was lost: start over.
            if (Tracked* old = Find(e.finger)) old->touch.phase = EN_TOUCH_PHASE::Canceled;
            // Touches cancelled this frame still count here. A finger turned away is not tracked,
            // so its later moves and up find nothing.
            if (m_tracked.size() >= kMaxTouches) break;
            Tracked t;
            t.finger = e.finger;
            t.touch.fingerId = FreeFingerId();
            t.touch.position = e.position;
            t.touch.phase = EN_TOUCH_PHASE::Began;
            m_tracked.push_back(t);
            break;
        }
        case EN_INPUT_EVENT::FingerMove:
            if (Tracked* t = Find(e.finger)) {
                // Several moves in one frame add up: x going from 10 to 14 to 11 leaves a delta of
                // 4 - 3 = 1.
                t->touch.deltaPosition.x += e.position.x - t->touch.position.x;
                t->touch.deltaPosition.y += e.position.y - t->touch.position.y;
                t->touch.position = e.position;
                // Began outlasts a move in the same frame, so the start is not hidden.
                if (t->touch.phase == EN_TOUCH_PHASE::Stationary) t->touch.phase = EN_TOUCH_PHASE::Moved;
            }
            break;
        case EN_INPUT_EVENT::FingerUp:
            if (Tracked* t = Find(e.finger)) {
                t->touch.position = e.position;
                if (t->touch.phase == EN_TOUCH_PHASE::Began) t->endPending = true;
                else t->touch.phase = EN_TOUCH_PHASE::Ended;
            }
            break;
        case EN_INPUT_EVENT::MouseDown:
            m_mouse.position = e.position;
            if (!m_mouse.held) {
                m_mouse.held = true;
                m_mouse.pressedThisFrame = true;
            }
            break;
        case EN_INPUT_EVENT::MouseMove:
            if (e.position.x != m_mouse.position.x || e.position.y != m_mouse.position.y) m_mouseMoved = true;
            m_mouse.position = e.position;
            break;
        case EN_INPUT_EVENT::MouseUp:
            m_mouse.position = e.position;
            if (!m_mouse.held) break;
            // Held stays true to the end of the press frame; the next BeginFrame then reports the
            // release.
            if (m_mouse.pressedThisFrame) {
                m_mouseUpPending = true;
            } else {
                m_mouse.held = false;
                m_mouse.releasedThisFrame = true;
            }
            break;
        case EN_INPUT_EVENT::TextEditing:
            // Keys pressed while the IME composes belong to the composition, not to the field.
            m_composing = e.textLength > 0;
            break;
        case EN_INPUT_EVENT::TextCommit:
            m_composing = false;
            if (e.textLength > 0) AddEdit(EN_TEXT_EDIT::Text, e.Text());
            break;
        case EN_INPUT_EVENT::Backspace:
            if (!m_composing) AddEdit(EN_TEXT_EDIT::Backspace, {});
            break;
        case EN_INPUT_EVENT::Enter:
            if (!m_composing) AddEdit(EN_TEXT_EDIT::Enter, {});
            break;
        case EN_INPUT_EVENT::FocusLost:
            for (Tracked& t : m_tracked) t.touch.phase = EN_TOUCH_PHASE::Canceled;
            if (m_mouse.held) {
                m_mouse.held = false;
                m_mouse.releasedThisFrame = true;
            }
            m_composing = false;
            break;
        case EN_INPUT_EVENT::Quit:
            m_quit = true;
            break;
    }
    RebuildView();
}

void InputState::RebuildView() {
    m_touches.clear();
    for (const Tracked& t : m_tracked) m_touches.push_back(t.touch);
    m_view.assign(m_touches.begin(), m_touches.end());
    // Even a touch that has just ended keeps the mouse out of the view for that frame.
    if (!m_touches.empty()) return;
    if (!m_mouse.held && !m_mouse.releasedThisFrame) return;
    ST_Touch mouse;
    mouse.fingerId = 0;
    mouse.fromMouse = true;
    mouse.deltaPosition = Vec2{m_mouse.position.x - m_mouseFrameStart.x, m_mouse.position.y - m_mouseFrameStart.y};
    // Travel before the press is no drag, so the frame of the press reports none.
    if (m_mouse.pressedThisFrame) mouse.deltaPosition = Vec2{};
    mouse.position = m_mouse.position;
    if (m_mouse.pressedThisFrame) mouse.phase = EN_TOUCH_PHASE::Began;
    else if (m_mouse.releasedThisFrame) mouse.phase = EN_TOUCH_PHASE::Ended;
    else mouse.phase = m_mouseMoved ? EN_TOUCH_PHASE::Moved : EN_TOUCH_PHASE::Stationary;
    m_view.push_back(mouse);
}

}  // namespace platform
