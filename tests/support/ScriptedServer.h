#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/ProtocolDef.h"
#include "devlink/ClientFrameReader.h"
#include "devlink/WireMessages.h"

namespace testsupport {

// One step of what the server does on a connection, in order.
struct ServerStep {
    enum class Kind { Send, Pause, AwaitFrames, Drop, Hold, Expect, Gate };
    Kind kind = Kind::Pause;
    std::vector<uint8_t> bytes;  // Send: written as one segment
    int ms = 0;  // Pause
    int count = 0;  // AwaitFrames
    bool scrambled = false;  // AwaitFrames, Expect: those frames come with the login scramble
    std::vector<int> pattern;  // Expect: the plain frame, -1 for a byte that may be anything

    static ServerStep Send(std::vector<uint8_t> bytes);
    static ServerStep Pause(int ms);
    // Waits until this connection has brought `count` client frames beyond those that the
    // earlier AwaitFrames and Expect steps took, and takes them. Frames are taken in the order
    // they came, whether one read brought them or several.
    static ServerStep AwaitFrames(int count, bool scrambled = false);
    // Closes the connection; the next accepted connection runs the next script.
    static ServerStep Drop();
    // Keeps the connection open, reading and recording, until the client closes it or the
    // server's lifetime ends.
    static ServerStep Hold();
    // Takes the next client frame that no earlier step took, waiting for it if it has not
    // come, and checks it byte by byte against `pattern` (header included, scramble undone).
    // A frame that differs is recorded as a mismatch and the connection is dropped, as a
    // login server drops a client that sends garbage.
    static ServerStep Expect(std::vector<int> pattern, bool scrambled = false);
    // Waits, reading and recording, until the test opens the gate (ScriptedServer::Open): the
    // server holds its answer while the test looks at the client in between. The n-th gate
    // the server reaches waits for the n-th Open.
    static ServerStep Gate();
};

// Server messages and expected client frames of the login and game protocol, built from the
// shared wire records, so a test states what it means ("a login result of 3") and not bytes.
namespace messages {

using Bytes = std::vector<uint8_t>;

struct Role {
    std::string name;
    uint8_t sex = 0;
    uint8_t series = 0;
    uint8_t level = 0;
};

using devlink::WireMessages;
// The login server's answer (code 66): action 5 in the top byte, the result in bits 8..23.
inline Bytes LoginResult(int32_t result) { return WireMessages::LoginResult(result); }
inline Bytes LoginReply(uint32_t param) { return WireMessages::LoginReply(param); }
// The character list (code 55); `count` is what the list says, whatever the roles given.
Bytes RoleList(const std::vector<Role>& roles, int count = -1);
// The hand-over to a game server (code 52); address bytes in message order.
inline Bytes NotifyPlayerLogin(std::array<uint8_t, 4> ip, uint16_t port, const ST_GUID& guid) {
    return WireMessages::NotifyPlayerLogin(ip, port, guid);
}
// The change of game server (code 53).
inline Bytes NotifyPlayerExchange(std::array<uint8_t, 4> ip, uint16_t port, std::array<uint8_t, 4> ip1, uint16_t port1,
                                  const ST_GUID& guid) {
    return WireMessages::NotifyPlayerExchange(ip, port, ip1, port1, guid);
}
// The server's ping (code 142) and its answer to the client's ping reply (code 165).
inline Bytes Ping(uint32_t time, uint8_t code = 142) { return WireMessages::Ping(time, code); }
// A message of fixed size: the code and `size - 1` filler bytes.
inline Bytes Fixed(uint8_t code, size_t size, uint8_t filler = 0) { return WireMessages::Fixed(code, size, filler); }
inline ST_GUID Ticket(uint8_t seed) { return WireMessages::Ticket(seed); }

// --- The game server's world synchronisation.
Bytes WorldSync(int32_t subWorld, uint32_t frame, std::string_view tong = "");
// A full synchronisation of a character (code 77). The name travels as a tail of `tail`
// bytes (the name's own length when negative); the message is as long as its tail says, at
// most the whole record.
struct NpcLooks {
    uint32_t id = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    int32_t life = 100;
    int32_t lifeMax = 100;
    uint8_t kind = 0;
    uint8_t doing = 1;
    uint8_t camp = 0;
    uint8_t currentCamp = 0;
    uint8_t series = 0;
    int32_t setting = 0;  // setting index in the high 16 bits, level in the low 16
    std::string name{};
    int tail = -1;
};
Bytes NpcSync(const NpcLooks& npc);
Bytes NpcSyncMin(uint32_t id, uint32_t x, uint32_t y, int32_t life = 100, int32_t lifeMax = 100, uint8_t doing = 1,
                 uint8_t state = 0, uint8_t camp = 0);
Bytes OwnPosition(uint32_t id, uint32_t x, uint32_t y);
Bytes NpcWalk(uint32_t id, int32_t x, int32_t y);
Bytes NpcRun(uint32_t id, int32_t x, int32_t y, int32_t px, int32_t py);
Bytes NpcHurt(uint32_t id, int32_t frames, int32_t x, int32_t y);
Bytes NpcDeath(uint32_t id);
Bytes SkillCast(uint32_t id, int32_t skill, int32_t level, int32_t x, int32_t y, int32_t px = 0, int32_t py = 0);
Bytes NpcState(uint32_t id, std::initializer_list<uint8_t> states);
Bytes Revive(uint32_t id, uint8_t type);
// The short looks of a player (code 76); horse 255 for none.
Bytes PlayerLooksMin(uint32_t id, uint8_t horse, uint8_t flags = 0, uint8_t task139 = 0);
Bytes PlayerLooks(uint32_t id, uint8_t horse, std::string_view tong = "", uint8_t task139 = 0);
// A ground object (code 80) with its name as a tail of `tail` bytes (negative: its length).
Bytes ObjAdd(int32_t id, int32_t dataId, int32_t x, int32_t y, std::string_view name = "", int tail = -1);

// --- The own character, its skills, items and chat.
Bytes SyncEnd();
Bytes CurPlayer(uint32_t id, uint8_t level = 10, int32_t money1 = 0, int32_t money2 = 0);
// The whole skill list (code 70): (id, level) entries; `claimed` entries in the length field
// when not negative.
Bytes SkillListSync(const std::vector<std::pair<uint16_t, uint8_t>>& skills, int claimed = -1);
Bytes CurPlayerNormal(int16_t life, int16_t stamina, int16_t mana);
Bytes SkillLevel(int32_t skill, int32_t level, int32_t points);
struct ItemInfo {
    int32_t id = 0;
    uint8_t genre = 0;
    uint8_t detail = 0;
    uint8_t particular = 0;
    uint8_t series = 0;
    uint8_t level = 1;
    uint8_t place = 3;
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t luck = 0;
    std::array<int32_t, 6> magicLevel{};
    int32_t version = 0;
    uint16_t durability = 10;
    uint32_t seed = 1;
};
Bytes ItemSync(const ItemInfo& item);
Bytes RemoveItem(int32_t id);
Bytes MoveItemSelect(uint8_t srcPlace, uint8_t srcX, uint8_t srcY, uint8_t desPlace, uint8_t desX, uint8_t desY);
// A dialog text of a script (code 122) whose length field says `bufferLen`.
Bytes ScriptAction(std::string_view text, int32_t bufferLen, uint8_t param1 = 0);
// A timed state (code 147) carrying `count` attributes, with the length field `length` (that
// of `count` whole attributes when negative).
Bytes StateEffect(uint32_t skill, int32_t level, int32_t time, const std::vector<ST_KMagicAttrib>& attribs,
                  int length = -1);
Bytes PkFlag(uint8_t flag);
// A chat line (code 189) in UTF-16LE.
Bytes ChatLine(uint8_t channel, std::u16string_view name, std::u16string_view text);
ST_GUID Ticket(uint8_t seed);

// Plain client frames as the server must see them, header first.
std::vector<int> ClientFrame(std::span<const uint8_t> payload, uint32_t clientKey);
std::vector<int> AccountLogin(std::string_view account, std::string_view digest, int32_t seri, uint32_t clientKey);
std::vector<int> SelectRole(std::string_view name, std::string_view account, std::string_view digest,
                            uint32_t clientKey);
std::vector<int> LogicLogin(const ST_GUID& guid, uint32_t clientKey);
// The creation request of a new character (code 69): "AccName" and the choices.
std::vector<int> NewPlayer(std::string_view name, uint8_t sex, uint8_t series, uint16_t village, uint32_t clientKey);
// The ping reply: the server's stamp, then any client tick.
std::vector<int> PingReply(uint32_t time, uint32_t clientKey);

}  // namespace messages

// A scripted login or game server on 127.0.0.1 with a port chosen by the system. It accepts
// connections one after the other on its own thread; the n-th connection runs the n-th script
// (the last one again for any further connection). Between and after steps it reads and records
// every client frame. It stops by itself when its lifetime ends.
class ScriptedServer {
public:
    struct ClientFrame {
        std::vector<uint8_t> raw;  // as it came over the wire
        std::vector<uint8_t> plain;  // with the login scramble undone when it had one
        int connection = 0;  // 1 for the first accepted connection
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

