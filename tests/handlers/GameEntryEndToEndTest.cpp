// A game entered end to end against scripted servers on loopback: the login server hands the
// client over, the game server synchronises the world behind the loading screen, and the
// game goes on with the messages of play, every one through the agent's own handler table.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "platform/Animator.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "support/ScriptedServer.h"
#include "support/WorldBench.h"
#include "ui/UiTTTTKenhChat.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using testsupport::WorldBench;
namespace msg = testsupport::messages;

constexpr uint32_t kLoginServerKey = 0xA1B2C3D4u, kLoginClientKey = 0x0F1E2D3Cu;
constexpr uint32_t kGameServerKey = 0x13572468u, kGameClientKey = 0x24681357u;

ServerStep Say(const msg::Bytes& body) { return ServerStep::Send(ScriptedServer::Frame(body)); }

// The world of the first scene with the chat panel of the game screen.
class GameWorld {
public:
    GameWorld() {
        bench.PackMap(1, "One", "", testsupport::BarrierFile(1, 0, 0, 1, 1));
        platform::GameObject* goChat = bench.world.CreateObject("UiTTTTKenhChat", bench.goGame);
        chat = goChat->AddComponent<UiTTTTKenhChat>();
        chat->m_rtxifUiTTTTKCNoiDung =
            bench.world.CreateObject("NoiDung", goChat)->AddComponent<platform::InputField>();
        chat->m_goUiTTTTKCBatDau = bench.world.CreateObject("BatDau", goChat);
        platform::GameObject* goLog = bench.world.CreateObject("NhanGui", goChat);
        chat->m_goUiTTTTKCNhanGui = goLog;
        chatLog = bench.world.CreateObject("NGVNNDTin", goLog)->AddComponent<platform::Text>();
        chat->m_rtxtUiTTTTKCNGVNNDTin = chatLog;
        platform::Animator* mark = bench.world.CreateObject("ChonKenh", goChat)->AddComponent<platform::Animator>();
        mark->stateNames = {"ChonKenh0", "ChonKenh1"};
        chat->m_aniUiTTTTKCChonKenh = mark;
        chat->m_scMainNetAgent = bench.agent;
        chat->m_scMainPlayer = bench.player;
        bench.agent->m_scUiTTTTKenhChat = chat;
        bench.player->m_scMainNetAgent = bench.agent;
    }
    // Frames at a steady pace until the condition holds or the limit passes.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            bench.loop.RunFrame();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }
    Npc* Find(uint32_t id) const {
        platform::GameObject* go = bench.shell->SearchNpcID(id);
        return go ? go->GetComponent<Npc>() : nullptr;
    }

    WorldBench bench;
    UiTTTTKenhChat* chat = nullptr;
    platform::Text* chatLog = nullptr;
};

// The client commands the game server saw, by their code after the client header.
std::vector<int> Codes(const ScriptedServer& server) {
    std::vector<int> out;
    for (const auto& f : server.Frames())
        if (f.plain.size() > 6) out.push_back(f.plain[6]);
    return out;
}

