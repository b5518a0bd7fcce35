#pragma once

#include <cstdint>

#include "core/GameComponent.h"

namespace platform {
class TypeRegistry;
}

// A missile in flight, held in a pool slot of the world owner. So far it carries what the
// world owner sets when it takes a slot; the flight, collision and effects come with the
// missiles themselves.
class Missle : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Reset for a new flight, and release of the flight when the slot is given back.
    void CreateAgain() {}
    void UnCreateAgain() {}

    // Below 0 while the missile was taken but never filled in by a skill.
    int32_t m_nMissleId = 0;
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nHeight = 0;
    int32_t m_nCurrentMapZ = 0;
};
