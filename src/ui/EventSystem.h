#pragma once

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// Keeps the input dispatch object of the first scene alive across scene loads.
class EventSystem : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

protected:
    void Start() override;
};
