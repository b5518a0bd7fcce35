#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "platform/input/IInputSource.h"

namespace platform {

// Input for tests: events pushed per frame. NextFrame() closes a frame; each Poll hands out
// exactly one closed frame, so a script says what happens in which frame.
class ScriptedInputSource final : public IInputSource {
public:
    void Push(const ST_InputEvent& event);
    void FingerDown(int64_t finger, Vec2 position);
    void FingerMove(int64_t finger, Vec2 position);
    void FingerUp(int64_t finger, Vec2 position);
    void MouseDown(Vec2 position);
    void MouseUp(Vec2 position);
    void Type(std::string_view utf8);
    void Composing(std::string_view utf8);
    void Backspace();
    void Enter();
    void NextFrame();

    void Poll(std::vector<ST_InputEvent>& out) override;
    void SetTextInput(bool on) override { m_textInput = on; }
    bool TextInputOn() const { return m_textInput; }

private:
    std::vector<ST_InputEvent> m_current;
    std::deque<std::vector<ST_InputEvent>> m_frames;
    bool m_textInput = false;
};

}  // namespace platform
