// The whole road from the server choice into a game server, the change of game server and the
// automatic reconnect, against scripted login and game servers on loopback.

#include "support/AgentWorld.h"

#include "core/GameMath.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;
namespace msg = testsupport::messages;
using Script = std::vector<ServerStep>;

namespace {

// The two kinds of server hand out different key pairs, so a frame built with the key of the other
// link does not match what a script expects.
constexpr uint32_t kLoginServerKey = 0xA1B2C3D4u, kLoginClientKey = 0x0F1E2D3Cu;
constexpr uint32_t kGameServerKey = 0x13572468u, kGameClientKey = 0x24681357u;
const std::string kAccount = "tester01";
const std::string kPassword = "secret99";
// The texts are 8-bit strings. A literal is split where the next letter is also a hex digit, as in
// \xa7 followed by "a", or the escape would swallow that letter.
const std::string kConnecting =
    "\xa7"
    "ang k\xd5t n\xe8i m\xb8y ch\xf1";
const std::string kConnectFailed = "K\xd5t n\xe8i m\xb8y ch\xf1 th\xcat b\xb9i";
const std::string kFetchRoles =
    "\xa7"
    "ang l\xcay th\xabng tin nh\xa9n v\xcbt";
const std::string kWrongPassword =
    "T\xb5i kho\xb6n ho\xc6"
    "c m\xcbt kh\xb6u kh\xabng \xae\xf3ng";
const std::string kBusy = "M\xb8y ch\xf1 b\xcbn";
const std::string kEnteringGame =
    "\xa7"
    "ang \xae\xa8ng nh\xcbp tr\xdf ch\xaci";

// The expected login and role frames carry this digest, so the scripts compare against it and not
// against the typed password.
std::string Digest() { return GameMath::Md5(std::string_view(kPassword)); }

ServerStep Key(uint32_t s, uint32_t c) { return ServerStep::Send(ScriptedServer::KeyPacket(s, c)); }
ServerStep Say(const Bytes& body) { return ServerStep::Send(ScriptedServer::Frame(body)); }
// The serial number is passed in from the agent under test, because the login frame contains it.
ServerStep ExpectLogin(int32_t seri) {
    return ServerStep::Expect(msg::AccountLogin(kAccount, Digest(), seri, kLoginClientKey), true);
}
ServerStep ExpectSelect(const std::string& name) {
    return ServerStep::Expect(msg::SelectRole(name, kAccount, Digest(), kLoginClientKey));
}

// A script covers one connection, in the order the client connects. A test that reconnects
// therefore lists one script per attempt.
std::unique_ptr<ScriptedServer> LoginServer(std::vector<Script> scripts) {
    return std::make_unique<ScriptedServer>(std::move(scripts), kLoginServerKey, kLoginClientKey, 30s);
}
std::unique_ptr<ScriptedServer> GameServer(std::vector<Script> scripts) {
    return std::make_unique<ScriptedServer>(std::move(scripts), kGameServerKey, kGameClientKey, 30s);
}

// Stages are seen once per frame, and a frame may pass several (a handler and a resumption):
// what was seen must be the path, in order, with none added.
bool OnPath(const std::vector<int32_t>& seen, const std::vector<int32_t>& path) {
    // The position in the path only moves forward, so stages may be missing from what was seen but
    // not swapped or added. With the path 1 2 3 4 6 7 8 0, the values 1 3 4 0 pass, while 1 3 2 0
    // fail: after 3 no further 2 is found.
    size_t at = 0;
    for (int32_t s : seen) {
        while (at < path.size() && path[at] != s) ++at;
        if (at == path.size()) return false;
        // Stepping past the match makes a stage seen twice need two places in the path.
        ++at;
    }
    // The last stage must have been seen, so a run that stopped halfway fails even if its order
    // was right. Seeing nothing fails as well, and is tested first because back() needs an
    // element.
    return !seen.empty() && seen.back() == path.back();
}

// The tests choose the second character, so a client that took the first one in the list would
// fail the expected role frame.
std::vector<msg::Role> Roles() { return {{"KiemKhach", 1, 2, 30}, {"DaoSi", 0, 4, 99}}; }

// Holds the client world and the stages seen so far. The scripted servers are locals of the tests,
// so they are gone before the world is destroyed.
class AgentLogin : public ::testing::Test {
protected:
    // The port comes from the running server, so the server has to be created first.
    void PointAt(const ScriptedServer& login) {
        w.mayChu->SetIPLogin("127.0.0.1");
        w.mayChu->SetPortLogin(login.Port());
    }
    // The values of the last manual login, which the reconnect repeats.
    void RememberLogin() {
        // The values go straight into the screens without passing the input fields. The reconnect
        // logs in with this account and digest and then selects this character by name.
        w.dangNhap->m_strAccount = kAccount;
        w.dangNhap->m_strPasswordMD5 = Digest();
        w.thanhCong->m_strNameEnter = "DaoSi";
    }
    // Runs until the condition holds, keeping each new value of the reconnect stage.
    bool RunTracking(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        return w.RunUntil(
            [&] {
                // The stage is sampled before the condition is asked, so the value that ends the
                // run is kept too. Repeats are dropped: 1 1 2 2 0 is stored as 1 2 0.
                const int32_t s = w.agent->m_nAutoReconnectLoginAndGame;
                if (stages.empty() || stages.back() != s) stages.push_back(s);
                return done();
            },
            limit);
    }
    void ExpectNoMismatch(const ScriptedServer& s) {
        // Added as plain failures, so the whole list of mismatches is shown and the test goes on.
        for (const std::string& m : s.Mismatches()) ADD_FAILURE() << m;
    }
    // Nothing secret reaches the log.
    void ExpectNoSecretIn(const LogCapture& log) {
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find(Digest()), std::string::npos) << line;
            EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        }
    }

    AgentWorld w;
    std::vector<int32_t> stages;
};

}  // namespace

