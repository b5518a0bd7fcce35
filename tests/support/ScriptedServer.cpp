#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/GameMath.h"

namespace testsupport {

namespace {

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>((v >> (8 * i)) & 0xFFu);
}

// The inverse of the client's login scramble, from the keys the client keeps (the complements
// of the ones this server sends).
uint8_t Descramble(uint8_t b, size_t i, uint32_t keptServer, uint32_t keptClient) {
    const unsigned shift = 8u * static_cast<unsigned>(i % 4);
    const uint32_t product = keptServer * keptClient;
    const unsigned c = (keptClient >> shift) & 0xFFu;
    const unsigned s = (keptServer >> shift) & 0xFFu;
    const unsigned p = (product >> shift) & 0xFFu;
    return static_cast<uint8_t>((b - c + s - p) & 0xFFu);
}

bool SendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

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

template <class T> Bytes Encode(const T& record) {
    Bytes out(WireSize<T>());
    int32_t n = 0;
    GameMath::ConvertStructureToByteArray(record, out, n);
    return out;
}

template <size_t N> void Text(std::array<uint8_t, N>& field, std::string_view text) {
    field.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
}

uint32_t Address(std::array<uint8_t, 4> ip) {
    return static_cast<uint32_t>(ip[0]) | (static_cast<uint32_t>(ip[1]) << 8) | (static_cast<uint32_t>(ip[2]) << 16) |
           (static_cast<uint32_t>(ip[3]) << 24);
}

}  // namespace

Bytes LoginReply(uint32_t param) {
    ST_KLoginAccountInfo reply;
    reply.stKLoginStructHead.Size = 66;  // its low byte is the message code
    reply.stKLoginStructHead.Param = static_cast<int32_t>(param);
    return Encode(reply);
}

Bytes LoginResult(int32_t result) { return LoginReply(0x05000000u | ((static_cast<uint32_t>(result) & 0xFFFFu) << 8)); }

Bytes RoleList(const std::vector<Role>& roles, int count) {
    ST_TProcessData list;
    list.nProtoId = 55;
    list.nNumRole = static_cast<uint8_t>(count < 0 ? static_cast<int>(roles.size()) : count);
    for (size_t i = 0; i < roles.size() && i < list.m_RoleList.size(); ++i) {
        Text(list.m_RoleList[i].szName, roles[i].name);
        list.m_RoleList[i].Sex = roles[i].sex;
        list.m_RoleList[i].Series = roles[i].series;
        list.m_RoleList[i].Level = roles[i].level;
    }
    return Encode(list);
}

Bytes NotifyPlayerLogin(std::array<uint8_t, 4> ip, uint16_t port, const ST_GUID& guid) {
    ST_tagNotifyPlayerLogin notify;
    notify.sttagPermitPlayerLogin.sttagProtoHeader.cProtocol = 52;
    notify.sttagPermitPlayerLogin.guid = guid;
    notify.sttagPermitPlayerLogin.bPermit = 1;
    notify.nIPAddr1 = Address(ip);
    notify.nPort1 = port;
    return Encode(notify);
}

Bytes NotifyPlayerExchange(std::array<uint8_t, 4> ip, uint16_t port, std::array<uint8_t, 4> ip1, uint16_t port1,
                           const ST_GUID& guid) {
    ST_tagNotifyPlayerExchange change;
    change.stTagProtoHeader.cProtocol = 53;
    change.guid = guid;
    change.nIPAddr = Address(ip);
    change.nPort = port;
    change.nIPAddr1 = Address(ip1);
    change.nPort1 = port1;
    return Encode(change);
}

Bytes Ping(uint32_t time, uint8_t code) {
    ST_PING_COMMAND ping;
    ping.ProtocolType = code;
    ping.m_dwTime = time;
    return Encode(ping);
}

Bytes Fixed(uint8_t code, size_t size, uint8_t filler) {
    Bytes out(size, filler);
    if (!out.empty()) out[0] = code;
    return out;
}

ST_GUID Ticket(uint8_t seed) {
    ST_GUID guid;
    guid.Data1 = 0x01020304u * seed;
    guid.Data2 = static_cast<uint16_t>(0x1111u * seed);
    guid.Data3 = static_cast<uint16_t>(0x2222u * seed);
    for (size_t i = 0; i < guid.Data4.size(); ++i) guid.Data4[i] = static_cast<uint8_t>(seed + i);
    return guid;
}

