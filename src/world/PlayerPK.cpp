/*
 * Resets the own player's player-kill state, finds the shell and the net agent, and sends flag
 * requests through them. Create must run before a request can go out: the command and byte buffer
 * come from the shell's pool, the connection from the agent. SetNormalPKState stores the flag
 * separately, without sending anything.
 */
#include "world/PlayerPK.h"

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/PoolDataType.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"

using platform::GameObject;
using platform::Log;

void PlayerPK::Create(MainCoreShell* scMainCoreShell, MainNetAgent* scMainNetAgent) {
    CreateAgain();
    m_scMainCoreShell = scMainCoreShell;
    m_scMainNetAgent = scMainNetAgent;
    // With no current world each lookup ends in a log line and the reference stays empty, as when
    // the tag is not found.
    const platform::World* world = platform::World::Current();
    if (!m_scMainCoreShell) {
        if (GameObject* go = world ? world->FindWithTag("MainCoreShell") : nullptr) {
            m_scMainCoreShell = go->GetComponent<MainCoreShell>();
            if (!m_scMainCoreShell) Log::Write("Loi PlayerPK Create m_scMainCoreShell == null");
        } else {
            Log::Write("Loi PlayerPK Create goMainCoreShell == null");
        }
    }
    if (!m_scMainNetAgent) {
        if (GameObject* go = world ? world->FindWithTag("MainNetAgent") : nullptr) {
            m_scMainNetAgent = go->GetComponent<MainNetAgent>();
            if (!m_scMainNetAgent) Log::Write("Loi PlayerPK Create m_scMainNetAgent == null");
        } else {
            Log::Write("Loi PlayerPK Create goMainNetAgent == null");
        }
    }
}

// Keeps both partner references, so a reset needs no new lookup.
void PlayerPK::CreateAgain() {
    m_nExercisePKAim = 0;
    m_pesEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
    m_nEnmityPKAim = 0;
    m_nNormalPKFlag = 1;
}

void PlayerPK::ApplySetNormalPKState(int32_t nFlag) {
    MainCoreShell* shell = m_scMainCoreShell.Get();
    MainNetAgent* agent = m_scMainNetAgent.Get();
    NetWorkClient* client = agent ? agent->GetNetWorkClient() : nullptr;
    // Without a partner or client the request is dropped, with no log line and no result for the
    // caller.
    if (!shell || !client) return;
    PoolDataType& pool = shell->m_pdtPoolDataType;
    ST_PK_APPLY_NORMAL_FLAG_COMMAND& stCmd = pool.stPkApplyNormalFlagCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_pkapplychangenormalflag);
    // 256 goes out as 0 and -1 as 255.
    stCmd.m_btFlag = static_cast<uint8_t>(static_cast<uint32_t>(nFlag) & 0xFFu);
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stCmd, pool.m_byWriteDataNetWorkClient, nSize);
    client->WriteDataClient(pool.m_byWriteDataNetWorkClient, nSize);
}

void PlayerPK::SetNormalPKState(int32_t bFlag, bool bShowMsg) {
    static_cast<void>(bShowMsg);
    if (bFlag != m_nNormalPKFlag) m_nNormalPKFlag = bFlag;
}
