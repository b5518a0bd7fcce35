/*
 * Builds protocol messages and plays a server's side of a conversation over a loopback socket, so
 * that a client can be tested against exact bytes. A test turns messages into send steps and
 * expected client frames into patterns, then hands the lists of steps to the server's constructor,
 * which starts one thread. That thread accepts a client, walks through the script chosen by
 * connection number, and feeds what it receives through a frame reader into a shared record. The
 * test thread reads the recorded frames and mismatches as copies taken under one lock, while the
 * connection count, the opened gates and the stop flag are atomics. One connection is served at a
 * time, and its descriptor is closed before the next is accepted.
 */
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

// Each of these factories sets only the fields that its kind uses in RunScript; the others keep
// their defaults.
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

ServerStep ServerStep::Gate() {
    ServerStep s;
    s.kind = Kind::Gate;
    return s;
}

namespace messages {

namespace {

// Widening bytes to int leaves room for -1, which lies outside 0..255 and so cannot be confused
// with a real byte.
std::vector<int> Pattern(const std::vector<uint8_t>& frame) { return std::vector<int>(frame.begin(), frame.end()); }

}  // namespace

Bytes RoleList(const std::vector<Role>& roles, int count) {
    std::vector<WireMessages::ST_Role> list;
    for (const Role& r : roles) list.push_back({r.name, r.sex, r.series, r.level});
    return WireMessages::RoleList(list, count);
}

Bytes WorldSync(int32_t subWorld, uint32_t frame, std::string_view tong) {
    ST_WORLD_SYNC st;
    st.ProtocolType = s2c_syncworld;
    st.SubWorld = subWorld;
    st.Frame = frame;
    WireMessages::Text(st.TongName, tong);
    return WireMessages::Encode(st);
}

// The length field leaves out the one-byte code, so it is one less than the message size. With the
// name "Wolf" and no explicit tail, tail is 4, the field says 37 and the message is 38 bytes.
Bytes NpcSync(const NpcLooks& npc) {
    ST_NPC_SYNC st;
    st.ProtocolType = s2c_syncnpc;
    const int tail = npc.tail >= 0 ? npc.tail : static_cast<int>(npc.name.size());
    st.m_wLength = static_cast<uint16_t>(33 + tail);
    st.Camp = npc.camp;
    st.CurrentCamp = npc.currentCamp;
    st.m_bySeries = npc.series;
    st.CurrentLife = npc.life;
    st.CurrentLifeMax = npc.lifeMax;
    st.m_Doing = npc.doing;
    st.m_btKind = npc.kind;
    st.MapX = npc.x;
    st.MapY = npc.y;
    st.ID = npc.id;
    st.NpcSettingIdx = npc.setting;
    // A name longer than the field is cut here. An explicit tail does not change this copy; it
    // only decides how much of the field is sent.
    std::copy_n(npc.name.begin(), std::min(npc.name.size(), st.m_szName.size()), st.m_szName.begin());
    Bytes out = WireMessages::Encode(st);
    // The size can only shrink. A tail larger than the record holds leaves the message at the full
    // record while the length field still claims the larger size, so a test can send a length that
    // disagrees with the bytes.
    out.resize(std::min(out.size(), static_cast<size_t>(34 + tail)));
    return out;
}

Bytes NpcSyncMin(uint32_t id, uint32_t x, uint32_t y, int32_t life, int32_t lifeMax, uint8_t doing, uint8_t state,
                 uint8_t camp) {
    ST_NPC_NORMAL_SYNC st;
    st.ProtocolType = s2c_syncnpcmin;
    st.ID = id;
    st.MapX = x;
    st.MapY = y;
    st.Camp = camp;
    st.CurrentLife = life;
    st.CurrentLifeMax = lifeMax;
    st.Doing = doing;
    st.State = state;
    return WireMessages::Encode(st);
}

Bytes OwnPosition(uint32_t id, uint32_t x, uint32_t y) {
    ST_NPC_PLAYER_TYPE_NORMAL_SYNC st;
    st.ProtocolType = s2c_syncnpcminplayer;
    st.m_dwNpcID = id;
    st.m_dwMapX = x;
    st.m_dwMapY = y;
    return WireMessages::Encode(st);
}

Bytes NpcWalk(uint32_t id, int32_t x, int32_t y) {
    ST_NPC_WALK_SYNC st;
    st.ProtocolType = s2c_npcwalk;
    st.ID = id;
    st.nMpsX = x;
    st.nMpsY = y;
    return WireMessages::Encode(st);
}

Bytes NpcRun(uint32_t id, int32_t x, int32_t y, int32_t px, int32_t py) {
    ST_NPC_RUN_SYNC st;
    st.ProtocolType = s2c_npcrun;
    st.ID = id;
    st.nMpsX = x;
    st.nMpsY = y;
    st.nMpsPx = px;
    st.nMpsPy = py;
    return WireMessages::Encode(st);
}

Bytes NpcHurt(uint32_t id, int32_t frames, int32_t x, int32_t y) {
    ST_NPC_HURT_SYNC st;
    st.ProtocolType = s2c_npchurt;
    st.ID = id;
    st.nFrames = frames;
    st.nX = x;
    st.nY = y;
    return WireMessages::Encode(st);
}

Bytes NpcDeath(uint32_t id) {
    ST_NPC_DEATH_SYNC st;
    st.ProtocolType = s2c_npcdeath;
    st.ID = id;
    return WireMessages::Encode(st);
}

Bytes SkillCast(uint32_t id, int32_t skill, int32_t level, int32_t x, int32_t y, int32_t px, int32_t py) {
    ST_NPC_SKILL_SYNC st;
    st.ProtocolType = s2c_skillcast;
    st.ID = id;
    st.nSkillID = skill;
    st.nSkillLevel = level;
    st.nMpsX = x;
    st.nMpsY = y;
    st.nMpsPx = px;
    st.nMpsPy = py;
    return WireMessages::Encode(st);
}

Bytes NpcState(uint32_t id, std::initializer_list<uint8_t> states) {
    ST_NPC_SYNC_STATEINFO st;
    st.ProtocolType = s2c_syncnpcstate;
    // States beyond the size of the field are dropped, and a shorter list leaves the remaining
    // entries as the record was constructed.
    std::copy_n(states.begin(), std::min(states.size(), st.m_btStateInfo.size()), st.m_btStateInfo.begin());
    st.m_ID = id;
    return WireMessages::Encode(st);
}

Bytes Revive(uint32_t id, uint8_t type) {
    ST_NPC_REVIVE_SYNC st;
    st.ProtocolType = s2c_playerrevive;
    st.ID = id;
    st.Type = type;
    return WireMessages::Encode(st);
}

Bytes PlayerLooksMin(uint32_t id, uint8_t horse, uint8_t flags, uint8_t task139) {
    ST_PLAYER_NORMAL_SYNC st;
    st.ProtocolType = s2c_syncplayermin;
    st.ID = id;
    // The speeds are the same fixed values as in PlayerLooks, so switching between the short and
    // the full message does not change how fast a player moves.
    st.WalkSpeed = 5;
    st.RunSpeed = 10;
    st.HorseType = horse;
    st.m_btSomeFlag = flags;
    st.m_Task139 = task139;
    return WireMessages::Encode(st);
}

Bytes PlayerLooks(uint32_t id, uint8_t horse, std::string_view tong, uint8_t task139) {
    ST_PLAYER_SYNC st;
    st.ProtocolType = s2c_syncplayer;
    st.ID = id;
    st.WalkSpeed = 5;
    st.RunSpeed = 10;
    st.HorseType = horse;
    WireMessages::Text(st.m_TongName, tong);
    st.m_Task139 = task139;
    return WireMessages::Encode(st);
}

// Sized like NpcSync but with a fixed part one byte longer: the name "Box" gives a length field of
// 37 and a message of 38 bytes. A tail shorter than the name cuts the name on the wire, and one
// beyond the record is limited only in the bytes sent, not in the field.
Bytes ObjAdd(int32_t id, int32_t dataId, int32_t x, int32_t y, std::string_view name, int tail) {
    ST_OBJ_ADD_SYNC st;
    st.ProtocolType = s2c_objadd;
    const int n = tail >= 0 ? tail : static_cast<int>(name.size());
    st.m_wLength = static_cast<uint16_t>(34 + n);
    st.m_nID = id;
    st.m_nDataID = dataId;
    st.m_nXpos = x;
    st.m_nYpos = y;
    std::copy_n(name.begin(), std::min(name.size(), st.m_szName.size()), st.m_szName.begin());
    Bytes out = WireMessages::Encode(st);
    out.resize(std::min(out.size(), static_cast<size_t>(35 + n)));
    return out;
}

Bytes SyncEnd() { return {static_cast<uint8_t>(s2c_syncend)}; }

Bytes CurPlayer(uint32_t id, uint8_t level, int32_t money1, int32_t money2) {
    ST_CURPLAYER_SYNC st;
    st.ProtocolType = s2c_synccurplayer;
    st.m_dwID = id;
    st.m_btLevel = level;
    // The maxima are fixed and cannot be chosen by the test; the current values travel separately
    // in CurPlayerNormal, which does not check them against these.
    st.m_wLifeMax = 500;
    st.m_wStaminaMax = 200;
    st.m_wManaMax = 300;
    st.m_nMoney1 = money1;
    st.m_nMoney2 = money2;
    return WireMessages::Encode(st);
}

// An entry takes three bytes, after a code byte and a two-byte length that counts itself but not
// the code. Two skills give a length field of 8 and a message of 9 bytes. Skills that do not fit
// the record's array are dropped.
Bytes SkillListSync(const std::vector<std::pair<uint16_t, uint8_t>>& skills, int claimed) {
    ST_SKILL_SEND_ALL_SYNC st;
    st.ProtocolType = s2c_synccurplayerskill;
    const size_t n = std::min(skills.size(), st.m_sAllSkill.size());
    for (size_t i = 0; i < n; ++i) {
        st.m_sAllSkill[i].SkillId = skills[i].first;
        st.m_sAllSkill[i].SkillLevel = skills[i].second;
    }
    // A claim changes both the length field and the bytes sent. Claiming 5 with two skills given
    // says 17 and sends 18 bytes, if the record is that long, the last three entries being
    // unfilled ones; claiming 1 cuts the second skill off.
    const int count = claimed >= 0 ? claimed : static_cast<int>(n);
    st.m_wProtocolLong = static_cast<uint16_t>(2 + 3 * count);
    Bytes out = WireMessages::Encode(st);
    out.resize(std::min(out.size(), static_cast<size_t>(3 + 3 * count)));
    return out;
}

Bytes CurPlayerNormal(int16_t life, int16_t stamina, int16_t mana) {
    ST_CURPLAYER_NORMAL_SYNC st;
    st.ProtocolType = s2c_synccurplayernormal;
    st.m_shLife = life;
    st.m_shStamina = stamina;
    st.m_shMana = mana;
    return WireMessages::Encode(st);
}

Bytes SkillLevel(int32_t skill, int32_t level, int32_t points) {
    ST_PLAYER_SKILL_LEVEL_SYNC st;
    st.ProtocolType = s2c_playerskilllevel;
    st.m_nSkillID = skill;
    st.m_nSkillLevel = level;
    st.m_nLeavePoint = points;
    return WireMessages::Encode(st);
}

Bytes ItemSync(const ItemInfo& item) {
    ST_ITEM_SYNC st;
    st.ProtocolType = s2c_syncitem;
    st.m_ID = item.id;
    st.m_Genre = item.genre;
    st.m_Detail = item.detail;
    st.m_Particur = item.particular;
    st.m_Series = item.series;
    st.m_Level = item.level;
    st.m_btPlace = item.place;
    st.m_btX = item.x;
    st.m_btY = item.y;
    st.m_Luck = item.luck;
    st.m_MagicLevel = item.magicLevel;
    st.m_Version = item.version;
    st.m_Durability = item.durability;
    st.m_RandomSeed = item.seed;
    return WireMessages::Encode(st);
}

Bytes RemoveItem(int32_t id) {
    ST_ITEM_REMOVE_SYNC st;
    st.ProtocolType = s2c_removeitem;
    st.m_ID = id;
    return WireMessages::Encode(st);
}

Bytes MoveItemSelect(uint8_t srcPlace, uint8_t srcX, uint8_t srcY, uint8_t desPlace, uint8_t desX, uint8_t desY) {
    ST_PLAYER_MOVE_ITEM_SELECT_SYNC st;
    st.ProtocolType = s2c_playermoveitemselect;
    st.m_btSrcPlace = srcPlace;
    st.m_btSrcX = srcX;
    st.m_btSrcY = srcY;
    st.m_btDesPlace = desPlace;
    st.m_btDesX = desX;
    st.m_btDesY = desY;
    return WireMessages::Encode(st);
}

// The bufferLen argument is sent untouched and plays no part in the sizes, so it can contradict
// the text. The text "Hi" gives a protocol length of 17 and a message of 18 bytes, whatever
// bufferLen says. Text longer than the content field is cut.
Bytes ScriptAction(std::string_view text, int32_t bufferLen, uint8_t param1) {
    ST_PLAYER_SCRIPTACTION_SYNC st;
    st.ProtocolType = s2c_scriptaction;
    const size_t n = std::min(text.size(), st.m_pContent.size());
    st.m_wProtocolLong = static_cast<uint16_t>(15 + n);
    st.m_bParam1 = param1;
    st.m_nBufferLen = bufferLen;
    std::copy_n(text.begin(), n, st.m_pContent.begin());
    Bytes out = WireMessages::Encode(st);
    out.resize(16 + n);
    return out;
}

// With a negative length, one attribute gives a field of 14 + 16 = 30 and a message of 31 bytes.
// An explicit length of 20 sends 21 bytes and so ends the message in the middle of that attribute.
Bytes StateEffect(uint32_t skill, int32_t level, int32_t time, const std::vector<ST_KMagicAttrib>& attribs,
                  int length) {
    ST_STATE_EFFECT_SYNC st;
    st.ProtocolType = s2c_syncstateeffect;
    const size_t n = std::min(attribs.size(), st.m_MagicAttrib.size());
    st.m_wLength = static_cast<uint16_t>(length >= 0 ? length : static_cast<int>(14 + 16 * n));
    st.m_dwSkillID = skill;
    st.m_nLevel = level;
    st.m_nTime = time;
    std::copy_n(attribs.begin(), n, st.m_MagicAttrib.begin());
    Bytes out = WireMessages::Encode(st);
    // The size follows the field after its narrowing to 16 bits, so the two agree unless the field
    // claims more than the whole record.
    out.resize(std::min(out.size(), static_cast<size_t>(st.m_wLength) + 1));
    return out;
}

Bytes PkFlag(uint8_t flag) {
    ST_PK_NORMAL_FLAG_SYNC st;
    st.ProtocolType = s2c_pksyncnormalflag;
    st.m_btFlag = flag;
    return WireMessages::Encode(st);
}

Bytes ChatLine(uint8_t channel, std::u16string_view name, std::u16string_view text) {
    ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC st;
    st.ProtocolType = s2c_playersendchatoneselect;
    st.m_btId = channel;
    // Writes each UTF-16 unit low byte first, so 0x4F60 becomes 0x60, 0x4F. A unit is written only
    // when both of its bytes fit, which keeps a long text from ending in half a unit. No
    // terminator is added, so a text that fills the field runs to its last byte.
    auto put = [](auto& field, std::u16string_view units) {
        for (size_t i = 0; i < units.size() && 2 * i + 1 < field.size(); ++i) {
            field[2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
            field[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
        }
    };
    put(st.m_aBtName, name);
    put(st.m_aBtChat, text);
    return WireMessages::Encode(st);
}

// The other expected-frame builders go through here, so that they share one framing. The key is
// part of building the frame: pass the one the client under test was given, or the comparison will
// fail.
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
    // The reply is built with a tick of 0 only to get the right size; its last four bytes then
    // become wildcards, because a test cannot know the client's clock.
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
    // Listening happens before the thread starts, so Port() is usable as soon as the constructor
    // returns and a client may connect even before the first accept.
    m_listen = LoopbackSocket::Listen(0, error);
    if (m_listen < 0) ADD_FAILURE() << "ScriptedServer: cannot listen on 127.0.0.1: " << error;
    m_port = m_listen < 0 ? 0 : LoopbackSocket::PortOf(m_listen);
    // Started last, when the members it uses are set. After a failed listen it still runs:
    // ADD_FAILURE does not stop construction, and poll ignores a negative descriptor, so Run
    // merely times out until stopped or out of time.
    m_thread = std::thread([this] { Run(); });
}

// The order matters: the thread polls the listening socket until it ends, so the socket may be
// closed only after the join. A thread that ended by its own deadline still has to be joined.
ScriptedServer::~ScriptedServer() {
    Stop();
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) ::close(m_listen);
}

// Only raises the flag and returns without waiting. The server thread sees it at its next TimeLeft
// check, which is why its polls are kept to a few milliseconds.
void ScriptedServer::Stop() { m_stop.store(true); }

bool ScriptedServer::TimeLeft() const { return !m_stop.load() && std::chrono::steady_clock::now() < m_deadline; }

std::vector<uint8_t> ScriptedServer::KeyPacket() const { return KeyPacket(m_serverKey, m_clientKey); }

// Nothing sends this packet by itself; a script that needs it must include it in a Send step.
// Being static, this form can be used while building the scripts, before the server they are
// passed to exists.
std::vector<uint8_t> ScriptedServer::KeyPacket(uint32_t serverKey, uint32_t clientKey) {
    return LinkFrames::KeyPacket(serverKey, clientKey);
}

// The message builders return bare bodies, so a body has to pass through here before it goes into
// a Send step; Join then puts several frames into one write.
std::vector<uint8_t> ScriptedServer::Frame(std::span<const uint8_t> body) { return LinkFrames::ServerFrame(body); }

std::vector<uint8_t> ScriptedServer::Join(std::initializer_list<std::vector<uint8_t>> parts) {
    return LinkFrames::Join(parts);
}

// Returns a copy made under the lock, so the caller can walk through it while the server thread
// goes on adding.
std::vector<std::string> ScriptedServer::Mismatches() const {
    std::lock_guard lock(m_lock);
    return m_mismatches;
}

std::vector<ScriptedServer::ClientFrame> ScriptedServer::Frames() const {
    std::lock_guard lock(m_lock);
    return m_frames;
}

// Counts frames of all connections together. The lock is released before each sleep, since the
// server thread needs it to record the very frames awaited.
bool ScriptedServer::WaitFrames(size_t count, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(m_lock);
            if (m_frames.size() >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look after the limit, so a frame that came during the final sleep counts and a
    // limit of zero still checks once.
    std::lock_guard lock(m_lock);
    return m_frames.size() >= count;
}

bool ScriptedServer::WaitConnections(int count, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_connections.load() < count && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return m_connections.load() >= count;
}

// Compares with >= because connections are served strictly in turn: once the third is closed, the
// first and second are too. The check comes before the time test, so a limit of zero still gets an
// answer.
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
        // The short timeout brings the loop back to TimeLeft about every 20 ms even when no client
        // comes.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = LoopbackSocket::Accept(m_listen, false);
        if (fd < 0) continue;
        const int connection = m_connections.load() + 1;
        // A new reader for each connection keeps an unfinished frame of the previous client from
        // being joined to the first bytes of this one. It is in place before the count is
        // published.
        m_reader = std::make_unique<devlink::ClientFrameReader>(m_serverKey, m_clientKey);
        m_connections.store(connection);
        // With two scripts the third connection gets index min(2, 1) = 1, the last one. With no
        // scripts it gets an empty one, so the server just records. The conditional yields a
        // temporary copy, which the reference keeps alive until the end of this pass.
        const auto& script = m_scripts.empty()
                                 ? std::vector<ServerStep>{}
                                 : m_scripts[std::min(static_cast<size_t>(connection - 1), m_scripts.size() - 1)];
        // False means that the connection is over, by script, client, mismatch or time, and leads
        // straight to the close below.
        if (RunScript(fd, connection, script)) {
            // The script is done: keep recording until the client closes or connects anew.
            while (TimeLeft()) {
                // A zero timeout only asks whether a new client is waiting. Without this, a client
                // that reconnects while its old socket is open would stay in the queue. Steps
                // inside RunScript do not look here, so during a Hold a new client waits until the
                // old connection ends.
                pollfd l{m_listen, POLLIN, 0};
                if (::poll(&l, 1, 0) > 0) break;
                if (!Service(fd, connection, 10)) break;
            }
        }
        ::close(fd);
        // Set only after the close, so when WaitClosed returns true the descriptor is really gone.
        std::lock_guard lock(m_lock);
        m_closed = connection;
    }
}

