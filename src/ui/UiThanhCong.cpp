#include "ui/UiThanhCong.h"

#include "platform/TypeRegistry.h"

void UiThanhCong::Register(platform::TypeRegistry& registry) { registry.Add<UiThanhCong>("UiThanhCong"); }

void UiThanhCong::LoadAllABAndGO() {}

void UiThanhCong::UnLoadAllABAndGO() {}
