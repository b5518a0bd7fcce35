#include "world/NpcRes.h"

#include "platform/TypeRegistry.h"

void NpcRes::Register(platform::TypeRegistry& registry) { registry.Add<NpcRes>("NpcRes"); }
