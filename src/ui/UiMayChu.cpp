#include "ui/UiMayChu.h"

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void UiMayChu::Register(platform::TypeRegistry& registry) {
    registry.Add<UiMayChu>("UiMayChu")
        .Field("m_btBienKinh", &UiMayChu::m_btBienKinh)
        .Method("SetIPLogin", &UiMayChu::SetIPLogin)
        .Method("SetPortLogin", &UiMayChu::SetPortLogin);
}

void UiMayChu::Create() {
    m_strIPLogin.clear();
    m_nPortLogin = 0;
    if (!m_btBienKinh) platform::Log::Write("Loi UiMayChu Create m_btBienKinh == null");
}

void UiMayChu::Start() {
    if (m_btBienKinh) m_btBienKinh->Click();
}
