// The development server on its own, on ports the system picks, driven through the link as the
// client speaks it and checked against the client's own message table: every message it sends
// must be one the client cuts by its code and size.

#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "core/GameMath.h"
#include "core/TextCodec.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoMap.h"
#include "devlink/LinkFrames.h"
#include "devlink/LoopbackSocket.h"
#include "devlink/WireMessages.h"
#include "devserver/DevServer.h"
#include "handlers/MessageRows.h"
#include "platform/Log.h"
#include "world/NpcDef.h"

using namespace std::chrono_literals;
using devlink::LinkFrames;
using devlink::LoopbackSocket;
using devlink::WireMessages;
using Bytes = std::vector<uint8_t>;

namespace {

// The length the client's message walk gives a message at the start of `at`, by the client's
// own table, before it is limited to the bytes left; none for a code the client does not know.
std::optional<size_t> ClientLength(std::span<const uint8_t> at) {
    static const std::map<int32_t, ST_MessageRow> rows = [] {
        std::map<int32_t, ST_MessageRow> m;
        for (std::span<const ST_MessageRow> family : MessageRows::Families())
            for (const ST_MessageRow& row : family) m[row.nProtocol] = row;
        return m;
    }();
    const auto it = rows.find(at[0]);
    if (it == rows.end()) return std::nullopt;
    if (it->second.enLength == ml_Fixed) return static_cast<size_t>(it->second.nRecordSize);
    if (at.size() < 3) return std::nullopt;
    return LinkFrames::GetLe16(at, 1) + 1;
}

// The server in a thread of its own, as the program runs it.
class RunningServer {
public:
    RunningServer() {
        std::string error;
        EXPECT_TRUE(server.Start({{0}, {0, 0}}, error)) << error;
        thread = std::thread([this] { server.Run(stop); });
    }
    ~RunningServer() { Halt(); }
    // After this the server may be looked at from the test.
    void Halt() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    devserver::DevServer server;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// One connection as the client makes it: the key packet first, client frames out, server
// frames in, cut into messages by the client's table.
class LinkClient {
public:
    LinkClient(uint16_t port, bool login) : m_fd(LoopbackSocket::Connect(port)), m_bLogin(login) {
        Bytes keys;
        if (m_fd < 0 || !ReadExactly(LinkFrames::KEY_PACKET_SIZE, keys)) return;
        m_serverKey = LinkFrames::GetLe32(keys, 10);
        m_clientKey = LinkFrames::GetLe32(keys, 14);
        m_ok = true;
    }
    ~LinkClient() { LoopbackSocket::Close(m_fd); }
    bool Ok() const { return m_ok; }

    bool Send(const Bytes& payload, bool scrambled = false) {
        Bytes frame = LinkFrames::ClientFrame(payload, m_clientKey);
        if (scrambled) LinkFrames::Scramble(frame, m_serverKey, m_clientKey);
        return LoopbackSocket::SendAll(m_fd, frame);
    }
    bool SendRaw(const Bytes& bytes) { return LoopbackSocket::SendAll(m_fd, bytes); }

