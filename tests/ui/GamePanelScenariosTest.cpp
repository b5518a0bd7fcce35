// The game screen's panels against a scripted game server on loopback: the client enters the
// game through the login server's hand-over (the item move plays on the client's own first
// scene, already in the game), then each scenario plays one exchange of play, every server
// message through the agent's own handler table, and reads back the panels and the bytes the
// server received.

#include <gtest/gtest.h>

#include "GameScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/ProtocolDef.h"
#include "items/ItemList.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "platform/text/RichText.h"
#include "support/ScriptedServer.h"
#include "support/WorldBench.h"
#include "ui/UiRuongChuaDef.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTTTKenhChat.h"
#include "ui/UiTTVeThanh.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using testsupport::WorldBench;
namespace msg = testsupport::messages;

constexpr size_t kHead = static_cast<size_t>(NetWorkClient::HEAD_SIZE);

constexpr uint32_t kLoginServerKey = 0xA1B2C3D4u, kLoginClientKey = 0x0F1E2D3Cu;
constexpr uint32_t kGameServerKey = 0x13572468u, kGameClientKey = 0x24681357u;
constexpr uint32_t kOwnId = 1;

ServerStep Say(const msg::Bytes& body) { return ServerStep::Send(ScriptedServer::Frame(body)); }

// The first scene's world with the panels of the game screen that play opens, wired as the
// scene wires them, and the two servers a game is entered through.
class PanelScenario {
public:
    PanelScenario() {
        platform::World& w = bench.world;
        bench.PackMap(1, "One", "", testsupport::BarrierFile(1, 0, 0, 1, 1));

        platform::GameObject* goChat = w.CreateObject("UiTTTTKenhChat", bench.goGame);
        chat = goChat->AddComponent<UiTTTTKenhChat>();
        chatInput = w.CreateObject("NoiDung", goChat)->AddComponent<platform::InputField>();
        chat->m_rtxifUiTTTTKCNoiDung = chatInput;
        chat->m_goUiTTTTKCBatDau = w.CreateObject("BatDau", goChat);
        platform::GameObject* goLog = w.CreateObject("NhanGui", goChat);
        chat->m_goUiTTTTKCNhanGui = goLog;
        chatLog = w.CreateObject("NGVNNDTin", goLog)->AddComponent<platform::Text>();
        chat->m_rtxtUiTTTTKCNGVNNDTin = chatLog;
        auto* mark = w.CreateObject("ChonKenh", goChat)->AddComponent<platform::Animator>();
        mark->stateNames = {"ChonKenh0", "ChonKenh1"};
        chat->m_aniUiTTTTKCChonKenh = mark;
        chat->m_scMainNetAgent = bench.agent;
        chat->m_scMainPlayer = bench.player;
        bench.agent->m_scUiTTTTKenhChat = chat;

        // Hidden panels are wired first and created when the game shows them.
        goDialog = w.CreateObject("UiTTNoiChuyen", bench.goGame);
        goDialog->SetActive(false);
        dialog = goDialog->AddComponent<UiTTNoiChuyen>();
        dialogText = w.CreateObject("Tin", goDialog)->AddComponent<platform::Text>();
        dialog->m_tUiTTNCTin = dialogText;
        for (int i = 0; i < 9; ++i) {
            platform::GameObject* goNut = w.CreateObject("Nut" + std::to_string(i), goDialog);
            goNut->SetActive(false);
            buttons.push_back(goNut);
            labels.push_back(w.CreateObject("Tin", goNut)->AddComponent<platform::Text>());
            dialog->m_aGoUiTTNCNut.emplace_back(goNut);
            dialog->m_aTUiTTNCNTin.emplace_back(labels.back());
        }
        dialog->m_scMainPlayer = bench.player;
        bench.player->m_scUiTTNoiChuyen = dialog;

        goChest = w.CreateObject("UiRuongChua", bench.goGame);
        goBag = w.CreateObject("UiHanhTrang", bench.goGame);
        goChest->SetActive(false);
        goBag->SetActive(false);
        bench.agent->m_goUiRuongChua = goChest;
        bench.agent->m_goUiHanhTrang = goBag;

        bench.goVeThanh->SetActive(false);
        revive = bench.goVeThanh->AddComponent<UiTTVeThanh>();
        revive->m_scMainNetAgent = bench.agent;
        bench.player->m_scMainNetAgent = bench.agent;
    }

