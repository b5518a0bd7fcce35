// The game screen of the client's own first scene: every panel it holds finds what its
// creation looks for, and each panel drawn headless with the state it shows, kept as
// screenshots in the test output.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/content/Resources.h"
#include "support/ContentTestSupport.h"
#include "support/FirstScene.h"
#include "ui/MainUi.h"
#include "ui/UiHTCDVatPham.h"
#include "ui/UiHanhTrangDef.h"
#include "ui/UiNhanVat.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTTTKenhChat.h"
#include "ui/UiTTVatPham.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

namespace {

using platform::GameObject;

// The panels the scene keeps hidden until the game opens them; showing one runs its creation.
constexpr std::string_view kHiddenPanels[] = {"UiGame/UiHanhTrang",
                                              "UiGame/UiRuongChua",
                                              "UiGame/UiNhanVat",
                                              "UiGame/UiNhanVat/UiNVBangTang",
                                              "UiGame/UiTTNoiChuyen",
                                              "UiGame/UiTTVeThanh",
                                              "UiGame/UiTuongTac/UiTTVatPham"};

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_unique<platform::LogCapture>();
        client = std::make_unique<testsupport::FirstScene>(
            testsupport::FirstScene::ST_Config{"http://127.0.0.1:1/", 1, tmp.Path() / "data", tmp.Path() / "keys"});
        ASSERT_TRUE(client->Loaded());
        GameObject* goPlayer = client->world->FindWithTag("MainPlayer");
        ASSERT_NE(goPlayer, nullptr);
        player = goPlayer->GetComponent<MainPlayer>();
        ASSERT_NE(player, nullptr);
        // No update server answers: the update stops with its one line, and every other "Loi"
        // line from here on is a panel's.
        ASSERT_TRUE(client->RunUntil([&] { return log->ContainsText("InfoUpdateGameData.json"); }));
        log->Clear();
    }
    void TearDown() override {
        client.reset();
        log.reset();
    }

    // The game screen shown as the end of the world synchronisation shows it, with an own
    // character whose values the test sets.
    void ShowGame() {
        GameObject* goNpc = client->world->CreateObject("Npc");
        npc = goNpc->AddComponent<Npc>();
        player->m_goNpc = goNpc;
        client->ui->GetComponent<MainUi>()->ActiveChildByName("UiGame");
        client->Frames(2);
    }
    void Show(std::string_view path) {
        GameObject* go = client->Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->SetActive(true);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const std::string& line : log->Lines())
            if (line.rfind("Loi ", 0) == 0) out.push_back(line);
        return out;
    }
    // Pixels of a screen rectangle (top-left origin) that a test on the colour passes.
    template <class Test> size_t Count(int x0, int y0, int x1, int y1, Test test) const {
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(client->Pixel(x, y)) ? 1u : 0u;
        return n;
    }
    // The alpha a label with that text is drawn at this frame; nothing when it is not drawn.
    std::optional<float> DrawnAlpha(std::string_view text) const {
        const platform::DrawList& list = client->view->List();
        for (const platform::DrawList::UiItem& item : list.UiItems())
            if (item.kind == platform::EN_UI_ITEM_KIND::Text && list.Text(item.textBegin, item.textLength) == text)
                return item.text.style.color.a;
        return std::nullopt;
    }
    static bool Reddish(std::array<uint8_t, 3> p) { return p[0] > 120 && p[1] < 90 && p[2] < 90; }
    static bool Bluish(std::array<uint8_t, 3> p) { return p[2] > 140 && p[0] < 100; }
    // The green of the channel 1 mark, not the paler green of its text.
    static bool Greenish(std::array<uint8_t, 3> p) { return p[1] > 110 && p[0] < 80 && p[2] < 140; }

    contenttest::TempFolder tmp;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<testsupport::FirstScene> client;
    MainPlayer* player = nullptr;
    Npc* npc = nullptr;
};