    // Lets the server past its next Gate step (or the one it will reach next).
    void Open() { m_gatesOpened.fetch_add(1); }

    // What the Expect steps found wrong, one line each.
    std::vector<std::string> Mismatches() const;

    void Stop();

private:
    void Run();
    bool RunScript(int fd, int connection, const std::vector<ServerStep>& script);
    // The index-th frame (from 0) recorded on that connection, scramble undone.
    bool PlainFrameOf(int connection, int index, std::vector<uint8_t>& out) const;
    // Reads what is there and records whole frames; false when the connection has ended.
    bool Service(int fd, int connection, int waitMs);
    bool TimeLeft() const;

    std::vector<std::vector<ServerStep>> m_scripts;
    uint32_t m_serverKey;
    uint32_t m_clientKey;
    std::chrono::steady_clock::time_point m_deadline;
    int m_listen = -1;
    uint16_t m_port = 0;

    std::unique_ptr<devlink::ClientFrameReader> m_reader;  // server thread: the connection's stream

    mutable std::mutex m_lock;
    std::vector<ClientFrame> m_frames;
    std::vector<std::string> m_mismatches;
    int m_closed = 0;  // highest connection number closed
    std::atomic<int> m_connections{0};
    std::atomic<int> m_gatesOpened{0};
    int m_nGatesReached = 0;  // server thread
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace testsupport
