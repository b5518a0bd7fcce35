/*
 * Runs the client against a scripted server on the loopback address, from connect and key packet
 * to frames both ways, loss, stop and reconnect. Each inner list of steps given to the server is
 * played for one connection, and the server records the frames it receives. Connect waits for the
 * key packet; Take and WaitStatus poll the client, since bytes and status changes arrive on their
 * own time. Fixed sleeps mostly give something unwanted the chance to show up before a check that
 * it did not.
 */
#include "core/NetWorkClient.h"

#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;

namespace {

// The key packet carries the complement of the keys used for scrambling, while the header carries
// the client key uncomplemented. Both values are therefore needed, and they give the same kept
// keys as the first row of the scramble table in the framing tests.
constexpr uint32_t kServerKey = 0xFEFEFEFEu;  // kept by the client as 0x01010101
constexpr uint32_t kClientKey = 0xFBFCFDFEu;  // kept by the client as 0x04030201

Bytes Body(std::initializer_list<uint8_t> b) { return Bytes(b); }
Bytes Frame(const Bytes& body) { return ScriptedServer::Frame(body); }
Bytes Slice(const Bytes& b, size_t from, size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

// Builds the six bytes expected before an unscrambled payload: total length, then client key, both
// low byte first. Four payload bytes with kClientKey give 0A 00 FE FD FC FB.
Bytes PlainHeader(size_t payload, uint32_t clientKey) {
    const size_t len = payload + 6;
    return {static_cast<uint8_t>(len & 0xFF),      static_cast<uint8_t>(len >> 8),
            static_cast<uint8_t>(clientKey),       static_cast<uint8_t>(clientKey >> 8),
            static_cast<uint8_t>(clientKey >> 16), static_cast<uint8_t>(clientKey >> 24)};
}

class NetWorkClientLink : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<NetWorkClient>();
        client->Create();
        body.assign(NetWorkClient::MAX_SIZE_FRAME_BODY, 0);
    }

    // Returns the status at the end of the wait, which after a timeout can still be
    // ns_ConnectSuccessWaitSV. Success means the key packet has been handled, not merely that the
    // socket is open.
    EN_NetWorkClientStatus Connect(const ScriptedServer& server, std::chrono::milliseconds limit = 3s) {
        client->StartConnect("127.0.0.1", server.Port());
        return client->WaitConnect(limit);
    }

    // Takes frames as they arrive until `count` are taken or the limit passes.
    std::vector<Bytes> Take(size_t count, std::chrono::milliseconds limit = 3s) {
        std::vector<Bytes> out;
        const auto end = std::chrono::steady_clock::now() + limit;
        int n = 0;
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            if (client->ReadDataClient(body, n)) out.emplace_back(body.begin(), body.begin() + n);
            else std::this_thread::sleep_for(1ms);
        }
        return out;
    }

    bool WaitStatus(EN_NetWorkClientStatus want, std::chrono::milliseconds limit = 3s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (client->GetStatus() != want && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
        // Reads the status afresh, so a change right at the deadline still counts.
        return client->GetStatus() == want;
    }

    std::unique_ptr<NetWorkClient> client;
    Bytes body;
};

