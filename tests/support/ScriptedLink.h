#pragma once

// A link in the socket's place: it keeps what its owner asks of it (a connect, the area the
// next receive fills, the frame being sent) and delivers the completions only when the test
// says so, on the test's own thread. No socket and no thread, so a fuzz target can run a whole
// connection per input and leave nothing working between inputs.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net/ITcpLink.h"

namespace testsupport {

class ScriptedLink final : public platform::ITcpLink {
public:
    explicit ScriptedLink(ST_Handlers handlers) : m_handlers(std::move(handlers)) {}

    uint64_t Connect(std::string_view ipv4, uint16_t port) override {
        m_strConnectIp.assign(ipv4);
        m_uConnectPort = port;
        ++m_nConnects;
        m_uCurrent = ++m_uCounter;
        m_bConnectPending = true;
        m_byInto = {};
        return m_uCurrent;
    }
    void Receive(uint64_t connection, std::span<uint8_t> into) override {
        if (connection != 0 && connection == m_uCurrent) m_byInto = into;
    }
    void Send(uint64_t connection, std::span<const uint8_t> bytes) override {
        m_uSendConnection = connection;
        m_bySending = bytes;
        m_bSendPending = true;
    }
    void Stop() override {
        m_uCurrent = 0;
        m_bConnectPending = false;
        m_byInto = {};
    }
    void Shutdown() override { Stop(); }

    // The completions. Each is delivered only for the current connection, as the socket layer
    // delivers them; false when there is nothing to complete.
    bool CompleteConnect(platform::TcpResult result) {
        if (!m_bConnectPending || m_uCurrent == 0) return false;
        m_bConnectPending = false;
        m_handlers.onConnect(m_uCurrent, result);
        return true;
    }
    // The next receive with as much of `bytes` as its area takes; the count taken, 0 when no
    // receive waits (the owner has not asked for more yet).
    size_t Deliver(std::span<const uint8_t> bytes) {
        if (m_uCurrent == 0 || m_byInto.empty() || bytes.empty()) return 0;
        const size_t n = std::min(bytes.size(), m_byInto.size());
        std::memcpy(m_byInto.data(), bytes.data(), n);
        m_byInto = {};  // the completion asks again for the receive after this one
        m_handlers.onReceive(m_uCurrent, platform::TcpResult::Ok, n);
        return n;
    }
    bool DeliverClose(platform::TcpResult result = platform::TcpResult::Closed) {
        if (m_uCurrent == 0 || m_byInto.empty()) return false;
        m_byInto = {};
        m_handlers.onReceive(m_uCurrent, result, 0);
        return true;
    }
    // The frame being sent, empty when none. A send completion always comes, also for a
    // connection that has been stopped meanwhile, because the owner lends the bytes till then.
    std::span<const uint8_t> Sending() const { return m_bSendPending ? m_bySending : std::span<const uint8_t>(); }
    uint64_t SendingConnection() const { return m_uSendConnection; }
    bool CompleteSend(platform::TcpResult result = platform::TcpResult::Ok) {
        if (!m_bSendPending) return false;
        m_bSendPending = false;
        m_handlers.onSend(m_uSendConnection, result);
        return true;
    }

    uint64_t Current() const { return m_uCurrent; }
    bool IsReceiving() const { return !m_byInto.empty(); }
    int Connects() const { return m_nConnects; }
    const std::string& ConnectIp() const { return m_strConnectIp; }
    uint16_t ConnectPort() const { return m_uConnectPort; }

private:
    ST_Handlers m_handlers;
    uint64_t m_uCounter = 0;
    uint64_t m_uCurrent = 0;
    bool m_bConnectPending = false;
    std::span<uint8_t> m_byInto;
    uint64_t m_uSendConnection = 0;
    std::span<const uint8_t> m_bySending;
    bool m_bSendPending = false;
    int m_nConnects = 0;
    std::string m_strConnectIp;
    uint16_t m_uConnectPort = 0;
};

}  // namespace testsupport
