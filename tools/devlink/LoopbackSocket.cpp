/*
 * Wraps the POSIX TCP calls for both ends of a loopback connection. Listen gives a descriptor that
 * PortOf can name and Accept draws connections from, while Connect makes the other end. Failures
 * come back as return values, and a descriptor that fails during setup is closed here before -1 is
 * returned. Descriptors are opened close-on-exec, so a program started by exec does not inherit
 * them.
 */
#include "devlink/LoopbackSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devlink {

namespace {

// Address and port must be in network byte order, hence htonl and htons.
sockaddr_in Loopback(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

// Without this, Nagle's algorithm could hold a small frame back until earlier data is
// acknowledged.
void NoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

int LoopbackSocket::Listen(uint16_t port, std::string& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Lets a restarted server bind its port while old connections on it are still in TIME_WAIT.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = Loopback(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        // The reason is taken before close, which may change errno.
        error = errno == EADDRINUSE ? "port " + std::to_string(port) + " is already in use" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gives the real port after a Listen on port 0; 0 here means the query failed.
uint16_t LoopbackSocket::PortOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return ntohs(addr.sin_port);
}

int LoopbackSocket::Accept(int listenFd, bool nonBlocking) {
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0));
    if (fd < 0) return -1;
    NoDelay(fd);
    return fd;
}

int LoopbackSocket::Connect(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr = Loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    NoDelay(fd);
    return fd;
}

bool LoopbackSocket::SendAll(int fd, std::span<const uint8_t> bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which
        // would end the process by default.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A slow reader: wait until it takes more, at most a few seconds, so that a
            // client that stopped reading cannot hold the server.
            pollfd p{fd, POLLOUT, 0};
            // The five seconds start afresh at each wait, so a reader that keeps taking a little
            // can stretch the whole send well beyond them.
            if (::poll(&p, 1, 5000) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

long LoopbackSocket::SendSome(int fd, std::span<const uint8_t> bytes) {
    for (;;) {
        // MSG_DONTWAIT keeps this one call from waiting even on a blocking descriptor.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void LoopbackSocket::SetNonBlocking(int fd) {
    // F_SETFL replaces the whole set of status flags, so the present ones are read first and kept.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void LoopbackSocket::Close(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace devlink
