#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class TypeRegistry;
}

// The own character. For now only its reset exists: the server link resets it on a change of
// game server and before an automatic reconnect, so nothing of the old server's character
// survives into the new one.
class MainPlayer : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void CreateAgain();

    // The own character's world object; none until the server names it.
    platform::Ref<platform::GameObject> m_goNpc;
};
