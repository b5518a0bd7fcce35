/*
 * Hands the type registry to MainData for its own registration.
 */
#include "ui/GameTypes.h"

#include "data/MainData.h"
#include "platform/TypeRegistry.h"

void RegisterDataTypes(platform::TypeRegistry& registry) { MainData::Register(registry); }
