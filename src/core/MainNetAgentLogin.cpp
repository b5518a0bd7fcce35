// The network agent's login flow: the calls into the login screens, the login server's
// replies, the entry into a game server, the server change and the stages of the automatic
// reconnect. The reader, the message walk and the senders stay apart from the interface.

#include "core/MainNetAgent.h"

#include <string>
#include <vector>

#include "core/GameMath.h"
#include "core/PoolDataType.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TypeRegistry.h"
#include "ui/MainUi.h"
#include "ui/UiDangNhap.h"
#include "ui/UiLogin.h"
#include "ui/UiLoginDef.h"
#include "ui/UiMayChu.h"
#include "ui/UiTTTTKenhChat.h"
#include "ui/UiThanhCong.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

using platform::Log;

namespace {

// These texts are single-byte strings whose non-ASCII characters are written as hex escapes. They
// must keep their bytes exactly as they stand, whatever encoding the source file is saved in.
const std::string kConnectFailed = "K\xd5t n\xe8i m\xb8y ch\xf1 th\xcat b\xb9i";
// Split into two literals because a hex escape takes in every hex digit that follows it: in one
// piece, the "a" of "ang" would become part of the escape. The other split strings below are cut
// for the same reason, before an "a" or a "c".
const std::string kConnecting =
    "\xa7"
    "ang k\xd5t n\xe8i m\xb8y ch\xf1";
const std::string kLoginFetchRoles =
    "\xa7"
    "ang l\xcay th\xabng tin nh\xa9n v\xcbt";
const std::string kLoginWrongPassword =
    "T\xb5i kho\xb6n ho\xc6"
    "c m\xcbt kh\xb6u kh\xabng \xae\xf3ng";
const std::string kLoginInUse =
    "T\xb5i kho\xb6n \xae"
    "ang s\xf6 d\xf4ng";
const std::string kLoginExpired = "T\xb5i kho\xb6n h\xd5t h\xb9n s\xf6 d\xf4ng";
const std::string kLoginNewVersion = "T\xb6i phi\xaan b\xb6n m\xedi \xae\xd3 \xae\xa8ng nh\xcbp";
const std::string kLoginFailed = "\xa7\xa8ng nh\xcbp th\xcat b\xb9i";
const std::string kServerBusy = "M\xb8y ch\xf1 b\xcbn";
const std::string kCannotConnect = "Kh\xabng th\xd3 k\xd5t n\xe8i";
const std::string kGameLoginFailed = "\xa7\xa8ng nh\xcbp tr\xdf ch\xaci th\xcat b\xb9i";
const std::string kGameLoggingIn =
    "\xa7"
    "ang \xae\xa8ng nh\xcbp tr\xdf ch\xaci";

// Both values come from hex text and are parsed at compile time. The filter selects the bits of
// Param that name the action, and a reply counts as a login reply only when those bits equal
// kLoginActionLogin.
constexpr uint32_t kLoginActionFilter = UiLoginDef::ParseHex(UiLoginDef::LOGIN_ACTION_FILTER);
constexpr uint32_t kLoginActionLogin = UiLoginDef::ParseHex(UiLoginDef::LOGIN_A_LOGIN);

}  // namespace

// Registered beside the login flow: the scene hands the agent the login screens it drives.
void MainNetAgent::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainNetAgent>("MainNetAgent");
    AddSceneReferences<MainNetAgent>(type);
    // The text names are registered separately from the C++ identifiers, so renaming a member
    // leaves the name known to the registry unchanged until the string is edited too.
    type.Field("m_nSeri", &MainNetAgent::m_nSeri)
        .Field("m_nConnectWaitMs", &MainNetAgent::m_nConnectWaitMs)
        .Field("m_fAutoReconnectSeconds", &MainNetAgent::m_fAutoReconnectSeconds)
        .Method("StartConnectLogin", &MainNetAgent::StartConnectLogin)
        .Method("StopConnect", &MainNetAgent::StopConnect);
}

// ---------------------------------------------------------------------------------------------
// Login and game-server entry.

