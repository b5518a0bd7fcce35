#include "ui/UiTTTTKenhChat.h"

#include "platform/TypeRegistry.h"

void UiTTTTKenhChat::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTTTKenhChat>("UiTTTTKenhChat");
    AddSceneReferences<UiTTTTKenhChat>(type);
    type.Method("CreateAgain", &UiTTTTKenhChat::CreateAgain);
}

void UiTTTTKenhChat::CreateAgain() {
    m_nKenhChat = 0;
    if (m_ipChat) m_ipChat->SetText("");
}
