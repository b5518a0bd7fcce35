#pragma once

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// The sprite layers of a character, on the same object as its Npc. So far it takes the
// character's reuse and release; the layers, their sheets and their draw order come with the
// sprite layers themselves.
class NpcRes : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void CreateAgain() {}
    void UnCreateAgain() {}
};
