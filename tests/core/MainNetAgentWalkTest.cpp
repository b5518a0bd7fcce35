// The message size table, the handler table and both readers, over a live connection whose
// frames the test puts into the receive buffer itself (the server only hands out the keys).

#include "support/AgentWorld.h"

#include "core/GameMath.h"
#include "handlers/MessageRows.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;
namespace msg = testsupport::messages;

namespace {

constexpr uint32_t kServerKey = 0x11223344u;
constexpr uint32_t kClientKey = 0x55667788u;

// Puts several messages into one frame body with nothing between them, as the reader under test
// has to cut them apart.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A variable-length message: code, 16-bit count of the bytes after the code, filler.
Bytes Variable(uint8_t code, uint16_t count, size_t actualAfterCode) {
    // The stated count and the real length are separate, so a test can build a message whose end
    // is missing. Variable(77, 100, 100) gives 101 bytes: 77, 100, 0 and then filler. The count
    // includes its own two bytes.
    Bytes out(1 + actualAfterCode, 0x5A);
    out[0] = code;
    // The checks keep a message too short for its count from being written past its end.
    if (actualAfterCode >= 1) out[1] = static_cast<uint8_t>(count & 0xFF);
    if (actualAfterCode >= 2) out[2] = static_cast<uint8_t>(count >> 8);
    return out;
}

// Global because a handler is a plain function pointer and has no object to record into. SetUp
// clears it, and tests with several cases clear it between them.
std::vector<std::pair<int, int>> g_calls;
// A handler is handed its message alone: the bytes it is given are exactly the length it is told.
bool Record(MainNetAgent&, std::span<const uint8_t> bytes, int32_t nSize) {
    // A message that is empty, or whose bytes do not match the stated size, is stored with code
    // -1, so a wrong cut shows up in the comparison of the calls.
    g_calls.emplace_back(bytes.empty() || bytes.size() != static_cast<size_t>(nSize) ? -1 : bytes[0], nSize);
    return true;
}

// Gives a test a connected client and a server that stays silent after its key packet. Incoming
// frames are put into the receive buffer by hand, while outgoing ones really travel to the server.
class AgentOnLink : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        server = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
            kServerKey, kClientKey, 20s);
        // Connects the network client directly and not through the login screens, so the agent's
        // status is not set here; tests pick the reader by setting it.
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        // A fatal failure in SetUp keeps the test body from running on a dead link.
        ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
    }

    void InGame() { w.agent->m_mnAgentStatus = ma_NetGame; }
    // Adds the body as a complete frame, as if it had arrived. Nothing is handled until a reader
    // is called or a frame of the world runs.
    void Put(const Bytes& body) {
        const Bytes frame = ScriptedServer::Frame(body);
        w.Client().AddDataClient(frame, static_cast<int>(frame.size()));
    }
    // Replaces the agent's own handlers for these codes. With 142 recorded, for example, a ping is
    // noted but not answered.
    void Recorders(std::initializer_list<int> codes) {
        for (int c : codes) w.agent->SetProtocolProcessFunc(c, &Record);
    }
    // Client frames the server saw, as plain payloads.
    std::vector<Bytes> Sent(size_t count) {
        // Returns what has arrived so far, not just the newest frames, and may return fewer than
        // asked when the wait runs out. Callers check the size before indexing. The 6 bytes cut
        // off are the length (2) and the key (4).
        server->WaitFrames(count, 2s);
        std::vector<Bytes> out;
        for (const auto& f : server->Frames()) out.emplace_back(f.plain.begin() + 6, f.plain.end());
        return out;
    }

    AgentWorld w;
    std::unique_ptr<ScriptedServer> server;
};

}  // namespace

