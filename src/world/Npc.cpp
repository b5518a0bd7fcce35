#include "world/Npc.h"

#include "platform/TypeRegistry.h"

void Npc::Register(platform::TypeRegistry& registry) { registry.Add<Npc>("Npc"); }
