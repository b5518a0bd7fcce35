/*
 * Registers the login screens' component types, together with UiTTTTKenhChat and EventSystem, by
 * handing the one registry to the Register function of each class in turn.
 */
#include "ui/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/EventSystem.h"
#include "ui/UiDangNhap.h"
#include "ui/UiLogin.h"
#include "ui/UiMayChu.h"
#include "ui/UiNguHanh.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThongBao.h"
#include "ui/UiTTTTKenhChat.h"

void RegisterUiLoginTypes(platform::TypeRegistry& registry) {
    UiLogin::Register(registry);
    UiThongBao::Register(registry);
    UiMayChu::Register(registry);
    UiDangNhap::Register(registry);
    UiThanhCong::Register(registry);
    UiNguHanh::Register(registry);
    UiTTTTKenhChat::Register(registry);
    EventSystem::Register(registry);
}