TEST(MainNetAgentTables, SizeTableGivesFixedVariableAndOutOfRange) {
    AgentWorld w;
    struct Case {
        int code, want;
    };
    // Every code with an entry: its fixed length, code byte included, or -1 / 0 for a message
    // that carries its own length.
    const Case kTable[] = {
        {65, -1},  {66, -1},  {67, -1},   {68, 1},   {69, 59},   {70, -1},   {71, 10},   {72, -1},   {73, -1},
        {74, 87},  {75, 116}, {76, 17},   {77, -1},  {78, 24},   {79, 19},   {80, -1},   {81, 6},    {82, 6},
        {83, 6},   {84, 13},  {85, 5},    {86, 13},  {87, 21},   {88, -1},   {89, -1},   {90, 13},   {91, -1},
        {92, 17},  {93, 5},   {94, 6},    {95, 6},   {96, 29},   {97, -1},   {98, 5},    {99, 37},   {100, 306},
        {101, 1},  {102, 5},  {103, 2},   {104, 2},  {105, 5},   {106, 38},  {107, 5},   {108, 9},   {109, 8},
        {110, 1},  {111, 3},  {112, -1},  {113, 5},  {114, 26},  {115, 6},   {116, 14},  {117, 13},  {118, 48},
        {119, 5},  {120, 13}, {121, 7},   {122, -1}, {123, 293}, {124, 41},  {125, -1},  {126, 5},   {127, 9},
        {128, -1}, {129, 41}, {130, 9},   {131, 5},  {132, 5},   {133, 106}, {134, 6},   {135, -1},  {136, 5},
        {137, 2},  {138, -1}, {139, 25},  {140, -1}, {141, 5},   {142, 5},   {143, 5},   {144, 6},   {145, 29},
        {146, -1}, {147, -1}, {148, 1},   {149, 6},  {150, 5},   {151, 9},   {152, 130}, {153, 7},   {154, 1},
        {155, 2},  {156, 2},  {157, -1},  {158, -1}, {159, 5},   {160, 6},   {161, 465}, {162, 295}, {163, -1},
        {164, 11}, {165, 5},  {166, 7},   {167, 9},  {168, 9},   {169, 9},   {170, 45},  {171, 5},   {172, 9},
        {173, 69}, {174, 37}, {175, 161}, {176, 4},  {177, 1},   {178, 9},   {179, 9},   {180, 37},  {181, 41},
        {182, 37}, {183, 52}, {184, 14},  {185, 2},  {186, 1},   {187, 476}, {188, 7},   {189, 130}, {190, 0},
        {191, 0},  {192, 0},  {193, 0},   {194, 0},  {195, 0},   {196, 0},   {197, 0},   {198, 0},   {199, 0},
        {200, 0},  {201, 0},  {202, 0},   {203, 0},  {204, 0},   {205, 0},   {206, 0},   {207, 0},   {208, 0},
        {209, 0},  {210, 0},  {211, 0},   {212, 0},  {213, 0},   {214, 0},   {215, 0},   {216, 0},   {217, 0},
        {218, 0},  {219, 0},  {220, 0},   {221, 0},  {222, 0},   {223, 0},   {224, 0},   {225, 0},   {226, 0},
        {227, 0},  {228, 0},  {229, 0},   {230, 0},  {231, 0},   {232, 0},   {233, 0},   {234, 0},   {235, 0},
        {236, 0},  {237, 0},  {238, 0},   {239, 0},  {240, 0},   {241, 0},   {242, 0},   {243, 0},   {244, 0},
        {245, 0},  {246, 0},  {247, 0},   {248, 0},  {249, 0},   {250, -1},  {251, -1},  {252, -1},  {253, -1},
    };
    // Codes 65 to 253 make 189 entries, so a line lost from the list stops the build.
    static_assert(std::size(kTable) == 253 - 65 + 1);
    // The agent's table and the message rows it is built from, each against the list above.
    std::map<int, int> rows;
    // Turns the rows into the notation of the list: the record size for a fixed message and -1 for
    // a variable one. A code without a row is compared as 0 below.
    for (std::span<const ST_MessageRow> family : MessageRows::Families())
        for (const ST_MessageRow& row : family) rows[row.nProtocol] = row.enLength == ml_Fixed ? row.nRecordSize : -1;
    for (const Case& c : kTable) {
        EXPECT_EQ(w.agent->GetProtocolSize(c.code), c.want) << c.code;
        EXPECT_EQ(rows.count(c.code) ? rows[c.code] : 0, c.want) << c.code;
    }
    // Codes outside 65 to 253 have no entry and count as variable, so the reader takes their
    // length from the message itself.
    for (int code : {0, 52, 53, 55, 64, 254, 255}) EXPECT_EQ(w.agent->GetProtocolSize(code), -1) << code;
}