    // Enters the game as the own character "Ta"; `play` is what the game server does once the
    // client has ended the world synchronisation.
    bool Enter(const std::vector<ServerStep>& play) {
        const ST_GUID ticket = msg::Ticket(5);
        const msg::Bytes entry = ScriptedServer::Join({
            msg::WorldSync(1, 100),
            msg::NpcSync({.id = kOwnId, .x = 200, .y = 200, .kind = kind_player, .name = "Ta"}),
            msg::CurPlayer(kOwnId, 20),
            msg::SyncEnd(),
        });
        std::vector<ServerStep> script = {ServerStep::Send(ScriptedServer::KeyPacket(kGameServerKey, kGameClientKey)),
                                          ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)), Say(entry),
                                          ServerStep::AwaitFrames(1)};
        script.insert(script.end(), play.begin(), play.end());
        script.push_back(ServerStep::Hold());
        game = std::make_unique<ScriptedServer>(std::vector<std::vector<ServerStep>>{script}, kGameServerKey,
                                                kGameClientKey, 30s);
        login = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kLoginServerKey, kLoginClientKey)),
                 Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game->Port(), ticket)), ServerStep::Hold()}},
            kLoginServerKey, kLoginClientKey, 30s);
        NetWorkClient& client = *bench.agent->GetNetWorkClient();
        client.StartConnect("127.0.0.1", login->Port());
        if (client.WaitConnect(3s) != ns_ConnectSVSuccess) return false;
        bench.agent->m_mnAgentStatus = ma_NetLogin;
        return RunUntil([&] { return bench.ShownScreen() == "UiGame" && Own() != nullptr; });
    }

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            bench.loop.RunFrame();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    Npc* Own() const {
        platform::GameObject* go = bench.shell->SearchNpcID(kOwnId);
        return go ? go->GetComponent<Npc>() : nullptr;
    }

    // The bodies (client header taken off) of the frames with that code the game server saw.
    std::vector<msg::Bytes> Received(int code) const {
        std::vector<msg::Bytes> out;
        for (const auto& f : game->Frames())
            if (f.plain.size() > kHead && f.plain[kHead] == code)
                out.emplace_back(f.plain.begin() + static_cast<std::ptrdiff_t>(kHead), f.plain.end());
        return out;
    }
    bool AwaitReceived(int code) {
        return RunUntil([&] { return !Received(code).empty(); }, 3s);
    }

    std::vector<std::string> Mismatches() const {
        std::vector<std::string> out;
        for (const ScriptedServer* s : {login.get(), game.get()})
            if (s)
                for (const std::string& m : s->Mismatches()) out.push_back(m);
        return out;
    }

    WorldBench bench;
    UiTTTTKenhChat* chat = nullptr;
    platform::InputField* chatInput = nullptr;
    platform::Text* chatLog = nullptr;
    platform::GameObject* goDialog = nullptr;
    UiTTNoiChuyen* dialog = nullptr;
    platform::Text* dialogText = nullptr;
    std::vector<platform::GameObject*> buttons;
    std::vector<platform::Text*> labels;
    platform::GameObject* goChest = nullptr;
    platform::GameObject* goBag = nullptr;
    UiTTVeThanh* revive = nullptr;
    std::unique_ptr<ScriptedServer> game;
    std::unique_ptr<ScriptedServer> login;
};

// UTF-16LE bytes of a text, as the chat fields carry it.
msg::Bytes Utf16Le(std::u16string_view units) {
    msg::Bytes out;
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFFu));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

