#include "core/MainNetAgent.h"

#include <algorithm>
#include <chrono>

#include "core/GameMath.h"
#include "core/PoolDataType.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"

using platform::Log;

namespace {

template <class T>
constexpr int32_t Size() {
    return static_cast<int32_t>(WireSize<T>());
}

// One row per server code of fixed length: the code and its length, code byte included.
struct ST_ProtocolSizeRow {
    int32_t nProtocol;
    int32_t nSize;
};

constexpr ST_ProtocolSizeRow kFixedProtocolSizes[] = {
    {68, 1},  // one byte (code only)
    {69, Size<ST_CURPLAYER_SYNC>()},
    {71, Size<ST_CURPLAYER_NORMAL_SYNC>()},
    {74, Size<ST_WORLD_SYNC>()},
    {75, Size<ST_PLAYER_SYNC>()},
    {76, Size<ST_PLAYER_NORMAL_SYNC>()},
    {78, Size<ST_NPC_NORMAL_SYNC>()},
    {79, Size<ST_NPC_PLAYER_TYPE_NORMAL_SYNC>()},
    {81, 6},  // ST_OBJ_SYNC_STATE
    {82, 6},  // ST_OBJ_SYNC_DIR
    {83, 6},  // ST_OBJ_SYNC_REMOVE
    {84, 13},  // ST_OBJ_SYNC_TRAP_ACT
    {85, 5},  // ST_NPC_REMOVE_SYNC
    {86, Size<ST_NPC_WALK_SYNC>()},
    {87, Size<ST_NPC_RUN_SYNC>()},
    {90, 13},  // ST_NPC_JUMP_SYNC
    {92, Size<ST_NPC_HURT_SYNC>()},
    {93, Size<ST_NPC_DEATH_SYNC>()},
    {94, 6},  // ST_NPC_CHGCURCAMP_SYNC
    {95, 6},  // ST_NPC_CHGCAMP_SYNC
    {96, Size<ST_NPC_SKILL_SYNC>()},
    {98, Size<ST_PLAYER_EXP_SYNC>()},
    {99, 37},  // ST_PLAYER_SEND_TEAM_INFO
    {100, 306},  // ST_PLAYER_SEND_SELF_TEAM_INFO
    {101, 1},  // ST_PLAYER_APPLY_TEAM_INFO_FALSE
    {102, 5},  // ST_PLAYER_SEND_CREATE_TEAM_SUCCESS
    {103, 2},  // ST_PLAYER_SEND_CREATE_TEAM_FALSE
    {104, 2},  // ST_PLAYER_TEAM_OPEN_CLOSE
    {105, 5},  // ST_PLAYER_APPLY_ADD_TEAM
    {106, 38},  // ST_PLAYER_TEAM_ADD_MEMBER
    {107, 5},  // ST_PLAYER_LEAVE_TEAM
    {108, 9},  // ST_PLAYER_TEAM_CHANGE_CAPTAIN
    {109, 8},  // ST_PLAYER_FACTION_DATA
    {110, 1},  // ST_PLAYER_LEAVE_FACTION
    {111, 3},  // ST_PLAYER_FACTION_SKILL_LEVEL
    {113, 5},  // ST_PLAYER_LEAD_EXP_SYNC
    {114, 26},  // ST_PLAYER_LEVEL_UP_SYNC
    {115, 6},  // ST_PLAYER_TEAMMATE_LEVEL_SYNC
    {116, Size<ST_PLAYER_ATTRIBUTE_SYNC>()},
    {117, Size<ST_PLAYER_SKILL_LEVEL_SYNC>()},
    {118, Size<ST_ITEM_SYNC>()},
    {119, Size<ST_ITEM_REMOVE_SYNC>()},
    {120, 13},  // ST_PLAYER_MONEY_SYNC
    {121, 7},  // ST_PLAYER_MOVE_ITEM_SYNC
    {123, 293},  // ST_CHAT_APPLY_ADD_FRIEND_SYNC
    {124, 41},  // ST_CHAT_ADD_FRIEND_SYNC
    {126, 5},  // ST_CHAT_ADD_FRIEND_FAIL_SYNC
    {127, 9},  // ST_CHAT_LOGIN_FRIEND_NONAME_SYNC
    {129, 41},  // ST_CHAT_ONE_FRIEND_DATA_SYNC
    {130, 9},  // ST_CHAT_FRIEND_ONLINE_SYNC
    {131, 5},  // ST_CHAT_DELETE_FRIEND_SYNC
    {132, 5},  // ST_CHAT_FRIEND_OFFLINE_SYNC
    {133, 106},  // ST_ROLE_LIST_SYNC
    {134, 6},  // ST_TRADE_CHANGE_STATE_SYNC
    {136, 5},  // ST_TRADE_MONEY_SYNC
    {137, 2},  // ST_TRADE_DECISION_SYNC
    {139, Size<ST_NPC_SYNC_STATEINFO>()},
    {141, 5},  // ST_TRADE_STATE_SYNC
    {142, Size<ST_PING_COMMAND>()},
    {143, 5},  // ST_NPC_SIT_SYNC
    {144, 6},  // ST_SALE_BOX_SYNC
    {145, Size<ST_NPC_SKILL_SYNC>()},
    {148, 1},  // one byte (code only)
    {149, Size<ST_NPC_REVIVE_SYNC>()},
    {150, 5},  // ST_NPC_REQUEST_FAIL
    {151, 9},  // ST_TRADE_APPLY_START_SYNC
    {152, 130},  // ST_tagNewDelRoleResponse
    {153, 7},  // ST_ITEM_AUTO_MOVE_SYNC
    {154, 1},  // one byte (code only)
    {155, 2},  // ST_SYNC_WEATHER
    {156, Size<ST_PK_NORMAL_FLAG_SYNC>()},
    {159, 5},  // ST_PK_VALUE_SYNC
    {160, 6},  // ST_NPC_SLEEP_SYNC
    {161, 465},  // ST_VIEW_EQUIP_SYNC
    {162, 295},  // ST_LADDER_DATA
    {164, 11},  // ST_TONG_CREATE_SYNC
    {165, Size<ST_PING_COMMAND>()},
    {166, 7},  // ST_NPC_GOLD_CHANGE_SYNC
    {167, 9},  // ST_ITEM_DURABILITY_CHANGE
    {168, 9},  // ST_PLAYER_BLOCK_ITEM_RETURN_COMMAND
    {169, 9},  // ST_PLAYER_UNBLOCK_ITEM_RETURN_COMMAND
    {170, 45},  // ST_CURPLAYER_HEIGHT_SYNC
    {171, 5},  // ST_PLAYER_UNBLOCK_ITEM_NOW_COMMAND
    {172, 9},  // ST_PLAYER_ITEM_UPDATE_VERSION
    {173, 69},  // ST_NPC_UPDATE_TONG
    {174, 37},  // ST_PLAYER_OPEN_STRING_BOX
    {175, 161},  // ST_PLAYER_OPEN_CHECK_ITEM_BOX
    {176, 4},  // ST_PLAYER_OPEN_SLECT_CHECK_BOX
    {177, 1},  // ST_PLAYER_OPEN_PG_BOX_ITEM
    {178, 9},  // ST_PLAYER_SHOP_PRICE_RETURN_COMMAND
    {179, 9},  // ST_PLAYER_UPDATE_SHOP_PRICE_COMMAND
    {180, 37},  // ST_PLAYER_SHOP_OPEN_RETURN_COMMAND
    {181, 41},  // ST_NPC_UPDATE_SHOP
    {182, 37},  // ST_BOX_BUY_SHOP_SYNC
    {183, 52},  // ST_ITEM_BUY_SHOP_SYNC
    {184, 14},  // ST_NPC_POS_SYNC
    {185, 2},  // ST_PLAYER_BLOCK_BOX
    {186, 1},  // ST_PLAYER_OPEN_NEW_PW_BOX_ITEM
    {187, 476},  // ST_PLAYER_SEND_TOP_TK_NEW
    {188, Size<ST_PLAYER_MOVE_ITEM_SELECT_SYNC>()},
    // The chat line has the fixed size of its record. Read as variable, its length would come
    // from the channel byte and the first name byte, and another player's text would be walked
    // as further server messages.
    {189, Size<ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC>()},
};

// Codes whose messages carry their own length; every code from 190 to 249 is variable too.
constexpr int32_t kVariableProtocols[] = {65,  66,  67,  70,  72,  73,  77,  80,  88,  89,  91,  97,  112, 122,
                                          125, 128, 135, 138, 140, 146, 147, 157, 158, 163, 250, 251, 252, 253};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and reading.

void MainNetAgent::Create() {
    m_mnAgentStatus = ma_NetNon;
    if (!m_nwClient) m_nwClient = std::make_unique<NetWorkClient>();
    m_nwClient->Create();
    BuildProtocolTables();
    CheckSceneReferences(*this, "MainNetAgent");
    m_uPingClientServer = 0;
    m_bRunReadFromServer = true;
    m_nAutoReconnectLoginAndGame = AR_NONE;
}

void MainNetAgent::BuildProtocolTables() {
    m_gnProtocolSize.fill(0);
    for (const ST_ProtocolSizeRow& row : kFixedProtocolSizes)
        m_gnProtocolSize[static_cast<size_t>(row.nProtocol - PROTOCOL_SIZE_FIRST)] = row.nSize;
    for (int32_t nProtocol : kVariableProtocols)
        m_gnProtocolSize[static_cast<size_t>(nProtocol - PROTOCOL_SIZE_FIRST)] = -1;

    m_fcProtocolProcessFunc.fill(nullptr);
    // The login-phase handlers and the ping; the game handlers register themselves by code.
    SetProtocolProcessFunc(s2c_notifyplayerlogin, [](MainNetAgent& a, std::span<const uint8_t> b, int32_t n) {
        return a.s2cNotifyPlayerLogin(b, n);
    });
    SetProtocolProcessFunc(s2c_roleserver_getrolelist_result,
                           [](MainNetAgent& a, std::span<const uint8_t> b, int32_t n) {
                               return a.s2cRoleserverGetrolelistResult(b, n);
                           });
    SetProtocolProcessFunc(s2c_login,
                           [](MainNetAgent& a, std::span<const uint8_t> b, int32_t n) { return a.s2cLogin(b, n); });
    SetProtocolProcessFunc(s2c_ping,
                           [](MainNetAgent& a, std::span<const uint8_t> b, int32_t n) { return a.s2cPing(b, n); });
    SetProtocolProcessFunc(s2c_replyclientping, [](MainNetAgent& a, std::span<const uint8_t> b, int32_t n) {
        return a.s2cReplyClientPing(b, n);
    });
}

void MainNetAgent::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

void MainNetAgent::UnCreate() { StopConnect(); }

void MainNetAgent::SetProtocolProcessFunc(int32_t nProtocol, ProtocolProcessFunc fcFunc) {
    if (nProtocol < 0 || nProtocol >= PROTOCOL_FUNC_COUNT) {
        Log::Line("Loi MainNetAgent SetProtocolProcessFunc nProtocol = ", nProtocol);
        return;
    }
    m_fcProtocolProcessFunc[static_cast<size_t>(nProtocol)] = fcFunc;
}

MainNetAgent::ProtocolProcessFunc MainNetAgent::GetProtocolProcessFunc(int32_t nProtocol) const {
    if (nProtocol < 0 || nProtocol >= PROTOCOL_FUNC_COUNT) return nullptr;
    return m_fcProtocolProcessFunc[static_cast<size_t>(nProtocol)];
}

int32_t MainNetAgent::GetProtocolSize(int32_t nProtocol) const {
    if (nProtocol < PROTOCOL_SIZE_FIRST || nProtocol > 253) return -1;
    return m_gnProtocolSize[static_cast<size_t>(nProtocol - PROTOCOL_SIZE_FIRST)];
}

PoolDataType* MainNetAgent::GetPoolDataType() const {
    return m_scMainCoreShell ? &m_scMainCoreShell->m_pdtPoolDataType : nullptr;
}

void MainNetAgent::Activate() {
    if (!m_bRunReadFromServer) return;
    if (m_mnAgentStatus == ma_NetGame)
        GameReadFromServer();
    else if (m_mnAgentStatus == ma_NetLogin)
        LoginReadFromServer();
}

void MainNetAgent::LoginReadFromServer() {
    if (!m_nwClient || m_nwClient->GetStatus() != ns_ConnectSVSuccess) return;
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    std::span<uint8_t> byData(pool->m_byReadDataNetWorkClient);
    int nSize = 0;
    // A login frame is one message. Once a handler has left the login connection (the
    // hand-over, a refusal) what follows in the buffer is no longer the login server's.
    while (m_mnAgentStatus == ma_NetLogin && m_nwClient->ReadDataClient(byData, nSize)) {
        if (nSize <= 0) continue;
        const uint8_t nProtocol = byData[0];
        if (nProtocol != s2c_notifyplayerlogin && nProtocol != s2c_roleserver_getrolelist_result &&
            nProtocol != s2c_login)
            continue;
        if (ProtocolProcessFunc fcFunc = m_fcProtocolProcessFunc[nProtocol])
            fcFunc(*this, byData.first(static_cast<size_t>(nSize)), nSize);
    }
    m_nwClient->CompactDataClient();
}

void MainNetAgent::GameReadFromServer() {
    if (!m_nwClient) return;
    const EN_NetWorkClientStatus status = m_nwClient->GetStatus();
    if (status == ns_ConnectError) {
        StopConnect();
        StartAutoReconnect();
        return;
    }
    if (status != ns_ConnectSVSuccess) return;
    WalkServerFrames();
}

void MainNetAgent::WalkServerFrames() {
    PoolDataType* pool = GetPoolDataType();
    if (!pool || !m_nwClient) return;
    std::span<uint8_t> byData(pool->m_byReadDataNetWorkClient);
    int nSize = 0;
    bool bStopStep = false;
    while (!bStopStep && m_bRunReadFromServer && m_mnAgentStatus == ma_NetGame &&
           m_nwClient->ReadDataClient(byData, nSize)) {
        int32_t nOff = 0;
        while (nOff < nSize) {
            const uint8_t nProtocol = byData[static_cast<size_t>(nOff)];
            const int32_t nLeft = nSize - nOff;
            int32_t nLen = GetProtocolSize(nProtocol);
            if (nLen <= 0) {
                if (nLeft < 3) {
                    Log::Write(
                        "Loi Packet KMainNetAgent GameReadFromServer (nSize - nBeginDataRt) >= "
                        "(Marshal.SizeOf(typeof(ushort)) + 1)");
                    break;
                }
                nLen = static_cast<int32_t>(byData[static_cast<size_t>(nOff) + 1]) +
                       (static_cast<int32_t>(byData[static_cast<size_t>(nOff) + 2]) << 8) + 1;
            }
            nLen = std::min(nLen, nLeft);
            // A handler sees its own message and nothing past it: the read buffer beyond this
            // frame still holds earlier frames, which a length field that claims too much
            // must not reach.
            const std::span<const uint8_t> byRest =
                byData.subspan(static_cast<size_t>(nOff), static_cast<size_t>(nLeft));
            const std::span<const uint8_t> byMsg = byRest.first(static_cast<size_t>(nLen));
            if (nProtocol == s2c_notifyplayerexchange) {
                // Whatever follows the change in its frame belonged to the server being left.
                ProcessSwitchGameSvrMsg(byRest, nLeft);
                break;
            }
            // Codes 254 and 255 have no entry in the handler table: skipped by their length.
            if (nProtocol >= PROTOCOL_SIZE_FIRST && nProtocol < PROTOCOL_FUNC_COUNT) {
                if (ProtocolProcessFunc fcFunc = m_fcProtocolProcessFunc[nProtocol]) fcFunc(*this, byMsg, nLen);
            }
            nOff += nLen;
            if (nProtocol == s2c_syncworld) {
                // A world synchronisation may start a map load that pauses reading: the rest of
                // the frame waits in front of the buffer as a frame of its own. Its length goes
                // into the two bytes just walked, so the put-back needs no buffer of its own.
                if (nOff < nSize) {
                    const int32_t nRest = nSize - nOff;
                    const uint32_t uLen = static_cast<uint32_t>(nRest + 2);
                    byData[static_cast<size_t>(nOff) - 2] = static_cast<uint8_t>(uLen & 0xFFu);
                    byData[static_cast<size_t>(nOff) - 1] = static_cast<uint8_t>((uLen >> 8) & 0xFFu);
                    m_nwClient->AddDataClientBegin(byData.subspan(static_cast<size_t>(nOff) - 2), nRest + 2);
                }
                bStopStep = true;
                break;
            }
        }
    }
    m_nwClient->CompactDataClient();
}

// ---------------------------------------------------------------------------------------------
// The connection and the ping.

bool MainNetAgent::ConnectAndWait(const std::string& strIP, int32_t nPort) {
    StopConnect();
    if (!m_nwClient) return false;
    m_nwClient->StartConnect(strIP, nPort);
    const int32_t nWait = std::max<int32_t>(m_nConnectWaitMs, 0);
    return m_nwClient->WaitConnect(std::chrono::milliseconds(nWait)) == ns_ConnectSVSuccess;
}

void MainNetAgent::StopConnect() {
    m_mnAgentStatus = ma_NetNon;
    if (m_nwClient) m_nwClient->StopClient();
}

bool MainNetAgent::s2cPing(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPingCommand);
    ST_PING_CLIENTREPLY_COMMAND stReply;
    stReply.ProtocolType = static_cast<uint8_t>(c2s_ping);
    stReply.m_dwReplyServerTime = pool->stPingCommand.m_dwTime;
    stReply.m_dwClientTime = TickCount();
    SendRecord(stReply);
    return true;
}

