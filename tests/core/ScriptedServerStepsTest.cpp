// The scripted server's waiting steps against a bare loopback peer that controls exactly how
// its frames travel: two frames written in one segment, as a client's send ring writes two
// commands queued in one step.

#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "devlink/LinkFrames.h"
#include "devlink/LoopbackSocket.h"

namespace {

using namespace std::chrono_literals;
using devlink::LinkFrames;
using devlink::LoopbackSocket;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;
namespace msg = testsupport::messages;

// Two different values, so that swapping the server's and the client's key would not go unnoticed.
constexpr uint32_t kServerKey = 0x11223344u, kClientKey = 0x55667788u;

// Reads from the socket until `count` bytes came or the limit passed.
Bytes ReadBytes(int fd, size_t count, std::chrono::milliseconds limit) {
    Bytes out;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (out.size() < count && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waiting in slices of 10 ms lets the loop look at the time limit again. A timeout or an
        // interrupted poll just tries once more.
        if (::poll(&p, 1, 10) <= 0) continue;
        uint8_t buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero means the peer closed and a negative value an error; either way the caller gets
        // what has come so far, which may be fewer bytes than asked for.
        if (n <= 0) break;
        // A read takes up to 256 bytes, so the result can be longer than `count` if more was
        // already waiting.
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

TEST(ScriptedServerSteps, FramesThatCameInOneReadAreTakenOneByOne) {
    // The frames differ in length and content, so taking them in the wrong order or splitting them
    // at the wrong place cannot match the expected frames.
    const Bytes first = {0x43, 1}, second = {0x44, 2, 3};
    const Bytes both =
        ScriptedServer::Join({LinkFrames::ClientFrame(first, kClientKey), LinkFrames::ClientFrame(second, kClientKey)});
    const Bytes done = ScriptedServer::Frame(Bytes{0x99});
    struct Case {
        const char* name;
        std::vector<ServerStep> waits;
    };
    const Case cases[] = {
        {"two awaits", {ServerStep::AwaitFrames(1), ServerStep::AwaitFrames(1)}},
        {"one await of two", {ServerStep::AwaitFrames(2)}},
        {"two expects",
         {ServerStep::Expect(msg::ClientFrame(first, kClientKey)),
          ServerStep::Expect(msg::ClientFrame(second, kClientKey))}},
        {"an await, then an expect",
         {ServerStep::AwaitFrames(1), ServerStep::Expect(msg::ClientFrame(second, kClientKey))}},
    };
    for (const Case& c : cases) {
        // Each script opens with the key packet and sends the answer only after its waiting steps,
        // so a step that loses the second frame shows up as an answer that does not come within
        // three seconds.
        std::vector<ServerStep> script = {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey))};
        script.insert(script.end(), c.waits.begin(), c.waits.end());
        script.push_back(ServerStep::Send(done));
        script.push_back(ServerStep::Hold());
        ScriptedServer server({script}, kServerKey, kClientKey, 10s);
        const int fd = LoopbackSocket::Connect(server.Port());
        ASSERT_GE(fd, 0) << c.name;
        // The key packet has to be read off first, or its bytes would be taken for the answer
        // below. Nothing else can be mixed in, as the server sends no more until it has the
        // frames.
        EXPECT_EQ(ReadBytes(fd, LinkFrames::KEY_PACKET_SIZE, 3s).size(), LinkFrames::KEY_PACKET_SIZE) << c.name;
        ASSERT_TRUE(LoopbackSocket::SendAll(fd, both)) << c.name;
        // The server answers only once its steps have taken both frames.
        EXPECT_EQ(ReadBytes(fd, done.size(), 3s), done) << c.name;
        EXPECT_EQ(server.Mismatches(), std::vector<std::string>{}) << c.name;
        LoopbackSocket::Close(fd);
    }
}

TEST(ScriptedServerSteps, AGateHoldsTheAnswerUntilTheTestOpensIt) {
    const Bytes done = ScriptedServer::Frame(Bytes{0x99});
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Gate(),
                            ServerStep::Send(done), ServerStep::Hold()}},
                          kServerKey, kClientKey, 10s);
    const int fd = LoopbackSocket::Connect(server.Port());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadBytes(fd, LinkFrames::KEY_PACKET_SIZE, 3s).size(), LinkFrames::KEY_PACKET_SIZE);
    // An empty result means the full 200 ms passed in silence. This read must come before Open,
    // since afterwards the answer may arrive at once.
    EXPECT_TRUE(ReadBytes(fd, done.size(), 200ms).empty());
    server.Open();
    EXPECT_EQ(ReadBytes(fd, done.size(), 3s), done);
    LoopbackSocket::Close(fd);
}

}  // namespace