TEST(GamePanelScenarios, AScriptDialogShowsItsOptionsAndTheChoiceReachesTheServer) {
    PanelScenario s;
    const std::string text = "Ch\xe4n \xa8i \xb8u?|M\xe9t|Hai|Ba";
    ASSERT_TRUE(s.Enter({Say(msg::ScriptAction(text, static_cast<int32_t>(text.size())))}));
    ASSERT_TRUE(s.RunUntil([&] { return s.goDialog->ActiveSelf(); }, 3s));
    EXPECT_EQ(s.dialogText->text, "Ch\xe4n \xa8i \xb8u?");
    for (size_t i = 0; i < s.buttons.size(); ++i) EXPECT_EQ(s.buttons[i]->ActiveSelf(), i < 3) << i;
    EXPECT_EQ(s.labels[0]->text, "M\xe9t");
    EXPECT_EQ(s.labels[2]->text, "Ba");

    // The third button: the choice is its index, and the dialog closes with it.
    s.dialog->LuaChon(2);
    EXPECT_FALSE(s.goDialog->ActiveSelf());
    ASSERT_TRUE(s.AwaitReceived(c2s_playerselui));
    EXPECT_EQ(s.Received(c2s_playerselui),
              (std::vector<msg::Bytes>{{static_cast<uint8_t>(c2s_playerselui), 2, 0, 0, 0}}));
    EXPECT_EQ(s.Mismatches(), std::vector<std::string>{});
}

TEST(GamePanelScenarios, ChatSentFromTheBoxReachesTheServerAndARelayedLineIsShownEscaped) {
    PanelScenario s;
    const std::u16string name = u"B<b>n";
    const std::u16string line = u"a\nb<color=#ff0000ff>x";
    // The relay answers the client's own line, as a chat server does.
    ASSERT_TRUE(s.Enter({ServerStep::AwaitFrames(1), Say(msg::ChatLine(0, name, line))}));

    s.chat->ChonNhapNoiDung();
    s.chatInput->SetText("Xin chao");
    s.chat->KetThucNoiDung();
    ASSERT_TRUE(s.AwaitReceived(c2s_playersendchatoneselect));
    const std::vector<msg::Bytes> sent = s.Received(c2s_playersendchatoneselect);
    ASSERT_EQ(sent.size(), 1u);
    const msg::Bytes& cmd = sent[0];
    ASSERT_EQ(cmd.size(), WireSize<ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND>());
    EXPECT_EQ(cmd[1], 0);
    const msg::Bytes nameBytes = Utf16Le(u"Ta");
    const msg::Bytes chatBytes = Utf16Le(u"Xin chao");
    EXPECT_TRUE(std::equal(nameBytes.begin(), nameBytes.end(), cmd.begin() + 2));
    EXPECT_EQ(cmd[2 + nameBytes.size()], 0);
    EXPECT_TRUE(std::equal(chatBytes.begin(), chatBytes.end(), cmd.begin() + 36));
    EXPECT_EQ(cmd[36 + chatBytes.size()], 0);
    EXPECT_TRUE(s.chatInput->text.empty());

    // The relayed line: its markup shown as characters, its line feed a blank, one log line.
    const std::string lt = platform::RichText::Escape("<");
    const std::string expected = "B" + lt + "b>n: a b" + lt + "color=#ff0000ff>x";
    ASSERT_TRUE(s.RunUntil([&] { return s.chatLog->text.find(expected) != std::string::npos; }, 3s)) << s.chatLog->text;
    EXPECT_EQ(std::count(s.chatLog->text.begin(), s.chatLog->text.end(), '\n'), 1);
    // What the client sent itself is not added to the log.
    EXPECT_EQ(s.chatLog->text.find("Xin chao"), std::string::npos);
    EXPECT_EQ(s.Mismatches(), std::vector<std::string>{});
}

TEST(GamePanelScenarios, TheStorageBoxOpensTheChestAndTheBag) {
    PanelScenario s;
    ASSERT_TRUE(s.Enter({Say(msg::Fixed(s2c_openstorebox, WireSize<ST_CODE_ONLY_SYNC>()))}));
    ASSERT_TRUE(s.RunUntil([&] { return s.goChest->ActiveSelf(); }, 3s));
    EXPECT_TRUE(s.goBag->ActiveSelf());
    EXPECT_EQ(s.Mismatches(), std::vector<std::string>{});
}