bool MainNetAgent::s2cReplyClientPing(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPingCommand);
    m_uPingClientServer = (TickCount() - pool->stPingCommand.m_dwTime) >> 1;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Command senders.

void MainNetAgent::SendClientCmdRun(int32_t nX, int32_t nY, int32_t nPx, int32_t nPy, int32_t nTc) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    ST_NPC_RUN_COMMAND& stCmd = pool->stNpcRunCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_npcrun);
    stCmd.nMpsX = nX;
    stCmd.nMpsY = nY;
    stCmd.nMpsPx = nPx;
    stCmd.nMpsPy = nPy;
    stCmd.nMpsTc = nTc;
    SendRecord(stCmd);
}

void MainNetAgent::SendClientCmdWalk(int32_t nX, int32_t nY) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    ST_NPC_WALK_COMMAND& stCmd = pool->stNpcWalkCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_npcwalk);
    stCmd.nMpsX = nX;
    stCmd.nMpsY = nY;
    SendRecord(stCmd);
}

void MainNetAgent::SendClientCmdSkill(int32_t nSkillID, int32_t nX, int32_t nY, int32_t nX0, int32_t nY0,
                                      int32_t nRadius, int32_t nTc) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    ST_NPC_SKILL_COMMAND& stCmd = pool->stNpcSkillCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_npcskill);
    stCmd.nSkillID = nSkillID;
    stCmd.nMpsX = nX;
    stCmd.nMpsY = nY;
    stCmd.nNpcX = nX0;
    stCmd.nNpcY = nY0;
    stCmd.nNpcRadius = nRadius;
    stCmd.nNpcTc = nTc;
    SendRecord(stCmd);
}

