/*
 * Drains SDL's event queue into the platform's own input events, with positions in target pixels
 * counted from the lower-left corner. Fingers and the mouse reach that space by different routes,
 * since SDL reports fingers as fractions and the mouse in window units. Events of other kinds are
 * dropped.
 */
#include "platform/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

#include "platform/sdl/RenderTarget.h"

namespace platform {

SdlInputSource::SdlInputSource(RenderTarget& target) : m_target(target) {}

void SdlInputSource::SetTextInput(bool on) {
    // SDL is told only about changes, so a caller may repeat the same state freely.
    if (on == m_textInput) return;
    m_textInput = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// With a window of 800 x 600 and a target of 1600 x 1200, the point (50, 100) becomes (100, 1200 -
// 200) = (100, 1000).
Vec2 SdlInputSource::FromWindow(int x, int y) const {
    int windowW = m_target.PixelWidth();
    int windowH = m_target.PixelHeight();
    // Without a window the target's own size is kept, which makes both factors 1.
    if (SDL_Window* window = m_target.NativeWindow()) SDL_GetWindowSize(window, &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(m_target.PixelWidth()) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(m_target.PixelHeight()) / static_cast<float>(windowH) : 1.0f;
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(m_target.PixelHeight()) - static_cast<float>(y) * sy};
}

// Appends to `out` without clearing it, so emptying it between polls is up to the caller.
void SdlInputSource::Poll(std::vector<ST_InputEvent>& out) {
    SDL_Event event;
    const float w = static_cast<float>(m_target.PixelWidth());
    const float h = static_cast<float>(m_target.PixelHeight());
    while (SDL_PollEvent(&event) == 1) {
        // A fresh event each round keeps fields of the previous one from leaking in.
        ST_InputEvent e;
        switch (event.type) {
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                e.kind = event.type == SDL_FINGERDOWN     ? EN_INPUT_EVENT::FingerDown
                         : event.type == SDL_FINGERMOTION ? EN_INPUT_EVENT::FingerMove
                                                          : EN_INPUT_EVENT::FingerUp;
                // Device and finger together: two touch screens may both report finger 0.
                e.finger = static_cast<int64_t>((static_cast<uint64_t>(event.tfinger.touchId) << 32) ^
                                                static_cast<uint64_t>(event.tfinger.fingerId));
                // Finger positions are fractions from the top-left: y 0.25 at height 1200 becomes
                // 900.
                e.position = Vec2{event.tfinger.x * w, (1.0f - event.tfinger.y) * h};
                out.push_back(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events. Skipping those keeps one tap from
                // arriving twice.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                e.kind = event.type == SDL_MOUSEBUTTONDOWN ? EN_INPUT_EVENT::MouseDown : EN_INPUT_EVENT::MouseUp;
                e.position = FromWindow(event.button.x, event.button.y);
                out.push_back(e);
                break;
            case SDL_MOUSEMOTION:
                // Motion is passed on whether or not a button is held.
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                e.kind = EN_INPUT_EVENT::MouseMove;
                e.position = FromWindow(event.motion.x, event.motion.y);
                out.push_back(e);
                break;
            case SDL_TEXTINPUT:
                e.kind = EN_INPUT_EVENT::TextCommit;
                e.SetText(event.text.text);
                out.push_back(e);
                break;
            case SDL_TEXTEDITING:
                // Text still being composed by an input method, not yet committed.
                e.kind = EN_INPUT_EVENT::TextEditing;
                e.SetText(event.edit.text);
                out.push_back(e);
                break;
            case SDL_KEYDOWN:
                // Key repeat also arrives as key-down, so holding Backspace yields several events.
                // Typed characters come through SDL_TEXTINPUT instead.
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    e.kind = EN_INPUT_EVENT::Backspace;
                    out.push_back(e);
                } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    e.kind = EN_INPUT_EVENT::Enter;
                    out.push_back(e);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    e.kind = EN_INPUT_EVENT::FocusLost;
                    out.push_back(e);
                }
                break;
            case SDL_QUIT:
                e.kind = EN_INPUT_EVENT::Quit;
                out.push_back(e);
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
