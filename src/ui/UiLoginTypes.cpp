#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/UiLogin.h"
#include "ui/UiThanhCong.h"

void RegisterUiLoginTypes(platform::TypeRegistry& registry) {
    UiLogin::Register(registry);
    UiThanhCong::Register(registry);
}