    // The next message, waiting at most `limit`; none when the connection ended or the limit
    // passed. The server sends one message a frame: a login frame is one message by the
    // client's rule, and in the game the client's cut must end exactly at the frame's end
    // (the server change alone carries no length of its own, and ends its frame).
    std::optional<Bytes> Next(std::chrono::milliseconds limit = 3s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        Bytes head, body;
        if (!ReadExactly(2, head, end)) return std::nullopt;
        const size_t len = LinkFrames::GetLe16(head, 0);
        if (len < 3 || !ReadExactly(len - 2, body, end)) return std::nullopt;
        if (m_bLogin || body[0] == s2c_notifyplayerexchange) return body;
        const std::optional<size_t> n = ClientLength(body);
        EXPECT_EQ(n, std::optional<size_t>(body.size())) << "message " << int(body[0]);
        return body;
    }
    // Messages until one with `code` (included), at most `limit` in all.
    std::optional<Bytes> Until(uint8_t code, std::vector<Bytes>* seen = nullptr, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            std::optional<Bytes> m = Next(std::max(left, 1ms));
            if (!m) return std::nullopt;
            if (seen) seen->push_back(*m);
            if ((*m)[0] == code) return m;
        }
        return std::nullopt;
    }
    // True once the server has closed the connection.
    bool Closed(std::chrono::milliseconds limit = 3s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        uint8_t b[256];
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    bool ReadExactly(size_t n, Bytes& out,
                     std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + 3s) {
        out.resize(n);
        size_t got = 0;
        while (got < n) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t r = ::recv(m_fd, out.data() + got, n - got, 0);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }

    int m_fd;
    bool m_bLogin;
    bool m_ok = false;
    uint32_t m_serverKey = 0, m_clientKey = 0;
};

const std::string kDigest = GameMath::Md5(std::string_view("matkhau1"));

struct ST_Roles {
    int count = -1;
    std::vector<std::string> names;
};
ST_Roles RolesOf(const Bytes& list) {
    const auto l = WireMessages::Decode<ST_TProcessData>(list);
    ST_Roles out{l.nNumRole, {}};
    for (int i = 0; i < l.nNumRole && i < 3; ++i)
        out.names.emplace_back(WireMessages::TextOf(l.m_RoleList[static_cast<size_t>(i)].szName));
    return out;
}

// Logs in on the login server and selects `name`: the hand-over.
std::optional<ST_tagNotifyPlayerLogin> EnterThroughLogin(uint16_t loginPort, const std::string& account,
                                                         const std::string& name) {
    LinkClient login(loginPort, true);
    if (!login.Ok() || !login.Send(WireMessages::AccountLogin(account, kDigest, 1), true)) return std::nullopt;
    if (!login.Until(s2c_roleserver_getrolelist_result)) return std::nullopt;
    login.Send(WireMessages::SelectRole(name, account, kDigest));
    const std::optional<Bytes> handOver = login.Until(s2c_notifyplayerlogin);
    if (!handOver) return std::nullopt;
    return WireMessages::Decode<ST_tagNotifyPlayerLogin>(*handOver);
}

}  // namespace

TEST(DevServerLogin, AccountListNewCharacterSelectionAndHandOver) {
    RunningServer s;
    LinkClient login(s.server.LoginPort(0), true);
    ASSERT_TRUE(login.Ok());
    ASSERT_TRUE(login.Send(WireMessages::AccountLogin("tester01", kDigest, 1), true));
    const std::optional<Bytes> result = login.Next();
    ASSERT_TRUE(result);
    ASSERT_EQ((*result)[0], s2c_login);
    const auto reply = WireMessages::Decode<ST_KLoginAccountInfo>(*result);
    EXPECT_EQ(static_cast<uint32_t>(reply.stKLoginStructHead.Param), 0x05000100u);  // action 5, result 1

    const std::optional<Bytes> list = login.Next();
    ASSERT_TRUE(list);
    EXPECT_EQ(RolesOf(*list).count, 2);

    // A new character joins the list; a name already taken or a fourth character does not.
    struct Case {
        std::string name;
        int want;
    };
    for (const Case& c : {Case{"MoiVao", 3}, Case{"MoiVao", 3}, Case{"ThuTu", 3}}) {
        ASSERT_TRUE(login.Send(WireMessages::NewPlayer(c.name, 1, 3, 1)));
        const std::optional<Bytes> again = login.Until(s2c_roleserver_getrolelist_result);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(RolesOf(*again).count, c.want) << c.name;
        EXPECT_EQ(RolesOf(*again).names.back(), "MoiVao");
    }

    ASSERT_TRUE(login.Send(WireMessages::SelectRole("MoiVao", "tester01", kDigest)));
    const std::optional<Bytes> handOver = login.Next();
    ASSERT_TRUE(handOver);
    ASSERT_EQ((*handOver)[0], s2c_notifyplayerlogin);
    const auto notify = WireMessages::Decode<ST_tagNotifyPlayerLogin>(*handOver);
    EXPECT_EQ(notify.nIPAddr1, WireMessages::Address({127, 0, 0, 1}));
    EXPECT_EQ(notify.nPort1, s.server.GamePort(0));

    // The same account later keeps its characters; a malformed account is refused.
    LinkClient second(s.server.LoginPort(0), true);
    ASSERT_TRUE(second.Send(WireMessages::AccountLogin("", kDigest, 1), true));
    const std::optional<Bytes> refused = second.Next();
    ASSERT_TRUE(refused);
    EXPECT_EQ(static_cast<uint32_t>(WireMessages::Decode<ST_KLoginAccountInfo>(*refused).stKLoginStructHead.Param),
              0x05000300u);
    ASSERT_TRUE(second.Send(WireMessages::AccountLogin("tester01", kDigest, 1), true));
    const std::optional<Bytes> kept = second.Until(s2c_roleserver_getrolelist_result);
    ASSERT_TRUE(kept);
    EXPECT_EQ(RolesOf(*kept).count, 3);
}

TEST(DevServerGame, LogicLoginSynchronisesTheWorldInTheClientsRecords) {
    RunningServer s;
    const auto notify = EnterThroughLogin(s.server.LoginPort(0), "tester02", "KiemKhach");
    ASSERT_TRUE(notify);
    LinkClient game(notify->nPort1, false);
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.Send(WireMessages::LogicLogin(notify->sttagPermitPlayerLogin.guid)));

