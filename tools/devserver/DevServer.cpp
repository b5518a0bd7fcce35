/*
 * Runs a login service and two game services over loopback sockets from one poll loop. Each Step
 * accepts connections, reads frames and hands them to the service of that connection, ticks the
 * game services, then flushes the queued bytes and drops what has ended. Services write into a
 * peer's buffer, and the sockets are handled here. Start must open the listeners before Step has
 * anything to serve, and Stop undoes it.
 */
#include "devserver/DevServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "democontent/DemoIds.h"
#include "democontent/DemoMap.h"
#include "devlink/LoopbackSocket.h"
#include "platform/Log.h"

namespace devserver {

namespace {

using devlink::LoopbackSocket;
// Eighteen ticks a second: integer division makes one tick 55555 microseconds.
constexpr auto TICK = std::chrono::microseconds(1000000 / 18);

}  // namespace

// Ports go in as callbacks because the listeners are opened only later, by Start. The login
// service is given the first game port, and each game service the port of the other. Both maps
// must be found, as the results are dereferenced at once.
DevServer::DevServer()
    : m_lsLogin(m_tbTickets, [this] { return GamePort(0); }), m_aByRead(64 * 1024), m_rngKeys(std::random_device{}()) {
    const demo::DemoMap* field = demo::DemoMap::Find(demo::DemoIds::MAP_FIELD);
    const demo::DemoMap* bamboo = demo::DemoMap::Find(demo::DemoIds::MAP_BAMBOO);
    m_aGameServices.push_back(std::make_unique<GameService>(*field, m_tbTickets, [this] { return GamePort(1); }));
    m_aGameServices.push_back(std::make_unique<GameService>(*bamboo, m_tbTickets, [this] { return GamePort(0); }));
}

DevServer::~DevServer() { Stop(); }

// Stopping first makes a second Start a clean restart. On failure the listeners already opened are
// closed again and `error` names the server and the port.
bool DevServer::Start(const ST_Config& config, std::string& error) {
    Stop();
    auto listen = [&](uint16_t port, std::vector<ST_Listener>& into, const char* what) {
        const int fd = LoopbackSocket::Listen(port, error);
        if (fd < 0) {
            error = std::string(what) + " on port " + std::to_string(port) + ": " + error;
            return false;
        }
        // Accept loops until no connection is waiting, so a blocking listener would hang the whole
        // loop there.
        LoopbackSocket::SetNonBlocking(fd);
        into.push_back({fd, LoopbackSocket::PortOf(fd)});
        return true;
    };
    for (uint16_t port : config.aLoginPorts)
        if (!listen(port, m_aLogin, "login server")) return Stop(), false;
    // A port's place in this list is the index of its game service: the first port serves the
    // field map, the second the bamboo map.
    for (uint16_t port : config.aGamePorts)
        if (!listen(port, m_aGame, "game server")) return Stop(), false;
    for (auto& game : m_aGameServices) game->SetMarkedLineTicks(config.uMarkedLineTicks);
    m_tpNextTick = std::chrono::steady_clock::now() + TICK;
    return true;
}

// Peers go first so that their services still hear OnClosed, and from the back so that no erase
// has to shift the others.
void DevServer::Stop() {
    while (!m_aPeers.empty()) Drop(m_aPeers.size() - 1);
    for (auto* list : {&m_aLogin, &m_aGame}) {
        for (const ST_Listener& l : *list) LoopbackSocket::Close(l.fd);
        list->clear();
    }
}

// The flag is looked at between steps, so an idle server notices a stop within about 20 ms.
void DevServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) Step(20);
}

// Takes all waiting connections at once; `game` is -1 for the login service, otherwise a game
// service index. OnOpen runs before the peer joins the list, and its reference survives the move
// because the peer lives on the heap.
void DevServer::Accept(int listenFd, int game) {
    while (true) {
        const int fd = LoopbackSocket::Accept(listenFd, true);
        if (fd < 0) return;
        ST_Connection c{std::make_unique<DevPeer>(fd, m_rngKeys(), m_rngKeys()), game};
        if (game < 0) m_lsLogin.OnOpen(*c.peer);
        else m_aGameServices[static_cast<size_t>(game)]->OnOpen(*c.peer);
        m_aPeers.push_back(std::move(c));
    }
}