TEST(MainNetAgentTables, TheLoginPhaseTheGameMessagesAndThePingsAreRegistered) {
    AgentWorld w;
    const std::set<int> handled = {52, 55, 66, 68,  69,  70,  71,  74,  75,  76,  77,  78,  79,  80,  86,  87,  92,
                                   93, 96, 98, 116, 117, 118, 119, 122, 139, 142, 147, 148, 149, 156, 165, 188, 189};
    // Walks through the codes from 0 up to the table size, so a handler too many fails just like a
    // missing one.
    for (int code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
        EXPECT_EQ(w.agent->GetProtocolProcessFunc(code) != nullptr, handled.count(code) == 1) << code;
}

TEST(MainNetAgentTables, CreateNamesTheMissingReferences) {
    LogCapture log;
    platform::World world;
    // The component is added to a bare object with none of its references set. Its creation must
    // log them by name without waiting for a frame.
    world.CreateObject("MainNetAgent")->AddComponent<MainNetAgent>();
    EXPECT_TRUE(log.ContainsText("Loi MainNetAgent Create m_scUiLogin == null || m_scUiMayChu == null"));
}

TEST_F(AgentOnLink, WalkCutsFramesIntoMessagesBySize) {
    struct Case {
        const char* name;
        Bytes body;
        std::vector<std::pair<int, int>> calls;
    };
    // The sizes match the table: 5 bytes for the ping (142), 24 for 78 and 5 for 85.
    const Bytes ping = msg::Ping(7), m78 = msg::Fixed(78, 24), m85 = msg::Fixed(85, 5);
    // In the first case the 29-byte body is cut after 5 bytes because 142 is a fixed message of 5.
    // A variable message takes its count plus the code byte: 100 gives 101. A message without a
    // handler is still stepped over by its size, or the next code would be read from the wrong
    // place.
    const std::vector<Case> cases = {
        {"ping then 78", Join({ping, m78}), {{142, 5}, {78, 24}}},
        {"unhandled 85 skipped", Join({ping, m85, m78}), {{142, 5}, {78, 24}}},
        {"variable 77 of count 100", Join({Variable(77, 100, 100), ping}), {{77, 101}, {142, 5}}},
        {"message past the end gets what is left", Join({ping, Bytes{78, 1, 2, 3}}), {{142, 5}, {78, 4}}},
        {"66 in the game is variable and handled", Join({Variable(66, 10, 10), ping}), {{66, 11}, {142, 5}}},
        {"52 and 55 in the game are skipped", Join({Variable(52, 4, 4), Variable(55, 4, 4), ping}), {{142, 5}}},
        {"unknown low codes are variable", Join({Variable(10, 3, 3), ping}), {{142, 5}}},
        {"codes past the table are variable and skipped",
         Join({Variable(254, 3, 3), Variable(255, 4, 4), ping}),
         {{142, 5}}},
    };
    // 52 and 55 get recorders too, so that a call from the game reader would be seen; it has to
    // pass over them.
    Recorders({52, 55, 66, 77, 78, 142});
    InGame();
    for (const Case& c : cases) {
        g_calls.clear();
        Put(c.body);
        w.agent->GameReadFromServer();
        EXPECT_EQ(g_calls, c.calls) << c.name;
        // One call empties the buffer in all these cases, so nothing is carried into the next one.
        EXPECT_EQ(w.Client().GetSizeDataClient(), 0) << c.name;
    }
}

TEST_F(AgentOnLink, ShortVariableTailIsLoggedAndTheFrameBeforeItKeepsItsEffect) {
    Recorders({142});
    InGame();
    LogCapture log;
    // A variable message needs at least 3 bytes, the code and the count, and here 2 are left. The
    // reader cannot know its length, so it logs the tail and gives up this frame.
    Put(Join({msg::Ping(1), Bytes{77, 9}}));
    Put(msg::Ping(2));
    w.agent->GameReadFromServer();
    // Both pings arrive: the one before the bad tail and the one in the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{142, 5}, {142, 5}}));
    EXPECT_EQ(log.Count("Loi Packet KMainNetAgent GameReadFromServer (nSize - nBeginDataRt) >= "
                        "(Marshal.SizeOf(typeof(ushort)) + 1) nProtocol = 77 nProtocolPrev = 142"),
              1u);
}

// The previous code in the log starts as -1 in a new frame. It is the message just before the
// failed one, whether or not that one had a handler.
TEST_F(AgentOnLink, AFailedMessageNamesItsCodeAndTheCodeBeforeIt) {
    Recorders({142});
    InGame();
    struct Case {
        const char* name;
        Bytes body;
        const char* values;
    };
    // Code 200 has size 0 in the table and is read as a variable message as well: alone at the
    // end, it fails for lack of its count.
    const Case cases[] = {
        {"first in its frame", Bytes{70, 1}, " nProtocol = 70 nProtocolPrev = -1"},
        {"after a skipped message", Join({msg::Fixed(85, 5), Bytes{200}}), " nProtocol = 200 nProtocolPrev = 85"},
        {"after a variable message", Join({Variable(77, 4, 4), msg::Ping(1), Bytes{254, 0}}),
         " nProtocol = 254 nProtocolPrev = 142"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, because the whole log is compared with one line.
        LogCapture log;
        Put(c.body);
        w.agent->GameReadFromServer();
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{std::string("Loi Packet KMainNetAgent GameReadFromServer "
                                                                     "(nSize - nBeginDataRt) >= (Marshal.SizeOf("
                                                                     "typeof(ushort)) + 1)") +
                                                         c.values}))
            << c.name;
    }
}

TEST_F(AgentOnLink, WorldSyncPutsTheRestBackAsAFrameForTheNextStep) {
    Recorders({74, 142});
    InGame();
    // The parts add up to 5 + 5 + 13 + 1 + 5 + 1 = 30 bytes. The last byte, 0x55, is code 85 again
    // with the rest of its message missing.
    const Bytes rest =
        Join({msg::Ping(3), msg::Fixed(85, 5), msg::Fixed(86, 13), msg::Fixed(68, 1), msg::Fixed(85, 5), Bytes{0x55}});
    ASSERT_EQ(rest.size(), 30u);
    Put(Join({msg::Fixed(74, 87), rest}));
    Put(msg::Ping(4));
    w.agent->GameReadFromServer();
    // The walk stops right behind message 74. Neither the ping in the same frame nor the one in
    // the following frame is handled in this step.
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{74, 87}}));
    // The rest waits in front as a 32-byte frame, before the frame that followed.
    EXPECT_EQ(w.Client().GetSizeDataClient(), 32 + 7);
    std::vector<uint8_t> body(NetWorkClient::MAX_SIZE_FRAME_BODY);
    int n = 0;
    // Reads the waiting frame to compare it, which also removes it from the buffer.
    ASSERT_TRUE(w.Client().ReadDataClient(body, n));
    EXPECT_EQ(Bytes(body.begin(), body.begin() + n), rest);
    // Puts the frame back in front of the ping that follows, so the next step finds the buffer as
    // the agent left it. 32 is the 30-byte body and its 2-byte length.
    w.Client().AddDataClientBegin(ScriptedServer::Frame(rest), 32);

    g_calls.clear();
    w.agent->GameReadFromServer();
    // The second step handles both frames: the ping from the rest and then the one that was
    // waiting behind it.
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{142, 5}, {142, 5}}));
}