TEST_F(AgentLogin, LoginSelectionHandOverPingAndServerChange) {
    LogCapture log;
    const ST_GUID ticket1 = msg::Ticket(1), ticket2 = msg::Ticket(2);
    // The servers are created in reverse order of use: the port of the second game server goes
    // into the message of the first, and the port of the first into the message of the login
    // server.
    auto game2 = GameServer({{Key(kGameServerKey, kGameClientKey),
                              ServerStep::Expect(msg::LogicLogin(ticket2, kGameClientKey)), ServerStep::Hold()}});
    const Bytes exchange =
        msg::NotifyPlayerExchange({127, 0, 0, 1}, game2->Port(), {127, 0, 0, 1}, game2->Port(), ticket2);
    auto game1 =
        GameServer({{Key(kGameServerKey, kGameClientKey), ServerStep::Expect(msg::LogicLogin(ticket1, kGameClientKey)),
                     Say(msg::Ping(1000)), ServerStep::Expect(msg::PingReply(1000, kGameClientKey)),
                     // What follows the change in its frame belonged to the old server.
                     Say(ScriptedServer::Join({exchange, msg::Ping(77)})), ServerStep::Hold()}});
    auto login =
        LoginServer({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(1)),
                      Say(msg::RoleList(Roles())), ExpectSelect("DaoSi"),
                      Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game1->Port(), ticket1)), ServerStep::Hold()}});

    // The server screen presses its default server's button when it starts.
    w.serverButton->AddListener([&] {
        w.mayChu->SetIPLogin("127.0.0.1");
        w.mayChu->SetPortLogin(login->Port());
    });
    w.ui->ActiveChildByName("UiLogin");
    ASSERT_TRUE(w.UseListBundle());
    w.login->ActiveChildByName("UiMayChu");
    w.RunFrames(1);
    // Checked before connecting, because the button's listener is what supplies the login address.
    ASSERT_EQ(w.mayChu->GetPortLogin(), login->Port());

    // The connect is finished when the call returns: status and screen are checked without running
    // a frame.
    w.agent->StartConnectLogin();
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);
    EXPECT_EQ(w.ShownLoginScreen(), "UiDangNhap");

    w.account->SetText(kAccount);
    w.password->SetText(kPassword);
    w.dangNhap->LoginAccount();
    EXPECT_EQ(w.boxText->text, kConnecting);
    EXPECT_EQ(w.PrevScreen(), "UiMayChu");
    EXPECT_TRUE(w.login->m_bPrevChildStopClient);

    ASSERT_TRUE(w.RunUntil([&] { return w.ShownLoginScreen() == "UiThanhCong"; }));
    using Shown = AgentWorld::ST_Shown;
    EXPECT_EQ(w.ShownList(), (std::vector<Shown>{{"UiTCWomanThuy", "KiemKhach", "30"}, {"UiTCManTho", "DaoSi", "99"}}));
    // Account and digest are stored by now, after the server accepted them.
    EXPECT_EQ(w.data->GetLoginAccountData(), kAccount);
    EXPECT_EQ(w.data->GetLoginPasswordMD5Data(), Digest());

    // The change of server resets the world and the own character.
    w.shell->m_bEnterGamePlaying = true;
    w.player->m_goNpc = w.goVeThanh;
    // Index 1 is the second entry of the list, DaoSi, which the login script expects in the role
    // frame.
    w.thanhCong->SelectNhanVat(w.ListModel(1));
    w.thanhCong->XacNhanNhanVat();
    EXPECT_EQ(w.thanhCong->m_strNameEnter, "DaoSi");
    EXPECT_EQ(w.boxText->text, kConnecting);

    // The two frames are the login with the first ticket and the answer to the ping of 1000.
    ASSERT_TRUE(w.RunUntil([&] { return game1->Frames().size() >= 2; }));
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetGame);
    EXPECT_EQ(w.boxText->text, kEnteringGame);
    EXPECT_TRUE(w.login->m_bPrevChildStopClient);
    EXPECT_TRUE(login->WaitClosed(1, 2s));  // the login server is left at the hand-over

    // The first frame at the second server must carry the second ticket, the one from the exchange
    // message.
    ASSERT_TRUE(w.RunUntil([&] { return !game2->Frames().empty(); }));
    EXPECT_FALSE(w.shell->m_bEnterGamePlaying);
    EXPECT_TRUE(w.player->m_goNpc.IsNone());
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetGame);
    EXPECT_TRUE(game1->WaitClosed(1, 2s));
    // Gives a stray ping answer some frames in which to go out before the count is taken.
    w.RunFrames(5);
    EXPECT_EQ(game1->Frames().size(), 2u);  // the ping after the change was never answered
    // Closing the first game link was part of the change, so it must not count as a loss.
    EXPECT_FALSE(w.agent->IsAutoReconnectRunning());

    for (const auto* s : {login.get(), game1.get(), game2.get()}) ExpectNoMismatch(*s);
    ExpectNoSecretIn(log);
}

