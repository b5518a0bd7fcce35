// The gains ticker's ring, the revive button, the menu's panel toggles and leaving the game
// for the login screens.

#include "GamePanelsWorld.h"

#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using uitest::GamePanelsWorld;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

}  // namespace

// The box has four lines, so the fifth message "e" goes back to index 4 % 4 = 0 and replaces the
// first, while "b" stays at index 1. The next index is then 1.
TEST(UiTTCVNhanDuoc, MessagesTakeTheLinesInARing) {
    GamePanelsWorld w;
    w.ShowGame();
    const char* messages[] = {"Kinh nghi\xd6m +10", "b", "c", "d", "e"};
    for (const char* m : messages) w.ticker->ThemThongTinNhanDuoc(m);
    EXPECT_EQ(w.tickerLines[0]->text, "e");
    EXPECT_EQ(w.tickerLines[1]->text, "b");
    EXPECT_EQ(w.ticker->m_nNextUiTTCVNDTin, 1);
    for (platform::Animator* ani : w.tickerAnis) EXPECT_EQ(ani->CurrentState(), "TonThat");
    // A line still in its animation keeps running with the new text.
    const float fTime = (w.tickerAnis[1]->Advance(0.1f), w.tickerAnis[1]->NormalizedTime());
    w.ticker->ThemThongTinNhanDuoc("f");
    EXPECT_EQ(w.tickerLines[1]->text, "f");
    // Exact equality is right here, since no frame runs in between and the message must not touch
    // the animator.
    EXPECT_EQ(w.tickerAnis[1]->NormalizedTime(), fTime);
    // Once it has left the state, the next message starts it again.
    w.tickerAnis[2]->Play("An");
    // The ring has moved on to index 2, the line whose animator was just put into another state.
    w.ticker->ThemThongTinNhanDuoc("g");
    EXPECT_EQ(w.tickerAnis[2]->CurrentState(), "TonThat");
}

// The ring's length is that of the text array, whatever the animators number. With 2 lines and no
// animator, "3" returns to index 0 and gives {"3", "2"}; with 1 line and 3 animators, each message
// replaces the one before.
TEST(UiTTCVNhanDuoc, ArraysOfOtherLengthsAreLoggedAndUsedWithinThem) {
    struct Case {
        int lines, anis;
        std::vector<std::string> log;
        std::vector<std::string> texts;  // after three messages "1", "2", "3"
    };
    const std::string kNoLines = "Loi UiTTCVNhanDuoc Create m_aTUiTTCVNDTin == null || m_aTUiTTCVNDTin.Length == 0";
    const std::string kNoAnis = "Loi UiTTCVNhanDuoc Create m_aAniUiTTCVNDTin == null || m_aAniUiTTCVNDTin.Length == 0";
    const std::string kDiffer = "Loi UiTTCVNhanDuoc Create m_aTUiTTCVNDTin.Length != m_aAniUiTTCVNDTin.Length";
    // Two empty arrays log one line each but no line about differing lengths, since 0 equals 0. An
    // empty array beside a filled one logs both its own line and the difference.
    const Case cases[] = {
        {0, 0, {kNoLines, kNoAnis}, {}},
        {2, 0, {kNoAnis, kDiffer}, {"3", "2"}},
        {1, 3, {kDiffer}, {"3"}},
        {3, 3, {}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        platform::World world;
        platform::LogCapture log;
        platform::GameObject* go = world.CreateObject("UiTTCVNhanDuoc");
        // Kept off until both arrays are filled, because turning it on runs the checks whose lines
        // are compared.
        go->SetActive(false);
        auto* ticker = go->AddComponent<UiTTCVNhanDuoc>();
        std::vector<platform::Text*> lines;
        for (int i = 0; i < c.lines; ++i) {
            lines.push_back(world.CreateObject("Tin", go)->AddComponent<platform::Text>());
            ticker->m_aTUiTTCVNDTin.emplace_back(lines.back());
        }
        for (int i = 0; i < c.anis; ++i)
            ticker->m_aAniUiTTCVNDTin.emplace_back(uitest::StatesAnimator(world.CreateObject("Ani", go), {"TonThat"}));
        go->SetActive(true);
        EXPECT_EQ(log.Lines(), c.log) << c.lines << " " << c.anis;
        // Sent even to the panel with no lines, where taking the index modulo the length would
        // divide by zero.
        for (const char* m : {"1", "2", "3"}) ticker->ThemThongTinNhanDuoc(m);
        std::vector<std::string> texts;
        for (const platform::Text* t : lines) texts.push_back(t->text);
        EXPECT_EQ(texts, c.texts) << c.lines << " " << c.anis;
    }
}

// The game's panels over a live link to a scripted server, for buttons whose effect is a command
// sent or a panel shown.
class MenuOnLink : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
            kServerKey, kClientKey, 20s);
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        // The game is shown only once the link is up, so the panels start as they would after a
        // login.
        w.ShowGame();
    }
    // Waits for the count but returns every frame that has come, so a missing or an extra command
    // makes the comparison fail. The wait's result isn't needed: a timeout gives a shorter list.
    std::vector<Bytes> Sent(size_t count) {
        server->WaitFrames(count, 2s);
        std::vector<Bytes> out;
        for (const auto& f : server->Frames()) out.emplace_back(f.plain.begin() + 6, f.plain.end());
        return out;
    }
    std::unique_ptr<ScriptedServer> server;
    GamePanelsWorld w;
};

