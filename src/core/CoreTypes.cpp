#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"

void RegisterCoreTypes(platform::TypeRegistry& registry) {
    (void)registry;
}