// TCP keeps no message borders, so the 34-byte key packet may arrive in pieces or with frames
// behind it. Bytes beyond the 34 must reach the frame buffer, and each way of cutting must lead to
// the same keys.
TEST_F(NetWorkClientLink, KeyPacketInPiecesGivesTheSameKeysAndTheFramesAfterIt) {
    const Bytes key = ScriptedServer::KeyPacket(kServerKey, kClientKey);
    const Bytes f1 = Frame(Body({0x37, 1, 2})), f2 = Frame(Body({0x38}));
    struct Case {
        const char* name;
        std::vector<Bytes> segments;
    };
    const Case cases[] = {
        {"whole", {key}},
        {"20 and 14 bytes", {Slice(key, 0, 20), Slice(key, 20, 34)}},
        {"one byte, then the rest", {Slice(key, 0, 1), Slice(key, 1, 34)}},
        {"frames after it in the same segment", {ScriptedServer::Join({key, f1, f2})}},
        {"split, with a frame after the second piece",
         {Slice(key, 0, 20), ScriptedServer::Join({Slice(key, 20, 34), f1}), f2}},
        {"split inside a frame",
         {ScriptedServer::Join({key, Slice(f1, 0, 2)}), ScriptedServer::Join({Slice(f1, 2, f1.size()), f2})}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<ServerStep> script;
        for (const Bytes& s : c.segments) {
            script.push_back(ServerStep::Send(s));
            // The pause makes it likely that each segment reaches the client as a separate receive
            // instead of being merged with the next.
            script.push_back(ServerStep::Pause(20));
        }
        size_t total = 0;
        for (const Bytes& s : c.segments) total += s.size();
        // More bytes than the key packet alone means that the case also sends f1 and f2; the
        // others have nothing to take.
        const bool withFrames = total > key.size();
        script.push_back(ServerStep::AwaitFrames(2));
        script.push_back(ServerStep::Hold());
        ScriptedServer server({script}, kServerKey, kClientKey, 5s);

        ASSERT_EQ(Connect(server), ns_ConnectSVSuccess) << c.name;
        if (withFrames) {
            EXPECT_EQ(Take(2), (std::vector<Bytes>{Body({0x37, 1, 2}), Body({0x38})})) << c.name;
        }

        // The header carries the client key as it came; the scramble uses both kept keys.
        const Bytes payload{0x10, 0xFF, 0x00, 0x80};
        ASSERT_TRUE(client->WriteDataClient(payload, 4)) << c.name;
        ASSERT_TRUE(client->WriteDataClientEncrypt(payload, 4)) << c.name;
        ASSERT_TRUE(server.WaitFrames(2, 3s)) << c.name;
        const auto frames = server.Frames();
        EXPECT_EQ(frames[0].raw, ScriptedServer::Join({PlainHeader(4, kClientKey), payload})) << c.name;
        // The header 0A 00 FE FD FC FB and payload 10 FF 00 80 after the scramble, with deltas +01
        // +04 +08 +0D repeating: 0A + 01 = 0B, 00 + 04 = 04, FE + 08 = 06. The length bytes are
        // scrambled too.
        const Bytes golden{0x0B, 0x04, 0x06, 0x0A, 0xFD, 0xFF, 0x18, 0x0C, 0x01, 0x84};
        EXPECT_EQ(frames[1].raw, golden) << c.name;
        client->StopClient();
    }
}

// Checks the scramble from the receiving side with keys that have no repeated bytes. Only the
// first frame is sent scrambled, and the plain one after it shows that the scramble belongs to the
// call and does not stay switched on.
TEST_F(NetWorkClientLink, ScrambledLoginIsUndoneByTheServer) {
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(0x12345678u, 0x9ABCDEF0u)),
                            ServerStep::AwaitFrames(1, true), ServerStep::AwaitFrames(1), ServerStep::Hold()}},
                          0x12345678u, 0x9ABCDEF0u, 5s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    Bytes login(300);
    // The pattern runs through all byte values, so additions that wrap are covered. The total
    // length of 306 is 0x0132, which puts a nonzero value in both length bytes.
    for (size_t i = 0; i < login.size(); ++i) login[i] = static_cast<uint8_t>(i * 7 + 3);
    ASSERT_TRUE(client->WriteDataClientEncrypt(login, static_cast<int>(login.size())));
    ASSERT_TRUE(client->WriteDataClient(login, 5));
    ASSERT_TRUE(server.WaitFrames(2, 3s));
    const auto frames = server.Frames();
    EXPECT_EQ(frames[0].plain, ScriptedServer::Join({PlainHeader(login.size(), 0x9ABCDEF0u), login}));
    EXPECT_NE(frames[0].raw, frames[0].plain);
    EXPECT_EQ(frames[1].raw, ScriptedServer::Join({PlainHeader(5, 0x9ABCDEF0u), Slice(login, 0, 5)}));
}

// With its six-byte header, a payload of 1018 makes a frame of 1024, or 0x0400, seen as 00 04 on
// the wire. A refused size is logged but leaves the connection usable, as the one-byte write
// afterwards shows.
TEST_F(NetWorkClientLink, PayloadLimitIs1018Bytes) {
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
                          kServerKey, kClientKey, 5s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    const Bytes big(1019, 0x5A);
    LogCapture cap;
    EXPECT_TRUE(client->WriteDataClient(big, 1018));
    EXPECT_FALSE(client->WriteDataClient(big, 1019));
    EXPECT_FALSE(client->WriteDataClientEncrypt(big, 1019));
    EXPECT_EQ(cap.Count("Write Erro: 1019"), 2u);
    EXPECT_TRUE(client->WriteDataClient(big, 1));
    ASSERT_TRUE(server.WaitFrames(2, 3s));
    // Gives a frame from the refused writes time to arrive, so that the count of two means
    // something.
    std::this_thread::sleep_for(50ms);
    const auto frames = server.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].raw.size(), 1024u);
    EXPECT_EQ(Slice(frames[0].raw, 0, 2), (Bytes{0x00, 0x04}));
    EXPECT_EQ(frames[1].raw.size(), 7u);
}

