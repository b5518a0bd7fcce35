#include "ui/UiTTTTKenhChat.h"

#include "platform/TypeRegistry.h"

void UiTTTTKenhChat::Register(platform::TypeRegistry& registry) {
    registry.Add<UiTTTTKenhChat>("UiTTTTKenhChat")
        .Field("m_ipChat", &UiTTTTKenhChat::m_ipChat)
        .Method("CreateAgain", &UiTTTTKenhChat::CreateAgain);
}

void UiTTTTKenhChat::CreateAgain() {
    m_nKenhChat = 0;
    if (m_ipChat) m_ipChat->SetText("");
}
