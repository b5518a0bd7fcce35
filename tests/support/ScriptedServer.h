#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace testsupport {

// One step of what the server does on a connection, in order.
struct ServerStep {
    enum class Kind { Send, Pause, AwaitFrames, Drop, Hold };
    Kind kind = Kind::Pause;
    std::vector<uint8_t> bytes;  // Send: written as one segment
    int ms = 0;                  // Pause
    int count = 0;               // AwaitFrames
    bool scrambled = false;      // AwaitFrames: those frames come with the login scramble

    static ServerStep Send(std::vector<uint8_t> bytes);
    static ServerStep Pause(int ms);
    // Waits until `count` more client frames are recorded on this connection.
    static ServerStep AwaitFrames(int count, bool scrambled = false);
    // Closes the connection; the next accepted connection runs the next script.
    static ServerStep Drop();
    // Keeps the connection open, reading and recording, until the client closes it or the
    // server's lifetime ends.
    static ServerStep Hold();
};

// A scripted login or game server on 127.0.0.1 with a port chosen by the system. It accepts
// connections one after the other on its own thread; the n-th connection runs the n-th script
// (the last one again for any further connection). Between and after steps it reads and records
// every client frame. It stops by itself when its lifetime ends.
class ScriptedServer {
public:
    struct ClientFrame {
        std::vector<uint8_t> raw;    // as it came over the wire
        std::vector<uint8_t> plain;  // with the login scramble undone when it had one
        int connection = 0;          // 1 for the first accepted connection
    };

    ScriptedServer(std::vector<std::vector<ServerStep>> scripts, uint32_t serverKey, uint32_t clientKey,
                   std::chrono::milliseconds lifetime = std::chrono::seconds(10));
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    uint16_t Port() const { return m_port; }
    uint32_t ServerKey() const { return m_serverKey; }
    uint32_t ClientKey() const { return m_clientKey; }

    // The 34-byte key packet carrying this server's keys.
    std::vector<uint8_t> KeyPacket() const;
    static std::vector<uint8_t> KeyPacket(uint32_t serverKey, uint32_t clientKey);
    // A server frame: 16-bit length counting itself, then the body.
    static std::vector<uint8_t> Frame(std::span<const uint8_t> body);
    static std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts);

    std::vector<ClientFrame> Frames() const;
    bool WaitFrames(size_t count, std::chrono::milliseconds limit) const;
    int Connections() const { return m_connections.load(); }
    bool WaitConnections(int count, std::chrono::milliseconds limit) const;
    // True once the connection of the given number has been closed by either side.
    bool WaitClosed(int connection, std::chrono::milliseconds limit) const;

    void Stop();

private:
    void Run();
    bool RunScript(int fd, int connection, const std::vector<ServerStep>& script);
    // Reads what is there and records whole frames; false when the connection has ended.
    bool Service(int fd, int connection, int waitMs);
    bool TimeLeft() const;

    std::vector<std::vector<ServerStep>> m_scripts;
    uint32_t m_serverKey;
    uint32_t m_clientKey;
    std::chrono::steady_clock::time_point m_deadline;
    int m_listen = -1;
    uint16_t m_port = 0;

    std::vector<uint8_t> m_stream;  // server thread: bytes not yet cut into frames
    int m_scrambledLeft = 0;        // server thread: frames still to descramble

    mutable std::mutex m_lock;
    std::vector<ClientFrame> m_frames;
    int m_closed = 0;  // highest connection number closed
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace testsupport