// Sends more frames than the ring of 1024 has places, to check that order and contents survive the
// return to the first place.
TEST_F(NetWorkClientLink, FramesGoOutInOrderAcrossTheRingWrap) {
    constexpr int kFrames = 1100;
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
                          kServerKey, kClientKey, 20s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    LogCapture cap;
    int refused = 0;
    for (int i = 0; i < kFrames; ++i) {
        // The payload carries the frame number, low byte first, so a swapped or repeated frame is
        // caught: 1023 is FF 03.
        const Bytes payload{static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t>(i >> 8), 0x77};
        // A full ring refuses; the frames before it drain, and the frame goes out later.
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!client->WriteDataClient(payload, 3) && std::chrono::steady_clock::now() < end) {
            ++refused;
            std::this_thread::sleep_for(1ms);
        }
        if (i == 1023) {
            // This number is a position in the ring, not a count of unsent frames: it is back at 0
            // right after the 1024th accepted write, whether or not those frames have gone out.
            EXPECT_EQ(client->GetNumWailDataSend(), 0);
        }
    }
    // 1100 accepted writes leave it at 76. Refused attempts must not advance it, or the remainder
    // would be off.
    EXPECT_EQ(client->GetNumWailDataSend(), kFrames % 1024);
    ASSERT_TRUE(server.WaitFrames(kFrames, 10s));
    const auto frames = server.Frames();
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(frames[static_cast<size_t>(i)].raw,
                  ScriptedServer::Join({PlainHeader(3, kClientKey),
                                        Bytes{static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t>(i >> 8), 0x77}}))
            << i;
    // Whether the ring ever fills depends on timing, so the test only asks that the log line and
    // the refusals go together.
    EXPECT_EQ(cap.ContainsText("send ring full"), refused > 0);
}

TEST_F(NetWorkClientLink, ServerThatNeverSendsTheKeyPacketTimesOutTheWait) {
    ScriptedServer server({{ServerStep::Hold()}}, kServerKey, kClientKey, 5s);
    LogCapture cap;
    const auto start = std::chrono::steady_clock::now();
    // The socket is open but no keys have come, so the wait ends at its limit in the in-between
    // state. Writing is refused there as well, since the header and scramble need the keys.
    EXPECT_EQ(Connect(server, 200ms), ns_ConnectSuccessWaitSV);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(cap.Contains("Connect Ok !"));
    EXPECT_FALSE(client->WriteDataClient(Bytes{1}, 1));
    client->StopClient();
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
    EXPECT_TRUE(server.WaitClosed(1, 3s));
}

// The reason is logged directly after the stop line, and the text tells whether the server closed
// before or after the key packet was complete. The first case sends 20 of its 34 bytes.
TEST_F(NetWorkClientLink, FailuresEndInStopClientWithTheirLine) {
    const Bytes key = ScriptedServer::KeyPacket(kServerKey, kClientKey);
    struct Case {
        const char* name;
        std::vector<ServerStep> script;
        const char* line;
    };
    const Case cases[] = {
        {"closed before the key packet",
         {ServerStep::Send(Slice(key, 0, 20)), ServerStep::Pause(50), ServerStep::Drop()},
         "Recv Close Info Size"},
        {"closed after the key packet",
         {ServerStep::Send(key), ServerStep::Pause(100), ServerStep::Drop()},
         "Recv Close Size"},
    };
    for (const Case& c : cases) {
        SetUp();
        ScriptedServer server({c.script}, kServerKey, kClientKey, 5s);
        LogCapture cap;
        client->StartConnect("127.0.0.1", server.Port());
        ASSERT_TRUE(server.WaitClosed(1, 3s)) << c.name;
        ASSERT_TRUE(WaitStatus(ns_ConnectError)) << c.name;
        // The status changes before the reason is logged, so reading the log at once could miss
        // the last line.
        std::this_thread::sleep_for(20ms);
        const auto lines = cap.Lines();
        const auto stop = std::find(lines.begin(), lines.end(), "Stop Client !");
        ASSERT_NE(stop, lines.end()) << c.name;
        // The next line is checked for existence before it is read, since the stop line might be
        // the last one.
        ASSERT_NE(stop + 1, lines.end()) << c.name;
        EXPECT_EQ(*(stop + 1), c.line) << c.name;
        EXPECT_EQ(client->GetSizeDataClient(), 0) << c.name;
        EXPECT_FALSE(client->WriteDataClient(Bytes{1}, 1)) << c.name;
    }
}