void MainNetAgent::ShowMsg(const char* strPrevChild, bool bStopClient, const std::string& strMsg) {
    // Without a login screen the message is dropped. The flows below pass true for bStopClient
    // with messages about a step still in progress, and false with failures.
    if (m_scUiLogin) m_scUiLogin->ShowMessage(strPrevChild, bStopClient, strMsg);
}

// Opens the login connection and, once it stands, sets the phase to ma_NetLogin and brings up the
// account screen. Without a server screen the address is empty and the port 0, which is outside
// the 1 to 65535 that NetWorkClient::StartConnect accepts.
void MainNetAgent::StartConnectLogin() {
    const std::string strIP = m_scUiMayChu ? m_scUiMayChu->GetIPLogin() : std::string();
    const int32_t nPort = m_scUiMayChu ? m_scUiMayChu->GetPortLogin() : 0;
    if (ConnectAndWait(strIP, nPort)) {
        m_mnAgentStatus = ma_NetLogin;
        if (m_scUiLogin) m_scUiLogin->ActiveChildByName("UiDangNhap");
        return;
    }
    StopConnect();
    ShowMsg("UiMayChu", false, kConnectFailed);
}

// Builds the login record, puts it behind a protocol byte in the shared write buffer and sends it
// encrypted. True means the client took the frame for sending; the server's verdict comes later
// through s2cLogin. The empty-buffer test matters because byWrite[0] and subspan(1) are used
// without a further check.
bool MainNetAgent::SendLoginAccount(const std::string& strAcc, const std::string& strPass) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool || !m_nwClient || pool->m_byWriteDataNetWorkClient.empty()) return false;
    // Built here, not in the pool: the pool's login record is the server's answer.
    ST_KLoginAccountInfo stLogin;
    // Size covers the record alone. The protocol byte in front of it is counted only in the nSize
    // + 1 given to the send.
    stLogin.stKLoginStructHead.Size = static_cast<uint16_t>(WireSize<ST_KLoginAccountInfo>());
    stLogin.stKLoginStructHead.Param = 0;
    GameMath::FillField(stLogin.Account, GameMath::ConvertStringToByte(std::string_view(strAcc), 32));
    GameMath::FillField(stLogin.Password.szPassword, GameMath::ConvertStringToByte(std::string_view(strPass), 64));
    stLogin.nLeftTime = 0;
    stLogin.nSeri = m_nSeri;
    stLogin.ProtocolVersion = 1;
    std::span<uint8_t> byWrite(pool->m_byWriteDataNetWorkClient);
    byWrite[0] = static_cast<uint8_t>(c2s_login);
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stLogin, byWrite.subspan(1), nSize);
    const bool bSent = m_nwClient->WriteDataClientEncrypt(byWrite, nSize + 1);
    // The digest stays in the shared write buffer no longer than the send.
    stLogin.Password = ST_VQH_PASSWORD{};
    // Wiping straight after the send is possible because NetWorkClient::Write copies the bytes
    // into its own send slot before it returns. The range is the protocol byte plus nSize record
    // bytes, and it is cleared whether or not the send succeeded.
    std::fill(byWrite.begin(), byWrite.begin() + 1 + nSize, uint8_t{0});
    return bSent;
}

// Handles the interactive login. The progress message stays up until s2cLogin replaces it, while a
// send that fails closes the connection before the failure is shown.
void MainNetAgent::LoginAccount(const std::string& strAcc, const std::string& strPass) {
    if (SendLoginAccount(strAcc, strPass)) {
        ShowMsg("UiMayChu", true, kConnecting);
        return;
    }
    StopConnect();
    ShowMsg("UiMayChu", false, kConnectFailed);
}

// Repeats the account name and password digest beside the role name, so it needs the account
// screen and returns false without it. Unlike the login record, this one carries its protocol
// number in its own header, so no extra byte is put in front.
bool MainNetAgent::SendSelectRole(const std::string& strName) {
    if (!m_scUiDangNhap) return false;
    ST_tagDBSelPlayer stSel;
    stSel.sttagProtoHeader.cProtocol = static_cast<uint8_t>(c2s_dbplayerselect);
    GameMath::FillField(stSel.szRoleName, GameMath::ConvertStringToByte(std::string_view(strName), 32));
    GameMath::FillField(stSel.szAccountName,
                        GameMath::ConvertStringToByte(std::string_view(m_scUiDangNhap->GetAccount()), 32));
    GameMath::FillField(stSel.Password.szPassword,
                        GameMath::ConvertStringToByte(std::string_view(m_scUiDangNhap->GetPasswordMD5()), 64));
    return SendRecord(stSel);
}

