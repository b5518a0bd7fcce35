#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/GameMath.h"
#include "devlink/LinkFrames.h"
#include "devlink/LoopbackSocket.h"

namespace testsupport {

using devlink::LinkFrames;
using devlink::LoopbackSocket;
using devlink::WireMessages;

ServerStep ServerStep::Send(std::vector<uint8_t> bytes) {
    ServerStep s;
    s.kind = Kind::Send;
    s.bytes = std::move(bytes);
    return s;
}
ServerStep ServerStep::Pause(int ms) {
    ServerStep s;
    s.kind = Kind::Pause;
    s.ms = ms;
    return s;
}
ServerStep ServerStep::AwaitFrames(int count, bool scrambled) {
    ServerStep s;
    s.kind = Kind::AwaitFrames;
    s.count = count;
    s.scrambled = scrambled;
    return s;
}
ServerStep ServerStep::Drop() {
    ServerStep s;
    s.kind = Kind::Drop;
    return s;
}
ServerStep ServerStep::Hold() {
    ServerStep s;
    s.kind = Kind::Hold;
    return s;
}

ServerStep ServerStep::Expect(std::vector<int> pattern, bool scrambled) {
    ServerStep s;
    s.kind = Kind::Expect;
    s.pattern = std::move(pattern);
    s.scrambled = scrambled;
    return s;
}

namespace messages {

namespace {

std::vector<int> Pattern(const std::vector<uint8_t>& frame) { return std::vector<int>(frame.begin(), frame.end()); }

}  // namespace

Bytes RoleList(const std::vector<Role>& roles, int count) {
    std::vector<WireMessages::ST_Role> list;
    for (const Role& r : roles) list.push_back({r.name, r.sex, r.series, r.level});
    return WireMessages::RoleList(list, count);
}

std::vector<int> ClientFrame(std::span<const uint8_t> payload, uint32_t clientKey) {
    return Pattern(LinkFrames::ClientFrame(payload, clientKey));
}

std::vector<int> AccountLogin(std::string_view account, std::string_view digest, int32_t seri, uint32_t clientKey) {
    return ClientFrame(WireMessages::AccountLogin(account, digest, seri), clientKey);
}

std::vector<int> SelectRole(std::string_view name, std::string_view account, std::string_view digest,
                            uint32_t clientKey) {
    return ClientFrame(WireMessages::SelectRole(name, account, digest), clientKey);
}

std::vector<int> LogicLogin(const ST_GUID& guid, uint32_t clientKey) {
    return ClientFrame(WireMessages::LogicLogin(guid), clientKey);
}

std::vector<int> NewPlayer(std::string_view name, uint8_t sex, uint8_t series, uint16_t village, uint32_t clientKey) {
    return ClientFrame(WireMessages::NewPlayer(name, sex, series, village), clientKey);
}

std::vector<int> PingReply(uint32_t time, uint32_t clientKey) {
    std::vector<int> out = ClientFrame(WireMessages::PingReply(time, 0), clientKey);
    for (size_t i = out.size() - 4; i < out.size(); ++i) out[i] = -1;
    return out;
}

}  // namespace messages

ScriptedServer::ScriptedServer(std::vector<std::vector<ServerStep>> scripts, uint32_t serverKey, uint32_t clientKey,
                               std::chrono::milliseconds lifetime)
    : m_scripts(std::move(scripts)),
      m_serverKey(serverKey),
      m_clientKey(clientKey),
      m_deadline(std::chrono::steady_clock::now() + lifetime) {
    // A server that could not open its port would make every test against it fail for a
    // reason far from here: say so at once.
    std::string error;
    m_listen = LoopbackSocket::Listen(0, error);
    if (m_listen < 0) ADD_FAILURE() << "ScriptedServer: cannot listen on 127.0.0.1: " << error;
    m_port = m_listen < 0 ? 0 : LoopbackSocket::PortOf(m_listen);
    m_thread = std::thread([this] { Run(); });
}

ScriptedServer::~ScriptedServer() {
    Stop();
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) ::close(m_listen);
}

void ScriptedServer::Stop() { m_stop.store(true); }

bool ScriptedServer::TimeLeft() const { return !m_stop.load() && std::chrono::steady_clock::now() < m_deadline; }

std::vector<uint8_t> ScriptedServer::KeyPacket() const { return KeyPacket(m_serverKey, m_clientKey); }

std::vector<uint8_t> ScriptedServer::KeyPacket(uint32_t serverKey, uint32_t clientKey) {
    return LinkFrames::KeyPacket(serverKey, clientKey);
}

std::vector<uint8_t> ScriptedServer::Frame(std::span<const uint8_t> body) { return LinkFrames::ServerFrame(body); }

std::vector<uint8_t> ScriptedServer::Join(std::initializer_list<std::vector<uint8_t>> parts) {
    return LinkFrames::Join(parts);
}

std::vector<std::string> ScriptedServer::Mismatches() const {
    std::lock_guard lock(m_lock);
    return m_mismatches;
}

std::vector<ScriptedServer::ClientFrame> ScriptedServer::Frames() const {
    std::lock_guard lock(m_lock);
    return m_frames;
}

