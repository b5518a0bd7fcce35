#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

class MainCoreShell;
class MainNetAgent;
class MainPlayer;
class Npc;

// The own character's pursuit of a locked target: every step in which the own character
// accepts input it talks to a dialog character within reach, or runs toward an enemy until
// the enemy is within the attack radius and then attacks it. Each command goes to the server
// as it is given. The world owner owns the one object; every character hands itself to it
// each step, and only the own character is acted on.
class NpcAI {
public:
    void Create();
    // A character that accepts input, and one that does not.
    void Activate(platform::GameObject* goNpc);
    void NotActivate(platform::GameObject* goNpc) { m_goNpc = goNpc; }

    platform::Ref<platform::GameObject> m_goNpc;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainNetAgent> m_scMainNetAgent;

private:
    void FollowTarget(Npc& npcOwn, platform::GameObject& goTarget);
};