// With nothing behind message 74, no frame is put back. An empty one would leave its 2 length
// bytes in the buffer.
TEST_F(AgentOnLink, FrameEndingInWorldSyncPutsNothingBack) {
    Recorders({74});
    InGame();
    Put(msg::Fixed(74, 87));
    w.agent->GameReadFromServer();
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{74, 87}}));
    EXPECT_EQ(w.Client().GetSizeDataClient(), 0);
}

TEST_F(AgentOnLink, ReadingOffTakesNothing) {
    Recorders({142});
    InGame();
    w.agent->SetRunReadFromServer(false);
    // The frame stays in the buffer while reading is off, and is delivered exactly once after
    // reading is switched on.
    Put(msg::Ping(5));
    w.RunFrames(3);
    EXPECT_TRUE(g_calls.empty());
    w.agent->SetRunReadFromServer(true);
    w.RunFrames(1);
    EXPECT_EQ(g_calls.size(), 1u);
}

// An exchange message carries two addresses with ports, and a bad value in either one refuses the
// change. The first case spoils the second address, the other three the first address or its port.
TEST_F(AgentOnLink, RefusedServerChangeDropsTheRestOfItsFrameAndKeepsTheServer) {
    Recorders({142});
    InGame();
    LogCapture log;
    struct Case {
        const char* name;
        std::array<uint8_t, 4> ip, ip1;
        uint16_t port, port1;
    };
    for (const Case& c : {Case{"second address zero", {127, 0, 0, 1}, {0, 0, 0, 0}, 5000, 5001},
                          Case{"first port zero", {127, 0, 0, 1}, {127, 0, 0, 1}, 0, 5001},
                          Case{"broadcast", {255, 255, 255, 255}, {127, 0, 0, 1}, 5000, 5001},
                          Case{"multicast", {224, 0, 0, 9}, {127, 0, 0, 1}, 5000, 5001}}) {
        g_calls.clear();
        log.Clear();
        Put(Join(
            {msg::Ping(1), msg::NotifyPlayerExchange(c.ip, c.port, c.ip1, c.port1, msg::Ticket(1)), msg::Ping(2)}));
        // Sent as a frame of its own, to show that the refusal costs only the rest of its own
        // frame: pings 1 and 3 are recorded and ping 2 is dropped.
        Put(msg::Ping(3));
        w.agent->GameReadFromServer();
        EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{142, 5}, {142, 5}})) << c.name;
        EXPECT_TRUE(log.ContainsText("Loi MainNetAgent ProcessSwitchGameSvrMsg")) << c.name;
        EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetGame) << c.name;
        EXPECT_EQ(w.Client().GetStatus(), ns_ConnectSVSuccess) << c.name;
    }
    // Still the connection made in SetUp, so no refused change tried to connect anywhere.
    EXPECT_EQ(server->Connections(), 1);
}

// The login reader does not cut a frame into messages. It looks at the first code and hands over
// the whole body, so the 148-byte list arrives with the 5 bytes of the ping behind it. A frame
// starting with 142 is dropped although a recorder is set for it.
TEST_F(AgentOnLink, LoginReaderHandsWholeFramesOfTheLoginCodesOnly) {
    Recorders({52, 55, 66, 142});
    w.agent->m_mnAgentStatus = ma_NetLogin;
    Put(Join({msg::RoleList({}), msg::Ping(1)}));
    Put(msg::Ping(2));
    Put(msg::LoginResult(3));
    w.agent->LoginReadFromServer();
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{55, 148 + 5}, {66, 114}}));
}

