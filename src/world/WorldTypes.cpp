#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "world/MainCoreShell.h"

void RegisterWorldTypes(platform::TypeRegistry& registry) { MainCoreShell::Register(registry); }