TEST(GamePanelScenarios, DeathOfTheOwnCharacterShowsTheReviveBoxAndItsTapAsksToRevive) {
    PanelScenario s;
    // In fight mode, so the server's death is a death and not one point of life.
    ASSERT_TRUE(s.Enter({Say(ScriptedServer::Join({msg::PlayerLooksMin(kOwnId, 255, 0x02), msg::NpcDeath(kOwnId)}))}));
    ASSERT_TRUE(s.RunUntil([&] { return s.bench.goVeThanh->ActiveSelf(); }, 5s));
    EXPECT_TRUE(s.Received(c2s_playerrevive).empty());

    s.revive->VeThanhDuongSuc();
    EXPECT_FALSE(s.bench.goVeThanh->ActiveSelf());
    ASSERT_TRUE(s.AwaitReceived(c2s_playerrevive));
    EXPECT_EQ(s.Received(c2s_playerrevive), (std::vector<msg::Bytes>{{static_cast<uint8_t>(c2s_playerrevive)}}));
    EXPECT_EQ(s.Mismatches(), std::vector<std::string>{});
}

// The client's own game screen, with its own bag and chest panels, item icons and popup, and
// the item lists that found them there, connected to a game server playing `script` after
// its key packet.
class BagScenario {
public:
    bool Connect(std::vector<ServerStep> script) {
        if (!g.Ready()) return false;
        script.insert(script.begin(), ServerStep::Send(ScriptedServer::KeyPacket(kGameServerKey, kGameClientKey)));
        script.push_back(ServerStep::Hold());
        g.server = std::make_unique<ScriptedServer>(std::vector<std::vector<ServerStep>>{script}, kGameServerKey,
                                                    kGameClientKey, 60s);
        NetWorkClient& client = *g.agent->GetNetWorkClient();
        client.StartConnect("127.0.0.1", g.server->Port());
        if (client.WaitConnect(10s) != ns_ConnectSVSuccess) return false;
        g.agent->m_mnAgentStatus = ma_NetGame;
        return true;
    }
    bool RunUntil(const std::function<bool()>& done) { return g.client->RunUntil(done, 20s); }

