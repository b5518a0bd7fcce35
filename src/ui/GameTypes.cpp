#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"

void RegisterGameTypes(platform::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterDataTypes(registry);
    RegisterItemTypes(registry);
    RegisterWorldTypes(registry);
    RegisterUiTypes(registry);
    RegisterUiLoginTypes(registry);
}
