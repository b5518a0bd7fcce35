// Every screen of the login side as the client's own first scene draws it, headless: the
// update screen in each of its states, the server choice, the account screen with a saved
// login, the message box with each of its texts, the character list of one, two and three,
// the village choice and the creation screen of each series. Each frame is kept as a PNG in
// the build's test output; the checks read the scene and a few pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameTableCatalogue.h"
#include "core/MainNetAgent.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "ui/LoginRun.h"
#include "ui/LoginTexts.h"
#include "ui/UiLogin.h"
#include "ui/UiMayChu.h"
#include "ui/UiNguHanh.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThonLang.h"

using namespace std::chrono_literals;
using loginrun::LoginRun;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Rgb = std::array<uint8_t, 3>;

namespace {

// One pair for both the key packet and the scripted server that Hold creates.
constexpr uint32_t kServerKey = 0x0F1E2D3Cu, kClientKey = 0x4B5A6978u;

// Finds the pure red of the message's colour tag, with some room for softened letter edges; white
// and yellow fail on green.
bool Red(Rgb p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; }
// The bytes are added as ints, so the sum can reach 765 without wrapping. White (765) and pure
// yellow (510) pass, pure red (255) does not.
bool Bright(Rgb p) { return p[0] + p[1] + p[2] > 450; }
// Accepts yellow to orange tones; the limit on blue keeps white out.
bool Bar(Rgb p) { return p[0] > 180 && p[1] > 100 && p[2] < 140; }

// Adds a scripted login server to the shared fixture, with helpers that find the character models
// and measure what was drawn. A test that wants a live server calls Hold before ShowLogin; the
// others run without one.
class Screens : public LoginRun {
protected:
    UiLogin* Login() const { return client->Get<UiLogin>("UiLogin"); }
    void ShowLogin() {
        // The tables have to be published before the client starts, or its update has nothing to
        // load. The port is also fixed at the start, so a server created later would not be
        // reached.
        Publish();
        Start(login ? login->Port() : 1);
        ASSERT_TRUE(LoginShown());
        client->Frames(2);
    }
    void Hold() {
        // The server sends its keys and then keeps the connection open, so the client stays
        // connected until it closes the connection itself.
        login = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
            kServerKey, kClientKey, 30s);
    }
    // The models on a list screen in child order, by the template each came from.
    std::vector<platform::GameObject*> Models(std::string_view screen) const {
        std::vector<platform::GameObject*> out;
        // An object queued for destruction is still a child for a while, so it is skipped, or a
        // refilled list would count its old models too. Children without an Animator, such as
        // buttons, are no models.
        for (platform::GameObject* c : client->Find(screen)->Children())
            if (!c->IsDestroyQueued() && c->GetComponent<platform::Animator>()) out.push_back(c);
        return out;
    }
    std::vector<std::string> ModelNames(std::string_view screen) const {
        std::vector<std::string> out;
        for (platform::GameObject* m : Models(screen)) out.push_back(m->Name());
        return out;
    }
    // The pixel in the middle of the glow under a model's feet (1.3 times the template, which
    // is 120 x 240 with the glow 12 units above its lower edge), from its local position.
    Rgb FeetOf(const platform::GameObject* model) const {
        const platform::Vec3 p = model->LocalPosition();
        // Local positions count from the middle of the 1280 x 720 screen with y upwards. The glow
        // is 240 / 2 - 12 = 108 units below the model's middle, before scaling.
        const float x = 640.0f + p.x, y = 360.0f + p.y - 108.0f * 1.3f;
        // Pixel rows count from the top, so y is turned over. A model at (0, 0) has its glow at y
        // = 360 - 140.4 = 219.6, which is row 500.
        return client->Pixel(static_cast<int>(x), static_cast<int>(720.0f - y));
    }
    // Lit pixels a TCVN3 label draws with its marks, beyond what its letters alone draw: the
    // marks of the Vietnamese letters are there.
    size_t MarksOf(std::string_view path, const std::string& unmarked, int x0, int y0, int x1, int y1) {
        platform::Text* label = client->Get<platform::Text>(path);
        // This has to be a copy, because SetText replaces the label's text below and the original
        // is needed to restore it.
        const std::string marked = label->text;
        client->Frames(1);
        const size_t withMarks = Count(x0, y0, x1, y1, Bright);
        label->SetText(unmarked);
        client->Frames(1);
        const size_t without = Count(x0, y0, x1, y1, Bright);
        label->SetText(marked);
        client->Frames(1);
        // The counts are unsigned, so a plain subtraction would wrap to a huge number and pass a
        // "more than" check when the marks add nothing.
        return withMarks > without ? withMarks - without : 0;
    }