std::vector<int> ClientFrame(std::span<const uint8_t> payload, uint32_t clientKey) {
    const size_t len = payload.size() + 6;
    std::vector<int> out = {static_cast<int>(len & 0xFF),
                            static_cast<int>((len >> 8) & 0xFF),
                            static_cast<int>(clientKey & 0xFF),
                            static_cast<int>((clientKey >> 8) & 0xFF),
                            static_cast<int>((clientKey >> 16) & 0xFF),
                            static_cast<int>((clientKey >> 24) & 0xFF)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<int> AccountLogin(std::string_view account, std::string_view digest, int32_t seri, uint32_t clientKey) {
    ST_KLoginAccountInfo login;
    login.stKLoginStructHead.Size = 114;
    Text(login.Account, account);
    Text(login.Password.szPassword, digest);
    login.nSeri = seri;
    login.ProtocolVersion = 1;
    Bytes payload = {65};
    const Bytes record = Encode(login);
    payload.insert(payload.end(), record.begin(), record.end());
    return ClientFrame(payload, clientKey);
}

std::vector<int> SelectRole(std::string_view name, std::string_view account, std::string_view digest,
                            uint32_t clientKey) {
    ST_tagDBSelPlayer sel;
    sel.sttagProtoHeader.cProtocol = 108;
    Text(sel.szRoleName, name);
    Text(sel.szAccountName, account);
    Text(sel.Password.szPassword, digest);
    return ClientFrame(Encode(sel), clientKey);
}

std::vector<int> LogicLogin(const ST_GUID& guid, uint32_t clientKey) {
    ST_tagLogicLogin logic;
    logic.sttagProtoHeader.cProtocol = 66;
    Text(logic.szName, "MOBILEGAME");
    logic.guid = guid;
    return ClientFrame(Encode(logic), clientKey);
}

std::vector<int> NewPlayer(std::string_view name, uint8_t sex, uint8_t series, uint16_t village, uint32_t clientKey) {
    ST_TProcessDataNewPlayer request;
    request.nProtoId = 69;
    request.nDataLen = 36;
    Text(request.szAccountName, "AccName");
    request.stNewPlayerCommand.m_btRoleNo = sex;
    request.stNewPlayerCommand.m_btSeries = series;
    request.stNewPlayerCommand.m_NativePlaceId = village;
    Text(request.stNewPlayerCommand.m_szName, name);
    return ClientFrame(Encode(request), clientKey);
}

std::vector<int> PingReply(uint32_t time, uint32_t clientKey) {
    ST_PING_CLIENTREPLY_COMMAND reply;
    reply.ProtocolType = 122;
    reply.m_dwReplyServerTime = time;
    std::vector<int> out = ClientFrame(Encode(reply), clientKey);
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
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    // A server that could not open its port would make every test against it fail for a
    // reason far from here: say so at once.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 8) != 0)
        ADD_FAILURE() << "ScriptedServer: cannot listen on 127.0.0.1: " << std::strerror(errno);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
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
    // ST_SendAccountBegin: wLen, then ST_ACCOUNT_BEGIN (code, mode, 6 reserved, the two keys,
    // 16 reserved). The unread fields carry non-zero filler so that a reader at the wrong
    // offset shows.
    std::vector<uint8_t> p(34, 0xA5);
    p[0] = 34;
    p[1] = 0;
    PutLe32(p, 10, serverKey);
    PutLe32(p, 14, clientKey);
    return p;
}

std::vector<uint8_t> ScriptedServer::Frame(std::span<const uint8_t> body) {
    const size_t len = body.size() + 2;
    std::vector<uint8_t> f(len);
    f[0] = static_cast<uint8_t>(len & 0xFFu);
    f[1] = static_cast<uint8_t>((len >> 8) & 0xFFu);
    std::copy(body.begin(), body.end(), f.begin() + 2);
    return f;
}

std::vector<uint8_t> ScriptedServer::Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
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
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const int connection = m_connections.load() + 1;
        m_stream.clear();
        m_scrambledLeft = 0;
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
                if (!SendAll(fd, step.bytes)) return false;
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
                if (step.scrambled) m_scrambledLeft += step.count;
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
                if (step.scrambled) m_scrambledLeft += 1;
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
    m_stream.insert(m_stream.end(), buffer, buffer + n);

    const uint32_t keptServer = ~m_serverKey;
    const uint32_t keptClient = ~m_clientKey;
    while (m_stream.size() >= 2) {
        const bool scrambled = m_scrambledLeft > 0;
        uint8_t b0 = m_stream[0], b1 = m_stream[1];
        if (scrambled) {
            b0 = Descramble(b0, 0, keptServer, keptClient);
            b1 = Descramble(b1, 1, keptServer, keptClient);
        }
        const size_t len = static_cast<size_t>(b0) | (static_cast<size_t>(b1) << 8);
        ClientFrame frame;
        frame.connection = connection;
        if (len < 6 || len > 1024) {
            // Not a client frame: keep what came, as it came, as one recorded frame.
            frame.raw = m_stream;
            frame.plain = m_stream;
            m_stream.clear();
        } else {
            if (m_stream.size() < len) break;
            frame.raw.assign(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(len));
            frame.plain = frame.raw;
            if (scrambled) {
                for (size_t i = 0; i < len; ++i) frame.plain[i] = Descramble(frame.raw[i], i, keptServer, keptClient);
                --m_scrambledLeft;
            }
            m_stream.erase(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(len));
        }
        std::lock_guard lock(m_lock);
        m_frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace testsupport