TEST_F(AgentOnLink, LoginResultTable) {
    const std::string kFetch =
        "\xa7"
        "ang l\xcay th\xabng tin nh\xa9n v\xcbt";
    struct Case {
        uint32_t param;
        std::string text;
        const char* prev;
        bool stopFlag;
        bool keepsConnection;
    };
    // The top byte 05 marks the answer to a login, and the result sits above the low byte:
    // 0x05000300 is result 3. Result 1 goes on to fetch the characters, while 3, 4, 10 and 11 let
    // the user try again on the same link. 2, 5 and 7 close the link and lead back to the server
    // screen.
    const std::vector<Case> cases = {
        {0x05000100u, kFetch, "UiMayChu", true, true},
        {0x050001FFu, kFetch, "UiMayChu", true, true},  // the low byte is not part of the result
        {0x05000300u,
         "T\xb5i kho\xb6n ho\xc6"
         "c m\xcbt kh\xb6u kh\xabng \xae\xf3ng",
         "UiDangNhap", false, true},
        {0x05000400u,
         "T\xb5i kho\xb6n \xae"
         "ang s\xf6 d\xf4ng",
         "UiDangNhap", false, true},
        {0x05000B00u, "T\xb5i kho\xb6n h\xd5t h\xb9n s\xf6 d\xf4ng", "UiDangNhap", false, true},
        {0x05000A00u, "T\xb6i phi\xaan b\xb6n m\xedi \xae\xd3 \xae\xa8ng nh\xcbp", "UiDangNhap", false, true},
        {0x05000200u, "\xa7\xa8ng nh\xcbp th\xcat b\xb9i", "UiMayChu", false, false},
        {0x05000500u, "M\xb8y ch\xf1 b\xcbn", "UiMayChu", false, false},
        {0x05000700u, "Kh\xabng th\xd3 k\xd5t n\xe8i", "UiMayChu", false, false},
    };
    for (const Case& c : cases) {
        // The cases that end the link leave the client unconnected, so the next case first
        // connects again.
        if (w.Client().GetStatus() != ns_ConnectSVSuccess) {
            w.Client().StartConnect("127.0.0.1", server->Port());
            ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        }
        w.agent->m_mnAgentStatus = ma_NetLogin;
        w.boxText->text.clear();
        w.dangNhap->m_strAccount = "tester01";
        w.dangNhap->m_strPasswordMD5 = GameMath::Md5(std::string_view("secret99"));
        // Emptied so that the check at the end can tell whether this case stored the account; only
        // an accepted login may do so.
        w.data->SetLoginAccountData("");
        const Bytes reply = msg::LoginReply(c.param);
        // The handler returns true for refused logins too: the message was understood, whatever
        // the result.
        EXPECT_TRUE(w.agent->s2cLogin(reply, static_cast<int32_t>(reply.size())));
        EXPECT_EQ(w.boxText->text, c.text) << std::hex << c.param;
        EXPECT_EQ(w.ShownLoginScreen(), "UiThongBao") << std::hex << c.param;
        EXPECT_EQ(w.PrevScreen(), c.prev) << std::hex << c.param;
        EXPECT_EQ(w.login->m_bPrevChildStopClient, c.stopFlag) << std::hex << c.param;
        EXPECT_EQ(w.Client().GetStatus() == ns_ConnectSVSuccess, c.keepsConnection) << std::hex << c.param;
        EXPECT_EQ(w.agent->m_mnAgentStatus == ma_NetLogin, c.keepsConnection) << std::hex << c.param;
        EXPECT_EQ(w.data->GetLoginAccountData() == "tester01", c.text == kFetch) << std::hex << c.param;
    }
}

TEST_F(AgentOnLink, LoginReplyOfAnotherActionChangesNothing) {
    w.agent->m_mnAgentStatus = ma_NetLogin;
    w.agent->m_nAutoReconnectLoginAndGame = MainNetAgent::AR_WAIT_LOGIN;
    // The result part is 1, a success, but the top byte is 07 and not 05. Without the check of the
    // action this would move the reconnect forward.
    const Bytes reply = msg::LoginReply(0x07000100u);
    EXPECT_TRUE(w.agent->s2cLogin(reply, static_cast<int32_t>(reply.size())));
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_WAIT_LOGIN);
    EXPECT_TRUE(w.boxText->text.empty());
    EXPECT_EQ(w.Client().GetStatus(), ns_ConnectSVSuccess);
}

TEST_F(AgentOnLink, LoginResultDuringReconnectOnlyMovesTheStage) {
    w.agent->m_mnAgentStatus = ma_NetLogin;
    w.agent->m_nAutoReconnectLoginAndGame = MainNetAgent::AR_WAIT_LOGIN;
    Bytes reply = msg::LoginResult(1);
    w.agent->s2cLogin(reply, static_cast<int32_t>(reply.size()));
    // During a reconnect the result moves the stage and leaves the message box alone.
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_WAIT_ROLES);
    EXPECT_TRUE(w.boxText->text.empty());

    w.agent->m_nAutoReconnectLoginAndGame = MainNetAgent::AR_WAIT_LOGIN;
    reply = msg::LoginResult(4);
    w.agent->s2cLogin(reply, static_cast<int32_t>(reply.size()));
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_LOGIN_REFUSED);
    // Result 4 ends the link here, although it keeps the link in a login by hand: nobody is at the
    // screen to try again, so the reconnect starts over with a new connect.
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_TRUE(w.boxText->text.empty());
}

