#pragma once

namespace platform {

// Brings up SDL, SDL_image and SDL_ttf once per process. Headless (asked for, or no display
// to be found) selects the dummy video and audio drivers before SDL starts, so tests and
// servers without a display or a sound card run the same code.
class SdlRuntime {
public:
    // True when drawing and text are usable. Later calls return the first result; headless is
    // decided by the first call.
    static bool Init(bool headless);
    static bool IsHeadless();
    // True when an audio device (or the dummy driver) opened.
    static bool InitAudio();
};

}  // namespace platform