// False means the connection is to be dropped: the client ended it, the socket failed or a frame
// was malformed. Running out of data for now returns true.
bool DevServer::Read(ST_Connection& c) {
    DevPeer& peer = *c.peer;
    while (true) {
        const ssize_t n = ::recv(peer.Fd(), m_aByRead.data(), m_aByRead.size(), 0);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        peer.Reader().Append(std::span<const uint8_t>(m_aByRead.data(), static_cast<size_t>(n)));
        // Every whole frame is taken before the next read, so the reader never holds more than
        // one partial frame.
        devlink::ClientFrameReader::ST_Frame frame;
        std::string why;
        while (true) {
            const auto r = peer.Reader().Next(frame, why);
            if (r == devlink::ClientFrameReader::EN_READ::More) break;
            if (r == devlink::ClientFrameReader::EN_READ::Malformed) {
                platform::Log::Write("Loi DevServer Read " + why);
                ++m_uDropped;
                return false;
            }
            if (c.nGame < 0) m_lsLogin.OnFrame(peer, frame);
            else m_aGameServices[static_cast<size_t>(c.nGame)]->OnFrame(peer, frame);
            // Frames after a close are left unread, but the connection is kept so that Flush can
            // send the last answer.
            if (peer.Closing()) return true;
        }
    }
}

// False also covers the normal end, when a closing peer has nothing left to send.
bool DevServer::Flush(ST_Connection& c) {
    std::vector<uint8_t>& out = c.peer->Outgoing();
    if (out.size() > MAX_OUTGOING) {
        platform::Log::Write("Loi DevServer Flush out.size() <= MAX_OUTGOING");
        ++m_uDropped;
        return false;
    }
    if (!out.empty()) {
        const long sent = LoopbackSocket::SendSome(c.peer->Fd(), out);
        if (sent < 0) return false;
        // Only the part the socket took is removed; the rest makes the next Step poll for POLLOUT.
        out.erase(out.begin(), out.begin() + sent);
    }
    return !(c.peer->Closing() && out.empty());
}

// The service hears of the end while the peer still exists; the erase then destroys it and moves
// later peers down one index.
void DevServer::Drop(size_t index) {
    ST_Connection& c = m_aPeers[index];
    if (c.nGame < 0) m_lsLogin.OnClosed(*c.peer);
    else m_aGameServices[static_cast<size_t>(c.nGame)]->OnClosed(*c.peer);
    LoopbackSocket::Close(c.peer->Fd());
    m_aPeers.erase(m_aPeers.begin() + static_cast<std::ptrdiff_t>(index));
}

// The poll entries are login listeners, game listeners, then peers, and the code after the poll
// walks them in that same order.
void DevServer::Step(int waitMs) {
    std::vector<pollfd> fds;
    for (const ST_Listener& l : m_aLogin) fds.push_back({l.fd, POLLIN, 0});
    for (const ST_Listener& l : m_aGame) fds.push_back({l.fd, POLLIN, 0});
    for (const ST_Connection& c : m_aPeers)
        fds.push_back({c.peer->Fd(), static_cast<short>(POLLIN | (c.peer->Outgoing().empty() ? 0 : POLLOUT)), 0});
    // An overdue tick gives a negative number, clamped to no wait. With 7 ms left and `waitMs` 20,
    // the poll waits at most 7.
    const auto untilTick =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_tpNextTick - std::chrono::steady_clock::now()).count();
    const int wait = static_cast<int>(std::clamp<long long>(untilTick, 0, waitMs));
    ::poll(fds.data(), static_cast<nfds_t>(fds.size()), wait);

    // Ends up at the first peer's entry: with one login and two game listeners it reaches 3, so
    // five entries mean two polled peers.
    size_t at = 0;
    for (const ST_Listener& l : m_aLogin)
        if (fds[at++].revents & POLLIN) Accept(l.fd, -1);
    for (size_t g = 0; g < m_aGame.size(); ++g)
        if (fds[at++].revents & POLLIN) Accept(m_aGame[g].fd, static_cast<int>(g));
    // Connections accepted just now have no poll entry; they are read on the next step.
    const size_t polled = fds.size() - at;
    // Peers are only marked here, since dropping one now would break the match between peers and
    // poll entries.
    std::vector<bool> ended(m_aPeers.size(), false);
    for (size_t i = 0; i < polled; ++i)
        if (fds[at + i].revents & (POLLIN | POLLHUP | POLLERR)) ended[i] = !Read(m_aPeers[i]);

    const auto now = std::chrono::steady_clock::now();
    // A stalled process catches up a few steps, not all it missed.
    for (int n = 0; n < 4 && now >= m_tpNextTick; ++n) {
        for (auto& game : m_aGameServices) game->Tick();
        m_tpNextTick += TICK;
    }
    // Still behind after four ticks, the schedule restarts from now: a one-second stall costs four
    // ticks, not eighteen.
    if (now >= m_tpNextTick) m_tpNextTick = now + TICK;

    // Flushing after the ticks sends what they queued in the same step. Going backwards keeps the
    // indices still to visit valid when Drop erases. An ended peer is dropped without a flush.
    for (size_t i = m_aPeers.size(); i-- > 0;)
        if ((i < ended.size() && ended[i]) || !Flush(m_aPeers[i])) Drop(i);
}

}  // namespace devserver