    // The base's TearDown resets the client before this member is destroyed, so the server
    // outlives the client connected to it.
    std::unique_ptr<ScriptedServer> login;
};

TEST_F(Screens, UpdateScreenInEachOfItsStates) {
    // The first table the loader asks for. The last case leaves it out of the bundle, so the
    // download completes but the loading fails.
    const std::string table(GameTableCatalogue::Steps().front().strAssetPath);
    struct Case {
        const char* shot;
        std::function<void()> serve;
        const char* percent;
        float bar;
        bool outdated, interrupted;
    };
    // The four cases are a missing info file, a version other than the client's, a bundle whose
    // answer is held back, and a full download that cannot be loaded. The last one shows the
    // interrupted box over a full bar.
    const Case cases[] = {
        {"update_interrupted", [&] { update->AnswerStatus(loginrun::kInfoFile, 404); }, "0%", 0, false, true},
        {"update_outdated", [&] { Publish("0.9.9"); }, "0%", 0, true, false},
        {"update_0",
         [&] {
             Publish();
             update->Stall("tables");
         },
         "0%", 0, false, false},
        {"update_100", [&] { Publish(loginrun::kVersion, table); }, "100%", 1120, false, true},
    };
    for (const Case& c : cases) {
        // The cues set by one case would otherwise still shape the answers in the next, and an old
        // request for "tables" could end the third case's wait too early.
        update->ClearCues();
        update->ClearRequests();
        // Without downloaded data each case has to go through the update from the beginning.
        std::filesystem::remove_all(Data());
        c.serve();
        Start();
        // Each start builds a new client, so the boxes have to be looked up again for every case.
        platform::GameObject* box0 = client->Find("UiCapNhap/ThongBao0");
        platform::GameObject* box1 = client->Find("UiCapNhap/ThongBao1");
        // Each case waits for its own sign. The stalled one opens no box, so the request for its
        // bundle reaching the server is the sign.
        ASSERT_TRUE(client->RunUntil([&] {
            if (c.outdated) return box0->ActiveSelf();
            if (c.interrupted) return box1->ActiveSelf();
            const auto asked = update->Requests();
            return std::find(asked.begin(), asked.end(), "tables") != asked.end();
        })) << c.shot;
        client->Frames(3);
        EXPECT_EQ(client->Shown(""), std::vector<std::string>{"UiCapNhap"}) << c.shot;
        EXPECT_EQ(client->Label("UiCapNhap/PhanTram"), c.percent) << c.shot;
        EXPECT_EQ(client->Get<platform::RectTransform>("UiCapNhap/TienDoKhung/TienDo")->sizeDelta.x, c.bar) << c.shot;
        EXPECT_EQ(box0->ActiveSelf(), c.outdated) << c.shot;
        EXPECT_EQ(box1->ActiveSelf(), c.interrupted) << c.shot;
        if (c.interrupted) {
            EXPECT_EQ(client->Label("UiCapNhap/ThongBao1/Tin"), loginrun::kInterrupted) << c.shot;
            EXPECT_GT(Count(40, 230, 1240, 490, Red), 40u) << c.shot << ": the red words of the message";
        }
        if (c.outdated) {
            const std::string text = client->Label("UiCapNhap/ThongBao0/Tin");
            // The box names the client's own version, 1.0.0, and not the published 0.9.9. The
            // space before the closing tag is part of the text.
            EXPECT_NE(text.find("<color=#ffff00ff>1.0.0 </color>"), std::string::npos) << text;
        }
        if (c.bar > 0) {
            EXPECT_TRUE(Bar(client->Pixel(640, 610))) << c.shot << ": the full bar";
        }
        EXPECT_TRUE(client->Screenshot(c.shot));
    }
}

