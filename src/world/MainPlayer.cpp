#include "world/MainPlayer.h"

#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "world/Npc.h"

void MainPlayer::Register(platform::TypeRegistry& registry) { registry.Add<MainPlayer>("MainPlayer"); }

void MainPlayer::Create() {
    m_goNpc.Reset();
    m_ppkPK.Create();
    m_bUpdateNpcPostInNewMapFromServer = false;
}

// The own player lives through every scene load, as the map changes under it.
void MainPlayer::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

void MainPlayer::CreateAgain() {
    m_goNpc.Reset();
    m_ppkPK.CreateAgain();
    m_bUpdateNpcPostInNewMapFromServer = false;
}

void MainPlayer::ClearNpcAllCommand() {
    platform::GameObject* go = m_goNpc.Get();
    Npc* npc = go ? go->GetComponent<Npc>() : nullptr;
    if (!npc) return;
    npc->DoStand();
    npc->m_bProcessState = true;
    npc->m_bProcessAI = true;
    npc->m_ncdCommand = ST_NPC_COMMAND{};
}