// Success here means only that the request was sent. The game server to enter is named later by
// s2cNotifyPlayerLogin, which starts the next connection.
void MainNetAgent::LoginSelectRole(const std::string& strName) {
    if (SendSelectRole(strName)) {
        ShowMsg("UiMayChu", true, kConnecting);
        return;
    }
    StopConnect();
    ShowMsg("UiMayChu", false, kConnectFailed);
}

// Handles the reply to a login request. The pool's login record is overwritten before the action
// is checked, so even a reply ignored here leaves its contents there.
bool MainNetAgent::s2cLogin(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return true;
    ST_KLoginAccountInfo& stLogin = pool->stLoginAccountInfo;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stLogin);
    const uint32_t uParam = static_cast<uint32_t>(stLogin.stKLoginStructHead.Param);
    if ((uParam & kLoginActionFilter) != kLoginActionLogin) return true;
    // Keeps bits 8 to 23 of Param, dropping the top byte and the lowest one. For example,
    // 0x12000300 becomes 0x00000300 under the mask and then 3 after the shift.
    const int32_t nResult = static_cast<int32_t>((uParam & 0x00FFFFFFu) >> 8);

    // During an automatic reconnect the reply only moves the stage and shows no message.
    // SCIEAutoReconnectLoginAndGame acts on the new stage at its next wake-up.
    if (m_nAutoReconnectLoginAndGame == AR_WAIT_LOGIN) {
        if (nResult == UiLoginDef::LOGIN_R_SUCCESS) {
            m_nAutoReconnectLoginAndGame = AR_WAIT_ROLES;
        } else {
            StopConnect();
            m_nAutoReconnectLoginAndGame = AR_LOGIN_REFUSED;
        }
        return true;
    }

    switch (nResult) {
        case UiLoginDef::LOGIN_R_SUCCESS:
            ShowMsg("UiMayChu", true, kLoginFetchRoles);
            // The account is saved only after the server has accepted it, so a refused name or
            // password is not stored from here.
            if (m_scUiDangNhap) m_scUiDangNhap->SaveAccount();
            break;
        // These keep the connection, so the player can try again from the account screen.
        case UiLoginDef::LOGIN_R_ACCOUNT_OR_PASSWORD_ERROR:
            ShowMsg("UiDangNhap", false, kLoginWrongPassword);
            break;
        case UiLoginDef::LOGIN_R_ACCOUNT_EXIST:
            ShowMsg("UiDangNhap", false, kLoginInUse);
            break;
        case UiLoginDef::LOGIN_R_FREEZE:
            ShowMsg("UiDangNhap", false, kLoginExpired);
            break;
        case UiLoginDef::LOGIN_R_INVALID_PROTOCOLVERSION:
            ShowMsg("UiDangNhap", false, kLoginNewVersion);
            break;
        case UiLoginDef::LOGIN_R_FAILED:
            StopConnect();
            ShowMsg("UiMayChu", false, kLoginFailed);
            break;
        case UiLoginDef::LOGIN_R_TIMEOUT:
            StopConnect();
            ShowMsg("UiMayChu", false, kServerBusy);
            break;
        // A result code without a case of its own ends the connection, so an unfamiliar answer
        // cannot leave the player waiting on the progress message.
        default:
            StopConnect();
            ShowMsg("UiMayChu", false, kCannotConnect);
            break;
    }
    return true;
}

