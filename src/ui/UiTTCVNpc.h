#pragma once

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// The head display above a character: its name, series, life bar and damage numbers, made
// from its template by each character. So far it is only the component the template carries;
// the taps on it come with the game screen.
class UiTTCVNpc : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
};