TEST_F(AgentLogin, LossInGameReconnectsThroughEveryStage) {
    LogCapture log;
    const ST_GUID ticket1 = msg::Ticket(1), ticket2 = msg::Ticket(2);
    // The first connection is dropped 100 ms after the login. The second one expects the new
    // ticket, which the client can only get by going through the login server again.
    auto game =
        GameServer({{Key(kGameServerKey, kGameClientKey), ServerStep::Expect(msg::LogicLogin(ticket1, kGameClientKey)),
                     ServerStep::Pause(100), ServerStep::Drop()},
                    {Key(kGameServerKey, kGameClientKey), ServerStep::Expect(msg::LogicLogin(ticket2, kGameClientKey)),
                     ServerStep::Hold()}});
    auto login =
        LoginServer({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(1)),
                      ServerStep::Pause(150), Say(msg::RoleList(Roles())), ExpectSelect("DaoSi"),
                      Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game->Port(), ticket2)), ServerStep::Hold()}});
    PointAt(*login);
    RememberLogin();
    // The channel, the typed text and the playing flag are set to values the loss must reset; with
    // their defaults the checks below would prove nothing.
    w.chat->m_nIdKenh = 1;
    w.chatInput->SetText("dang go");
    w.shell->m_bEnterGamePlaying = true;

    // Starts directly at the game server, so the login server sees nothing before the loss.
    w.agent->StartRoutine(w.agent->SCIEWailStartConnectGame("127.0.0.1", game->Port(), ticket1, nullptr));
    ASSERT_TRUE(w.RunUntil([&] { return w.agent->IsAutoReconnectRunning(); }));
    EXPECT_EQ(w.chat->m_nIdKenh, 0);
    EXPECT_TRUE(w.chatInput->text.empty());
    EXPECT_FALSE(w.shell->m_bEnterGamePlaying);

    ASSERT_TRUE(RunTracking([&] { return !w.agent->IsAutoReconnectRunning(); }));
    // Stage 5, the refused login, is not in the path because this login server accepts at once.
    EXPECT_TRUE(OnPath(stages, {1, 2, 3, 4, 6, 7, 8, 0})) << ::testing::PrintToString(stages);
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetGame);
    EXPECT_EQ(login->Connections(), 1);
    // The reconnect ends once the logic login is sent; the server may read it a moment later.
    EXPECT_TRUE(w.RunUntil([&] { return game->Frames().size() >= 2; }));
    // One connection was lost and one came from the reconnect, with one login frame on each.
    EXPECT_EQ(game->Connections(), 2);
    EXPECT_EQ(game->Frames().size(), 2u);
    EXPECT_TRUE(log.ContainsText("Recv Close"));
    ExpectNoMismatch(*login);
    ExpectNoMismatch(*game);
    ExpectNoSecretIn(log);
}