TEST(GameEntryEndToEnd, TheWorldIsSynchronisedBehindTheLoadingScreenAndPlayGoesOn) {
    GameWorld g;
    const ST_GUID ticket = msg::Ticket(3);
    const std::u16string line = u"<color=#ff0000ff>Xin ch\u00e0o</color>";
    const msg::Bytes entry = ScriptedServer::Join({
        msg::WorldSync(1, 100),
        msg::NpcSync({.id = 1, .x = 200, .y = 200, .kind = kind_player, .name = "Ta"}),
        msg::NpcSync({.id = 2, .x = 300, .y = 300, .name = "Soi"}),
        msg::NpcSync({.id = 3, .x = 400, .y = 400, .kind = kind_player, .name = "Ban"}),
        msg::CurPlayer(1, 20),
        msg::SkillListSync({{10, 0}, {0, 0}, {12, 0}}),
        msg::ItemSync({.id = 31, .place = pos_equiproom, .x = 1, .y = 0}),
        msg::ItemSync({.id = 32, .place = pos_equip, .x = itempart_body}),
        msg::SyncEnd(),
    });
    const msg::Bytes play = ScriptedServer::Join({
        msg::NpcWalk(2, 340, 300),
        msg::NpcRun(3, 460, 400, 400, 400),
        msg::MoveItemSelect(pos_equiproom, 1, 0, pos_equiproom, 2, 0),
        msg::RemoveItem(31),
        msg::ChatLine(0, u"Ban", line),
    });
    ScriptedServer game(
        {{ServerStep::Send(ScriptedServer::KeyPacket(kGameServerKey, kGameClientKey)),
          ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)), Say(entry), ServerStep::AwaitFrames(1),
          Say(ScriptedServer::Join({msg::NpcSyncMin(50, 500, 500), msg::NpcSyncMin(50, 510, 500)})),
          ServerStep::AwaitFrames(1), Say(play), ServerStep::Pause(500), Say(msg::WorldSync(1, 7000)),
          ServerStep::Hold()}},
        kGameServerKey, kGameClientKey, 30s);
    ScriptedServer login({{ServerStep::Send(ScriptedServer::KeyPacket(kLoginServerKey, kLoginClientKey)),
                           Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game.Port(), ticket)), ServerStep::Hold()}},
                         kLoginServerKey, kLoginClientKey, 30s);

    MainNetAgent& agent = *g.bench.agent;
    agent.GetNetWorkClient()->StartConnect("127.0.0.1", login.Port());
    ASSERT_EQ(agent.GetNetWorkClient()->WaitConnect(3s), ns_ConnectSVSuccess);
    agent.m_mnAgentStatus = ma_NetLogin;

    // The loading screen stays until the end of the synchronisation.
    bool bLoadSeen = false;
    ASSERT_TRUE(g.RunUntil([&] {
        bLoadSeen = bLoadSeen || g.bench.ShownScreen() == "UiLoad";
        return g.bench.ShownScreen() == "UiGame";
    }));
    EXPECT_TRUE(bLoadSeen);
    EXPECT_TRUE(g.bench.shell->m_bEnterGamePlaying);
    ASSERT_NE(g.bench.shell->m_scMapWorld.Get(), nullptr);
    EXPECT_EQ(g.bench.shell->m_scMapWorld->m_nSubWorldID, 1);
    Npc* own = g.Find(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(g.bench.player->m_goNpc.Get(), own->gameObject());
    EXPECT_NE(own->m_slSkillList.FindSame(10), 0);
    EXPECT_NE(own->m_slSkillList.FindSame(12), 0);
    Npc* wolf = g.Find(2);
    Npc* friendNpc = g.Find(3);
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(friendNpc, nullptr);
    EXPECT_EQ(wolf->m_strName, "Soi");

    // Two short synchronisations of a character the client lacks: one request.
    ASSERT_TRUE(g.RunUntil([&] { return Codes(game).size() >= 3; }));
    ASSERT_TRUE(g.RunUntil([&] { return g.chatLog->text.find("Xin") != std::string::npos; }));
    // The walk and the run move the two others.
    EXPECT_TRUE(g.RunUntil([&] { return wolf->m_nMpsX > 300 && friendNpc->m_nMpsX > 400; }, 400ms));
    EXPECT_EQ(Codes(game), (std::vector<int>{c2s_logiclogin, c2s_syncend, c2s_requestnpc}));
    for (const auto& f : game.Frames())
        if (f.plain.size() > 6 && f.plain[6] == c2s_syncend) {
            EXPECT_EQ(f.plain.size(), 7u);
        }

    // The chat line reached the panel as it came.
    const std::string strShown = g.chatLog->text;
    g.chat->CreateAgain();
    g.chat->ThemNhanGuiTin(0, u"Ban", line);
    EXPECT_EQ(g.chatLog->text, strShown);
    // The same map again: only the tick moves on, and those it left unrefreshed go.
    ASSERT_TRUE(g.RunUntil([&] { return g.bench.shell->m_scMapWorld->m_uCurrentTime >= 7000; }, 3s));
    EXPECT_LT(g.bench.shell->m_scMapWorld->m_uCurrentTime, 7000u + 400u);
    EXPECT_EQ(g.bench.shell->m_scMapWorld->m_nSubWorldID, 1);
    g.bench.loop.RunFrame();
    EXPECT_TRUE(own->gameObject()->ActiveSelf());
    EXPECT_FALSE(wolf->gameObject()->ActiveSelf());
    for (const ScriptedServer* s : {&login, &game})
        for (const std::string& m : s->Mismatches()) ADD_FAILURE() << m;
}

}  // namespace