TEST_F(Screens, ServerChoiceAccountWithASavedLoginAndTheBox) {
    // This comes before ShowLogin, which hands the server's port to the client.
    Hold();
    ShowLogin();
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiMayChu"});
    // The default server is chosen without a touch, and says so.
    UiMayChu* mayChu = client->Get<UiMayChu>("UiLogin/UiMayChu");
    EXPECT_EQ(mayChu->GetIPLogin(), "127.0.0.1");
    EXPECT_EQ(mayChu->GetPortLogin(), login->Port());
    EXPECT_EQ(client->Label("UiLogin/UiMayChu/Khung/Chon"), "M\xb8y ch\xf1: Bi\xd6n Kinh");
    // The login music plays on the login root.
    platform::AudioSource* music = client->Find("UiLogin")->GetComponent<platform::AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the file's extension open.
    EXPECT_EQ(music->clipPath.rfind("Audio/Ui/Login/GameBG", 0), 0u) << music->clipPath;
    // The second text is the title's letters without their marks, so the extra bright pixels are
    // the marks themselves.
    EXPECT_GT(MarksOf("UiLogin/UiMayChu/Khung/TieuDe", "Chon may chu", 390, 150, 890, 215), 20u);
    EXPECT_TRUE(client->Screenshot("server_choice"));

    // The login is saved before the account screen opens, because its fields are filled on
    // showing.
    client->data->SetLoginAccountData("tester01");
    client->data->SetLoginPasswordMD5Data("0123456789ABCDEF0123456789ABCDEF");
    client->data->SaveLoginData();
    ASSERT_TRUE(client->Tap("UiLogin/UiMayChu/Khung/KetNoi"));
    client->Frames(2);
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiDangNhap"});
    EXPECT_EQ(client->Get<platform::InputField>("UiLogin/UiDangNhap/Khung/TaiKhoan")->text, "tester01");
    EXPECT_EQ(client->Get<platform::InputField>("UiLogin/UiDangNhap/Khung/MatKhau")->text, "&KEEPWORD!$~_9");
    // The placeholder is drawn as stars, never as itself, nor is the digest.
    EXPECT_EQ(client->view->List().AllText().find("KEEPWORD"), std::string_view::npos);
    // One star for each of the placeholder's fourteen characters.
    EXPECT_NE(client->view->List().AllText().find("**************"), std::string_view::npos);
    // The digest is this half written twice, so searching for the half also catches a digest that
    // is cut short.
    EXPECT_EQ(client->view->List().AllText().find("0123456789ABCDEF"), std::string_view::npos);
    EXPECT_TRUE(client->Screenshot("account_saved"));

    using namespace logintexts;
    const std::string texts[] = {kAccountLength,   kAccountSpecial, kPasswordLength, kPasswordSpecial, kConnectFailed,
                                 kConnecting,      kFetchingRoles,  kWrongPassword,  kAccountInUse,    kExpired,
                                 kNewVersion,      kLoginFailed,    kServerBusy,     kCannotConnect,   kEnteringGame,
                                 kGameLoginFailed, kNameLength,     kNameSpecial,    kThreeAtMost};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // From the second round on the box is already showing, yet the screen to return to is
        // still the one named here. False keeps the connection when the box closes.
        Login()->ShowMessage("UiDangNhap", false, texts[i]);
        client->Frames(1);
        EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiThongBao"}) << i;
        EXPECT_EQ(client->Label("UiLogin/UiThongBao/Khung/Tin"), texts[i]) << i;
        EXPECT_GT(Count(350, 240, 930, 410, Bright), 120u) << i << ": the text is drawn";
        EXPECT_TRUE(client->Screenshot("box_" + std::to_string(i)));
    }
    // Closing the box returns to the screen it was opened from; the connection stays.
    ASSERT_TRUE(client->Tap("UiLogin/UiThongBao/Khung/Dong"));
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiDangNhap"});
    // Tapping KetNoi connected to the held server, and the box was opened without asking for a
    // stop, so the client is still in its login state.
    EXPECT_EQ(client->world->FindWithTag("MainNetAgent")->GetComponent<MainNetAgent>()->m_mnAgentStatus, ma_NetLogin);
}

TEST_F(Screens, CharacterListOfOneTwoAndThree) {
    ShowLogin();
    Login()->ActiveChildByName("UiThanhCong");
    UiThanhCong* list = client->Get<UiThanhCong>("UiLogin/UiThanhCong");
    // Two names are cut after the escape because D and c are hex digits and would be read as part
    // of it.
    const std::vector<std::string> names = {"Ti\xaauDao",
                                            "V\xab"
                                            "Danh",
                                            "Ng\xe4"
                                            "cNu"};
    // The lists always hold three entries, and only the first n may be used. Series 3 with sex 0
    // gives UiTCManHoa, 2 with 1 UiTCWomanThuy and 1 with 1 UiTCWomanMoc.
    const std::vector<int32_t> series = {3, 2, 1}, sexes = {0, 1, 1}, levels = {12, 45, 99};
    const std::vector<std::string> want[] = {
        {"UiTCManHoa"}, {"UiTCManHoa", "UiTCWomanThuy"}, {"UiTCManHoa", "UiTCWomanThuy", "UiTCWomanMoc"}};
    for (int32_t n = 1; n <= 3; ++n) {
        // Each call replaces the earlier list; models left over from the round before would make
        // the names differ.
        list->AddListNhanVat(n, names, series, sexes, levels);
        client->Frames(3);
        const auto models = Models("UiLogin/UiThanhCong");
        EXPECT_EQ(ModelNames("UiLogin/UiThanhCong"), want[n - 1]) << n;
        // Stops the test before the indexing below could run past the end.
        ASSERT_EQ(models.size(), static_cast<size_t>(n));
        EXPECT_EQ(models[0]->GetComponent<platform::Animator>()->CurrentState(), "Selected");
        // The chosen one glows under its feet; the others stand in their shadow.
        EXPECT_TRUE(Bright(FeetOf(models[0]))) << n;
        for (size_t i = 1; i < models.size(); ++i) EXPECT_FALSE(Bright(FeetOf(models[i]))) << n << " " << i;
        EXPECT_TRUE(client->Screenshot("list_" + std::to_string(n)));
    }
    // A tap on a model's part moves the glow to it.
    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCWomanMoc/Than"));
    client->Frames(2);
    const auto models = Models("UiLogin/UiThanhCong");
    // The list still holds the three characters of the last round, so the tapped model is the
    // third.
    EXPECT_EQ(list->SelectedNhanVat(), models[2]);
    EXPECT_TRUE(Bright(FeetOf(models[2])));
    EXPECT_FALSE(Bright(FeetOf(models[0])));
}

