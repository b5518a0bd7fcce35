/*
 * Starts SDL for the process and remembers the outcome. One shared state holds a once-flag and a
 * result for video and text, and a second pair for audio. Init settles headless mode and sets its
 * hints before SDL_Init, and InitAudio later reads that headless choice, so Init has to run first.
 */
#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <mutex>

#include "platform/Log.h"

namespace platform {

namespace {

struct State {
    std::once_flag once;
    bool ok = false;
    bool headless = false;
    std::once_flag audioOnce;
    bool audioOk = false;
};

// Built on first use, so callers in other static initialisers find it ready.
State& Runtime() {
    static State state;
    return state;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool SdlRuntime::Init(bool headless) {
    State& s = Runtime();
    // A failed start is final: the lambda returns normally, so call_once counts it as done and
    // later calls just report false.
    std::call_once(s.once, [&] {
        s.headless = headless || !HasDisplay();
        if (s.headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        // A finger must not also arrive as a mouse click, or a tap would be taken twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Line("Loi SdlRuntime Init SDL_Init ", SDL_GetError());
            return;
        }
        // Logged without giving up, since drawing and text work without PNG support; a TTF failure
        // does end Init with false.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Line("Loi SdlRuntime Init IMG_Init ", IMG_GetError());
        if (TTF_Init() != 0) {
            Log::Line("Loi SdlRuntime Init TTF_Init ", TTF_GetError());
            return;
        }
        s.ok = true;
    });
    return s.ok;
}

// Reads false until Init has run.
bool SdlRuntime::IsHeadless() { return Runtime().headless; }

bool SdlRuntime::InitAudio() {
    State& s = Runtime();
    std::call_once(s.audioOnce, [&] {
        if (s.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Line("Loi SdlRuntime InitAudio ", SDL_GetError());
            return;
        }
        s.audioOk = true;
    });
    return s.audioOk;
}

}  // namespace platform