// Takes the account's role list and either shows it or, during a reconnect, moves on to selecting
// the role by name.
bool MainNetAgent::s2cRoleserverGetrolelistResult(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    ST_TProcessData& stRoles = pool->stTProcessData;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stRoles);
    // The count bounds the loop that indexes m_RoleList, so it is checked first: 3 roles pass, 4
    // are refused. The record is already in the pool by then, but a refused list reaches neither
    // the screen nor the reconnect stage.
    if (stRoles.nNumRole >= 4) {
        Log::Write(
            "Loi KMainNetAgent s2cRoleserverGetrolelistResult "
            "m_scMainCoreShell.m_pdtPoolDataType.stTProcessData.nNumRole >= 0 && "
            "m_scMainCoreShell.m_pdtPoolDataType.stTProcessData.nNumRole <= 3");
        return false;
    }
    // A reconnect skips the role screen, because the name to enter is already held in
    // m_strNameEnter.
    if (m_nAutoReconnectLoginAndGame == AR_WAIT_ROLES) {
        m_nAutoReconnectLoginAndGame = AR_SEND_ROLE;
        return true;
    }
    if (m_scUiLogin) m_scUiLogin->ActiveChildByName("UiThanhCong");
    const int32_t nNum = stRoles.nNumRole;
    std::vector<std::string> strName;
    // Parallel lists: entry i of each describes the same role, so all four must be filled in the
    // same pass.
    std::vector<int32_t> nSeri, nSex, nLevel;
    for (int32_t i = 0; i < nNum; ++i) {
        const ST_RoleBaseInfo& role = stRoles.m_RoleList[static_cast<size_t>(i)];
        strName.push_back(GameMath::ConvertByteToString(role.szName));
        nSeri.push_back(role.Series);
        nSex.push_back(role.Sex);
        nLevel.push_back(role.Level);
    }
    if (m_scUiThanhCong) m_scUiThanhCong->AddListNhanVat(nNum, strName, nSeri, nSex, nLevel);
    return true;
}

// Receives the address of the game server and the guid that admits the player, then starts the
// routine that connects there. The address is checked before anything is started.
bool MainNetAgent::s2cNotifyPlayerLogin(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    ST_tagNotifyPlayerLogin& stNotify = pool->sttagNotifyPlayerLogin;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stNotify);
    if (!IsGameServerAddress(stNotify.nIPAddr1, stNotify.nPort1)) {
        // Never connect where no game server can be: the entry fails as a failed connect does.
        Log::Line("Loi MainNetAgent s2cNotifyPlayerLogin nIPAddr1 = ", AddressText(stNotify.nIPAddr1),
                  " nPort1 = ", stNotify.nPort1);
        StopConnect();
        // A reconnect waiting for this notice learns of the failure through its stage; otherwise
        // the player sees a message.
        if (m_nAutoReconnectLoginAndGame == AR_WAIT_GAME) m_nAutoReconnectLoginAndGame = AR_GAME_FAILED;
        else ShowMsg("UiMayChu", false, kGameLoginFailed);
        return false;
    }
    StartRoutine(SCIEWailStartConnectGame(AddressText(stNotify.nIPAddr1), stNotify.nPort1,
                                          stNotify.sttagPermitPlayerLogin.guid, nullptr));
    return true;
}

// Hands back the guid received with the server address, for a first entry and a server change
// alike. The name field is a fixed text, so the guid is what tells one player's entry from
// another's.
bool MainNetAgent::SendLogicLogin(const ST_GUID& stGUIDGame) {
    ST_tagLogicLogin stLogic;
    stLogic.sttagProtoHeader.cProtocol = static_cast<uint8_t>(c2s_logiclogin);
    GameMath::FillField(stLogic.szName, GameMath::ConvertStringToByte(std::string_view("MOBILEGAME"), 64));
    stLogic.guid = stGUIDGame;
    return SendRecord(stLogic);
}

