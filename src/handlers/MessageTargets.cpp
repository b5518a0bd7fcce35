/*
 * Looks up what the handlers work on, starting from the agent's scene references and testing each
 * step for null. Nothing is cached here, so an answer reflects the scene at the time of the call.
 * The overloads taking an ST_Scene do the same work from pointers gathered once by Scene.
 */
#include "handlers/MessageTargets.h"

#include <algorithm>

#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "core/Wrap32.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

// Pool and map are taken from the shell, so without a shell both stay null, while the own
// character is looked up separately through the player. The result is a snapshot for one message
// and should not be kept beyond it.
MessageTargets::ST_Scene MessageTargets::Scene(const MainNetAgent& agent) {
    ST_Scene stScene;
    stScene.pShell = Shell(agent);
    if (stScene.pShell) {
        stScene.pPool = &stScene.pShell->m_pdtPoolDataType;
        stScene.pMap = stScene.pShell->m_scMapWorld.Get();
    }
    if (const MainPlayer* player = Player(agent)) stScene.goOwn = player->m_goNpc.Get();
    return stScene;
}

Npc* MessageTargets::FindNpc(const ST_Scene& stScene, uint32_t uId) {
    return stScene.pShell ? stScene.pShell->SearchNpc(uId) : nullptr;
}

void MessageTargets::Stamp(const ST_Scene& stScene, Npc& npc) {
    // Wrap32 brings the unsigned map time into the signed stamp.
    if (stScene.pMap) npc.m_nSyncSignal = Wrap32(stScene.pMap->m_uCurrentTime);
}

MainCoreShell* MessageTargets::Shell(const MainNetAgent& agent) { return agent.m_scMainCoreShell.Get(); }

PoolDataType* MessageTargets::Pool(const MainNetAgent& agent) { return agent.GetPoolDataType(); }

MapWorld* MessageTargets::Map(const MainNetAgent& agent) {
    const MainCoreShell* shell = Shell(agent);
    return shell ? shell->m_scMapWorld.Get() : nullptr;
}

MainPlayer* MessageTargets::Player(const MainNetAgent& agent) { return agent.m_scMainPlayer.Get(); }

// Null at three points: no player, no character object named yet, or an object without an Npc
// component.
Npc* MessageTargets::OwnNpc(const MainNetAgent& agent) {
    const MainPlayer* player = Player(agent);
    platform::GameObject* go = player ? player->m_goNpc.Get() : nullptr;
    return go ? go->GetComponent<Npc>() : nullptr;
}

// Compares the game objects themselves, so no component lookup is needed.
bool MessageTargets::IsOwn(const MainNetAgent& agent, const Npc& npc) {
    const MainPlayer* player = Player(agent);
    return player && player->m_goNpc.Get() == npc.gameObject();
}

Npc* MessageTargets::FindNpc(const MainNetAgent& agent, uint32_t uId) {
    const MainCoreShell* shell = Shell(agent);
    return shell ? shell->SearchNpc(uId) : nullptr;
}

void MessageTargets::Stamp(const MainNetAgent& agent, Npc& npc) {
    if (const MapWorld* map = Map(agent)) npc.m_nSyncSignal = Wrap32(map->m_uCurrentTime);
}

// Mps2Map fills all five results, but just the region is wanted; the cell and the offsets within
// it are dropped.
int32_t MessageTargets::Region(const MapWorld* map, int32_t nMpsX, int32_t nMpsY) {
    if (!map) return -1;
    int32_t nR, nX, nY, nDx, nDy;
    map->Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    return nR;
}

// The bytes 'A', 'b', 0, 'x' give "Ab". A field with no zero byte is taken whole, so a name that
// fills its field needs no terminator.
void MessageTargets::AssignText(std::string& strText, std::span<const uint8_t> byText) {
    const auto end = std::find(byText.begin(), byText.end(), uint8_t{0});
    strText.assign(byText.begin(), end);
}
