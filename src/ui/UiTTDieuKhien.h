#pragma once

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// The in-game joystick panel. So far only its release exists, which the map loader calls so
// that a stick held across a map change does not keep sending run commands; reading touches
// comes with the game screen.
class UiTTDieuKhien : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Puts a held joystick back at rest; nothing while it is not held.
    void DungDieuKhien() {}
};
