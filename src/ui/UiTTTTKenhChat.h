#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "platform/InputField.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// The in-game chat panel. Only its reset exists so far: the server link resets it when the
// player leaves a game server.
class UiTTTTKenhChat : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) { v(&UiTTTTKenhChat::m_ipChat, "m_ipChat"); }

    // Channel 0, empty input, the start view.
    void CreateAgain();

    int32_t m_nKenhChat = 0;
    platform::Ref<platform::InputField> m_ipChat;
};
