#include "skills/Missle.h"

#include "platform/TypeRegistry.h"

void Missle::Register(platform::TypeRegistry& registry) { registry.Add<Missle>("Missle"); }
