/*
 * Registers three interface component types by handing the same registry to their static Register
 * methods.
 */
#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/MainUi.h"
#include "ui/UiCapNhap.h"
#include "ui/UiTTSDCayKy.h"

void RegisterUiTypes(platform::TypeRegistry& registry) {
    MainUi::Register(registry);
    UiCapNhap::Register(registry);
    UiTTSDCayKy::Register(registry);
}
