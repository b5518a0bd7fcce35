#pragma once

#include <string>
#include <string_view>

namespace platform {

// The application as a whole. Its name, set once by the executable before anything reads
// it, names the folders of its data and of its configuration and the window; tests that set
// none get the bare folders. Its own end: a control asks to quit, and the client shell's
// frame loop stops before its next frame. Any thread may ask; the loop reads it on the main
// thread.
class Application {
public:
    static void SetName(std::string_view name);
    static const std::string& Name();

    static void Quit();
    static bool QuitRequested();
};

}  // namespace platform