// Returns true only when the steps ran to the end without ending the connection; Run then goes on
// recording. It never closes fd itself, which belongs to Run.
bool ScriptedServer::RunScript(int fd, int connection, const std::vector<ServerStep>& script) {
    // The waiting steps take the connection's frames in the order they came. A count taken
    // afresh at each step would lose a frame that one read brought together with the frame
    // an earlier step waited for, and the script would wait for it forever.
    int taken = 0;
    // Recounts from the shared record, where frames of earlier connections also remain. Comparing
    // the result with `taken` tells whether the next frame is already here.
    auto onThis = [&] {
        std::lock_guard lock(m_lock);
        return static_cast<int>(std::count_if(m_frames.begin(), m_frames.end(),
                                              [&](const ClientFrame& f) { return f.connection == connection; }));
    };
    for (const ServerStep& step : script) {
        if (!TimeLeft()) return false;
        switch (step.kind) {
            case ServerStep::Kind::Send:
                if (!LoopbackSocket::SendAll(fd, step.bytes)) return false;
                break;
            // Reads while it waits, so frames sent during the pause are recorded and a client that
            // leaves ends the script at once.
            case ServerStep::Kind::Pause: {
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.ms);
                while (TimeLeft() && std::chrono::steady_clock::now() < end)
                    if (!Service(fd, connection, 5)) return false;
                break;
            }
            case ServerStep::Kind::AwaitFrames: {
                // If one frame was taken and this step asks for two, the target is 3; when an
                // earlier read already brought three, the step passes without waiting.
                const int target = taken + step.count;
                // Announces only the frames still to come, since recorded ones have already passed
                // through the reader: with a target of 3 and two recorded, that is one. The max
                // covers a client that is ahead of the script, where the difference is negative.
                if (step.scrambled) m_reader->ExpectScrambled(std::max(0, target - onThis()));
                while (TimeLeft() && onThis() < target)
                    if (!Service(fd, connection, 5)) return false;
                // Also reached when time runs out before the frames came; the check at the top of
                // the loop then ends the script before another step.
                taken = target;
                break;
            }
            case ServerStep::Kind::Expect: {
                const int index = taken++;
                if (step.scrambled && onThis() <= index) m_reader->ExpectScrambled(1);
                // A frame that never comes is a failed expectation too, so a test that checks
                // for no mismatch also catches a client that went quiet or left.
                auto missing = [&] {
                    // Takes the lock itself, and the mutex is not recursive, so `missing` must not
                    // be called with it held.
                    std::lock_guard lock(m_lock);
                    m_mismatches.push_back("connection " + std::to_string(connection) + ": expected a frame of " +
                                           std::to_string(step.pattern.size()) + " bytes, none came");
                    return false;
                };
                bool alive = true;
                while (alive && TimeLeft() && onThis() <= index) alive = Service(fd, connection, 5);
                std::vector<uint8_t> got;
                // The record decides here, not the reason the wait ended: a client that left, an
                // expired lifetime and a Stop during the wait all report the frame as missing.
                if (!PlainFrameOf(connection, index, got)) return missing();
                bool same = got.size() == step.pattern.size();
                // Any negative entry matches every byte, but the sizes must be equal first: {5,
                // -1} accepts the bytes 5, 9 and rejects a lone 5.
                for (size_t i = 0; same && i < got.size(); ++i) same = step.pattern[i] < 0 || step.pattern[i] == got[i];
                if (!same) {
                    std::ostringstream line;
                    line << "connection " << connection << ": frame of " << got.size() << " bytes, expected "
                         << step.pattern.size() << ";";
                    for (size_t i = 0; i < std::max(got.size(), step.pattern.size()); ++i) {
                        // -2 stands for "no byte here", distinct from the wildcard -1 and from
                        // real bytes. Expecting {1, -1, 3} and getting 1, 7 lists " [2] -2 != 3":
                        // what came stands left, what was wanted right. A wildcard beyond the end
                        // of the frame is not listed; only the sizes show it.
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
            case ServerStep::Kind::Gate: {
                // The count runs on across connections and is not reset: if the first connection
                // passed one gate, the first gate on the second needs a second Open. Opens made
                // early are remembered, and a gate counts as reached even if the client leaves
                // while waiting at it.
                const int gate = ++m_nGatesReached;
                while (TimeLeft() && m_gatesOpened.load() < gate)
                    if (!Service(fd, connection, 5)) return false;
                break;
            }
            // Shutting down ends the stream for the client at once but leaves the descriptor
            // valid, so that Run closes it exactly once.
            case ServerStep::Kind::Drop:
                ::shutdown(fd, SHUT_RDWR);
                return false;
            case ServerStep::Kind::Hold:
                while (TimeLeft())
                    if (!Service(fd, connection, 10)) return false;
                // False even when time simply ran out, so steps placed after a Hold never run.
                return false;
        }
    }
    return true;
}

// The index counts only this connection's frames, skipping the others. When there is no such
// frame, `out` is left as it was.
bool ScriptedServer::PlainFrameOf(int connection, int index, std::vector<uint8_t>& out) const {
    std::lock_guard lock(m_lock);
    int seen = 0;
    for (const ClientFrame& f : m_frames) {
        if (f.connection != connection) continue;
        if (seen++ == index) {
            out = f.plain;
            return true;
        }
    }
    return false;
}

bool ScriptedServer::Service(int fd, int connection, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    // A timeout or a failed poll counts as "still connected". A client that hung up makes poll
    // report the socket as ready, and the recv below then finds the end.
    if (ready <= 0) return true;
    uint8_t buffer[65536];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    // Zero is an orderly close by the client; other errors, such as a reset, end the connection in
    // the same way.
    if (n <= 0) return false;
    // The reader lives as long as the connection, so a frame split over several reads is completed
    // by a later call, and one read may yield several frames in the loop below.
    m_reader->Append(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
    for (;;) {
        devlink::ClientFrameReader::ST_Frame cut;
        std::string why;
        const auto read = m_reader->Next(cut, why);
        if (read == devlink::ClientFrameReader::EN_READ::More) break;
        ClientFrame frame;
        frame.connection = connection;
        // Recording the bytes as a frame lets an Expect step take them and report a mismatch,
        // instead of waiting for a frame that could not be cut.
        if (read == devlink::ClientFrameReader::EN_READ::Malformed) {
            // Not a client frame: keep what came, as it came, as one recorded frame.
            frame.raw = m_reader->TakeRest();
            frame.plain = frame.raw;
        } else {
            frame.raw = std::move(cut.raw);
            frame.plain = std::move(cut.plain);
        }
        // Held only for the append, not during poll or recv, so waiting tests are not blocked by a
        // quiet client. They may see the first of several frames before the rest are recorded.
        std::lock_guard lock(m_lock);
        m_frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace testsupport
