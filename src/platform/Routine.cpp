#include "platform/Routine.h"

#include <exception>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; a throw inside a routine is a fault we cannot resume from.
    Log::Write("Loi Routine unhandled exception");
    std::terminate();
}

bool RoutineHandle::IsDone() const {
    World* w = World::Current();
    return !w || w->IsRoutineDone(m_uSlot, m_uSerial);
}

void RoutineHandle::Stop() const {
    if (World* w = World::Current()) w->StopRoutine(m_uSlot, m_uSerial);
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    Component* owner = parent.promise().owner;
    if (!owner) return false;
    started = owner->StartRoutine(std::move(child));
    World& world = owner->GetWorld();
    // The child may have ended the parent (by hiding the object): stay suspended so the
    // parent is destroyed without running another line.
    if (world.IsRoutineCancelled(parent.promise())) return true;
    if (started.IsDone()) return false;
    auto& p = parent.promise();
    p.wait = EN_ROUTINE_WAIT::Predicate;
    p.predicate = [](const void* c) { return static_cast<const RoutineHandle*>(c)->IsDone(); };
    p.context = &started;
    return true;
}

}  // namespace platform
