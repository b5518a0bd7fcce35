#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace devlink {

// The few socket calls a development server makes, on 127.0.0.1 only: it is never reachable
// from another machine. Descriptors are plain POSIX ones, owned by the caller.
class LoopbackSocket {
public:
    LoopbackSocket() = delete;

    // A listening socket on 127.0.0.1 at `port` (0: a port the system picks), or -1 with the
    // reason in `error` (a port already taken says so).
    static int Listen(uint16_t port, std::string& error);
    static uint16_t PortOf(int fd);
    // An accepted connection with Nagle off and, when `nonBlocking`, O_NONBLOCK set; -1 when
    // none is waiting.
    static int Accept(int listenFd, bool nonBlocking);
    // A connection to 127.0.0.1:port, blocking; -1 when refused.
    static int Connect(uint16_t port);
    // Writes every byte, waiting while the socket is full; false when the peer is gone or
    // takes nothing for a few seconds.
    static bool SendAll(int fd, std::span<const uint8_t> bytes);
    // Writes what the socket takes now without waiting: the count written (0 when it is
    // full), or -1 when the peer is gone.
    static long SendSome(int fd, std::span<const uint8_t> bytes);
    static void SetNonBlocking(int fd);
    static void Close(int fd);
};

}  // namespace devlink