TEST_F(GameScreen, EveryPanelAndTheItemIconFindWhatTheirCreationLooksFor) {
    ShowGame();
    for (std::string_view path : kHiddenPanels) Show(path);
    // An icon made from its template, in the bag as the item lists place it.
    const std::string strTemplate = std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_CHUADO_FOLDER) +
                                    std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_VATPHAM_GAMEOBJECT);
    const auto file = platform::Resources::LoadTemplate(strTemplate);
    ASSERT_NE(file, nullptr);
    GameObject* goIcon = client->world->Instantiate(*file, client->Find("UiGame/UiHanhTrang/UiHTChuaDo"));
    ASSERT_NE(goIcon, nullptr);
    client->Frames(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    ASSERT_NE(goIcon->GetComponent<UiHTCDVatPham>(), nullptr);
    const platform::Animator* ani = goIcon->GetComponent<platform::Animator>();
    ASSERT_NE(ani, nullptr);
    EXPECT_TRUE(ani->IsInState("Normal"));

    // The arrays of the dialog and the ticker are as long as their panels ask.
    const UiTTNoiChuyen* dialog = client->Get<UiTTNoiChuyen>("UiGame/UiTTNoiChuyen");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_aGoUiTTNCNut.size(), 9u);
    EXPECT_EQ(dialog->m_aTUiTTNCNTin.size(), 9u);
    const UiTTCVNhanDuoc* ticker = client->Get<UiTTCVNhanDuoc>("UiGame/UiTTCVNhanDuoc");
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->m_aTUiTTCVNDTin.size(), ticker->m_aAniUiTTCVNDTin.size());
    EXPECT_FALSE(ticker->m_aTUiTTCVNDTin.empty());
}

TEST_F(GameScreen, PortraitHasItsTenStatesAndTheSheetStartsOnDecimals) {
    ShowGame();
    const platform::Animator* portrait = client->Get<platform::Animator>("UiGame/UiTTThongTin/Khung/DaiDien");
    ASSERT_NE(portrait, nullptr);
    std::vector<std::string> want;
    for (const char* sex : {"Nam", "Nu"})
        for (const char* series : {"Kim", "Moc", "Thuy", "Hoa", "Tho"}) want.push_back(std::string(sex) + series);
    EXPECT_EQ(portrait->stateNames, want);
    EXPECT_EQ(portrait->stateFrames.size(), want.size());

    // The board parses what the sheet shows before the first change; each label the board
    // copies or counts on must start as a decimal number.
    Show("UiGame/UiNhanVat");
    client->Frames(1);
    const UiNhanVat* sheet = client->Get<UiNhanVat>("UiGame/UiNhanVat");
    ASSERT_NE(sheet, nullptr);
    for (const platform::Ref<platform::Text>* label :
         {&sheet->m_tUiNVSucManh, &sheet->m_tUiNVThanPhap, &sheet->m_tUiNVSinhKhi, &sheet->m_tUiNVNoiCong,
          &sheet->m_tUiNVTiemNang, &sheet->m_tUiNVBTSucManhTin, &sheet->m_tUiNVBTThanPhapTin,
          &sheet->m_tUiNVBTSinhKhiTin, &sheet->m_tUiNVBTNoiCongTin, &sheet->m_tUiNVBTTiemNangTin}) {
        ASSERT_TRUE(*label);
        EXPECT_EQ((*label)->text, "0");
    }
}

