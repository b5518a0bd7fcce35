/*
 * Builds the per-code size and handler tables, then on each Activate drains received frames and
 * passes their messages to the registered handlers. The login reader takes a frame as one message,
 * while the game walk cuts a frame into several by their lengths. m_mnAgentStatus chooses the
 * reader and m_bRunReadFromServer pauses both. Reads share one pool buffer and sends another, so a
 * message's bytes last only until the next frame is read. Create must run first, since it makes
 * the client and fills the tables.
 */
#include "core/MainNetAgent.h"

#include <algorithm>
#include <chrono>

#include "core/GameMath.h"
#include "core/PoolDataType.h"
#include "handlers/MessageRows.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"

using platform::Log;

// ---------------------------------------------------------------------------------------------
// Set-up and reading.

void MainNetAgent::Create() {
    // With ma_NetNon neither reader runs, so nothing is read until a login step sets another
    // status.
    m_mnAgentStatus = ma_NetNon;
    // A repeated Create keeps the existing client object, so pointers from GetNetWorkClient stay
    // valid.
    if (!m_nwClient) m_nwClient = std::make_unique<NetWorkClient>();
    m_nwClient->Create();
    BuildProtocolTables();
    CheckSceneReferences(*this, "MainNetAgent");
    m_uPingClientServer = 0;
    m_bRunReadFromServer = true;
    m_nAutoReconnectLoginAndGame = AR_NONE;
}

// Fills both tables from the message rows: a fixed message gets its record size, any other -1. The
// order of rows matters when a code appears twice, because the later row's size wins.
void MainNetAgent::BuildProtocolTables() {
    // Codes without a row keep 0, which the walk reads as a message of its own length.
    m_gnProtocolSize.fill(0);
    m_fcProtocolProcessFunc.fill(nullptr);
    for (std::span<const ST_MessageRow> rows : MessageRows::Families()) {
        for (const ST_MessageRow& row : rows) {
            // A code below 65 has no size slot but can still get a handler. GetProtocolSize
            // answers -1 for it, so the walk reads its length from the message.
            if (row.nProtocol >= PROTOCOL_SIZE_FIRST && row.nProtocol <= PROTOCOL_SIZE_LAST)
                m_gnProtocolSize[static_cast<size_t>(row.nProtocol - PROTOCOL_SIZE_FIRST)] =
                    row.enLength == ml_Fixed ? row.nRecordSize : -1;
            // A row without a handler leaves one set by an earlier row in place; passing its null
            // on would clear it.
            if (row.fcFunc) SetProtocolProcessFunc(row.nProtocol, row.fcFunc);
        }
    }
}

// Keeps the object alive across scene loads, and with it the connection and both tables.
void MainNetAgent::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

void MainNetAgent::UnCreate() { StopConnect(); }

// A code outside 0..253 is logged and changes nothing. A null function is accepted and makes the
// readers pass over that code.
void MainNetAgent::SetProtocolProcessFunc(int32_t nProtocol, ProtocolProcessFunc fcFunc) {
    if (nProtocol < 0 || nProtocol >= PROTOCOL_FUNC_COUNT) {
        Log::Line("Loi MainNetAgent SetProtocolProcessFunc nProtocol = ", nProtocol);
        return;
    }
    m_fcProtocolProcessFunc[static_cast<size_t>(nProtocol)] = fcFunc;
}

// Null means either a code out of range or one with no handler; callers cannot tell the two apart.
MainNetAgent::ProtocolProcessFunc MainNetAgent::GetProtocolProcessFunc(int32_t nProtocol) const {
    if (nProtocol < 0 || nProtocol >= PROTOCOL_FUNC_COUNT) return nullptr;
    return m_fcProtocolProcessFunc[static_cast<size_t>(nProtocol)];
}

// Out of range gives -1, the same answer as a message of variable length, so the walk needs no
// separate case for it.
int32_t MainNetAgent::GetProtocolSize(int32_t nProtocol) const {
    if (nProtocol < PROTOCOL_SIZE_FIRST || nProtocol > PROTOCOL_SIZE_LAST) return -1;
    return m_gnProtocolSize[static_cast<size_t>(nProtocol - PROTOCOL_SIZE_FIRST)];
}

// The pool is a member of the shell and is null while that reference is unset, which is why its
// users here test it on each call.
PoolDataType* MainNetAgent::GetPoolDataType() const {
    return m_scMainCoreShell ? &m_scMainCoreShell->m_pdtPoolDataType : nullptr;
}

