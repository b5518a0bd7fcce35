/*
 * Replays scripted input: the helpers build events and add them to the open frame, NextFrame
 * queues that frame, and Poll hands out the oldest queued one. Events pushed after the last
 * NextFrame stay unseen until it is called again.
 */
#include "platform/input/ScriptedInputSource.h"

namespace platform {

namespace {
ST_InputEvent Make(EN_INPUT_EVENT kind, int64_t finger, Vec2 position) {
    ST_InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    return e;
}
}  // namespace

void ScriptedInputSource::Push(const ST_InputEvent& event) { m_current.push_back(event); }
void ScriptedInputSource::FingerDown(int64_t f, Vec2 p) { Push(Make(EN_INPUT_EVENT::FingerDown, f, p)); }
void ScriptedInputSource::FingerMove(int64_t f, Vec2 p) { Push(Make(EN_INPUT_EVENT::FingerMove, f, p)); }
void ScriptedInputSource::FingerUp(int64_t f, Vec2 p) { Push(Make(EN_INPUT_EVENT::FingerUp, f, p)); }
void ScriptedInputSource::MouseDown(Vec2 p) { Push(Make(EN_INPUT_EVENT::MouseDown, 0, p)); }
void ScriptedInputSource::MouseUp(Vec2 p) { Push(Make(EN_INPUT_EVENT::MouseUp, 0, p)); }
void ScriptedInputSource::Backspace() { Push(Make(EN_INPUT_EVENT::Backspace, 0, {})); }
void ScriptedInputSource::Enter() { Push(Make(EN_INPUT_EVENT::Enter, 0, {})); }

void ScriptedInputSource::Type(std::string_view utf8) {
    ST_InputEvent e = Make(EN_INPUT_EVENT::TextCommit, 0, {});
    // Text over 32 bytes is cut at a whole character, so a longer entry takes several calls.
    e.SetText(utf8);
    Push(e);
}

void ScriptedInputSource::Composing(std::string_view utf8) {
    ST_InputEvent e = Make(EN_INPUT_EVENT::TextEditing, 0, {});
    e.SetText(utf8);
    Push(e);
}

void ScriptedInputSource::NextFrame() {
    // With nothing pushed this queues an empty frame, which makes one Poll silent.
    m_frames.push_back(std::move(m_current));
    m_current.clear();
}

void ScriptedInputSource::Poll(std::vector<ST_InputEvent>& out) {
    // A script that has run out appends nothing.
    if (m_frames.empty()) return;
    out.insert(out.end(), m_frames.front().begin(), m_frames.front().end());
    m_frames.pop_front();
}

}  // namespace platform
