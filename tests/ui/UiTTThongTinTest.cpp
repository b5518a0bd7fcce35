// The status panel: life and mana numbers and bars, name, level and portrait written on a
// change only; the player-kill mode buttons laid out by the server's mode and their menu.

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

// Which mode buttons are shown, and where the shown one stands.
struct ST_Modes {
    bool luyen, chien, sat;
    friend bool operator==(const ST_Modes&, const ST_Modes&) = default;
};
ST_Modes Shown(const GamePanelsWorld& w) {
    return {w.modes[0]->ActiveSelf(), w.modes[1]->ActiveSelf(), w.modes[2]->ActiveSelf()};
}

}  // namespace

// One world runs through all the steps, so a step starts from what the one before left in the
// panel, and their order matters.
TEST(UiTTThongTin, LabelsAndBarsFollowTheCharacterAndAreWrittenOnlyOnAChange) {
    struct Step {
        int32_t life, lifeMax, mana, manaMax;
        const char *lifeText, *manaText;
        float lifeFill, manaFill;
    };
    // A fill is the current value over the maximum, kept within 0 and 1: 350/700 gives 0.5 and
    // 10/40 gives 0.25, while -20/100 gives 0 although its text keeps the minus sign. The largest
    // 32-bit value over itself must still give 1, with all its digits in the text.
    const Step steps[] = {
        // The copies start at 0: values of 0 leave the scene's texts.
        {0, 0, 0, 0, "scene", "scene", 1.0f, 1.0f},
        {350, 700, 10, 40, "350/700", "10/40", 0.5f, 0.25f},
        // The maximum alone changes: both are rewritten.
        {350, 350, 10, 40, "350/350", "10/40", 1.0f, 0.25f},
        // A maximum of 0 gives an empty bar.
        {5, 0, 0, 0, "5/0", "0/0", 0.0f, 0.0f},
        {-20, 100, 2147483647, 2147483647, "-20/100", "2147483647/2147483647", 0.0f, 1.0f},
    };
    GamePanelsWorld w;
    w.lifeText->text = w.manaText->text = "scene";
    w.ShowGame();
    for (const Step& s : steps) {
        w.npc->m_nCurrentLife = s.life;
        w.npc->m_nCurrentLifeMax = s.lifeMax;
        w.npc->m_nCurrentMana = s.mana;
        w.npc->m_nCurrentManaMax = s.manaMax;
        w.RunFrames(1);
        EXPECT_EQ(w.lifeText->text, s.lifeText) << s.life << "/" << s.lifeMax;
        EXPECT_EQ(w.manaText->text, s.manaText) << s.mana << "/" << s.manaMax;
        EXPECT_FLOAT_EQ(w.lifeBar->fillAmount, s.lifeFill) << s.life << "/" << s.lifeMax;
        EXPECT_FLOAT_EQ(w.manaBar->fillAmount, s.manaFill) << s.mana << "/" << s.manaMax;
    }
    // A label the panel did not change keeps whatever it holds.
    w.lifeText->text = "other";
    // The character still has the last step's values. A panel that wrote on every frame would put
    // -20/100 back here.
    w.RunFrames(1);
    EXPECT_EQ(w.lifeText->text, "other");
}

// The portrait state joins a prefix for the sex with a suffix for the series. Sex 1 gives Nu and
// the other values tried, 0, 2 and -1, give Nam; a series outside the known ones, such as
// series_num or -7, falls back to Kim.
TEST(UiTTThongTin, NameLevelAndPortraitBySexAndSeries) {
    struct Case {
        int32_t sex;
        EN_OBJ_ATTRIBYTE_TYPE series;
        const char* state;
    };
    const Case cases[] = {
        {0, series_fire, "NamHoa"},
        {1, series_metal, "NuKim"},
        {2, series_water, "NamThuy"},
        {1, series_wood, "NuMoc"},
        {1, series_earth, "NuTho"},
        {0, series_num, "NamKim"},
        {-1, static_cast<EN_OBJ_ATTRIBYTE_TYPE>(-7), "NamKim"},
        {1, series_fire, "NuHoa"},
    };
    GamePanelsWorld w;
    w.ShowGame();
    for (const Case& c : cases) {
        w.npc->m_nSex = c.sex;
        w.npc->m_oatSeries = c.series;
        w.RunFrames(1);
        EXPECT_EQ(w.portrait->CurrentState(), c.state) << c.sex << " " << c.series;
    }
    // The hex escape stops at n, which is no hex digit, so the name is the three bytes T, 0xEA and
    // n. The label must hold the same bytes, with no conversion on the way.
    w.npc->m_strName = "T\xean";
    w.npc->m_nLevel = 90;
    w.RunFrames(1);
    EXPECT_EQ(w.nameText->text, "T\xean");
    EXPECT_EQ(w.levelText->text, "90");
}

TEST(UiTTThongTin, HiddenPanelShowsEverythingAfreshWhenItComesBack) {
    GamePanelsWorld w;
    w.ShowGame();
    w.npc->m_nCurrentLife = 350;
    w.npc->m_nCurrentLifeMax = 700;
    w.npc->m_nLevel = 7;
    w.RunFrames(1);
    // Hiding the panel sets its copies back to 0. Life and level then differ from the copies when
    // the panel returns, and this difference is what makes it write them again.
    w.goThongTin->SetActive(false);
    EXPECT_EQ(w.thongTin->m_nUiCurrentLife, 0);
    EXPECT_EQ(w.thongTin->m_nUiLevel, 0);
    w.lifeText->text.clear();
    w.goThongTin->SetActive(true);
    w.RunFrames(1);
    EXPECT_EQ(w.lifeText->text, "350/700");
}

