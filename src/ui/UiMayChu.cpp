/*
 * Exposes the setters of the login address and port by name, empties both values on creation, and
 * clicks m_btBienKinh on start if it is set.
 */
#include "ui/UiMayChu.h"

#include "platform/TypeRegistry.h"

void UiMayChu::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiMayChu>("UiMayChu");
    AddSceneReferences<UiMayChu>(type);
    type.Method("SetIPLogin", &UiMayChu::SetIPLogin).Method("SetPortLogin", &UiMayChu::SetPortLogin);
}

void UiMayChu::Create() {
    m_strIPLogin.clear();
    m_nPortLogin = 0;
    CheckSceneReferences(*this, "UiMayChu");
}

void UiMayChu::Start() {
    if (m_btBienKinh) m_btBienKinh->Click();
}
