#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "devserver/DevPeer.h"
#include "devserver/GameService.h"
#include "devserver/LoginService.h"
#include "devserver/TicketBook.h"

namespace devserver {

// The login servers and the two game servers of the development server in one thread: every
// socket on 127.0.0.1, one poll over all of them, the game steps at 18 a second. A connection
// whose frames cannot be read, or that stops taking what it is sent, is dropped alone.
class DevServer {
public:
    struct ST_Config {
        std::vector<uint16_t> aLoginPorts;  // one login server for each; 0: a port the system picks
        std::array<uint16_t, 2> aGamePorts{};  // 0: a port the system picks
        uint32_t uMarkedLineTicks = GameService::MARKED_LINE_TICKS;  // 0: never
    };

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // False with the reason (a port already taken says which) when a port cannot be had.
    bool Start(const ST_Config& config, std::string& error);
    // Waits at most `waitMs` for something to do, does it, and takes the game steps due.
    void Step(int waitMs);
    void Run(const std::atomic<bool>& stop);
    void Stop();

    uint16_t LoginPort(size_t n) const { return n < m_aLogin.size() ? m_aLogin[n].nPort : 0; }
    uint16_t GamePort(size_t n) const { return n < m_aGame.size() ? m_aGame[n].nPort : 0; }
    LoginService& Login() { return m_lsLogin; }
    GameService& Game(size_t n) { return *m_aGameServices[n]; }
    size_t Connections() const { return m_aPeers.size(); }
    size_t Dropped() const { return m_uDropped; }

    // The most a connection may have waiting to go out before it counts as gone.
    static constexpr size_t MAX_OUTGOING = 4u << 20;

private:
    struct ST_Listener {
        int fd = -1;
        uint16_t nPort = 0;
    };
    struct ST_Connection {
        std::unique_ptr<DevPeer> peer;
        int nGame = -1;  // -1: a login connection
    };

    void Accept(int listenFd, int game);
    // False when the connection has ended.
    bool Read(ST_Connection& c);
    bool Flush(ST_Connection& c);
    void Drop(size_t index);

    TicketBook m_tbTickets;
    LoginService m_lsLogin;
    std::vector<std::unique_ptr<GameService>> m_aGameServices;
    std::vector<ST_Listener> m_aLogin;
    std::vector<ST_Listener> m_aGame;
    std::vector<ST_Connection> m_aPeers;
    std::vector<uint8_t> m_aByRead;
    std::mt19937 m_rngKeys;
    std::chrono::steady_clock::time_point m_tpNextTick;
    size_t m_uDropped = 0;
};

}  // namespace devserver
