/*
 * Runs TcpConnection against real loopback sockets inside one process. Peer plays the remote end
 * by hand, with each wait limited to three seconds, while completions arrive on the connection's
 * I/O thread and are written as text into Events. The test thread waits for a count or an entry
 * and then compares the whole log, which checks the order and also that nothing extra came. Events
 * and the receive area are declared before the connection, so they outlive it and its callbacks
 * can still use them.
 */
#include "platform/net/TcpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::TcpConnection;
using platform::TcpResult;

namespace {

// A loopback listener that accepts one connection and lets the test drive it by hand.
class Peer {
public:
    Peer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        // The port stays 0, so the system picks a free one and tests running side by side do not
        // collide. getsockname reads the chosen port back below.
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~Peer() {
        // The descriptor is -1 before Accept and after Close, so it is not closed twice.
        if (m_fd >= 0) ::close(m_fd);
        ::close(m_listen);
    }
    uint16_t Port() const { return m_port; }
    // Polls first, so a client that never connects makes the test fail after three seconds instead
    // of hanging in accept.
    bool Accept() {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0) return false;
        m_fd = ::accept(m_listen, nullptr, nullptr);
        return m_fd >= 0;
    }
    // MSG_NOSIGNAL makes a send to a closed client return an error instead of raising SIGPIPE,
    // which would end the test program.
    void Send(const std::string& s) { ::send(m_fd, s.data(), s.size(), MSG_NOSIGNAL); }
    // TCP keeps no message borders, so the pieces are joined until enough bytes are there. The
    // result is shorter than want after a timeout, a close or an error, and may be longer if the
    // last read brings more.
    std::string Receive(size_t want) {
        std::string out;
        while (out.size() < want) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 3000) <= 0) break;
            char buf[4096];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    // True when the client side has closed (a read gives 0 bytes).
    bool SeesClose() {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0) return false;
        char c;
        // Reads 0 only after an orderly close. Waiting data or an error gives false, and a waiting
        // byte is consumed.
        return ::recv(m_fd, &c, 1, 0) == 0;
    }
    void Close() {
        ::close(m_fd);
        // Keeps the destructor from closing a number that the system may have given to another
        // descriptor by then.
        m_fd = -1;
    }

private:
    int m_listen = -1;
    int m_fd = -1;
    uint16_t m_port = 0;
};

// Records every completion and lets the test wait for a count of them.
struct Events {
    // Guards seen, which the I/O thread appends to while the test thread reads it.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> seen;
    void Add(std::string e) {
        std::lock_guard l(lock);
        seen.push_back(std::move(e));
        changed.notify_all();
    }
    bool WaitCount(size_t n) {
        std::unique_lock l(lock);
        // The condition is tested before the first wait, so completions that came earlier count.
        // More than n entries also pass, which is why tests compare Seen afterwards.
        return changed.wait_for(l, 3s, [&] { return seen.size() >= n; });
    }
    bool WaitFor(const std::string& e) {
        std::unique_lock l(lock);
        return changed.wait_for(l, 3s, [&] { return std::find(seen.begin(), seen.end(), e) != seen.end(); });
    }
    std::vector<std::string> Seen() {
        // Copies under the lock, so the caller can compare the list while more completions arrive.
        std::lock_guard l(lock);
        return seen;
    }
};

const char* Name(TcpResult r) { return r == TcpResult::Ok ? "ok" : r == TcpResult::Closed ? "closed" : "failed"; }

TEST(TcpConnection, ConnectReceiveSendAndClose) {
    Peer peer;
    Events ev;
    std::vector<uint8_t> area(16);
    // The callbacks are built before the connection they call. The pointer is set before Connect,
    // so it is valid when the first completion runs.
    TcpConnection* self = nullptr;
    TcpConnection conn(
        [&](uint64_t c, TcpResult r) {
            ev.Add(std::string("connect ") + Name(r));
            self->Receive(c, area);
        },
        [&](uint64_t c, TcpResult r, size_t n) {
            // Only the first n bytes of the area belong to this completion. They are copied out
            // before the next Receive, which may overwrite them.
            ev.Add(std::string("receive ") + Name(r) + " " +
                   std::string(area.begin(), area.begin() + static_cast<long>(n)));
            // Asks again only after data came. On a close n is 0, which leaves the trailing space
            // in "receive closed ".
            if (r == TcpResult::Ok) self->Receive(c, area);
        },
        [&](uint64_t, TcpResult r) { ev.Add(std::string("send ") + Name(r)); });
    self = &conn;
    const uint64_t c = conn.Connect("127.0.0.1", peer.Port());
    ASSERT_NE(c, 0u);
    EXPECT_EQ(conn.Current(), c);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(ev.WaitCount(1));
    peer.Send("hello");
    ASSERT_TRUE(ev.WaitCount(2));
    // The bytes are lent to the connection until the send completes, so this string must live past
    // WaitCount(3).
    const std::string big(100000, 'x');  // more than one write of the socket may take
    conn.Send(c, std::span(reinterpret_cast<const uint8_t*>(big.data()), big.size()));
    EXPECT_EQ(peer.Receive(big.size()), big);
    ASSERT_TRUE(ev.WaitCount(3));
    peer.Close();
    ASSERT_TRUE(ev.WaitCount(4));
    // The 100000 bytes reach the peer over many reads, yet they make one send completion.
    EXPECT_EQ(ev.Seen(), (std::vector<std::string>{"connect ok", "receive ok hello", "send ok", "receive closed "}));
}

