#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform {

// How a socket operation ended. `Closed` is the peer's orderly close (a receive of 0 bytes).
enum class TcpResult { Ok, Closed, Failed };

// What the owner of one outgoing connection needs of its socket layer. TcpConnection is the
// real one; tests and fuzz targets put a link of their own in its place, which delivers the
// completions when they say so, so the owner's whole receive and send path runs without a
// socket or a thread. The contract is TcpConnection's: connection numbers, a send completion
// for every send, no connect or receive completion for a retired connection.
class ITcpLink {
public:
    using ConnectHandler = std::function<void(uint64_t connection, TcpResult result)>;
    using ReceiveHandler = std::function<void(uint64_t connection, TcpResult result, size_t bytes)>;
    using SendHandler = std::function<void(uint64_t connection, TcpResult result)>;

    // Where a link delivers its completions.
    struct ST_Handlers {
        ConnectHandler onConnect;
        ReceiveHandler onReceive;
        SendHandler onSend;
    };

    virtual ~ITcpLink() = default;

    virtual uint64_t Connect(std::string_view ipv4, uint16_t port) = 0;
    virtual void Receive(uint64_t connection, std::span<uint8_t> into) = 0;
    virtual void Send(uint64_t connection, std::span<const uint8_t> bytes) = 0;
    virtual void Stop() = 0;
    // No completion runs once it returns.
    virtual void Shutdown() = 0;
};

}  // namespace platform
