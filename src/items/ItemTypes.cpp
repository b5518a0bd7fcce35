/*
 * Adds the item component to the type registry through its own registration.
 */
#include "ui/GameTypes.h"

#include "items/Item.h"
#include "platform/TypeRegistry.h"

void RegisterItemTypes(platform::TypeRegistry& registry) { Item::Register(registry); }