TEST_F(AgentLogin, ReconnectStartsOverWhenTheLoginServerIsLostOrRefuses) {
    const ST_GUID ticket = msg::Ticket(3);
    auto game = GameServer({{Key(kGameServerKey, kGameClientKey),
                             ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)), ServerStep::Hold()}});
    // Three attempts in order: the link drops after the login frame, the login is refused with
    // result 4, and the third succeeds.
    auto login = LoginServer({
        {Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), ServerStep::Drop()},
        {Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(4)),
         ServerStep::Hold()},
        {Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(1)),
         ServerStep::Pause(150), Say(msg::RoleList(Roles())), ExpectSelect("DaoSi"),
         Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game->Port(), ticket)), ServerStep::Hold()},
    });
    PointAt(*login);
    RememberLogin();
    // A game connection that is gone: the next step's message walk notices it.
    w.agent->m_mnAgentStatus = ma_NetGame;
    // Both conditions are needed. No reconnect is running in the first frame either, before the
    // loss is noticed, so that alone would end the run at once. This is also why the path starts
    // with 0.
    ASSERT_TRUE(RunTracking([&] { return game->Frames().size() == 1 && !w.agent->IsAutoReconnectRunning(); }, 15s));
    // Lost while waiting for the login result: straight back to the connect, which succeeds
    // at once. Refused: through the refused stage back to the connect.
    EXPECT_TRUE(OnPath(stages, {0, 1, 2, 3, 1, 2, 3, 5, 1, 2, 3, 4, 6, 7, 8, 0})) << ::testing::PrintToString(stages);
    // A new attempt opens a new connection, after the refusal as well as after the loss.
    EXPECT_EQ(login->Connections(), 3);
    ExpectNoMismatch(*login);
    ExpectNoMismatch(*game);
}

TEST_F(AgentLogin, UnreachableLoginServerKeepsTheReconnectAtTheConnectStage) {
    uint16_t port = 0;
    {
        // The server exists just long enough to be given a port. After the block nobody listens
        // there, so connects to it fail.
        ScriptedServer gone({}, 1, 2, 1s);
        port = gone.Port();
    }
    w.mayChu->SetIPLogin("127.0.0.1");
    w.mayChu->SetPortLogin(port);
    RememberLogin();
    LogCapture log;
    w.agent->m_mnAgentStatus = ma_NetGame;
    w.RunFrames(12);
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_CONNECT);
    EXPECT_TRUE(w.agent->IsAutoReconnectRunning());
    // Within 12 frames at least five connects were started: a failed one is tried again without
    // moving to the next stage.
    EXPECT_GE(log.Count("Start Client !"), 5u);
}

