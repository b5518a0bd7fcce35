#include "world/MainPlayer.h"

#include <algorithm>
#include <string_view>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "core/Wrap32.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "ui/UiTTNoiChuyen.h"
#include "world/Npc.h"

void MainPlayer::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainPlayer>("MainPlayer");
    AddSceneReferences<MainPlayer>(type);
}

void MainPlayer::Create() {
    m_goNpc.Reset();
    m_goObject.Reset();
    m_ppkPK.Create();
    m_bUpdateNpcPostInNewMapFromServer = false;
    ResetCurAttributes();
}

// The own player lives through every scene load, as the map changes under it. Its item list
// looks for its partners only now: the world owner and the interface come after the own
// player in the first scene.
void MainPlayer::Start() {
    GetWorld().DontDestroyOnLoad(gameObject());
    m_ilItemList.Create();
}

void MainPlayer::CreateAgain() {
    m_goNpc.Reset();
    m_goObject.Reset();
    m_ppkPK.CreateAgain();
    m_bUpdateNpcPostInNewMapFromServer = false;
    m_ilItemList.CreateAgain();
    ResetCurAttributes();
}

void MainPlayer::ResetCurAttributes() { m_nCurStrength = m_nCurDexterity = m_nCurVitality = m_nCurEngergy = 0; }

bool MainPlayer::HasOwnNpc() const {
    const platform::GameObject* go = m_goNpc.Get();
    return go && go->GetComponent<Npc>();
}

void MainPlayer::ChangeCurStrength(int32_t nStrength) { m_nCurStrength = Wrap32Add(m_nCurStrength, nStrength); }

void MainPlayer::ChangeCurDexterity(int32_t nDexterity) {
    if (HasOwnNpc()) m_nCurDexterity = Wrap32Add(m_nCurDexterity, nDexterity);
}

void MainPlayer::ChangeCurVitality(int32_t nVitality) {
    if (HasOwnNpc()) m_nCurVitality = Wrap32Add(m_nCurVitality, nVitality);
}

void MainPlayer::ChangeCurEngergy(int32_t nEngergy) {
    if (HasOwnNpc()) m_nCurEngergy = Wrap32Add(m_nCurEngergy, nEngergy);
}

void MainPlayer::SetNpcDamageAttrib() {
    platform::GameObject* go = m_goNpc.Get();
    Npc* npc = go ? go->GetComponent<Npc>() : nullptr;
    if (!npc) return;
    int32_t nMin = 0;
    int32_t nMax = 0;
    m_ilItemList.GetWeaponDamage(nMin, nMax);
    int32_t nAdd = 0;
    if (const int32_t nType = m_ilItemList.GetWeaponType(); nType == 0)
        nAdd = Div32(m_nCurStrength, MainPlayerDef::STRENGTH_SET_DAMAGE_VALUE);
    else if (nType == 1) nAdd = Div32(m_nCurDexterity, MainPlayerDef::DEXTERITY_SET_DAMAGE_VALUE);
    npc->SetPhysicsDamage(Wrap32Add(nMin, nAdd), Wrap32Add(nMax, nAdd));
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

void MainPlayer::OnScriptAction(const ST_PLAYER_SCRIPTACTION_SYNC& psasScriptAction) {
    if (psasScriptAction.m_nBufferLen < 1 || psasScriptAction.m_nOperateType != SCRIPTACTION_UISHOW ||
        psasScriptAction.m_bUIId != UI_SELECTDIALOG)
        return;
    if (psasScriptAction.m_bParam1 != 0) {
        platform::Log::Write("Ham khong mong muon OnScriptAction psasScriptAction.m_bParam1 == 0");
        return;
    }
    // The length is the server's: it never reaches past the record's text.
    const size_t nLen =
        std::min(static_cast<size_t>(psasScriptAction.m_nBufferLen), psasScriptAction.m_pContent.size());
    const std::string_view strContent(reinterpret_cast<const char*>(psasScriptAction.m_pContent.data()), nLen);
    if (UiTTNoiChuyen* dialog = m_scUiTTNoiChuyen.Get()) dialog->HienNoiChuyen(strContent);
}

void MainPlayer::OnSelectFromUI(int32_t nSelectUI, EN_UIInfo eUIInfo) {
    if (nSelectUI < 0 || eUIInfo != UI_SELECTDIALOG) return;
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    NetWorkClient* client = agent ? agent->GetNetWorkClient() : nullptr;
    if (!pool || !client) return;
    ST_PLAYER_SELECTUI_COMMAND& stCmd = pool->stPlayerSelectUICommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playerselui);
    stCmd.nSelectIndex = nSelectUI;
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stCmd, pool->m_byWriteDataNetWorkClient, nSize);
    client->WriteDataClient(pool->m_byWriteDataNetWorkClient, nSize);
}