    std::vector<Bytes> seen;
    ASSERT_TRUE(game.Until(s2c_syncend, &seen));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front()[0], s2c_syncworld);
    EXPECT_EQ(WireMessages::Decode<ST_WORLD_SYNC>(seen.front()).SubWorld, demo::DemoIds::MAP_FIELD);
    std::map<uint8_t, int> counts;
    for (const Bytes& m : seen) ++counts[m[0]];
    // The own character, its values, skills, items and flag, the map's characters and objects.
    for (uint8_t code : {s2c_syncnpc, s2c_syncplayer, s2c_syncnpcminplayer, s2c_synccurplayer, s2c_synccurplayerskill,
                         s2c_synccurplayernormal, s2c_syncitem, s2c_pksyncnormalflag, s2c_objadd})
        EXPECT_GT(counts[code], 0) << int(code);
    const demo::DemoMap& field = *demo::DemoMap::Find(demo::DemoIds::MAP_FIELD);
    EXPECT_EQ(counts[s2c_syncnpc], 1 + static_cast<int>(field.aActors.size()));

    // The own character's full synchronisation comes before its record, with its name as tail.
    const auto own = WireMessages::Decode<ST_NPC_SYNC>(seen[1]);
    EXPECT_EQ(own.m_btKind, kind_player);
    EXPECT_EQ(seen[1].size(), 34u + std::string("KiemKhach").size());
    // Its short looks put it in fight mode, which alone lets it cast, take monsters for
    // enemies and die.
    const auto flags = std::find_if(seen.begin(), seen.end(), [](const Bytes& m) { return m[0] == s2c_syncplayermin; });
    ASSERT_NE(flags, seen.end());
    const auto shortLooks = WireMessages::Decode<ST_PLAYER_NORMAL_SYNC>(*flags);
    EXPECT_EQ(shortLooks.ID, own.ID);
    EXPECT_EQ(shortLooks.m_btSomeFlag & 0x02, 0x02);
    ASSERT_TRUE(game.Send({c2s_syncend}));

    // The loops keep every moving character refreshed well within 180 ticks.
    std::map<uint32_t, int> moves;
    std::vector<Bytes> later;
    const auto end = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < end) {
        std::optional<Bytes> m = game.Next(500ms);
        if (!m) continue;
        if ((*m)[0] == s2c_npcwalk) ++moves[WireMessages::Decode<ST_NPC_WALK_SYNC>(*m).ID];
        if ((*m)[0] == s2c_npcrun) ++moves[WireMessages::Decode<ST_NPC_RUN_SYNC>(*m).ID];
        later.push_back(*m);
    }
    size_t moving = 0;
    for (const auto& a : field.aActors) moving += a.aLoop.size() > 1 ? 1u : 0u;
    EXPECT_EQ(moves.size(), moving);
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [](const Bytes& m) { return m[0] == s2c_ping; }));
    s.Halt();
    devserver::GameService::ST_Seen player;
    ASSERT_TRUE(s.server.Game(0).Player(0, player));
    EXPECT_TRUE(player.bSynced);
}

