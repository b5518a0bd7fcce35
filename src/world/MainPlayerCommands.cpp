/*
 * Turns the player's actions into commands for the server and takes in the server's dialog texts.
 * Most commands check their input, fill a record and go through SendCommand, which writes the
 * bytes into the pool's buffer and hands them to the network client. The methods change no items,
 * points or levels themselves. Choosing a target, moving the selection marker and stopping the
 * character are local and send nothing.
 */
#include "world/MainPlayer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/PoolDataType.h"
#include "core/Wrap32.h"
#include "platform/Log.h"
#include "skills/SkillDef.h"
#include "ui/UiTTNoiChuyen.h"
#include "world/MainCoreShell.h"
#include "world/Npc.h"

// Sends the record as its raw bytes, so T must be a plain protocol structure with ProtocolType
// already set. Commands share one write buffer, which is why it is filled and handed on in one go.
// Without agent, pool or client the command is dropped silently.
template <class T> void MainPlayer::SendCommand(const T& stCommand) const {
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    NetWorkClient* client = agent ? agent->GetNetWorkClient() : nullptr;
    if (!pool || !client) return;
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stCommand, pool->m_byWriteDataNetWorkClient, nSize);
    client->WriteDataClient(pool->m_byWriteDataNetWorkClient, nSize);
}

void MainPlayer::Active() {
    const Npc* npc = OwnNpc();
    MainCoreShell* shell = m_scMainCoreShell.Get();
    platform::GameObject* marker = shell ? shell->m_goSelectNpc.Get() : nullptr;
    if (npc && marker) {
        platform::GameObject* goTarget = npc->m_goPeople.Get();
        // Without a target the marker goes back to the shell's object, so it does not stay on the
        // last one.
        platform::GameObject* goParent = goTarget ? goTarget : shell->gameObject();
        // Only a change of parent moves the marker; its local position is then zeroed to put it at
        // the new parent's origin.
        if (marker->Parent() != goParent) {
            marker->SetParent(goParent, false);
            marker->SetLocalPosition(platform::Vec3{});
        }
    }
    // Counts on even without an own character, and wraps around instead of overflowing.
    m_nSendMoveFrames = Wrap32Add(m_nSendMoveFrames, 1);
}

// True for an existing object other than the own character.
bool MainPlayer::ConformIdx(const platform::GameObject* go) const { return go && go != m_goNpc.Get(); }

// The earlier choice is replaced in any case; without a shell it becomes none.
void MainPlayer::FindSelectNpc(EN_NPC_RELATION nrRelation, int32_t nMaxRange, bool bProviso, bool bAtPlayer) {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    m_goPeaple = shell ? shell->SearchNpcAt(nrRelation, nMaxRange, bProviso, bAtPlayer) : nullptr;
}

void MainPlayer::DialogNpc(platform::GameObject* goNpc) {
    const Npc* npc = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    if (!npc) return;
    ST_PLAYER_DIALOG_NPC_COMMAND stCmd;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_dialognpc);
    stCmd.nNpcId = static_cast<int32_t>(npc->m_uID);
    SendCommand(stCmd);
}

void MainPlayer::OnScriptAction(const ST_PLAYER_SCRIPTACTION_SYNC& psasScriptAction) {
    // A length below 1 is refused before the cast to size_t further down, where a negative one
    // would turn huge and pass for a full record.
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
    // The view points into the message record and has no terminating zero, so it holds only as
    // long as the record does.
    const std::string_view strContent(reinterpret_cast<const char*>(psasScriptAction.m_pContent.data()), nLen);
    if (UiTTNoiChuyen* dialog = m_scUiTTNoiChuyen.Get()) dialog->HienNoiChuyen(strContent);
}

// Options count from 0, so a negative one means no choice and nothing is sent.
void MainPlayer::OnSelectFromUI(int32_t nSelectUI, EN_UIInfo eUIInfo) {
    if (nSelectUI < 0 || eUIInfo != UI_SELECTDIALOG) return;
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    if (!pool) return;
    ST_PLAYER_SELECTUI_COMMAND& stCmd = pool->stPlayerSelectUICommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playerselui);
    stCmd.nSelectIndex = nSelectUI;
    SendCommand(stCmd);
}