TEST_F(GameScreen, ScreenshotsOfEachPanelShowTheirState) {
    ShowGame();
    npc->m_strName = "ThuyTien";
    npc->m_nLevel = 12;
    npc->m_nSex = 1;
    npc->m_oatSeries = series_water;
    npc->m_nCurrentLife = 350;
    npc->m_nCurrentLifeMax = 700;
    npc->m_nCurrentMana = 90;
    npc->m_nCurrentManaMax = 90;
    client->Frames(2);
    EXPECT_EQ(client->Label("UiGame/UiTTThongTin/Khung/SinhLuc/So"), "350/700");
    EXPECT_EQ(client->Label("UiGame/UiTTThongTin/Khung/NhanVat"), "ThuyTien");
    EXPECT_TRUE(client->Get<platform::Animator>("UiGame/UiTTThongTin/Khung/DaiDien")->IsInState("NuThuy"));
    EXPECT_FLOAT_EQ(client->Get<platform::Image>("UiGame/UiTTThongTin/Khung/SinhLuc/Thanh")->fillAmount, 0.5f);
    // The life bar starts 114 canvas units from the left, 55 from the top; half of its 240 is
    // red, the rest is the dark trough. The mana bar below it is full.
    EXPECT_GT(Count(120, 58, 230, 72, Reddish), 1000u);
    EXPECT_EQ(Count(244, 58, 350, 72, Reddish), 0u);
    EXPECT_GT(Count(120, 86, 350, 100, Bluish), 2000u);
    EXPECT_TRUE(client->Screenshot("game_status"));

    client->Get<UiTTCVNhanDuoc>("UiGame/UiTTCVNhanDuoc")->ThemThongTinNhanDuoc("Kinh nghi\xd6m +120");
    client->Frames(1);
    EXPECT_EQ(client->Label("UiGame/UiTTCVNhanDuoc/Tin0"), "Kinh nghi\xd6m +120");
    EXPECT_TRUE(client->Get<platform::Animator>("UiGame/UiTTCVNhanDuoc/Tin0")->IsInState("TonThat"));
    EXPECT_TRUE(client->Screenshot("game_ticker"));
    // The new line shows fully as its state starts and fades out by its end.
    EXPECT_GT(DrawnAlpha("Kinh nghi\xd6m +120").value_or(0), 0.9f);
    const platform::Animator* line = client->Get<platform::Animator>("UiGame/UiTTCVNhanDuoc/Tin0");
    ASSERT_TRUE(client->RunUntil([&] { return line->IsInState("Nghi"); }));
    EXPECT_EQ(DrawnAlpha("Kinh nghi\xd6m +120"), std::nullopt);

    // The chat box comes with the game screen, reading: its start button shown, its field not.
    ASSERT_TRUE(client->Find("UiGame/UiTTTTKenhChat")->ActiveSelf());
    EXPECT_TRUE(client->Find("UiGame/UiTTTTKenhChat/BatDau")->ActiveSelf());
    EXPECT_FALSE(client->Find("UiGame/UiTTTTKenhChat/Input")->ActiveSelf());
    client->Frames(1);
    UiTTTTKenhChat* chat = client->Get<UiTTTTKenhChat>("UiGame/UiTTTTKenhChat");
    chat->ThemNhanGuiTin(0, u"An", u"<b>hi</b>");
    chat->ThemNhanGuiTin(1, u"Binh", u"ok");
    client->Frames(1);
    EXPECT_EQ(client->Label("UiGame/UiTTTTKenhChat/NhanGui/Tin").find("<b>"), std::string::npos);
    // Each line opens with its channel's mark, at the log's left edge (388 from the left): the
    // red badge on An's line, the green one on Binh's below it. The log sits on the bottom of
    // its area, 666 from the top, under an empty line, one line 19 high.
    EXPECT_GT(Count(388, 609, 414, 628, Reddish), 100u);
    EXPECT_EQ(Count(388, 609, 414, 628, Greenish), 0u);
    EXPECT_GT(Count(388, 628, 414, 647, Greenish), 100u);
    EXPECT_EQ(Count(388, 628, 414, 647, Reddish), 0u);
    // Full, the log keeps inside its box: above the area (554 from the top) the screen shows
    // what it showed with two lines, and the newest line is the one on the bottom.
    auto pale = [](std::array<uint8_t, 3> p) { return p[0] > 200 && p[1] > 200 && p[2] > 190; };
    const size_t redAbove = Count(388, 380, 812, 554, Reddish);
    const size_t paleAbove = Count(388, 380, 812, 554, pale);
    for (int i = 0; i < UiTTTTKenhChat::MAX_NUM_DONG_NHAN_GUI - 3; ++i) chat->ThemNhanGuiTin(0, u"An", u"xin chao");
    chat->ThemNhanGuiTin(1, u"Binh", u"moi nhat");
    client->Frames(1);
    EXPECT_EQ(Count(388, 380, 812, 554, Reddish), redAbove);
    EXPECT_EQ(Count(388, 380, 812, 554, pale), paleAbove);
    EXPECT_GT(Count(388, 628, 414, 647, Greenish), 100u);
    EXPECT_GT(Count(388, 609, 414, 628, Reddish), 100u);
    EXPECT_GT(Count(388, 560, 414, 609, Reddish), 100u);
    ASSERT_TRUE(client->Tap("UiGame/UiTTTTKenhChat/ChonKenh"));
    EXPECT_EQ(chat->m_nIdKenh, 1);
    EXPECT_TRUE(client->Get<platform::Animator>("UiGame/UiTTTTKenhChat/ChonKenh")->IsInState("ChonKenh1"));
    EXPECT_TRUE(client->Screenshot("game_chat"));

    client->Get<UiTTNoiChuyen>("UiGame/UiTTNoiChuyen")->HienNoiChuyen("Ch\xe4n \xa8i \xb8u?|M\xe9t|Hai|Ba");
    client->Frames(1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(client->Find("UiGame/UiTTNoiChuyen/Khung/Nut" + std::to_string(i))->ActiveSelf(), i < 3) << i;
    EXPECT_EQ(client->Label("UiGame/UiTTNoiChuyen/Khung/Nut1/Nhan"), "Hai");
    EXPECT_TRUE(client->Screenshot("game_dialog"));
    ASSERT_TRUE(client->Tap("UiGame/UiTTNoiChuyen/Khung/Nut2"));
    EXPECT_FALSE(client->Find("UiGame/UiTTNoiChuyen")->ActiveSelf());

    // The menu opens the bag with its money, then the sheet with its board.
    player->m_ilItemList.m_nMoneyEquipment = 1234567;
    ASSERT_TRUE(client->Tap("UiGame/UiTTSoHuu/HanhTrang"));
    EXPECT_TRUE(client->Find("UiGame/UiHanhTrang")->ActiveSelf());
    client->Frames(3);
    EXPECT_EQ(client->Label("UiGame/UiHanhTrang/UiHTNganLuong"), "123 v\xb9n 4567 l\xeeng");
    Show("UiGame/UiRuongChua");
    client->Frames(1);
    EXPECT_TRUE(client->Screenshot("game_bag_chest"));
    ASSERT_TRUE(client->Tap("UiGame/UiRuongChua/Dong"));
    EXPECT_FALSE(client->Find("UiGame/UiRuongChua")->ActiveSelf());
    ASSERT_TRUE(client->Tap("UiGame/UiHanhTrang/Dong"));
    EXPECT_FALSE(client->Find("UiGame/UiHanhTrang")->ActiveSelf());

    player->m_nCurStrength = 15;
    player->m_nAttributePoint = 2;
    player->m_nExp = 1500;
    ASSERT_TRUE(client->Tap("UiGame/UiTTSoHuu/NhanVat"));
    // A panel shown in a frame starts and takes its first step in the frames after it.
    client->Frames(3);
    EXPECT_TRUE(client->Find("UiGame/UiNhanVat")->ActiveSelf());
    EXPECT_EQ(client->Label("UiGame/UiNhanVat/Khung/UiNVDangCap/So"), "12");
    EXPECT_EQ(client->Label("UiGame/UiNhanVat/Khung/UiNVKinhNghiem/So"), "1500/0");
    ASSERT_TRUE(client->Tap("UiGame/UiNhanVat/Khung/BangTang"));
    ASSERT_TRUE(client->Find("UiGame/UiNhanVat/UiNVBangTang")->ActiveSelf());
    ASSERT_TRUE(client->Tap("UiGame/UiNhanVat/UiNVBangTang/UiNVBTSucManh/Tang"));
    EXPECT_EQ(client->Label("UiGame/UiNhanVat/UiNVBangTang/UiNVBTSucManh/So"), "16");
    EXPECT_EQ(client->Label("UiGame/UiNhanVat/Khung/UiNVSucManh/So"), "15");
    EXPECT_EQ(client->Label("UiGame/UiNhanVat/UiNVBangTang/UiNVBTTiemNang/So"), "1");
    EXPECT_TRUE(client->Screenshot("game_sheet"));
    ASSERT_TRUE(client->Tap("UiGame/UiNhanVat/UiNVBangTang/HuyBo"));
    ASSERT_TRUE(client->Tap("UiGame/UiNhanVat/Dong"));
    EXPECT_FALSE(client->Find("UiGame/UiNhanVat")->ActiveSelf());

    // Death shows the revive box; its button hides it again.
    client->Find("UiGame/UiTTVeThanh")->SetActive(true);
    client->Frames(1);
    EXPECT_TRUE(client->Screenshot("game_revive"));
    ASSERT_TRUE(client->Tap("UiGame/UiTTVeThanh/Khung/VeThanh"));
    EXPECT_FALSE(client->Find("UiGame/UiTTVeThanh")->ActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