TEST(DevServerGame, RunsSkillsDropsPickUpChatAndServerChange) {
    RunningServer s;
    const auto notify = EnterThroughLogin(s.server.LoginPort(0), "tester03", "TieuMuoi");
    ASSERT_TRUE(notify);
    LinkClient game(notify->nPort1, false);
    ASSERT_TRUE(game.Send(WireMessages::LogicLogin(notify->sttagPermitPlayerLogin.guid)));
    std::vector<Bytes> seen;
    ASSERT_TRUE(game.Until(s2c_syncend, &seen));
    ASSERT_TRUE(game.Send({c2s_syncend}));
    uint32_t wolf = 0, keeper = 0;
    for (const Bytes& m : seen) {
        if (m[0] != s2c_syncnpc) continue;
        const auto npc = WireMessages::Decode<ST_NPC_SYNC>(m);
        if (npc.NpcSettingIdx >> 16 == demo::DemoIds::SETTING_WOLF && !wolf) wolf = npc.ID;
        if (npc.NpcSettingIdx >> 16 == demo::DemoIds::SETTING_KEEPER) keeper = npc.ID;
    }
    ASSERT_NE(wolf, 0u);
    ASSERT_NE(keeper, 0u);

    // A fireball at the wolf, until it dies: hurts, then its death, the experience and a drop.
    ST_NPC_SKILL_COMMAND cast;
    cast.ProtocolType = c2s_npcskill;
    cast.nSkillID = demo::DemoIds::SKILL_FIREBALL;
    cast.nMpsX = -1;
    cast.nMpsY = static_cast<int32_t>(wolf);
    std::optional<Bytes> drop;
    for (int i = 0; i < 4 && !drop; ++i) {
        ASSERT_TRUE(game.Send(WireMessages::Encode(cast)));
        std::vector<Bytes> answer;
        ASSERT_TRUE(game.Until(s2c_npchurt, &answer));
        if (i == 2) {
            ASSERT_TRUE(game.Until(s2c_npcdeath));
            const std::optional<Bytes> exp = game.Until(s2c_playerexp);
            ASSERT_TRUE(exp);
            EXPECT_EQ(WireMessages::Decode<ST_PLAYER_EXP_SYNC>(*exp).m_nExp, devserver::GameService::KILL_EXP);
            drop = game.Until(s2c_objadd);
        }
    }
    ASSERT_TRUE(drop);
    const auto obj = WireMessages::Decode<ST_OBJ_ADD_SYNC>(*drop);
    EXPECT_EQ(obj.m_nDataID, demo::DemoIds::OBJ_ITEM);

    // A run onto the drop's cell: the server takes the position and hands the item to the bag.
    ST_NPC_RUN_COMMAND run;
    run.ProtocolType = c2s_npcrun;
    run.nMpsX = obj.m_nXpos, run.nMpsY = obj.m_nYpos;
    ASSERT_TRUE(game.Send(WireMessages::Encode(run)));
    const std::optional<Bytes> item = game.Until(s2c_syncitem);
    ASSERT_TRUE(item);
    EXPECT_EQ(WireMessages::Decode<ST_ITEM_SYNC>(*item).m_btPlace, pos_equiproom);

    // Chat comes back to the sender, as to every player on the server.
    ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND chat;
    chat.ProtocolType = c2s_playersendchatoneselect;
    chat.m_btId = 1;
    const std::u16string text = u"xin chao";
    for (size_t i = 0; i < text.size(); ++i) chat.m_aBtChat[2 * i] = static_cast<uint8_t>(text[i]);
    ASSERT_TRUE(game.Send(WireMessages::Encode(chat)));
    const std::optional<Bytes> line = game.Until(s2c_playersendchatoneselect);
    ASSERT_TRUE(line);
    EXPECT_EQ(WireMessages::Decode<ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC>(*line).m_aBtChat, chat.m_aBtChat);

    // The dialog: its options, the chest, and the change to the second game server.
    ST_PLAYER_DIALOG_NPC_COMMAND talk;
    talk.ProtocolType = c2s_dialognpc;
    talk.nNpcId = static_cast<int32_t>(keeper);
    ASSERT_TRUE(game.Send(WireMessages::Encode(talk)));
    const std::optional<Bytes> script = game.Until(s2c_scriptaction);
    ASSERT_TRUE(script);
    const auto action = WireMessages::Decode<ST_PLAYER_SCRIPTACTION_SYNC>(*script);
    const std::string_view content(reinterpret_cast<const char*>(action.m_pContent.data()),
                                   static_cast<size_t>(action.m_nBufferLen));
    EXPECT_EQ(std::count(content.begin(), content.end(), '|'), 3);
    ST_PLAYER_SELECTUI_COMMAND choose;
    choose.ProtocolType = c2s_playerselui;
    choose.nSelectIndex = 0;
    ASSERT_TRUE(game.Send(WireMessages::Encode(choose)));
    ASSERT_TRUE(game.Until(s2c_openstorebox));
    choose.nSelectIndex = 1;
    ASSERT_TRUE(game.Send(WireMessages::Encode(choose)));
    const std::optional<Bytes> change = game.Until(s2c_notifyplayerexchange);
    ASSERT_TRUE(change);
    const auto exchange = WireMessages::Decode<ST_tagNotifyPlayerExchange>(*change);
    EXPECT_EQ(exchange.nPort, s.server.GamePort(1));

    LinkClient second(exchange.nPort, false);
    ASSERT_TRUE(second.Send(WireMessages::LogicLogin(exchange.guid)));
    const std::optional<Bytes> world = second.Next();
    ASSERT_TRUE(world);
    ASSERT_EQ((*world)[0], s2c_syncworld);
    EXPECT_EQ(WireMessages::Decode<ST_WORLD_SYNC>(*world).SubWorld, demo::DemoIds::MAP_BAMBOO);
}