TEST_F(NetWorkClientLink, RefusedConnectIsConnectErr) {
    // The server lives only inside the block, so its port was free to use a moment ago and nobody
    // is listening on it any more.
    uint16_t port = 0;
    {
        ScriptedServer gone({}, kServerKey, kClientKey, 1ms);
        port = gone.Port();
    }
    LogCapture cap;
    client->StartConnect("127.0.0.1", port);
    EXPECT_EQ(client->WaitConnect(3s), ns_ConnectError);
    std::this_thread::sleep_for(20ms);
    const auto lines = cap.Lines();
    const std::vector<std::string> want{"Start Client !", "Stop Client !", "Connect Err !"};
    // Compares the whole log, so order and absence of other lines count: the stop comes before the
    // line that names the failure.
    EXPECT_EQ(lines, want);
}

// Names are not looked up and numbers out of range are refused, so the error status is there as
// soon as StartConnect returns. Port 0 is turned down in the same way.
TEST_F(NetWorkClientLink, AddressThatIsNotDottedIpv4MakesNoAttempt) {
    for (const char* ip : {"300.1.2.3", "localhost", "", "1.2.3"}) {
        LogCapture cap;
        client->StartConnect(ip, 5000);
        EXPECT_EQ(client->GetStatus(), ns_ConnectError) << ip;
        EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient StartConnect")) << ip;
        // An attempt running in the background would log its result by now; neither outcome may
        // appear.
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(cap.Contains("Connect Ok !")) << ip;
        EXPECT_FALSE(cap.Contains("Connect Err !")) << ip;
    }
    client->StartConnect("127.0.0.1", 0);
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
}

// A good frame comes first, then the length 1, which is below the minimum of three. The good frame
// must still be delivered, because the length is judged only when it reaches the front.
TEST_F(NetWorkClientLink, MalformedFrameFromTheServerStopsTheConnection) {
    ScriptedServer server({{ServerStep::Send(ScriptedServer::Join({ScriptedServer::KeyPacket(kServerKey, kClientKey),
                                                                   Frame(Body({0x37})), Bytes{0x01, 0x00, 0x55}})),
                            ServerStep::Hold()}},
                          kServerKey, kClientKey, 5s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    LogCapture cap;
    EXPECT_EQ(Take(1), std::vector<Bytes>{Body({0x37})});
    // Gives the three bad bytes up to 50 ms to arrive. They may simply be held at this point; the
    // read that follows is what finds the bad length and stops the client.
    ASSERT_TRUE(WaitStatus(ns_ConnectError, 50ms) || client->GetSizeDataClient() >= 3);
    int n = 0;
    EXPECT_FALSE(client->ReadDataClient(body, n));
    EXPECT_TRUE(cap.Contains("Loi NetWorkClient ReadDataClient wLen = 1"));
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
    EXPECT_TRUE(server.WaitClosed(1, 3s));
}

TEST_F(NetWorkClientLink, StoppedConnectionChangesNothingAfterwards) {
    // The key packet and a frame come after the client has already given up on the attempt.
    ScriptedServer server({{ServerStep::Pause(100), ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)),
                            ServerStep::Send(Frame(Body({0x44}))), ServerStep::Hold()}},
                          kServerKey, kClientKey, 5s);
    client->StartConnect("127.0.0.1", server.Port());
    // Makes sure there is a real connection to give up, otherwise the stop could come before the
    // server has accepted it.
    ASSERT_TRUE(server.WaitConnections(1, 3s));
    client->StopClient();
    // Longer than the server's pause of 100 ms, so the late key packet and frame have been sent by
    // the time of the checks. They must neither revive the status nor fill the buffer.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
    EXPECT_EQ(client->GetSizeDataClient(), 0);
    EXPECT_TRUE(server.WaitClosed(1, 3s));
}

