#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

// The own character's auto-approach toward a locked target; the world owner owns it and
// every character hands itself to it each step. So far it only remembers the character of
// the call; following the target comes with the own actions.
class NpcAI {
public:
    void Create() { m_goNpc.Reset(); }
    // A character that accepts input, and one that does not.
    void Activate(platform::GameObject* goNpc) { m_goNpc = goNpc; }
    void NotActivate(platform::GameObject* goNpc) { m_goNpc = goNpc; }

    platform::Ref<platform::GameObject> m_goNpc;
};
