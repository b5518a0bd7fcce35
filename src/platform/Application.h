#pragma once

namespace platform {

// The application's own end: a control asks to quit, and the client shell's frame loop
// stops before its next frame. Any thread may ask; the loop reads it on the main thread.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
};

}  // namespace platform