// Starting a second connection without a stop must close the first. The slow server has other keys
// and another frame, so anything taken over from it would show in the body read or in the header
// sent.
TEST_F(NetWorkClientLink, ReplacedConnectionIsIgnored) {
    ScriptedServer slow(
        {{ServerStep::Pause(150),
          ServerStep::Send(ScriptedServer::Join({ScriptedServer::KeyPacket(1, 2), Frame(Body({0xAA}))})),
          ServerStep::Hold()}},
        1, 2, 5s);
    ScriptedServer fast({{ServerStep::Send(ScriptedServer::Join(
                              {ScriptedServer::KeyPacket(kServerKey, kClientKey), Frame(Body({0xBB}))})),
                          ServerStep::Hold()}},
                        kServerKey, kClientKey, 5s);
    client->StartConnect("127.0.0.1", slow.Port());
    ASSERT_TRUE(slow.WaitConnections(1, 3s));
    ASSERT_EQ(Connect(fast), ns_ConnectSVSuccess);
    EXPECT_EQ(Take(1), std::vector<Bytes>{Body({0xBB})});
    EXPECT_TRUE(slow.WaitClosed(1, 3s));
    // Leaves time for a late frame from the replaced connection to turn up before the read that
    // must find nothing.
    std::this_thread::sleep_for(100ms);
    int n = 0;
    EXPECT_FALSE(client->ReadDataClient(body, n));
    ASSERT_TRUE(client->WriteDataClient(Bytes{9}, 1));
    ASSERT_TRUE(fast.WaitFrames(1, 3s));
    EXPECT_EQ(fast.Frames()[0].raw, ScriptedServer::Join({PlainHeader(1, kClientKey), Bytes{9}}));
    EXPECT_TRUE(slow.Frames().empty());
}

// The same client object connects again after a loss, with no new Create. Its frame to the first
// connection is also the cue for the server to drop it.
TEST_F(NetWorkClientLink, ReconnectAfterALossGetsTheNewKeys) {
    const Bytes key = ScriptedServer::KeyPacket(kServerKey, kClientKey);
    ScriptedServer server({{ServerStep::Send(key), ServerStep::AwaitFrames(1), ServerStep::Drop()},
                           {ServerStep::Send(ScriptedServer::Join({key, Frame(Body({0x05}))})), ServerStep::Hold()}},
                          kServerKey, kClientKey, 5s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    ASSERT_TRUE(client->WriteDataClient(Bytes{1}, 1));
    ASSERT_TRUE(WaitStatus(ns_ConnectError));
    // Refused between the connections and not kept for later: the first frame on the second
    // connection carries 3, not 2.
    EXPECT_FALSE(client->WriteDataClient(Bytes{2}, 1));
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    EXPECT_EQ(Take(1), std::vector<Bytes>{Body({0x05})});
    ASSERT_TRUE(client->WriteDataClient(Bytes{3}, 1));
    ASSERT_TRUE(server.WaitFrames(2, 3s));
    const auto frames = server.Frames();
    // The server's list runs across connections, so index 0 is the frame sent before the loss.
    EXPECT_EQ(frames[1].connection, 2);
    EXPECT_EQ(frames[1].raw, ScriptedServer::Join({PlainHeader(1, kClientKey), Bytes{3}}));
}

// Runs reading, compacting and writing against a stop from a second thread while data is still
// arriving, so the client's shared state is used from several sides at once.
TEST_F(NetWorkClientLink, StopFromAnotherThreadWhileFramesStream) {
    std::vector<ServerStep> script{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey))};
    Bytes burst;
    for (int i = 0; i < 2000; ++i) {
        // A 40-byte body makes a 42-byte frame, so a burst is 84,000 bytes and eight are 672,000.
        // An overflow therefore cannot be what stops the client.
        const Bytes f = Frame(Bytes(40, static_cast<uint8_t>(i)));
        burst.insert(burst.end(), f.begin(), f.end());
    }
    for (int i = 0; i < 8; ++i) {  // about 670 KB: within the receive buffer even unread
        script.push_back(ServerStep::Send(burst));
        script.push_back(ServerStep::Pause(5));
    }
    script.push_back(ServerStep::Hold());
    ScriptedServer server({script}, kServerKey, kClientKey, 5s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);

    // Nothing between here and the join may use ASSERT: it would return from the test with the
    // thread still joinable, and destroying such a thread ends the program.
    std::thread stopper([&] {
        std::this_thread::sleep_for(20ms);
        client->StopClient();
    });
    const auto end = std::chrono::steady_clock::now() + 3s;
    int n = 0;
    while (client->GetStatus() == ns_ConnectSVSuccess && std::chrono::steady_clock::now() < end) {
        // Results are ignored on purpose, because the stop may fall between any two of these
        // calls.
        client->ReadDataClient(body, n);
        client->CompactDataClient();
        client->WriteDataClient(Bytes{1, 2}, 2);
    }
    stopper.join();
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
    // A receive that was under way during the stop must not put bytes back into the emptied
    // buffer.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(client->GetSizeDataClient(), 0);
    EXPECT_FALSE(client->ReadDataClient(body, n));
}

}  // namespace