// Connects to the game server, waits, then sends the logic login. The parameters are taken by
// value because the routine outlives the call that started it: references to the caller's
// temporaries or to the pool record could be stale after the suspension.
platform::Routine MainNetAgent::SCIEWailStartConnectGame(std::string strIPGame, int32_t nPortGame, ST_GUID stGUIDGame,
                                                         std::shared_ptr<platform::AsyncOperation> ieWail) {
    // Remembered at the start, because the stage can change while the routine is suspended. It
    // decides for the whole run whether failures go to the screen or to the reconnect.
    const bool bAuto = m_nAutoReconnectLoginAndGame == AR_WAIT_GAME;
    if (!ConnectAndWait(strIPGame, nPortGame)) {
        StopConnect();
        if (!bAuto) ShowMsg("UiMayChu", false, kGameLoginFailed);
        else if (m_nAutoReconnectLoginAndGame == AR_WAIT_GAME) m_nAutoReconnectLoginAndGame = AR_GAME_FAILED;
        co_return;
    }
    m_mnAgentStatus = ma_NetGame;
    if (!bAuto) ShowMsg("UiMayChu", true, kGameLoggingIn);
    // s2cNotifyPlayerLogin passes null, so in that case the login goes out one frame after the
    // connection is made.
    if (ieWail) co_await platform::Until(ieWail);
    else co_await platform::NextFrame();
    const bool bSent = SendLogicLogin(stGUIDGame);
    if (!bSent) StopConnect();
    if (bAuto) {
        // A reconnect started anew meanwhile owns the stage from here.
        if (m_nAutoReconnectLoginAndGame == AR_WAIT_GAME)
            m_nAutoReconnectLoginAndGame = bSent ? AR_IN_GAME : AR_GAME_FAILED;
    } else if (!bSent) {
        ShowMsg("UiMayChu", false, kGameLoginFailed);
    }
}

// ---------------------------------------------------------------------------------------------
// Server change and automatic reconnect.

bool MainNetAgent::ProcessSwitchGameSvrMsg(std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool) return false;
    ST_tagNotifyPlayerExchange& stExchange = pool->stTagNotifyPlayerExchange;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stExchange);
    if (!IsGameServerAddress(stExchange.nIPAddr, stExchange.nPort) ||
        !IsGameServerAddress(stExchange.nIPAddr1, stExchange.nPort1)) {
        // The current game server stays in use.
        Log::Line("Loi MainNetAgent ProcessSwitchGameSvrMsg nIPAddr = ", AddressText(stExchange.nIPAddr),
                  " nPort = ", stExchange.nPort, " nIPAddr1 = ", AddressText(stExchange.nIPAddr1),
                  " nPort1 = ", stExchange.nPort1);
        return false;
    }
    // The world and player are reset only after the notice has been accepted, so a refused one
    // leaves the running game as it was.
    if (m_scMainCoreShell) m_scMainCoreShell->CreateAgain();
    if (m_scMainPlayer) m_scMainPlayer->CreateAgain();
    StartRoutine(SCIEWailStartConnectChangeServerGame(AddressText(stExchange.nIPAddr), stExchange.nPort,
                                                      stExchange.guid, nullptr));
    return true;
}

// Follows the same steps as SCIEWailStartConnectGame, but without messages or stage changes: a
// failure to connect or to send starts the automatic reconnect.
platform::Routine MainNetAgent::SCIEWailStartConnectChangeServerGame(std::string strIPGame, int32_t nPortGame,
                                                                     ST_GUID stGUIDGame,
                                                                     std::shared_ptr<platform::AsyncOperation> ieWail) {
    // A failed change leaves no game connection: the reconnect takes over, rather than the
    // game screen staying up on a dead link.
    if (!ConnectAndWait(strIPGame, nPortGame)) {
        StopConnect();
        StartAutoReconnect();
        co_return;
    }
    m_mnAgentStatus = ma_NetGame;
    if (ieWail) co_await platform::Until(ieWail);
    else co_await platform::NextFrame();
    if (!SendLogicLogin(stGUIDGame)) {
        StopConnect();
        StartAutoReconnect();
    }
}

void MainNetAgent::StartAutoReconnect() {
    // One reconnect at a time: a loss noticed while one runs starts it over from the beginning.
    if (IsAutoReconnectRunning()) m_rhAutoReconnect.Stop();
    // The handle is kept so that a later call can stop this run before starting another. Two runs
    // at once would drive the same stage and connection.
    m_rhAutoReconnect = StartRoutine(SCIEAutoReconnectLoginAndGame());
}

