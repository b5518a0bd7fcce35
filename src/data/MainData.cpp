#include "data/MainData.h"

#include "platform/TypeRegistry.h"

void MainData::Register(platform::TypeRegistry& registry) { registry.Add<MainData>("MainData"); }