void MainPlayer::MoveItemSelectByUiItem(platform::GameObject* goUiItem) {
    ST_ItemPos ipSrcPos, ipDesPos;
    if (!m_ilItemList.GetMoveItemSelectPosByUiItem(goUiItem, ipSrcPos, ipDesPos)) return;
    // The rooms change when the server confirms the move.
    if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SendClientCmdMoveItemSelect(ipSrcPos, ipDesPos);
}

// Gives true on both paths, so the result does not tell whether a command went out.
bool MainPlayer::ApplyUseItem(int32_t nItemID, ST_ItemPos SrcPos) {
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    if (!pool) return true;
    // Keeps the lowest 8 bits for the command's small fields: 258 becomes 2 and -1 becomes 255.
    const auto low8 = [](int32_t v) { return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu); };
    ST_PLAYER_EAT_ITEM_COMMAND& stCmd = pool->stPlayerEatItemCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playereatitem);
    stCmd.m_btPlace = low8(SrcPos.nPlace);
    stCmd.m_btX = low8(SrcPos.nX);
    stCmd.m_btY = low8(SrcPos.nY);
    stCmd.m_nItemID = nItemID;
    SendCommand(stCmd);
    return true;
}

// Takes 1 to 254 points at a time. The attribute test relies on the four values lying in one
// unbroken range from strength to energy. The new points arrive through s2cGetCurAttribute.
void MainPlayer::ApplyAddBaseAttribute(int32_t nAttribute, int32_t nNo) {
    if (nNo < 1 || nNo > 254 || nAttribute < ATTRIBUTE_STRENGTH || nAttribute > ATTRIBUTE_ENGERGY) return;
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    if (!pool) return;
    ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND& stCmd = pool->stPlayerAddBaseAttributeCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playeraddbaseattribute);
    stCmd.m_btAttribute = static_cast<uint8_t>(nAttribute);
    stCmd.m_nAddNo = nNo;
    SendCommand(stCmd);
}

// True means that the checks passed and the command was given to SendCommand; the level and the
// points left are not touched here.
bool MainPlayer::ApplyAddSkillLevel(int32_t nSkillID, int32_t nAddPoint) {
    const Npc* npc = OwnNpc();
    if (!npc || npc->m_slSkillList.FindSame(nSkillID) == 0) return false;
    // The task value the player messages write into the own character's record chooses the
    // bonus; nothing else of the client ever writes one.
    int32_t nBonus = 0;
    // Values 1 to 5 raise the level limit by 1, 2, 4, 6 and 8; any other leaves it at
    // MAX_SKILLLEVEL.
    switch (npc->m_nTask139) {
        case 1:
            nBonus = 1;
            break;
        case 2:
            nBonus = 2;
            break;
        case 3:
            nBonus = 4;
            break;
        case 4:
            nBonus = 6;
            break;
        case 5:
            nBonus = 8;
            break;
        default:
            break;
    }
    if (m_nSkillPoint < nAddPoint) return false;
    // In 64 bits: the points asked for are the panel's, and a sum must not wrap into the limit.
    const int64_t nLimit = static_cast<int64_t>(SkillDef::MAX_SKILLLEVEL) + nBonus;
    if (static_cast<int64_t>(npc->m_slSkillList.GetLevel(nSkillID)) + nAddPoint > nLimit) return false;
    // Both readings of the level have to stay within the limit. With value 3 the limit is
    // MAX_SKILLLEVEL + 4, so a skill at MAX_SKILLLEVEL + 3 in either of them takes 1 more point
    // but not 2.
    if (static_cast<int64_t>(npc->m_slSkillList.GetCurrentLevel(nSkillID)) + nAddPoint > nLimit) return false;
    MainNetAgent* agent = m_scMainNetAgent.Get();
    PoolDataType* pool = agent ? agent->GetPoolDataType() : nullptr;
    if (!pool) return false;
    ST_PLAYER_ADD_SKILL_POINT_COMMAND& stCmd = pool->stPlayerAddSkillPointCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playerapplyaddskillpoint);
    stCmd.m_nSkillID = nSkillID;
    stCmd.m_nAddPoint = nAddPoint;
    SendCommand(stCmd);
    return true;
}

void MainPlayer::ClearNpcAllCommand() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    npc->DoStand();
    npc->m_bProcessState = true;
    npc->m_bProcessAI = true;
    // Emptied after DoStand, so no command is left to set the character moving again.
    npc->m_ncdCommand = ST_NPC_COMMAND{};
}