// Drives the reconnect one stage per wake-up. The routine makes the connects and sends, while
// s2cLogin, the role list and the game entry advance the waiting stages between wake-ups. With a
// wait of 2 seconds and prompt replies, it connects at 2, sends the login at 4, sends the role at
// 6 and finishes at 8.
platform::Routine MainNetAgent::SCIEAutoReconnectLoginAndGame() {
    if (m_scUiTTTTKenhChat) m_scUiTTTTKenhChat->CreateAgain();
    if (m_scMainCoreShell) m_scMainCoreShell->CreateAgain();
    if (m_scMainPlayer) m_scMainPlayer->CreateAgain();
    m_nAutoReconnectLoginAndGame = AR_CONNECT;
    for (;;) {
        co_await platform::WaitSeconds(m_fAutoReconnectSeconds);
        // A reference to the member, not a copy, so stages set by the message handlers are seen
        // here and changes made here are seen by them.
        int32_t& nStage = m_nAutoReconnectLoginAndGame;
        // A stage that waits on the login server waits forever once that connection is gone:
        // start again from the connect.
        const bool bWaiting = nStage == AR_WAIT_LOGIN || nStage == AR_WAIT_ROLES || nStage == AR_WAIT_GAME;
        // The changed stage goes into the switch in the same pass, so a lost connection is
        // reopened at this wake-up without another wait.
        if (bWaiting && (!m_nwClient || m_nwClient->GetStatus() != ns_ConnectSVSuccess)) nStage = AR_CONNECT;
        switch (nStage) {
            case AR_CONNECT:
                nStage = StartAutoReconnectLogin() ? AR_SEND_LOGIN : AR_CONNECT;
                break;
            case AR_SEND_LOGIN: {
                const std::string strAcc = m_scUiDangNhap ? m_scUiDangNhap->m_strAccount : std::string();
                const std::string strPass = m_scUiDangNhap ? m_scUiDangNhap->m_strPasswordMD5 : std::string();
                if (AutoReconnectLoginAccount(strAcc, strPass)) {
                    nStage = AR_WAIT_LOGIN;
                } else {
                    StopConnect();
                    nStage = AR_CONNECT;
                }
                break;
            }
            // These stages only step back to the connect, which then runs one wait later. With a
            // 2-second wait, a refusal seen at 6 leads to a new attempt at 8.
            case AR_LOGIN_REFUSED:
            case AR_GAME_FAILED:
                nStage = AR_CONNECT;
                break;
            case AR_SEND_ROLE:
                if (AutoReconnectLoginSelectRole(m_scUiThanhCong ? m_scUiThanhCong->m_strNameEnter : std::string())) {
                    nStage = AR_WAIT_GAME;
                } else {
                    // The attempt cannot go on from a half-finished login, so the connection is
                    // dropped and the sequence starts again from the connect.
                    StopConnect();
                    nStage = AR_CONNECT;
                }
                break;
            case AR_IN_GAME:
                // Clearing the stage hands later login replies back to the screens.
                nStage = AR_NONE;
                co_return;
            // The waiting stages end up here while the connection stands. Nothing is resent, and
            // only a handler or a lost connection moves them on.
            default:
                break;
        }
    }
}

// The silent counterpart of StartConnectLogin: it makes the same connection and phase change but
// shows no screen or message, and leaves the retry to the stage loop.
bool MainNetAgent::StartAutoReconnectLogin() {
    const std::string strIP = m_scUiMayChu ? m_scUiMayChu->GetIPLogin() : std::string();
    const int32_t nPort = m_scUiMayChu ? m_scUiMayChu->GetPortLogin() : 0;
    if (ConnectAndWait(strIP, nPort)) {
        m_mnAgentStatus = ma_NetLogin;
        return true;
    }
    StopConnect();
    return false;
}

// On failure this neither closes the connection nor shows a message, unlike LoginAccount; the
// stage loop does the closing.
bool MainNetAgent::AutoReconnectLoginAccount(const std::string& strAcc, const std::string& strPass) {
    return SendLoginAccount(strAcc, strPass);
}

bool MainNetAgent::AutoReconnectLoginSelectRole(const std::string& strName) { return SendSelectRole(strName); }