void MainNetAgent::Activate() {
    if (!m_bRunReadFromServer) return;
    if (m_mnAgentStatus == ma_NetGame) GameReadFromServer();
    else if (m_mnAgentStatus == ma_NetLogin) LoginReadFromServer();
}

// Takes frames until none is left or a handler changes the status. Codes other than the three
// named below are dropped even if they have a handler.
void MainNetAgent::LoginReadFromServer() {
    if (!m_nwClient || m_nwClient->GetStatus() != ns_ConnectSVSuccess) return;
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    std::span<uint8_t> byData(pool->m_byReadDataNetWorkClient);
    int nSize = 0;
    // A login frame is one message. Once a handler has left the login connection (the
    // hand-over, a refusal) what follows in the buffer is no longer the login server's.
    while (m_mnAgentStatus == ma_NetLogin && m_nwClient->ReadDataClient(byData, nSize)) {
        // An empty frame would leave byData[0] holding a byte of an earlier one, which must not be
        // taken for a code.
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
    // StopConnect comes first: it resets the status to ma_NetNon, so the reconnect starts from a
    // closed link and this branch is not entered again for the same error.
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
    // The break after a world synchronisation leaves just the inner loop; this flag ends the outer
    // one too, so reading resumes on a later step.
    bool bStopStep = false;
    // ReadDataClient stands last so that no frame is taken out when a test before it fails. These
    // tests run between frames, not between messages: a handler that pauses reading still has the
    // rest of its frame dispatched, except after s2c_syncworld.
    while (!bStopStep && m_bRunReadFromServer && m_mnAgentStatus == ma_NetGame &&
           m_nwClient->ReadDataClient(byData, nSize)) {
        int32_t nOff = 0;
        // A length that went wrong shows in the message after it: the failure names both.
        int32_t nProtocolPrev = -1;
        while (nOff < nSize) {
            const uint8_t nProtocol = byData[static_cast<size_t>(nOff)];
            const int32_t nLeft = nSize - nOff;
            int32_t nLen = GetProtocolSize(nProtocol);
            // Both 0 and -1 mean that the length is in the message itself, in the two bytes after
            // the code.
            if (nLen <= 0) {
                // Without both length bytes the next message cannot be found, so the rest of this
                // frame is dropped and the walk goes on with the next frame.
                if (nLeft < 3) {
                    Log::Line(
                        "Loi Packet KMainNetAgent GameReadFromServer (nSize - nBeginDataRt) >= "
                        "(Marshal.SizeOf(typeof(ushort)) + 1) nProtocol = ",
                        nProtocol, " nProtocolPrev = ", nProtocolPrev);
                    break;
                }
                // The field is little-endian and does not count the code byte, hence the + 1:
                // bytes 05 00 give 5 + 1 = 6. Even a field of 0 gives 1, so the walk moves forward
                // every time and cannot loop forever.
                nLen = static_cast<int32_t>(byData[static_cast<size_t>(nOff) + 1]) +
                       (static_cast<int32_t>(byData[static_cast<size_t>(nOff) + 2]) << 8) + 1;
            }
            // Caps the length at the frame's end: a claimed 40 with 12 bytes left becomes 12. nOff
            // therefore never passes nSize.
            nLen = std::min(nLen, nLeft);
            // A handler sees its own message and nothing past it: the read buffer beyond this
            // frame still holds earlier frames, which a length field that claims too much
            // must not reach.
            const std::span<const uint8_t> byRest =
                byData.subspan(static_cast<size_t>(nOff), static_cast<size_t>(nLeft));
            const std::span<const uint8_t> byMsg = byRest.first(static_cast<size_t>(nLen));
            // Tested before the handler table, so a handler registered for this code is not called
            // by the walk. It gets the whole rest of the frame, not the cut message.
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
            nProtocolPrev = nProtocol;
            // Checked after the handler has returned, because the put-back below overwrites the
            // last two bytes of the message it was given.
            if (nProtocol == s2c_syncworld) {
                // A world synchronisation may start a map load that pauses reading: the rest of
                // the frame waits in front of the buffer as a frame of its own. Its length goes
                // into the two bytes just walked, so the put-back needs no buffer of its own.
                if (nOff < nSize) {
                    const int32_t nRest = nSize - nOff;
                    // The length counts its own two bytes. With nSize 100 and nOff 60, nRest is 40
                    // and uLen 42; bytes 58 and 59 become 42 and 0, and 42 bytes from offset 58
                    // are put back.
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
    // Drops any earlier connection and sets ma_NetNon. Success does not change that status, so the
    // caller must set the one whose reader should run.
    StopConnect();
    if (!m_nwClient) return false;
    m_nwClient->StartConnect(strIP, nPort);
    // A negative setting counts as no wait.
    const int32_t nWait = std::max<int32_t>(m_nConnectWaitMs, 0);
    return m_nwClient->WaitConnect(std::chrono::milliseconds(nWait)) == ns_ConnectSVSuccess;
}

// Closes the link but keeps the client object, so a later connect can reuse it. The status is
// reset even when there is no client.
void MainNetAgent::StopConnect() {
    m_mnAgentStatus = ma_NetNon;
    if (m_nwClient) m_nwClient->StopClient();
}

// Returns the server's own time unchanged beside the client's tick count. True means the ping was
// handled, not that the reply went out.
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
    // Half the round trip, in milliseconds. Unsigned subtraction stays right across the 32-bit
    // wrap: sent at 0xFFFFFFF0 and back at 0x10 gives 32, so 16 is stored.
    m_uPingClientServer = (TickCount() - pool->stPingCommand.m_dwTime) >> 1;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Command senders.

void MainNetAgent::SendClientCmdRun(int32_t nX, int32_t nY, int32_t nPx, int32_t nPy, int32_t nTc) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return;
    // The senders reuse records in the pool, which keep the last command's values, so each field
    // that varies must be set again before SendRecord.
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

// nX and nY fill the nMps pair, nX0 and nY0 the nNpc pair. All are plain integers, so swapped
// arguments would still compile.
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
    // Keeps the low byte without a range check: -1 goes out as 255 and 256 as 0.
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
    // Both texts are converted before the record is touched, so a refused line leaves the pool's
    // record as it was. The limits come from the fields themselves and follow any change of their
    // size.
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

bool MainNetAgent::SendClientCmdNewPlayer(int32_t nSeries, int32_t nSex, int32_t nNativePlaceId,
                                          std::u16string_view strName) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    ST_TProcessDataNewPlayer& stCmd = pool->stTProcessDataNewPlayer;
    stCmd.nProtoId = static_cast<uint8_t>(c2s_newplayer);
    // Counts the nested new-player record alone, not the header fields around it.
    stCmd.nDataLen = static_cast<uint32_t>(WireSize<ST_NEW_PLAYER_COMMAND>());
    stCmd.ulIdentity = 0;
    GameMath::FillField(stCmd.szAccountName, GameMath::ConvertStringToByte(std::string_view("AccName"), 32));
    stCmd.stNewPlayerCommand.m_btSeries = static_cast<uint8_t>(static_cast<uint32_t>(nSeries) & 0xFFu);
    stCmd.stNewPlayerCommand.m_btRoleNo = static_cast<uint8_t>(static_cast<uint32_t>(nSex) & 0xFFu);
    stCmd.stNewPlayerCommand.m_NativePlaceId = static_cast<uint16_t>(static_cast<uint32_t>(nNativePlaceId) & 0xFFFFu);
    // FillField writes zeros when the conversion gives nothing, and the record is still sent,
    // unlike the chat line.
    GameMath::FillField(stCmd.stNewPlayerCommand.m_szName, GameMath::ConvertStringToByte(strName, 32));
    return SendRecord(stCmd);
}

// ---------------------------------------------------------------------------------------------
// Helpers.

std::string MainNetAgent::AddressText(uint32_t nIPAddr) {
    std::string strText;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) strText += '.';
        // Takes the lowest byte first, since that is the first byte on the wire: 0x04030201 gives
        // the parts 1, 2, 3, 4 in that order.
        strText += std::to_string((nIPAddr >> (8 * i)) & 0xFFu);
    }
    return strText;
}

bool MainNetAgent::IsGameServerAddress(uint32_t nIPAddr, uint32_t nPort) {
    const uint32_t uFirst = nIPAddr & 0xFFu;  // the first dotted part
    if (nIPAddr == 0 || nIPAddr == 0xFFFFFFFFu) return false;
    // 224 to 239 is the IPv4 multicast range, recognised by the first dotted part alone.
    if (uFirst >= 224 && uFirst <= 239) return false;
    return nPort != 0;
}

// Read from the steady clock, so a change of the system time does not disturb the ping. The value
// wraps after about 49.7 days; compare two of them by unsigned subtraction, not by size.
uint32_t MainNetAgent::TickCount() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}
