#include "ui/UiTTCVNpc.h"

#include "platform/TypeRegistry.h"

void UiTTCVNpc::Register(platform::TypeRegistry& registry) { registry.Add<UiTTCVNpc>("UiTTCVNpc"); }