// The joystick aims its runs far beyond the map's edge: such a run takes the character as far
// as its straight line stays free, not nowhere.
TEST(DevServerGame, ARunAimedBeyondTheMapEndsAtItsLastFreePoint) {
    RunningServer s;
    const auto notify = EnterThroughLogin(s.server.LoginPort(0), "tester05", "KiemKhach");
    ASSERT_TRUE(notify);
    LinkClient game(notify->nPort1, false);
    ASSERT_TRUE(game.Send(WireMessages::LogicLogin(notify->sttagPermitPlayerLogin.guid)));
    ASSERT_TRUE(game.Until(s2c_syncend));
    ASSERT_TRUE(game.Send({c2s_syncend}));
    const demo::DemoMap& field = *demo::DemoMap::Find(demo::DemoIds::MAP_FIELD);
    struct Case {
        const char* what;
        int32_t dx, dy;
    };
    for (const Case& c : {Case{"right, off the map", 8400, 0}, Case{"down, off the map", 0, 16800}}) {
        ST_NPC_RUN_COMMAND run;
        run.ProtocolType = c2s_npcrun;
        run.nMpsX = field.stSpawn.nX + c.dx, run.nMpsY = field.stSpawn.nY + c.dy;
        ASSERT_TRUE(game.Send(WireMessages::Encode(run))) << c.what;
        // The chat line comes back once the run before it was taken.
        ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND chat;
        chat.ProtocolType = c2s_playersendchatoneselect;
        ASSERT_TRUE(game.Send(WireMessages::Encode(chat))) << c.what;
        ASSERT_TRUE(game.Until(s2c_playersendchatoneselect)) << c.what;
    }
    s.Halt();
    devserver::GameService::ST_Seen player;
    ASSERT_TRUE(s.server.Game(0).Player(0, player));
    // First right along the spawn row to the east wall, then down from there.
    EXPECT_GT(player.nMpsX, field.stSpawn.nX + 32 * 10);
    EXPECT_GT(player.nMpsY, field.stSpawn.nY + 32 * 4);
    EXPECT_TRUE(field.IsFree(player.nMpsX, player.nMpsY));
    EXPECT_FALSE(field.IsFree(player.nMpsX, player.nMpsY + devserver::GameService::RUN_STEP));
}

TEST(DevServerGame, ABadFrameOrTicketDropsOnlyThatConnection) {
    platform::LogCapture log;
    RunningServer s;
    const auto notify = EnterThroughLogin(s.server.LoginPort(0), "tester04", "KiemKhach");
    ASSERT_TRUE(notify);
    LinkClient game(notify->nPort1, false);
    ASSERT_TRUE(game.Send(WireMessages::LogicLogin(notify->sttagPermitPlayerLogin.guid)));
    ASSERT_TRUE(game.Until(s2c_syncend));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    for (const Case& c : {Case{"a length below the header", {3, 0, 0, 0, 0, 0}},
                          Case{"a length above a send slot", {0x01, 0x08, 0, 0, 0, 0}}}) {
        LinkClient bad(notify->nPort1, false);
        ASSERT_TRUE(bad.Ok()) << c.what;
        ASSERT_TRUE(bad.SendRaw(c.bytes)) << c.what;
        EXPECT_TRUE(bad.Closed()) << c.what;
    }
    // A ticket used once, or never given, admits nobody.
    LinkClient reused(notify->nPort1, false);
    ASSERT_TRUE(reused.Send(WireMessages::LogicLogin(notify->sttagPermitPlayerLogin.guid)));
    EXPECT_TRUE(reused.Closed());

    ASSERT_TRUE(game.Send({c2s_syncend}));
    ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND chat;
    chat.ProtocolType = c2s_playersendchatoneselect;
    ASSERT_TRUE(game.Send(WireMessages::Encode(chat)));
    EXPECT_TRUE(game.Until(s2c_playersendchatoneselect));
    s.Halt();
    EXPECT_EQ(s.server.Dropped(), 2u);
    EXPECT_TRUE(log.ContainsText("Loi DevServer Read frame length 3 outside 6..1024"));
    EXPECT_TRUE(log.ContainsText("Loi GameService LogicLogin"));
}

TEST(DevServerStart, APortAlreadyTakenIsNamed) {
    std::string error;
    const int taken = LoopbackSocket::Listen(0, error);
    ASSERT_GE(taken, 0);
    devserver::DevServer server;
    EXPECT_FALSE(server.Start({{LoopbackSocket::PortOf(taken)}, {0, 0}}, error));
    EXPECT_NE(error.find("login server on port " + std::to_string(LoopbackSocket::PortOf(taken))), std::string::npos)
        << error;
    LoopbackSocket::Close(taken);
}