    ItemList& Items() { return g.player->m_ilItemList; }
    platform::GameObject* Find(std::string_view path) const { return g.Find(path); }
    // Taps an item icon where the last frame drew it, as a finger does.
    bool TapIcon(platform::GameObject* goIcon) {
        const std::optional<platform::Vec2> at = g.client->Where(goIcon->GetComponent<platform::Button>());
        if (!at) return false;
        g.client->TapAt(*at);
        return true;
    }
    std::vector<msg::Bytes> Received(int code) const {
        std::vector<msg::Bytes> out;
        for (const auto& f : g.server->Frames())
            if (f.plain.size() > kHead && f.plain[kHead] == code)
                out.emplace_back(f.plain.begin() + static_cast<std::ptrdiff_t>(kHead), f.plain.end());
        return out;
    }
    // The server holds its answer at its gate, so no frame need run while the request crosses.
    bool AwaitReceived(int code) const {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (Received(code).empty() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
        return !Received(code).empty();
    }

    uitest::GameScreen g;
};

TEST(GamePanelScenarios, AnItemMovesFromTheBagToTheChestOnlyOnceTheServerConfirmsIt) {
    BagScenario s;
    // A stone in the bag's cell 7 (2, 1), another already in the chest's first cell; then the
    // store box opens both panels. The server holds its confirmation of the move until the
    // test has seen that the request alone moved nothing.
    ASSERT_TRUE(s.Connect({
        Say(ScriptedServer::Join({
            msg::ItemSync({.id = 31, .genre = item_mine, .place = pos_equiproom, .x = 2, .y = 1}),
            msg::ItemSync({.id = 41, .genre = item_mine, .place = pos_repositoryroom, .x = 0, .y = 0}),
            msg::Fixed(s2c_openstorebox, WireSize<ST_CODE_ONLY_SYNC>()),
        })),
        ServerStep::Gate(),
        Say(msg::MoveItemSelect(pos_equiproom, 2, 1, pos_repositoryroom, 1, 0)),
    }));
    platform::GameObject* goChest = s.Find("UiGame/UiRuongChua");
    ASSERT_TRUE(s.RunUntil([&] { return goChest->ActiveSelf() && s.Items().SearchID(31) != nullptr; }));
    EXPECT_TRUE(s.Find("UiGame/UiHanhTrang")->ActiveSelf());
    ItemList& list = s.Items();
    platform::GameObject* goStone = list.SearchID(31);
    platform::GameObject* goIcon = list.m_pirEquipment[7].goUiItem.Get();
    ASSERT_EQ(list.m_pirEquipment[7].goItem.Get(), goStone);
    ASSERT_NE(goIcon, nullptr);
    EXPECT_EQ(goIcon->Parent(), s.Find("UiGame/UiHanhTrang/UiHTChuaDo"));
    s.g.Frames(1);  // drawn, so a finger finds it

    // The first tap selects the icon, the second asks to store it in the first free chest cell.
    ASSERT_TRUE(s.TapIcon(goIcon));
    EXPECT_TRUE(goIcon->GetComponent<platform::Animator>()->IsInState("Select"));
    EXPECT_TRUE(s.Find("UiGame/UiTuongTac/UiTTVatPham")->ActiveSelf());
    ASSERT_TRUE(s.TapIcon(goIcon));
    ASSERT_TRUE(s.AwaitReceived(c2s_playermoveitemselect));
    EXPECT_EQ(s.Received(c2s_playermoveitemselect),
              (std::vector<msg::Bytes>{
                  {static_cast<uint8_t>(c2s_playermoveitemselect), pos_equiproom, 2, 1, pos_repositoryroom, 1, 0}}));
    EXPECT_FALSE(s.Find("UiGame/UiTuongTac/UiTTVatPham")->ActiveSelf());
    EXPECT_TRUE(goIcon->GetComponent<platform::Animator>()->IsInState("Normal"));

    // Asked, not confirmed: nothing has moved.
    s.g.Frames(5);
    EXPECT_EQ(list.m_pirEquipment[7].goItem.Get(), goStone);
    EXPECT_EQ(list.m_pirEquipment[7].goUiItem.Get(), goIcon);
    EXPECT_TRUE(list.m_pirRepository[1].goItem.IsNone());
    EXPECT_EQ(goIcon->Parent(), s.Find("UiGame/UiHanhTrang/UiHTChuaDo"));

    s.g.server->Open();
    ASSERT_TRUE(s.RunUntil([&] { return list.m_pirRepository[1].goItem.Get() == goStone; }));
    EXPECT_TRUE(list.m_pirEquipment[7].goItem.IsNone());
    EXPECT_TRUE(list.m_pirEquipment[7].goUiItem.IsNone());
    EXPECT_EQ(list.m_pirRepository[1].goUiItem.Get(), goIcon);
    EXPECT_NE(list.m_pirRepository[0].goItem.Get(), nullptr);
    // The icon now stands in the chest's grid, in cell (1, 0).
    EXPECT_EQ(goIcon->Parent(), s.Find("UiGame/UiRuongChua/UiRCChuaDo"));
    const platform::Vec3 v3 = goIcon->LocalPosition();
    EXPECT_FLOAT_EQ(v3.x, static_cast<float>(UiRuongChuaDef::POSITION_RUONGCHUA_CHUADO_ITEM_START_X +
                                             UiRuongChuaDef::DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_X));
    EXPECT_FLOAT_EQ(v3.y, static_cast<float>(UiRuongChuaDef::POSITION_RUONGCHUA_CHUADO_ITEM_START_Y));
    EXPECT_EQ(s.Received(c2s_playermoveitemselect).size(), 1u);
    EXPECT_EQ(s.g.server->Mismatches(), std::vector<std::string>{});
}

}  // namespace
