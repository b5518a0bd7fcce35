#pragma once

#include "platform/Component.h"

namespace platform {
class TypeRegistry;
}

// The login root: shows one login screen at a time and carries the login message box.
class UiLogin : public platform::Component {
public:
    static void Register(platform::TypeRegistry& registry);

    // The login music, present exactly while the login root is the shown screen.
    void LoadAndPlayMusicGameBG();
    void UnLoadAndStopMusicGameBG();
};