void MainNetAgent::SendClientCmdMoveItemSelect(ST_ItemPos ipSrcPos, ST_ItemPos ipDesPos) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    auto low8 = [](int32_t v) { return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu); };
    ST_PLAYER_MOVE_ITEM_SELECT_COMMAND& stCmd = pool->stPlayerMoveItemSelectCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playermoveitemselect);
    stCmd.m_btSrcPlace = low8(ipSrcPos.nPlace);
    stCmd.m_btSrcX = low8(ipSrcPos.nX);
    stCmd.m_btSrcY = low8(ipSrcPos.nY);
    stCmd.m_btDesPlace = low8(ipDesPos.nPlace);
    stCmd.m_btDesX = low8(ipDesPos.nX);
    stCmd.m_btDesY = low8(ipDesPos.nY);
    SendRecord(stCmd);
}

bool MainNetAgent::SendClientCmdSendChatOneSelect(int32_t nId, std::u16string_view strName,
                                                  std::u16string_view strChat) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND& stCmd = pool->stPlayerSendChatOneSelectCommand;
    const auto byName = GameMath::ConvertStringUnicodeToByte(strName, static_cast<int32_t>(stCmd.m_aBtName.size()));
    const auto byChat = GameMath::ConvertStringUnicodeToByte(strChat, static_cast<int32_t>(stCmd.m_aBtChat.size()));
    // A line that does not fit is not sent at all: an empty name or line would still reach
    // the other player as a message from nobody.
    if (!byName || !byChat) return false;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_playersendchatoneselect);
    stCmd.m_btId = static_cast<uint8_t>(static_cast<uint32_t>(nId) & 0xFFu);
    GameMath::FillField(stCmd.m_aBtName, byName);
    GameMath::FillField(stCmd.m_aBtChat, byChat);
    return SendRecord(stCmd);
}