// Result 3 leaves the link open. Both logins are in one script, so the second must arrive on the
// same connection.
TEST_F(AgentLogin, RefusedLoginKeepsTheConnectionForAnotherTry) {
    auto login =
        LoginServer({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(3)),
                      ExpectLogin(w.agent->m_nSeri), Say(msg::LoginResult(1)), ServerStep::Hold()}});
    PointAt(*login);
    w.agent->StartConnectLogin();
    w.account->SetText(kAccount);
    w.password->SetText(kPassword);
    w.dangNhap->LoginAccount();
    ASSERT_TRUE(w.RunUntil([&] { return w.boxText->text == kWrongPassword; }));
    EXPECT_EQ(w.PrevScreen(), "UiDangNhap");
    // The flag tells whether leaving the message box stops the client. It is clear here, so the
    // step back below returns to the login screen with the status still ma_NetLogin.
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);

    w.login->ActivePrevChild();
    EXPECT_EQ(w.ShownLoginScreen(), "UiDangNhap");
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);
    w.dangNhap->LoginAccount();
    ASSERT_TRUE(w.RunUntil([&] { return w.boxText->text == kFetchRoles; }));
    EXPECT_EQ(login->Connections(), 1);
    ExpectNoMismatch(*login);
}

// Unlike a wrong password, result 5 ends the link: the way back leads to the server screen and a
// new connect is needed.
TEST_F(AgentLogin, BusyServerEndsTheConnection) {
    auto login = LoginServer({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(w.agent->m_nSeri),
                               Say(msg::LoginResult(5)), ServerStep::Hold()}});
    PointAt(*login);
    w.agent->StartConnectLogin();
    w.account->SetText(kAccount);
    w.password->SetText(kPassword);
    w.dangNhap->LoginAccount();
    ASSERT_TRUE(w.RunUntil([&] { return w.boxText->text == kBusy; }));
    EXPECT_EQ(w.PrevScreen(), "UiMayChu");
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    // The script holds its side open, so the close seen here was made by the client.
    EXPECT_TRUE(login->WaitClosed(1, 2s));
}

TEST_F(AgentLogin, ServerThatNeverSendsTheKeyPacketFailsTheConnectWithinItsBound) {
    // The server accepts the connection but sends no keys, so the client waits for the key packet
    // until its limit runs out.
    auto login = LoginServer({{ServerStep::Hold()}});
    PointAt(*login);
    w.agent->m_nConnectWaitMs = 300;
    const auto start = std::chrono::steady_clock::now();
    w.agent->StartConnectLogin();
    // The wait happens inside the call, so the time is taken around it. The limit is 300 ms; 2 s
    // leaves room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(w.boxText->text, kConnectFailed);
    EXPECT_EQ(w.PrevScreen(), "UiMayChu");
    // The link is already closed, so going back has nothing left to stop.
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_TRUE(login->WaitClosed(1, 2s));
}

TEST_F(AgentLogin, KeyPacketInPiecesWithAFrameAfterIt) {
    const Bytes key = ScriptedServer::KeyPacket(kLoginServerKey, kLoginClientKey);
    // The key packet is cut after 11 bytes, and its rest is joined to a complete frame. The client
    // must wait for the missing bytes and keep those after the packet as the start of the frame
    // data.
    const Bytes head(key.begin(), key.begin() + 11);
    const Bytes tail =
        ScriptedServer::Join({Bytes(key.begin() + 11, key.end()), ScriptedServer::Frame(msg::LoginResult(3))});
    auto login =
        LoginServer({{ServerStep::Send(head), ServerStep::Pause(50), ServerStep::Send(tail), ServerStep::Hold()}});
    PointAt(*login);
    w.agent->StartConnectLogin();
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);
    // This text belongs to result 3, so seeing it proves that the frame behind the keys was read
    // whole.
    ASSERT_TRUE(w.RunUntil([&] { return w.boxText->text == kWrongPassword; }));
}