TEST_F(AgentOnLink, RoleListShowsTheCharactersOrIsRefusedFromFour) {
    ASSERT_TRUE(w.UseListBundle());
    w.ui->ActiveChildByName("UiLogin");
    LogCapture log;
    // An empty list is valid: an account without characters still reaches the selection screen.
    Bytes list = msg::RoleList({});
    EXPECT_TRUE(w.agent->s2cRoleserverGetrolelistResult(list, static_cast<int32_t>(list.size())));
    EXPECT_EQ(w.ShownLoginScreen(), "UiThanhCong");
    EXPECT_EQ(w.thanhCong->m_nNumNhanVat, 0);
    EXPECT_TRUE(w.ShownList().empty());

    // Sex 1 and series 2 make the water woman; sex 0 and series 4 the earth man.
    list = msg::RoleList({{"KiemKhach", 1, 2, 30}, {"DaoSi", 0, 4, 99}});
    EXPECT_TRUE(w.agent->s2cRoleserverGetrolelistResult(list, static_cast<int32_t>(list.size())));
    using Shown = AgentWorld::ST_Shown;
    const std::vector<Shown> two = {{"UiTCWomanThuy", "KiemKhach", "30"}, {"UiTCManTho", "DaoSi", "99"}};
    EXPECT_EQ(w.ShownList(), two);

    // Leaves the selection screen first, so that a refused list which still switched screens would
    // be noticed.
    w.login->ActiveChildByName("UiDangNhap");
    // The list holds one character but states a count of 4. The handler accepts 0 to 3 and checks
    // before using the entries, so the two characters shown earlier stay.
    list = msg::RoleList({{"A", 0, 0, 1}}, 4);
    EXPECT_FALSE(w.agent->s2cRoleserverGetrolelistResult(list, static_cast<int32_t>(list.size())));
    EXPECT_TRUE(
        log.Contains("Loi KMainNetAgent s2cRoleserverGetrolelistResult "
                     "m_scMainCoreShell.m_pdtPoolDataType.stTProcessData.nNumRole >= 0 && "
                     "m_scMainCoreShell.m_pdtPoolDataType.stTProcessData.nNumRole <= 3"));
    EXPECT_EQ(w.ShownLoginScreen(), "UiDangNhap");
    EXPECT_EQ(w.ShownList(), two);

    // In a reconnect the list only moves the stage on to sending the character; the login screen
    // stays as it was.
    w.agent->m_nAutoReconnectLoginAndGame = MainNetAgent::AR_WAIT_ROLES;
    list = msg::RoleList({{"B", 0, 0, 1}});
    EXPECT_TRUE(w.agent->s2cRoleserverGetrolelistResult(list, static_cast<int32_t>(list.size())));
    EXPECT_EQ(w.agent->m_nAutoReconnectLoginAndGame, MainNetAgent::AR_SEND_ROLE);
    EXPECT_EQ(w.ShownLoginScreen(), "UiDangNhap");
}

TEST_F(AgentOnLink, HandOverToAnAddressNoServerCanHoldIsRefusedWithoutConnect) {
    struct Case {
        const char* name;
        std::array<uint8_t, 4> ip;
        uint16_t port;
    };
    // Multicast covers first numbers 224 to 239. The address and the port are checked separately,
    // so the last case fails on its port alone.
    for (const Case& c : {Case{"zero", {0, 0, 0, 0}, 5000}, Case{"broadcast", {255, 255, 255, 255}, 5000},
                          Case{"multicast", {239, 1, 2, 3}, 5000}, Case{"port zero", {127, 0, 0, 1}, 0}}) {
        if (w.Client().GetStatus() != ns_ConnectSVSuccess) {
            w.Client().StartConnect("127.0.0.1", server->Port());
            ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        }
        w.agent->m_mnAgentStatus = ma_NetLogin;
        // Created after the connect above, so a start line from the test's own connect cannot be
        // mistaken for one from the handler.
        LogCapture log;
        const Bytes notify = msg::NotifyPlayerLogin(c.ip, c.port, msg::Ticket(2));
        EXPECT_FALSE(w.agent->s2cNotifyPlayerLogin(notify, static_cast<int32_t>(notify.size()))) << c.name;
        EXPECT_TRUE(log.ContainsText("Loi MainNetAgent s2cNotifyPlayerLogin nIPAddr1 = ")) << c.name;
        EXPECT_FALSE(log.Contains("Start Client !")) << c.name;
        EXPECT_EQ(w.boxText->text, "\xa7\xa8ng nh\xcbp tr\xdf ch\xaci th\xcat b\xb9i") << c.name;
    }
}

TEST_F(AgentOnLink, PingIsAnsweredAtOnceAndTheReplyGivesHalfTheRoundTrip) {
    const Bytes ping = msg::Ping(1000);
    EXPECT_TRUE(w.agent->s2cPing(ping, 5));
    const std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 9u);
    // 1000 is 0x3E8, sent back low byte first as E8 03 00 00 behind the code 122. The four bytes
    // after it are not compared.
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 5), (Bytes{122, 0xE8, 0x03, 0, 0}));

    // The reply carries a time stamp 200 ms in the past. The round trip is then at least 200 ms,
    // and half of it at least 100. The subtraction is unsigned, so it also holds when the tick
    // count wraps.
    const Bytes reply = msg::Ping(MainNetAgent::TickCount() - 200u, 165);
    EXPECT_TRUE(w.agent->s2cReplyClientPing(reply, 5));
    EXPECT_GE(w.agent->m_uPingClientServer, 100u);
    EXPECT_LT(w.agent->m_uPingClientServer, 1000u);
}