TEST(UiTTThongTin, ModeLayoutFollowsTheServersMode) {
    struct Case {
        int32_t mode;
        int shownAtPlace0;  // index into luyen, chien, sat
    };
    // Neighbouring cases differ in mode, so every frame brings a change to react to. Modes 7 and
    // -1 are outside 0 to 2 and are laid out as mode 0.
    const Case cases[] = {{2, 2}, {0, 0}, {1, 1}, {7, 0}, {2, 2}, {-1, 0}};
    GamePanelsWorld w;
    w.ShowGame();
    // The copy and the player's mode both start at 1: the scene's layout stays.
    w.modes[0]->SetLocalPosition({1, 2, 0});
    w.RunFrames(1);
    EXPECT_EQ(w.modes[0]->LocalPosition(), (platform::Vec3{1, 2, 0}));
    EXPECT_EQ(Shown(w), (ST_Modes{true, true, true}));
    for (const Case& c : cases) {
        w.player->m_ppkPK.m_nNormalPKFlag = c.mode;
        w.RunFrames(1);
        ST_Modes want{c.shownAtPlace0 == 0, c.shownAtPlace0 == 1, c.shownAtPlace0 == 2};
        EXPECT_EQ(Shown(w), want) << c.mode;
        EXPECT_EQ(w.modes[static_cast<size_t>(c.shownAtPlace0)]->LocalPosition(), (platform::Vec3{-516, 166, 0}))
            << c.mode;
    }
    // Mode 2: practice at place 1, fight at place 2.
    w.player->m_ppkPK.m_nNormalPKFlag = 2;
    w.RunFrames(1);
    // Places are 80 apart on one line: -516, -436, -356. Both of these buttons are hidden in this
    // mode and still get their places.
    EXPECT_EQ(w.modes[0]->LocalPosition(), (platform::Vec3{-436, 166, 0}));
    EXPECT_EQ(w.modes[1]->LocalPosition(), (platform::Vec3{-356, 166, 0}));
}

// A click while the menu is closed opens it, whatever button it names. A click while it is open
// closes it, and sends a request if the named mode differs from the player's. The layout itself
// waits for the mode to change on the player.
TEST(UiTTThongTin, MenuOpensOnTheShownModeAndAsksForAnotherOnlyWhenItDiffers) {
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    GamePanelsWorld w;
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
    ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
    w.ShowGame();
    w.player->m_ppkPK.m_nNormalPKFlag = 0;
    w.RunFrames(1);
    ASSERT_EQ(Shown(w), (ST_Modes{true, false, false}));

    w.thongTin->ChonTrangThaiChienDau(0);  // closed: opens
    EXPECT_EQ(Shown(w), (ST_Modes{true, true, true}));
    w.thongTin->ChonTrangThaiChienDau(1);  // fight: asked for, practice stays until the server says
    EXPECT_EQ(Shown(w), (ST_Modes{true, false, false}));
    w.thongTin->ChonTrangThaiChienDau(0);
    w.thongTin->ChonTrangThaiChienDau(0);  // the shown mode's own button: no request
    EXPECT_EQ(Shown(w), (ST_Modes{true, false, false}));
    w.player->m_ppkPK.m_nNormalPKFlag = 1;
    w.RunFrames(1);
    EXPECT_EQ(Shown(w), (ST_Modes{false, true, false}));
    EXPECT_EQ(w.modes[1]->LocalPosition(), (platform::Vec3{-516, 166, 0}));
    w.thongTin->ChonTrangThaiChienDau(1);
    w.thongTin->ChonTrangThaiChienDau(2);

    ASSERT_TRUE(server->WaitFrames(2, 2s));
    std::vector<Bytes> sent;
    for (const auto& f : server->Frames()) sent.emplace_back(f.plain.begin() + 6, f.plain.end());
    // Six clicks gave two requests, and the second byte is the mode asked for. The three opening
    // clicks and the click on the shown mode sent nothing.
    EXPECT_EQ(sent, (std::vector<Bytes>{{129, 1}, {129, 2}}));
}

// A component added to an active object runs its Create within AddComponent, so the capture has to
// exist before it. The second check is logged although the first has failed, and the exact
// comparison allows no further line.
TEST(UiTTThongTin, MissingReferencesAreLoggedInTwoLines) {
    platform::World world;
    platform::LogCapture log;
    world.CreateObject("UiTTThongTin")->AddComponent<UiTTThongTin>();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Loi UiTTThongTin Create m_scMainPlayer == null || m_scMainCoreShell == null",
                               "Loi UiTTThongTin Create m_tUiTTTTTinSinhLuc == null || m_tUiTTTTTinNoiLuc == null || "
                               "m_iUiTTTTSinhLuc == null || m_iUiTTTTNoiLuc == null || m_tUiTTTTNhanVat == null || "
                               "m_tUiTTTTDangCap == null || m_goUiTTTTDaiDien == null || m_goUiTTTTLuyen == null || "
                               "m_goUiTTTTChien == null || m_goUiTTTTSat == null"}));
}