TEST_F(Screens, VillageChoiceAndCreationForEachSeries) {
    ShowLogin();
    Login()->ActiveChildByName("UiThanhCong");
    client->Get<UiThanhCong>("UiLogin/UiThanhCong")->AddListNhanVat(1, {"KiemKhach"}, {0}, {0}, {1});
    client->Frames(2);
    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCTao"));
    client->Frames(1);
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiThonLang"});
    // A village is chosen before any touch: id 1, which the label names. The tap on LongMon below
    // changes it to 3.
    EXPECT_EQ(client->Get<UiThonLang>("UiLogin/UiThonLang")->m_nNativePlaceId, 1);
    EXPECT_EQ(client->Label("UiLogin/UiThonLang/Khung/Chon"), "Ba L\xa8ng Huy\xd6n");
    EXPECT_TRUE(client->Screenshot("village"));
    ASSERT_TRUE(client->Tap("UiLogin/UiThonLang/Khung/LongMon"));
    EXPECT_EQ(client->Get<UiThonLang>("UiLogin/UiThonLang")->m_nNativePlaceId, 3);

    ASSERT_TRUE(client->Tap("UiLogin/UiThonLang/Khung/TiepTuc"));
    client->Frames(2);
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiNguHanh"});
    UiNguHanh* creation = client->Get<UiNguHanh>("UiLogin/UiNguHanh");
    // The creation screen opens on the same model that the UiNHKim button gives.
    EXPECT_EQ(ModelNames("UiLogin/UiNguHanh"), std::vector<std::string>{"UiTCManKim"});
    struct Case {
        const char* button;
        std::vector<std::string> models;
        const char* selected;
    };
    // The order matters, as the expected choices follow a sex carried from one series to the next.
    // Kim has only a man, so Moc opens on its man; Thuy has only a woman, so Hoa and Tho open on
    // theirs.
    const Case cases[] = {
        {"UiNHKim", {"UiTCManKim"}, "UiTCManKim"},
        {"UiNHMoc", {"UiTCManMoc", "UiTCWomanMoc"}, "UiTCManMoc"},
        {"UiNHThuy", {"UiTCWomanThuy"}, "UiTCWomanThuy"},
        {"UiNHHoa", {"UiTCManHoa", "UiTCWomanHoa"}, "UiTCWomanHoa"},
        {"UiNHTho", {"UiTCManTho", "UiTCWomanTho"}, "UiTCWomanTho"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(client->Tap(std::string("UiLogin/UiNguHanh/") + c.button)) << c.button;
        client->Frames(3);
        EXPECT_EQ(ModelNames("UiLogin/UiNguHanh"), c.models) << c.button;
        for (platform::GameObject* m : Models("UiLogin/UiNguHanh")) {
            // Exactly one model may be selected and glow; the other, where there is one, has to be
            // idle and dark.
            const bool chosen = m->Name() == c.selected;
            EXPECT_EQ(m->GetComponent<platform::Animator>()->CurrentState(), chosen ? "Selected" : "Idle") << m->Name();
            EXPECT_EQ(Bright(FeetOf(m)), chosen) << m->Name();
        }
        EXPECT_TRUE(client->Screenshot(std::string("creation_") + c.button));
    }
    // What the last case leaves behind: the woman of UiNHTho, the fifth series, counted from 0.
    EXPECT_EQ(creation->m_nSex, 1);
    EXPECT_EQ(creation->m_nSeri, 4);
}

}  // namespace
