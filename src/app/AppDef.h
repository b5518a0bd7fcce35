#pragma once

#include <cstdint>

// Constants of the client executable. Never instantiated.
class AppDef {
public:
    AppDef() = delete;

    // The application's name: the program in its usage line, the window title, and the folder
    // name of its data and of its configuration (where the remembered login's key lives).
    static constexpr const char* APP_NAME = "client";
    // A real-time run holds its frames near this rate: the renderer does not wait for the
    // display, and neither a window nor a headless run should spin a core.
    static constexpr int32_t FRAMES_PER_SECOND = 60;

    // Exit status: a run that went as asked, a run that could not start or not finish as asked
    // (no drawing target, no first scene, a screenshot not written), a command line refused.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;
};
