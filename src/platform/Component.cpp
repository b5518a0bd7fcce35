/*
 * Forwards a component's routine calls to its owner's world; without an owner only StopAllRoutines
 * may be called, and does nothing.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

World& Component::GetWorld() const { return m_pOwner->GetWorld(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() {
    if (m_pOwner) GetWorld().StopRoutinesOf(this);
}

}  // namespace platform