namespace {

// Each body of 1022 bytes makes a frame of exactly 1024, which keeps the buffer sums simple. The
// first two body bytes hold the frame number, low byte first: 1039 gives 0F 04.
Bytes BigFrames(int first, int count) {
    Bytes out;
    for (int i = first; i < first + count; ++i) {
        Bytes body(1022, static_cast<uint8_t>(i));
        body[1] = static_cast<uint8_t>(i >> 8);
        const Bytes f = Frame(body);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

TEST_F(NetWorkClientLink, SocketWaitsForRoomWhenOnlyCompactionWouldMakeIt) {
    // 1000 frames fill the buffer to 1,024,000 bytes; 100 are taken, and 40 more arrive: they
    // fit only once the taken bytes are compacted away, which the reader does at its next look.
    ScriptedServer server({{ServerStep::Send(ScriptedServer::Join(
                                {ScriptedServer::KeyPacket(kServerKey, kClientKey), BigFrames(0, 1000)})),
                            ServerStep::AwaitFrames(1), ServerStep::Send(BigFrames(1000, 40)), ServerStep::Hold()}},
                          kServerKey, kClientKey, 10s);
    ASSERT_EQ(Connect(server), ns_ConnectSVSuccess);
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (client->GetSizeDataClient() < 1000 * 1024 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    // Leaves 24,576 bytes free at the end, room for 24 frames, while the 40 still to come need
    // 40,960. The 100 taken below free another 102,400 in front.
    ASSERT_EQ(client->GetSizeDataClient(), 1000 * 1024);
    LogCapture cap;
    std::vector<Bytes> frames = Take(100);
    ASSERT_TRUE(client->WriteDataClient(Bytes{1}, 1));  // the cue for the last 40
    // Lets the last frames arrive while nobody reads, so the receiving side meets the shortage and
    // has to wait instead of stopping.
    std::this_thread::sleep_for(100ms);
    // The 900 frames left from the first batch plus the 40 new ones.
    const std::vector<Bytes> rest = Take(940, 5s);
    frames.insert(frames.end(), rest.begin(), rest.end());
    ASSERT_EQ(frames.size(), 1040u);
    for (int i = 0; i < 1040; ++i) {
        ASSERT_EQ(frames[static_cast<size_t>(i)].size(), 1022u) << i;
        ASSERT_EQ(frames[static_cast<size_t>(i)][0], static_cast<uint8_t>(i)) << i;
        ASSERT_EQ(frames[static_cast<size_t>(i)][1], static_cast<uint8_t>(i >> 8)) << i;
    }
    EXPECT_EQ(client->GetStatus(), ns_ConnectSVSuccess);
    EXPECT_FALSE(cap.ContainsText("Loi"));
}

// 1100 frames are 1,126,400 bytes against a buffer of 1,048,576. No frame is ever taken, so
// compaction has nothing to free, waiting would not help, and the client stops.
TEST_F(NetWorkClientLink, MoreThanTheBufferUnreadStopsTheConnection) {
    ScriptedServer server({{ServerStep::Send(ScriptedServer::Join(
                                {ScriptedServer::KeyPacket(kServerKey, kClientKey), BigFrames(0, 1100)})),
                            ServerStep::Hold()}},
                          kServerKey, kClientKey, 10s);
    LogCapture cap;
    // Does not wait for the success status, because the overflow may stop the client before a wait
    // could see it.
    client->StartConnect("127.0.0.1", server.Port());
    ASSERT_TRUE(server.WaitConnections(1, 3s));
    ASSERT_TRUE(WaitStatus(ns_ConnectError, 5s));
    EXPECT_TRUE(cap.Contains("Connect Ok !"));
    EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient AddDataClient nSizeDataClient = "));
    EXPECT_TRUE(cap.Contains("Stop Client !"));
    EXPECT_EQ(client->GetSizeDataClient(), 0);
    int n = 0;
    EXPECT_FALSE(client->ReadDataClient(body, n));
    EXPECT_TRUE(server.WaitClosed(1, 3s));
}

}  // namespace
