#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/MainUi.h"

void RegisterUiTypes(platform::TypeRegistry& registry) { MainUi::Register(registry); }