TEST_F(AgentOnLink, SendersWriteTheirRecordsExactly) {
    struct Case {
        const char* name;
        std::function<void(MainNetAgent&)> send;
        Bytes payload;
    };
    // Builds the expected bytes without the program's own writer, low byte first. The cast to
    // unsigned makes the shifts well defined for negative values: -5 becomes FB FF FF FF.
    auto le = [](int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        return Bytes{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                     static_cast<uint8_t>(u >> 24)};
    };
    const std::vector<Case> cases = {
        {"run", [](MainNetAgent& a) { a.SendClientCmdRun(1000, 2000, 990, 1990, 0); },
         Join({{76}, le(1000), le(2000), le(990), le(1990), le(0)})},
        {"walk", [](MainNetAgent& a) { a.SendClientCmdWalk(-5, 70000); }, Join({{75}, le(-5), le(70000)})},
        {"skill at a character", [](MainNetAgent& a) { a.SendClientCmdSkill(31, -1, 4242, 100, 200, 64, -1); },
         Join({{77}, le(31), le(-1), le(4242), le(100), le(200), le(64), le(-1)})},
        {"item move keeps the low byte",
         [](MainNetAgent& a) {
             // The positions travel as single bytes: 300 becomes 300 - 256 = 44, and 257 becomes
             // 1.
             a.SendClientCmdMoveItemSelect(ST_ItemPos{300, 1, 2}, ST_ItemPos{3, 257, 4});
         },
         Bytes{153, 44, 1, 2, 3, 1, 4}},
        {"ride", [](MainNetAgent& a) { a.SendClientCmdRide(); }, Bytes{124}},
        {"revive", [](MainNetAgent& a) { a.SendClientCmdRevive(); }, Bytes{127}},
        {"npc request", [](MainNetAgent& a) { a.SendClientCmdRequestNpc(0x01020304u); }, Bytes{73, 4, 3, 2, 1}},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        c.send(*w.agent);
        ++n;
        // Frames add up over the whole test, so the wait asks for one more in each case and the
        // newest is at the back.
        const std::vector<Bytes> sent = Sent(n);
        ASSERT_EQ(sent.size(), n) << c.name;
        EXPECT_EQ(sent.back(), c.payload) << c.name;
        const auto frames = server->Frames();
        const Bytes& raw = frames.back().raw;
        // The length counts its own 2 bytes and the 4 of the key: the 21-byte run message states
        // 27. One byte is enough to compare because these payloads are short.
        EXPECT_EQ(raw[0], c.payload.size() + 6) << c.name;
        // The client key stands in bytes 2 to 5, low byte first.
        EXPECT_EQ(Bytes(raw.begin() + 2, raw.begin() + 6), le(static_cast<int32_t>(kClientKey))) << c.name;
    }
}

TEST_F(AgentOnLink, ChatLineGoesOutAsUtf16OrNotAtAll) {
    EXPECT_TRUE(w.agent->SendClientCmdSendChatOneSelect(257, u"Ai", u"Xin ch\u00e0o"));
    std::vector<Bytes> sent = Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    // The record is 1 byte of code, 1 of channel, 34 of name and 94 of line, together 130. The
    // name starts at 2 and the line at 36. Channel 257 is cut to its low byte, 1.
    Bytes want(130, 0);
    want[0] = 154;
    want[1] = 1;
    const std::u16string name = u"Ai", line = u"Xin ch\u00e0o";
    // Writing the low byte is enough here, as the characters are below 0x100 and the high bytes
    // are already zero.
    for (size_t i = 0; i < name.size(); ++i) want[2 + 2 * i] = static_cast<uint8_t>(name[i]);
    for (size_t i = 0; i < line.size(); ++i) want[36 + 2 * i] = static_cast<uint8_t>(line[i]);
    EXPECT_EQ(sent[0], want);

    // 16 and 46 units are the longest texts that fit. One unit more in either field sends nothing
    // at all, rather than a shortened line.
    EXPECT_TRUE(w.agent->SendClientCmdSendChatOneSelect(0, std::u16string(16, u'n'), std::u16string(46, u'c')));
    EXPECT_FALSE(w.agent->SendClientCmdSendChatOneSelect(0, std::u16string(17, u'n'), u"hi"));
    EXPECT_FALSE(w.agent->SendClientCmdSendChatOneSelect(0, u"n", std::u16string(47, u'c')));
    // Nothing can be waited for when no frame is expected, so an unwanted one is given time to
    // arrive before counting.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server->Frames().size(), 2u);
}

TEST(MainNetAgentSenders, NotConnectedSendsNothingAndLogsNothing) {
    AgentWorld w;
    LogCapture log;
    w.agent->SendClientCmdRun(1, 2, 3, 4, 0);
    w.agent->SendClientCmdRide();
    w.agent->SendClientCmdRevive();
    EXPECT_TRUE(log.Lines().empty());
    // The queue is empty as well, so these commands are dropped and would not go out late over a
    // later connection.
    EXPECT_EQ(w.Client().GetNumWailDataSend(), 0);
}

TEST(MainNetAgentAddress, TextAndAcceptedGameServers) {
    // The first number of the text is the lowest byte of the value, so 0x01020304 begins with 4.
    EXPECT_EQ(MainNetAgent::AddressText(0x01020304u), "4.3.2.1");
    EXPECT_EQ(MainNetAgent::AddressText(0x0100007Fu), "127.0.0.1");
    struct Case {
        uint32_t addr, port;
        bool want;
    };
    // The first number is checked in the lowest byte: E0 and EF, the ends of the multicast range,
    // are refused, and F0 just behind it is accepted. Zero, all ones and port 0 are refused too.
    for (auto c : {Case{0x0100007Fu, 5000, true}, Case{0, 5000, false}, Case{0xFFFFFFFFu, 5000, false},
                   Case{0x010000E0u, 5000, false}, Case{0x010000EFu, 5000, false}, Case{0x010000F0u, 5000, true},
                   Case{0x0100007Fu, 0, false}, Case{0x0101A8C0u, 65535, true}})
        EXPECT_EQ(MainNetAgent::IsGameServerAddress(c.addr, c.port), c.want) << std::hex << c.addr << " " << c.port;
}

