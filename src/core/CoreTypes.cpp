/*
 * Passes the caller's registry on to MainNetAgent::Register and nothing else.
 */
#include "ui/GameTypes.h"

#include "core/MainNetAgent.h"
#include "platform/TypeRegistry.h"

void RegisterCoreTypes(platform::TypeRegistry& registry) { MainNetAgent::Register(registry); }
