#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/net/ITcpLink.h"

namespace platform {

// One outgoing TCP connection at a time, served by one I/O thread of its own.
//
// Every connection attempt gets a new connection number; `Stop` and a newer `Connect` retire
// the current one. Connect and receive completions of a retired connection are never
// delivered, so a late completion cannot touch the owner's state. Send completions are always
// delivered, exactly once per `Send`, because the owner lends the bytes until then; the number
// tells the owner whether the connection is still the current one.
//
// All completions run on the I/O thread. The socket itself is opened, used and closed only on
// the I/O thread, so a close can never race an operation that is being started.
class TcpConnection final : public ITcpLink {
public:
    TcpConnection(ConnectHandler onConnect, ReceiveHandler onReceive, SendHandler onSend);
    explicit TcpConnection(ST_Handlers handlers);
    ~TcpConnection() override;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Any thread. Retires the current connection and starts an asynchronous connect to a dotted
    // IPv4 address. Returns the new connection number, or 0 without any attempt when the text
    // is not a dotted IPv4 address or the port is 0.
    uint64_t Connect(std::string_view ipv4, uint16_t port) override;

    // Any thread. Reads whatever arrives (at least one byte) into `into`, which must stay valid
    // until the receive completion. Ignored for a retired connection.
    void Receive(uint64_t connection, std::span<uint8_t> into) override;

    // Any thread. Writes every byte of `bytes`, in order; `bytes` must stay valid until the
    // send completion, which always comes (Failed when the connection is retired or has no
    // socket).
    void Send(uint64_t connection, std::span<const uint8_t> bytes) override;

    // Any thread, also from inside a completion. Retires the current connection and closes its
    // socket on the I/O thread.
    void Stop() override;

    // The current connection number, 0 when there is none.
    uint64_t Current() const;

    // Any thread: runs `task` on the I/O thread, after everything posted before it.
    void Post(std::function<void()> task);

    // Stops the I/O thread; no completion runs afterwards. Called by the destructor.
    void Shutdown() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
