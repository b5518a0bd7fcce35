#pragma once

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "world/PlayerPK.h"

namespace platform {
class TypeRegistry;
}

// The own character. So far it holds what the world owner and the server link use: the own
// character's object, the player-kill state, the flag that takes the next own position in
// full after a map load, and the stop of the own character; its values and commands come
// with the own character itself.
class MainPlayer : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void CreateAgain();
    // Stops the own character: it stands and its pending command is cleared.
    void ClearNpcAllCommand();

    // The own character's world object; none until the server names it.
    platform::Ref<platform::GameObject> m_goNpc;
    PlayerPK m_ppkPK;
    bool m_bUpdateNpcPostInNewMapFromServer = false;

protected:
    void Create() override;
    void Start() override;
};