TEST(TcpConnection, RetiredConnectionDeliversOnlySendCompletions) {
    Peer peer;
    Events ev;
    std::vector<uint8_t> area(16);
    TcpConnection conn([&](uint64_t, TcpResult r) { ev.Add(std::string("connect ") + Name(r)); },
                       [&](uint64_t, TcpResult r, size_t) { ev.Add(std::string("receive ") + Name(r)); },
                       [&](uint64_t, TcpResult r) { ev.Add(std::string("send ") + Name(r)); });
    const uint64_t c = conn.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(ev.WaitCount(1));
    // Leaves a receive pending when Stop retires the connection. Its completion must not be
    // delivered, as the area may be reused by then.
    conn.Receive(c, area);
    conn.Stop();
    EXPECT_EQ(conn.Current(), 0u);
    EXPECT_TRUE(peer.SeesClose());
    const uint8_t byte = 1;
    conn.Send(c, std::span(&byte, 1));  // lent bytes always come back
    ASSERT_TRUE(ev.WaitCount(2));
    // Gives a stray receive completion time to show up before the log is compared.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ev.Seen(), (std::vector<std::string>{"connect ok", "send failed"}));
}

TEST(TcpConnection, StopFromInsideACompletion) {
    Peer peer;
    Events ev;
    TcpConnection* self = nullptr;
    TcpConnection conn(
        [&](uint64_t, TcpResult r) {
            // Stop must not wait for the I/O thread here, since it would be waiting for itself.
            // The event is added after it, so once the test sees the event Stop has returned.
            self->Stop();  // on the I/O thread
            ev.Add(std::string("connect ") + Name(r));
        },
        [&](uint64_t, TcpResult, size_t) { ev.Add("receive"); }, [&](uint64_t, TcpResult) { ev.Add("send"); });
    self = &conn;
    conn.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(ev.WaitCount(1));
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_EQ(conn.Current(), 0u);
}

TEST(TcpConnection, NewerConnectReplacesTheOlderOne) {
    Peer first, second;
    Events ev;
    // Each entry starts with the connection id, which tells the completions of the two attempts
    // apart.
    TcpConnection conn([&](uint64_t c, TcpResult r) { ev.Add(std::to_string(c) + " " + Name(r)); },
                       [&](uint64_t, TcpResult, size_t) {}, [&](uint64_t, TcpResult) {});
    const uint64_t a = conn.Connect("127.0.0.1", first.Port());
    const uint64_t b = conn.Connect("127.0.0.1", second.Port());
    EXPECT_NE(a, b);
    ASSERT_TRUE(second.Accept());
    const std::string bOk = std::to_string(b) + " ok";
    ASSERT_TRUE(ev.WaitFor(bOk));
    std::this_thread::sleep_for(50ms);
    // On a loaded machine the first attempt may finish before the second replaces it; it is
    // then reported, but only before the second, and nothing of it comes after.
    const std::vector<std::string> seen = ev.Seen();
    const std::vector<std::string> alone{bOk};
    const std::vector<std::string> both{std::to_string(a) + " ok", bOk};
    EXPECT_TRUE(seen == alone || seen == both) << testing::PrintToString(seen);
}

TEST(TcpConnection, TextThatIsNotDottedIpv4IsNoAttempt) {
    TcpConnection conn([](uint64_t, TcpResult) {}, [](uint64_t, TcpResult, size_t) {}, [](uint64_t, TcpResult) {});
    // Covers an empty text, three parts, a part above 255, a host name, an IPv6 address and a
    // trailing space. Each gives id 0, so no name is looked up and no completion is owed.
    for (const char* text : {"", "1.2.3", "1.2.3.256", "example.org", "::1", "1.2.3.4 "})
        EXPECT_EQ(conn.Connect(text, 80), 0u) << text;
    EXPECT_EQ(conn.Connect("127.0.0.1", 0), 0u);
    EXPECT_EQ(conn.Current(), 0u);
}

TEST(TcpConnection, RefusedConnectFails) {
    uint16_t port = 0;
    {
        // Takes a free port and gives it back at the end of the block, so nothing listens there
        // and the connect is refused.
        Peer gone;
        port = gone.Port();
    }
    Events ev;
    TcpConnection conn([&](uint64_t, TcpResult r) { ev.Add(Name(r)); }, [](uint64_t, TcpResult, size_t) {},
                       [](uint64_t, TcpResult) {});
    conn.Connect("127.0.0.1", port);
    ASSERT_TRUE(ev.WaitCount(1));
    EXPECT_EQ(ev.Seen(), std::vector<std::string>{"failed"});
}

}  // namespace