void MainNetAgent::SendClientCmdRide() {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    pool->stNpcRideCommand.ProtocolType = static_cast<uint8_t>(c2s_npcride);
    SendRecord(pool->stNpcRideCommand);
}

void MainNetAgent::SendClientCmdRevive() {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    pool->stNpcReviveCommand.ProtocolType = static_cast<uint8_t>(c2s_playerrevive);
    SendRecord(pool->stNpcReviveCommand);
}

void MainNetAgent::SendClientCmdRequestNpc(uint32_t uId) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    pool->stNpcRequestCommand.ProtocolType = static_cast<uint8_t>(c2s_requestnpc);
    pool->stNpcRequestCommand.ID = uId;
    SendRecord(pool->stNpcRequestCommand);
}

void MainNetAgent::SendClientCmdNewPlayer(int32_t nSeries, int32_t nSex, int32_t nNativePlaceId,
                                          std::u16string_view strName) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    ST_TProcessDataNewPlayer& stCmd = pool->stTProcessDataNewPlayer;
    stCmd.nProtoId = static_cast<uint8_t>(c2s_newplayer);
    stCmd.nDataLen = static_cast<uint32_t>(WireSize<ST_NEW_PLAYER_COMMAND>());
    stCmd.ulIdentity = 0;
    GameMath::FillField(stCmd.szAccountName, GameMath::ConvertStringToByte(std::string_view("AccName"), 32));
    stCmd.stNewPlayerCommand.m_btSeries = static_cast<uint8_t>(static_cast<uint32_t>(nSeries) & 0xFFu);
    stCmd.stNewPlayerCommand.m_btRoleNo = static_cast<uint8_t>(static_cast<uint32_t>(nSex) & 0xFFu);
    stCmd.stNewPlayerCommand.m_NativePlaceId = static_cast<uint16_t>(static_cast<uint32_t>(nNativePlaceId) & 0xFFFFu);
    GameMath::FillField(stCmd.stNewPlayerCommand.m_szName, GameMath::ConvertStringToByte(strName, 32));
    SendRecord(stCmd);
}

// ---------------------------------------------------------------------------------------------
// Helpers.

std::string MainNetAgent::AddressText(uint32_t nIPAddr) {
    std::string strText;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) strText += '.';
        strText += std::to_string((nIPAddr >> (8 * i)) & 0xFFu);
    }
    return strText;
}

bool MainNetAgent::IsGameServerAddress(uint32_t nIPAddr, uint32_t nPort) {
    const uint32_t uFirst = nIPAddr & 0xFFu;  // the first dotted part
    if (nIPAddr == 0 || nIPAddr == 0xFFFFFFFFu) return false;
    if (uFirst >= 224 && uFirst <= 239) return false;
    return nPort != 0;
}

uint32_t MainNetAgent::TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}
