#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/GameComponent.h"
#include "core/GameDef.h"
#include "core/GameMath.h"
#include "core/MainNetAgentDef.h"
#include "core/NetWorkClient.h"
#include "core/PoolDataType.h"
#include "core/ProtocolDef.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class AsyncOperation;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;
class MainPlayer;
class MainUi;
class UiDangNhap;
class UiLogin;
class UiMayChu;
class UiThanhCong;
class UiTTTTKenhChat;

// The network agent: owns the one TCP client, reads the server's frames each fixed step and
// hands their messages to the handlers, takes the player from the server choice into a game
// server, follows the server's change of game server, logs back in by itself after the game
// connection is lost, and sends the link's commands. Main thread only.
//
// Its files: MainNetAgent.cpp holds the tables, the readers, the message walk and the senders;
// MainNetAgentLogin.cpp the login flow, which alone calls into the login screens.
class MainNetAgent : public GameComponent {
public:
    // A message handler: the message from its code byte on (at most the rest of its frame) and
    // its length. The readers ignore the result.
    using ProtocolProcessFunc = bool (*)(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);

    // The size table covers codes 65..253; its last entries, past 253, are never read.
    static constexpr int32_t PROTOCOL_SIZE_FIRST = 65;
    static constexpr int32_t PROTOCOL_SIZE_LAST = 253;
    static constexpr int32_t PROTOCOL_SIZE_COUNT = 250;
    static constexpr int32_t PROTOCOL_FUNC_COUNT = 254;
    // Stage values of the automatic reconnect (m_nAutoReconnectLoginAndGame).
    static constexpr int32_t AR_NONE = 0, AR_CONNECT = 1, AR_SEND_LOGIN = 2, AR_WAIT_LOGIN = 3, AR_WAIT_ROLES = 4,
                             AR_LOGIN_REFUSED = 5, AR_SEND_ROLE = 6, AR_WAIT_GAME = 7, AR_IN_GAME = 8,
                             AR_GAME_FAILED = 9;

    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&MainNetAgent::m_scUiLogin, "m_scUiLogin");
        v(&MainNetAgent::m_scUiMayChu, "m_scUiMayChu");
        v(&MainNetAgent::m_scUiDangNhap, "m_scUiDangNhap", "m_scUiDangNhap== null");
        v(&MainNetAgent::m_scUiThanhCong, "m_scUiThanhCong");
        v(&MainNetAgent::m_scUiTTTTKenhChat, "m_scUiTTTTKenhChat");
        v(&MainNetAgent::m_scMainCoreShell, "m_scMainCoreShell");
        v(&MainNetAgent::m_scMainUi, "m_scMainUi");
        v(&MainNetAgent::m_scMainPlayer, "m_scMainPlayer");
        v(&MainNetAgent::m_goUiRuongChua, "m_goUiRuongChua");
        v(&MainNetAgent::m_goUiHanhTrang, "m_goUiHanhTrang");
    }

    // --- Set-up and reading.
    void SetRunReadFromServer(bool bRunRead) { m_bRunReadFromServer = bRunRead; }
    int32_t GetProtocolSize(int32_t nProtocol) const;
    // Registers (or with none clears) the handler of a server code 0..253.
    void SetProtocolProcessFunc(int32_t nProtocol, ProtocolProcessFunc fcFunc);
    ProtocolProcessFunc GetProtocolProcessFunc(int32_t nProtocol) const;
    void LoginReadFromServer();
    void GameReadFromServer();
    // The message walk of the game reader over every frame held, whatever the connection's
    // status (the reader checks that first).
    void WalkServerFrames();

    // --- Login and game-server entry.
    void StartConnectLogin();
    void LoginAccount(const std::string& strAcc, const std::string& strPass);
    void LoginSelectRole(const std::string& strName);
    bool s2cLogin(std::span<const uint8_t> byDataRt, int32_t nSize);
    bool s2cRoleserverGetrolelistResult(std::span<const uint8_t> byDataRt, int32_t nSize);
    bool s2cNotifyPlayerLogin(std::span<const uint8_t> byDataRt, int32_t nSize);
    bool s2cPing(std::span<const uint8_t> byDataRt, int32_t nSize);
    bool s2cReplyClientPing(std::span<const uint8_t> byDataRt, int32_t nSize);
    // ieWail: what to wait on before the logic login goes out; none waits one frame.
    platform::Routine SCIEWailStartConnectGame(std::string strIPGame, int32_t nPortGame, ST_GUID stGUIDGame,
                                               std::shared_ptr<platform::AsyncOperation> ieWail);

    // --- Server change and automatic reconnect.
    void StopConnect();
    bool ProcessSwitchGameSvrMsg(std::span<const uint8_t> byDataRt, int32_t nSize);
    platform::Routine SCIEWailStartConnectChangeServerGame(std::string strIPGame, int32_t nPortGame, ST_GUID stGUIDGame,
                                                           std::shared_ptr<platform::AsyncOperation> ieWail);
    platform::Routine SCIEAutoReconnectLoginAndGame();
    bool StartAutoReconnectLogin();
    bool AutoReconnectLoginAccount(const std::string& strAcc, const std::string& strPass);
    bool AutoReconnectLoginSelectRole(const std::string& strName);
    bool IsAutoReconnectRunning() const { return !m_rhAutoReconnect.IsDone(); }
    void StopAutoReconnect() {
        if (IsAutoReconnectRunning()) m_rhAutoReconnect.Stop();
    }

    // --- Command senders.
    void SendClientCmdRun(int32_t nX, int32_t nY, int32_t nPx, int32_t nPy, int32_t nTc);
    void SendClientCmdWalk(int32_t nX, int32_t nY);
    void SendClientCmdSkill(int32_t nSkillID, int32_t nX, int32_t nY, int32_t nX0, int32_t nY0, int32_t nRadius,
                            int32_t nTc);
    void SendClientCmdMoveItemSelect(ST_ItemPos ipSrcPos, ST_ItemPos ipDesPos);
    // False, and nothing sent, when the name (16 units) or the line (46 units) does not fit.
    bool SendClientCmdSendChatOneSelect(int32_t nId, std::u16string_view strName, std::u16string_view strChat);
    void SendClientCmdRide();
    void SendClientCmdRevive();
    void SendClientCmdRequestNpc(uint32_t uId);
    // Character creation on the login server: the series, the sex, the native village and the
    // name (at most 31 units of it). False when it did not go out.
    bool SendClientCmdNewPlayer(int32_t nSeries, int32_t nSex, int32_t nNativePlaceId, std::u16string_view strName);

    // The text of an address field in network order: its wire bytes as the dotted parts.
    static std::string AddressText(uint32_t nIPAddr);
    // A game-server address the client may connect to: not 0.0.0.0, not a broadcast or
    // multicast address, and a port other than 0.
    static bool IsGameServerAddress(uint32_t nIPAddr, uint32_t nPort);
    // The client's millisecond tick count, wrapping at 32 bits.
    static uint32_t TickCount();

    NetWorkClient* GetNetWorkClient() { return m_nwClient.get(); }
    PoolDataType* GetPoolDataType() const;

    EN_MainNetAgentStatus m_mnAgentStatus = ma_NetNon;
    std::unique_ptr<NetWorkClient> m_nwClient;
    std::array<ProtocolProcessFunc, PROTOCOL_FUNC_COUNT> m_fcProtocolProcessFunc{};
    std::array<int32_t, PROTOCOL_SIZE_COUNT> m_gnProtocolSize{};

    platform::Ref<UiLogin> m_scUiLogin;
    platform::Ref<UiMayChu> m_scUiMayChu;
    platform::Ref<UiDangNhap> m_scUiDangNhap;
    platform::Ref<UiThanhCong> m_scUiThanhCong;
    platform::Ref<UiTTTTKenhChat> m_scUiTTTTKenhChat;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainUi> m_scMainUi;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<platform::GameObject> m_goUiRuongChua;
    platform::Ref<platform::GameObject> m_goUiHanhTrang;

    uint32_t m_uPingClientServer = 0;
    bool m_bRunReadFromServer = true;
    int32_t m_nAutoReconnectLoginAndGame = AR_NONE;

    // Scene settings of the deployment. nSeri is the client's fixed serial in every account
    // login; it must be what the login servers expect, so none is built in.
    int32_t m_nSeri = 0;
    // The bound of the connect wait, which blocks the main thread.
    int32_t m_nConnectWaitMs = 3000;
    // The period of the automatic reconnect's stages.
    float m_fAutoReconnectSeconds = 10.0f;

protected:
    void Create() override;
    void Start() override;
    void Activate() override;
    // The end of the run drops the connection.
    void UnCreate() override;

private:
    void BuildProtocolTables();
    // The connect wait; ready when the client got its keys within the bound.
    bool ConnectAndWait(const std::string& strIP, int32_t nPort);
    bool SendLoginAccount(const std::string& strAcc, const std::string& strPass);
    bool SendSelectRole(const std::string& strName);
    bool SendLogicLogin(const ST_GUID& stGUIDGame);
    void ShowMsg(const char* strPrevChild, bool bStopClient, const std::string& strMsg);
    void StartAutoReconnect();
    template <class T> bool SendRecord(const T& stRecord);

    platform::RoutineHandle m_rhAutoReconnect;
};

template <class T> bool MainNetAgent::SendRecord(const T& stRecord) {
    PoolDataType* pool = GetPoolDataType();
    if (!pool || !m_nwClient) return false;
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stRecord, pool->m_byWriteDataNetWorkClient, nSize);
    return m_nwClient->WriteDataClient(pool->m_byWriteDataNetWorkClient, nSize);
}