bool ScriptedServer::WaitFrames(size_t count, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(m_lock);
            if (m_frames.size() >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard lock(m_lock);
    return m_frames.size() >= count;
}

bool ScriptedServer::WaitConnections(int count, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_connections.load() < count && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return m_connections.load() >= count;
}

bool ScriptedServer::WaitClosed(int connection, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        {
            std::lock_guard lock(m_lock);
            if (m_closed >= connection) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ScriptedServer::Run() {
    while (TimeLeft()) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = LoopbackSocket::Accept(m_listen, false);
        if (fd < 0) continue;
        const int connection = m_connections.load() + 1;
        m_reader = std::make_unique<devlink::ClientFrameReader>(m_serverKey, m_clientKey);
        m_connections.store(connection);
        const auto& script = m_scripts.empty()
                                 ? std::vector<ServerStep>{}
                                 : m_scripts[std::min(static_cast<size_t>(connection - 1), m_scripts.size() - 1)];
        if (RunScript(fd, connection, script)) {
            // The script is done: keep recording until the client closes or connects anew.
            while (TimeLeft()) {
                pollfd l{m_listen, POLLIN, 0};
                if (::poll(&l, 1, 0) > 0) break;
                if (!Service(fd, connection, 10)) break;
            }
        }
        ::close(fd);
        std::lock_guard lock(m_lock);
        m_closed = connection;
    }
}

bool ScriptedServer::RunScript(int fd, int connection, const std::vector<ServerStep>& script) {
    for (const ServerStep& step : script) {
        if (!TimeLeft()) return false;
        switch (step.kind) {
            case ServerStep::Kind::Send:
                if (!LoopbackSocket::SendAll(fd, step.bytes)) return false;
                break;
            case ServerStep::Kind::Pause: {
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.ms);
                while (TimeLeft() && std::chrono::steady_clock::now() < end)
                    if (!Service(fd, connection, 5)) return false;
                break;
            }
            case ServerStep::Kind::AwaitFrames: {
                auto onThis = [&] {
                    std::lock_guard lock(m_lock);
                    return static_cast<int>(std::count_if(m_frames.begin(), m_frames.end(), [&](const ClientFrame& f) {
                        return f.connection == connection;
                    }));
                };
                const int target = onThis() + step.count;
                if (step.scrambled) m_reader->ExpectScrambled(step.count);
                while (TimeLeft() && onThis() < target)
                    if (!Service(fd, connection, 5)) return false;
                break;
            }
            case ServerStep::Kind::Expect: {
                const size_t before = [&] {
                    std::lock_guard lock(m_lock);
                    return m_frames.size();
                }();
                auto next = [&]() -> const ClientFrame* {
                    std::lock_guard lock(m_lock);
                    for (size_t i = before; i < m_frames.size(); ++i)
                        if (m_frames[i].connection == connection) return &m_frames[i];
                    return nullptr;
                };
                if (step.scrambled) m_reader->ExpectScrambled(1);
                // A frame that never comes is a failed expectation too, so a test that checks
                // for no mismatch also catches a client that went quiet or left.
                auto missing = [&] {
                    std::lock_guard lock(m_lock);
                    m_mismatches.push_back("connection " + std::to_string(connection) + ": expected a frame of " +
                                           std::to_string(step.pattern.size()) + " bytes, none came");
                    return false;
                };
                bool alive = true;
                while (alive && TimeLeft() && next() == nullptr) alive = Service(fd, connection, 5);
                std::vector<uint8_t> got;
                {
                    const ClientFrame* frame = next();
                    if (!frame) return missing();
                    std::lock_guard lock(m_lock);
                    got = frame->plain;
                }
                bool same = got.size() == step.pattern.size();
                for (size_t i = 0; same && i < got.size(); ++i) same = step.pattern[i] < 0 || step.pattern[i] == got[i];
                if (!same) {
                    std::ostringstream line;
                    line << "connection " << connection << ": frame of " << got.size() << " bytes, expected "
                         << step.pattern.size() << ";";
                    for (size_t i = 0; i < std::max(got.size(), step.pattern.size()); ++i) {
                        const int want = i < step.pattern.size() ? step.pattern[i] : -2;
                        const int have = i < got.size() ? got[i] : -2;
                        if (want != -1 && want != have) line << " [" << i << "] " << have << " != " << want;
                    }
                    std::lock_guard lock(m_lock);
                    m_mismatches.push_back(line.str());
                    ::shutdown(fd, SHUT_RDWR);
                    return false;
                }
                if (!alive) return false;
                break;
            }
            case ServerStep::Kind::Drop:
                ::shutdown(fd, SHUT_RDWR);
                return false;
            case ServerStep::Kind::Hold:
                while (TimeLeft())
                    if (!Service(fd, connection, 10)) return false;
                return false;
        }
    }
    return true;
}

bool ScriptedServer::Service(int fd, int connection, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready <= 0) return true;
    uint8_t buffer[65536];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) return false;
    m_reader->Append(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
    for (;;) {
        devlink::ClientFrameReader::ST_Frame cut;
        std::string why;
        const auto read = m_reader->Next(cut, why);
        if (read == devlink::ClientFrameReader::EN_READ::More) break;
        ClientFrame frame;
        frame.connection = connection;
        if (read == devlink::ClientFrameReader::EN_READ::Malformed) {
            // Not a client frame: keep what came, as it came, as one recorded frame.
            frame.raw = m_reader->TakeRest();
            frame.plain = frame.raw;
        } else {
            frame.raw = std::move(cut.raw);
            frame.plain = std::move(cut.plain);
        }
        std::lock_guard lock(m_lock);
        m_frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace testsupport