TEST_F(MenuOnLink, ReviveAsksTheServerAndHidesTheButton) {
    w.goVeThanh->SetActive(true);
    w.veThanh->VeThanhDuongSuc();
    EXPECT_FALSE(w.goVeThanh->ActiveSelf());
    // The command is the single byte 127 with no data after it.
    EXPECT_EQ(Sent(1), (std::vector<Bytes>{{127}}));
}

// Each tap must flip its own panel and leave the other two alone. The steps open all three one
// over another and then close them in the same order, so each panel is both opened and closed
// while others are open.
TEST_F(MenuOnLink, MenuButtonsToggleTheirPanels) {
    enum EN_Tap { Bag, Sheet, Skills };
    struct Step {
        EN_Tap tap;
        bool bag, sheet, skills;
    };
    const Step steps[] = {
        {Bag, true, false, false}, {Sheet, true, true, false},  {Skills, true, true, true},
        {Bag, false, true, true},  {Sheet, false, false, true}, {Skills, false, false, false},
    };
    for (const Step& s : steps) {
        if (s.tap == Bag) w.soHuu->DongMoHanhTrang();
        else if (s.tap == Sheet) w.soHuu->DongMoNhanVat();
        else w.soHuu->DongMoKyNang();
        EXPECT_EQ(w.goHanhTrang->ActiveSelf(), s.bag) << s.tap;
        EXPECT_EQ(w.goNhanVat->ActiveSelf(), s.sheet) << s.tap;
        EXPECT_EQ(w.goKyNang->ActiveSelf(), s.skills) << s.tap;
    }
    // The sheet closes through its own close: the board goes with it.
    w.soHuu->DongMoNhanVat();
    // The steps above left everything closed, so the call before this opens the sheet, this one
    // opens its board, and the next closes the sheet. Merely hiding the sheet's object would leave
    // the board on.
    w.nhanVat->MoDongBangTang();
    w.soHuu->DongMoNhanVat();
    EXPECT_FALSE(w.goBoard->ActiveSelf());
}

// Leaving must stop the reconnect as well as the link. A timer still running would bring the
// player back into the game from the login screens.
TEST(UiTTSoHuu, LeavingTheGameEndsARunningReconnectAndResetsInOrder) {
    GamePanelsWorld w;
    w.ShowGame();
    // A game connection found lost starts the automatic reconnect.
    w.agent->m_fAutoReconnectSeconds = 0.2f;
    // The status is set after the stop, so the next frames find the game state without a link,
    // which is what starts the reconnect. The short delay set above keeps the wait brief.
    w.agent->StopConnect();
    w.agent->m_mnAgentStatus = ma_NetGame;
    ASSERT_TRUE(w.RunUntil([&] { return w.agent->IsAutoReconnectRunning(); }));
    // An own character and a line of chat are put in place so the checks below can see them
    // cleared.
    w.player->m_goNpc = w.goNpc;
    w.chat->ThemNhanGuiTin(0, u"A", u"b");
    // Opened only now, so the stop line looked for below comes from leaving the game and not from
    // the stop that broke the link.
    platform::LogCapture log;

    w.soHuu->ThoatRaDangNhap();
    EXPECT_FALSE(w.agent->IsAutoReconnectRunning());
    EXPECT_TRUE(w.chatLog->text.empty());
    EXPECT_TRUE(w.login->gameObject()->ActiveSelf());
    EXPECT_EQ(w.ShownLoginScreen(), "UiMayChu");
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_FALSE(w.player->m_goNpc);
    EXPECT_FALSE(w.shell->m_scMapWorld);
    // Stop before the resets: the stop's line comes first.
    ASSERT_TRUE(log.Contains("Stop Client !"));
    // Gives the per-frame check time to run again: with the status reset, it must not take the
    // missing link for a lost game.
    w.RunFrames(20);
    EXPECT_FALSE(w.agent->IsAutoReconnectRunning());
}

TEST(UiTTSoHuu, MissingReferencesAreLoggedByGroup) {
    platform::World world;
    platform::LogCapture log;
    // Nothing is wired, so every check fails at once. The whole list is compared, which also fixes
    // the order: a line for each of the three panels, then one for the panel scripts and one for
    // the main scripts.
    world.CreateObject("UiTTSoHuu")->AddComponent<UiTTSoHuu>();
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Loi UiTTSoHuu Create m_goUiHanhTrang == null", "Loi UiTTSoHuu Create m_goUiNhanVat == null",
                  "Loi UiTTSoHuu Create m_goUiKyNang == null",
                  "Loi UiTTSoHuu Create m_scUiNhanVat == null || m_scUiHanhTrang == null || m_scUiTTTTKenhChat == "
                  "null",
                  "Loi UiTTSoHuu Create m_scMainUi == null || m_scMainCoreShell == null || m_scMainPlayer == null || "
                  "m_scMainNetAgent == null || m_scUiLogin == null"}));
}