// The login frames laid out field by field at the offsets the login and game servers read,
// independently of the record descriptions that build them.
TEST_F(AgentOnLink, LoginFramesCarryTheirFieldsAtTheirOffsets) {
    // Writes no closing zero and does not check the room; the buffers are created full of zeros
    // and large enough.
    auto text = [](Bytes& out, size_t at, std::string_view s) {
        std::copy(s.begin(), s.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    };
    auto le32 = [](Bytes& out, size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
    // A server that knows the first frame comes scrambled, so it can find where it ends.
    server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::AwaitFrames(1, true),
             ServerStep::Hold()},
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    // Replacing the server ended the link made in SetUp, so the client has to connect again to the
    // new one.
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
    ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
    // Four different bytes, so a wrong byte order would show: the frame must hold 0D 0C 0B 0A.
    w.agent->m_nSeri = 0x0A0B0C0D;
    w.agent->m_mnAgentStatus = ma_NetLogin;
    w.agent->LoginAccount("tester01", digest);
    // The account login is built where it is sent; the pool's login record is the answer's.
    EXPECT_EQ(w.shell->m_pdtPoolDataType.stLoginAccountInfo.stKLoginStructHead.Size, 0);
    EXPECT_EQ(w.shell->m_pdtPoolDataType.stLoginAccountInfo.Account[0], 0);
    // Selecting a character takes only the name as its argument; account and digest come from the
    // login screen, so they must be set before the call.
    w.dangNhap->m_strAccount = "tester01";
    w.dangNhap->m_strPasswordMD5 = digest;
    w.agent->LoginSelectRole("DaoSi");
    ASSERT_TRUE(server->WaitFrames(2, 2s));

    // The account login went out scrambled: undo it with the kept (complemented) keys.
    Bytes login = server->Frames()[0].raw;
    // 6 bytes of length and key come before 115 of payload, the code and its 114-byte record.
    ASSERT_EQ(login.size(), 6u + 115u);
    // The product wraps at 32 bits, and the undoing relies on the same wrap.
    const uint32_t c = ~kClientKey, s = ~kServerKey, p = c * s;
    for (size_t i = 0; i < login.size(); ++i) {
        // Byte i uses byte i % 4 of the three values: byte 5 takes the shift 8. The header is
        // scrambled too, so the loop starts at 0. The cast keeps the low 8 bits, so carries
        // between bytes do not matter.
        const unsigned shift = 8u * static_cast<unsigned>(i % 4);
        login[i] = static_cast<uint8_t>(login[i] - (c >> shift) + (s >> shift) - (p >> shift));
    }
    EXPECT_EQ(login, server->Frames()[0].plain);
    Bytes wantLogin(115, 0);
    wantLogin[0] = 65;
    wantLogin[1] = 114;  // Size, then Param 0
    // The offsets count from the start of the record, and the added 1 is the code byte. Size and
    // Param fill the first 6 bytes, so the account starts at 6 and the digest 32 bytes later.
    text(wantLogin, 1 + 6, "tester01");
    text(wantLogin, 1 + 38, digest);
    le32(wantLogin, 1 + 106, 0x0A0B0C0D);  // after nLeftTime 0
    le32(wantLogin, 1 + 110, 1);
    // 121 is the whole frame, 6 + 115, low byte first.
    EXPECT_EQ(Bytes(login.begin(), login.begin() + 2), (Bytes{121, 0}));
    EXPECT_EQ(Bytes(login.begin() + 6, login.end()), wantLogin);

    // 129 is the code, two texts of 32 bytes for character and account, and 64 for the digest, of
    // which it fills half.
    Bytes wantSelect(129, 0);
    wantSelect[0] = 108;
    text(wantSelect, 1, "DaoSi");
    text(wantSelect, 33, "tester01");
    text(wantSelect, 65, digest);
    EXPECT_EQ(Sent(2)[1], wantSelect);

    const ST_GUID ticket = msg::Ticket(9);
    // The hand-over to the game server opens the second connection, which is why the server has a
    // second script.
    w.agent->StartRoutine(w.agent->SCIEWailStartConnectGame("127.0.0.1", server->Port(), ticket, nullptr));
    w.RunFrames(2);
    ASSERT_TRUE(server->WaitFrames(3, 2s));
    // 81 is the code, 64 bytes of text and the 16 of the ticket. The first three ticket fields go
    // low byte first, and the last 8 bytes are copied in order.
    Bytes wantLogic(81, 0);
    wantLogic[0] = 66;
    text(wantLogic, 1, "MOBILEGAME");
    le32(wantLogic, 65, ticket.Data1);
    wantLogic[69] = static_cast<uint8_t>(ticket.Data2);
    wantLogic[70] = static_cast<uint8_t>(ticket.Data2 >> 8);
    wantLogic[71] = static_cast<uint8_t>(ticket.Data3);
    wantLogic[72] = static_cast<uint8_t>(ticket.Data3 >> 8);
    std::copy(ticket.Data4.begin(), ticket.Data4.end(), wantLogic.begin() + 73);
    const auto frames = server->Frames();
    // Frames are collected across connections, so this confirms that the third one came over the
    // new link.
    EXPECT_EQ(frames[2].connection, 2);
    EXPECT_EQ(Bytes(frames[2].raw.begin() + 6, frames[2].raw.end()), wantLogic);
}