TEST_F(AgentLogin, FailedServerChangeStartsTheReconnect) {
    uint16_t nowhere = 0;
    {
        // Takes a port and frees it again, so that the game server can name an address where the
        // connect fails.
        ScriptedServer gone({}, 1, 2, 1s);
        nowhere = gone.Port();
    }
    const ST_GUID ticket = msg::Ticket(4);
    auto game =
        GameServer({{Key(kGameServerKey, kGameClientKey), ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)),
                     Say(msg::NotifyPlayerExchange({127, 0, 0, 1}, nowhere, {127, 0, 0, 1}, nowhere, ticket)),
                     ServerStep::Hold()}});
    w.agent->m_fAutoReconnectSeconds = 30.0f;
    w.agent->StartRoutine(w.agent->SCIEWailStartConnectGame("127.0.0.1", game->Port(), ticket, nullptr));
    ASSERT_TRUE(w.RunUntil([&] { return w.agent->IsAutoReconnectRunning(); }));
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_CONNECT);
    // The client does not fall back to the old server: once the change fails, it holds no link and
    // the reconnect takes over.
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    ExpectNoMismatch(*game);
}

TEST_F(AgentLogin, MalformedFrameInGameStopsTheLinkAndStartsTheReconnect) {
    const ST_GUID ticket = msg::Ticket(5);
    // The frame starts with its length, low byte first, and the length counts its own two bytes. A
    // length of 1 is therefore impossible, and no later frame start could be found in the stream.
    auto game =
        GameServer({{Key(kGameServerKey, kGameClientKey), ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)),
                     ServerStep::Send(Bytes{1, 0, 0x8E, 0, 0}), ServerStep::Hold()}});
    w.agent->m_fAutoReconnectSeconds = 30.0f;
    LogCapture log;
    w.agent->StartRoutine(w.agent->SCIEWailStartConnectGame("127.0.0.1", game->Port(), ticket, nullptr));
    ASSERT_TRUE(w.RunUntil([&] { return w.agent->IsAutoReconnectRunning(); }));
    EXPECT_TRUE(log.Contains("Loi NetWorkClient ReadDataClient wLen = 1"));
    EXPECT_TRUE(game->WaitClosed(1, 2s));
}

TEST_F(AgentLogin, LossDuringAMapLoadIsNoticedOnlyWhenReadingIsOnAgain) {
    w.mayChu->SetIPLogin("127.0.0.1");
    w.mayChu->SetPortLogin(1);
    w.agent->m_fAutoReconnectSeconds = 30.0f;
    w.agent->m_mnAgentStatus = ma_NetGame;  // the game connection is gone
    // With reading off, the step that would notice the lost link is skipped, so three frames
    // change nothing, not even the status.
    w.agent->SetRunReadFromServer(false);
    w.RunFrames(3);
    EXPECT_FALSE(w.agent->IsAutoReconnectRunning());
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetGame);
    // The loss is noticed once reading resumes; it was delayed, not forgotten.
    w.agent->SetRunReadFromServer(true);
    w.RunFrames(3);
    EXPECT_TRUE(w.agent->IsAutoReconnectRunning());
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_CONNECT);
}

TEST_F(AgentLogin, DestroyingTheAgentEndsItsConnection) {
    auto login = LoginServer({{Key(kLoginServerKey, kLoginClientKey), ServerStep::Hold()}});
    PointAt(*login);
    w.agent->StartConnectLogin();
    ASSERT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);
    w.world.Destroy(w.agent->gameObject());
    w.RunFrames(1);
    // The script holds its side open, so the close must come from destroying the agent.
    EXPECT_TRUE(login->WaitClosed(1, 2s));
}
