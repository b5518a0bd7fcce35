#include "world/ObjDrop.h"

#include "platform/TypeRegistry.h"

void ObjDrop::Register(platform::TypeRegistry& registry) { registry.Add<ObjDrop>("ObjDrop"); }
