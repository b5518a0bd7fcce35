/*
 * Runs one outgoing socket on a dedicated asio thread. Public calls hand their work to the
 * io_context, whose handlers open, use and close the socket. Connect and Stop change the atomic
 * current number at once, ahead of the posted work, and connect and receive handlers compare their
 * captured number with it before they report. Receive and Send need the number Connect returned,
 * and each Receive covers a single read, so the owner asks again for more.
 */
#include "platform/net/TcpConnection.h"

#include <asio.hpp>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform {

struct TcpConnection::Impl {
    ConnectHandler onConnect;
    ReceiveHandler onReceive;
    SendHandler onSend;

    asio::io_context io;
    // Keeps io.run() from returning while nothing is pending; without it the thread could end
    // before the first Connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    // Retiring a connection and posting its close happen together, so the I/O thread sees
    // opens and closes in the order the callers made them.
    std::mutex order;
    // Written under `order` but read without it; 0 means no connection.
    std::atomic<uint64_t> current{0};
    uint64_t counter = 0;  // guarded by `order`

    // I/O thread only.
    std::unique_ptr<asio::ip::tcp::socket> socket;
    // The number the open socket belongs to, which can lag behind `current` until the posted close
    // or connect runs.
    uint64_t socketConnection = 0;
    bool shutDown = false;

    // Rejects 0 explicitly, because `current` is also 0 while nothing is connected and would
    // match.
    bool IsCurrent(uint64_t connection) const { return connection != 0 && current.load() == connection; }

    // Operations still pending on the socket finish with an error, and their handlers run later
    // from the I/O loop, after the socket is gone.
    void CloseSocket() {
        if (!socket) return;
        asio::error_code ignored;
        socket->close(ignored);
        socket.reset();
        socketConnection = 0;
    }

    // asio reports the peer's orderly close as the error eof, which is kept apart from failures
    // such as a reset.
    static TcpResult ResultOf(const asio::error_code& ec) {
        if (!ec) return TcpResult::Ok;
        return ec == asio::error::eof ? TcpResult::Closed : TcpResult::Failed;
    }
};

TcpConnection::TcpConnection(ConnectHandler onConnect, ReceiveHandler onReceive, SendHandler onSend)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->onConnect = std::move(onConnect);
    m_impl->onReceive = std::move(onReceive);
    m_impl->onSend = std::move(onSend);
    // Started last, because the thread reads the handlers without a lock.
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->io.run(); });
}

TcpConnection::TcpConnection(ST_Handlers handlers)
    : TcpConnection(std::move(handlers.onConnect), std::move(handlers.onReceive), std::move(handlers.onSend)) {}

TcpConnection::~TcpConnection() { Shutdown(); }

uint64_t TcpConnection::Connect(std::string_view ipv4, uint16_t port) {
    Impl& s = *m_impl;
    asio::error_code ec;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(std::string(ipv4), ec);
    std::lock_guard lock(s.order);
    if (ec || port == 0) {
        // A refused attempt still retires the previous connection, as Stop does, but uses up no
        // number.
        s.current.store(0);
        asio::post(s.io, [&s] { s.CloseSocket(); });
        return 0;
    }
    const uint64_t connection = ++s.counter;
    s.current.store(connection);
    const asio::ip::tcp::endpoint endpoint(address, port);
    asio::post(s.io, [&s, connection, endpoint] {
        s.CloseSocket();
        // A Stop or a newer Connect may have come in before this ran; the attempt then ends
        // without a completion.
        if (!s.IsCurrent(connection)) return;
        s.socket = std::make_unique<asio::ip::tcp::socket>(s.io);
        s.socketConnection = connection;
        s.socket->async_connect(endpoint, [&s, connection](const asio::error_code& error) {
            if (!s.IsCurrent(connection)) return;
            if (!error && s.socket) {
                // Client frames are small and often answered at once; do not hold them back.
                asio::error_code ignored;
                s.socket->set_option(asio::ip::tcp::no_delay(true), ignored);
            }
            s.onConnect(connection, error ? TcpResult::Failed : TcpResult::Ok);
        });
    });
    return connection;
}

void TcpConnection::Receive(uint64_t connection, std::span<uint8_t> into) {
    Impl& s = *m_impl;
    // dispatch runs this at once when the caller is already on the I/O thread, as in a receive
    // completion, and queues it otherwise.
    asio::dispatch(s.io, [&s, connection, into] {
        // After a Connect made on the I/O thread, the number is current while the old socket is
        // still in place, so the socket's own number is compared too.
        if (!s.IsCurrent(connection) || !s.socket || s.socketConnection != connection) return;
        s.socket->async_read_some(asio::buffer(into.data(), into.size()),
                                  [&s, connection](const asio::error_code& error, size_t bytes) {
                                      if (!s.IsCurrent(connection)) return;
                                      s.onReceive(connection, Impl::ResultOf(error), bytes);
                                  });
    });
}

void TcpConnection::Send(uint64_t connection, std::span<const uint8_t> bytes) {
    Impl& s = *m_impl;
    // post never runs the handler inside this call, so onSend cannot re-enter an owner that holds
    // a lock around Send.
    asio::post(s.io, [&s, connection, bytes] {
        if (!s.IsCurrent(connection) || !s.socket || s.socketConnection != connection) {
            s.onSend(connection, TcpResult::Failed);
            return;
        }
        // async_write may take several partial writes, so the owner waits for the completion
        // before the next Send on this connection; otherwise the bytes of two frames could mix.
        asio::async_write(*s.socket, asio::buffer(bytes.data(), bytes.size()),
                          [&s, connection](const asio::error_code& error, size_t) {
                              s.onSend(connection, error ? TcpResult::Failed : TcpResult::Ok);
                          });
    });
}

void TcpConnection::Stop() {
    Impl& s = *m_impl;
    std::lock_guard lock(s.order);
    s.current.store(0);
    asio::post(s.io, [&s] { s.CloseSocket(); });
}

uint64_t TcpConnection::Current() const { return m_impl->current.load(); }

void TcpConnection::Post(std::function<void()> task) { asio::post(m_impl->io, std::move(task)); }

void TcpConnection::Shutdown() {
    Impl& s = *m_impl;
    if (s.shutDown) return;
    s.shutDown = true;
    Stop();
    s.work.reset();
    // stop() leaves queued handlers unrun, possibly including the close that Stop just posted. The
    // join waits for a handler in progress, and after it this thread can close the socket itself.
    s.io.stop();
    if (s.thread.joinable()) s.thread.join();
    s.CloseSocket();
}

}  // namespace platform
