/*
 * Registers a component whose Start marks its game object to survive scene loads.
 */
#include "ui/EventSystem.h"

#include "platform/TypeRegistry.h"
#include "platform/World.h"

void EventSystem::Register(platform::TypeRegistry& registry) { registry.Add<EventSystem>("EventSystem"); }

void EventSystem::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }
