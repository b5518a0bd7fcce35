// The login side end to end, through the client's own first scene with scripted taps and
// typing, against the fake update server and scripted login and game servers that check each
// frame the client sends byte for byte.

#include <gtest/gtest.h>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "platform/Animator.h"
#include "ui/LoginRun.h"
#include "ui/LoginTexts.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThonLang.h"

using namespace std::chrono_literals;
using loginrun::LoginRun;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
namespace msg = testsupport::messages;
using Script = std::vector<ServerStep>;

namespace {

// Each connection has its own key pair, and every expected frame below is built with the client
// key of the connection it arrives on.
constexpr uint32_t kLoginServerKey = 0x5A5A1234u, kLoginClientKey = 0x0C0FFEE0u;
constexpr uint32_t kGameServerKey = 0x77665544u, kGameClientKey = 0x33221100u;
const std::string kAccount = "tester01";
const std::string kPassword = "secret99";
const std::string kNewName = "ThuyTien9";

// The client is expected to send and save this digest instead of the password's text, so the
// scripts and the saved data are both compared with it.
std::string Digest() { return GameMath::Md5(std::string_view(kPassword)); }
// Every script opens with this step: the server speaks first, and the client's frames are expected
// only after the keys are out.
ServerStep Key(uint32_t s, uint32_t c) { return ServerStep::Send(ScriptedServer::KeyPacket(s, c)); }
ServerStep Say(const msg::Bytes& body) { return ServerStep::Send(ScriptedServer::Frame(body)); }
// The scene's serial is 0.
ServerStep ExpectLogin(const std::string& digest) {
    // Takes the digest as a parameter because the second test expects two logins of the same
    // account with different passwords.
    return ServerStep::Expect(msg::AccountLogin(kAccount, digest, 0, kLoginClientKey), true);
}

// The second value selects Man or Woman and the third the element in the model's name: 0, 0 shows
// as UiTCManKim and 1, 3 as UiTCWomanHoa.
const std::vector<msg::Role> kTwo = {{"KiemKhach", 0, 0, 10}, {"DaoSi", 1, 3, 20}};
// The same two with the new character appended; its 1, 2 shows as UiTCWomanThuy, and the models
// are expected in the order of this list.
const std::vector<msg::Role> kThree = {{"KiemKhach", 0, 0, 10}, {"DaoSi", 1, 3, 20}, {kNewName, 1, 2, 1}};

class LoginEndToEnd : public LoginRun {
protected:
    // Looked up afresh on each call, since the second test replaces the client and its world
    // halfway. Start must have run before.
    MainNetAgent* Agent() const { return client->world->FindWithTag("MainNetAgent")->GetComponent<MainNetAgent>(); }
    // Character models are told from the screen's other children by their Animator. Children
    // queued for destruction are skipped, because a list that was just rebuilt may still hold its
    // old models.
    std::vector<std::string> Models() const {
        std::vector<std::string> out;
        for (platform::GameObject* c : client->Find("UiLogin/UiThanhCong")->Children())
            if (!c->IsDestroyQueued() && c->GetComponent<platform::Animator>()) out.push_back(c->Name());
        return out;
    }
    // The box must be the only screen shown and carry exactly this text, so a box still showing an
    // earlier message keeps the wait going.
    bool BoxSays(const std::string& text) {
        return client->RunUntil([&] {
            return client->Shown() == std::vector<std::string>{"UiThongBao"} &&
                   client->Label("UiLogin/UiThongBao/Khung/Tin") == text;
        });
    }
    // Compares the whole list of shown screens, so the previous screen must also have gone.
    bool ScreenShown(const char* screen) {
        return client->RunUntil([&] { return client->Shown() == std::vector<std::string>{screen}; });
    }
    static void ExpectNoMismatch(const ScriptedServer& s) {
        for (const std::string& m : s.Mismatches()) ADD_FAILURE() << m;
    }
};

TEST_F(LoginEndToEnd, UpdateLoginCreateConfirmAndEnterTheGameServer) {
    Publish();
    const ST_GUID ticket = msg::Ticket(9);
    // Created before the login server, whose script needs this server's port. The same ticket
    // appears in both scripts: the login server hands it out and the game server expects it back
    // in the logic login.
    ScriptedServer game({{Key(kGameServerKey, kGameClientKey),
                          ServerStep::Expect(msg::LogicLogin(ticket, kGameClientKey)), ServerStep::Hold()}},
                        kGameServerKey, kGameClientKey, 60s);
    // The script answers the new character with a longer role list and the chosen role with the
    // game server's address. It expects three client frames in all: login, new character and
    // selected role.
    ScriptedServer login(
        {{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(Digest()), Say(msg::LoginResult(1)),
          Say(msg::RoleList(kTwo)), ServerStep::Expect(msg::NewPlayer(kNewName, 1, 2, 2, kLoginClientKey)),
          Say(msg::RoleList(kThree)),
          ServerStep::Expect(msg::SelectRole(kNewName, kAccount, Digest(), kLoginClientKey)),
          Say(msg::NotifyPlayerLogin({127, 0, 0, 1}, game.Port(), ticket)), ServerStep::Hold()}},
        kLoginServerKey, kLoginClientKey, 60s);
    // Only the login port is given here; the client learns the game server's port from the login
    // server's last message.
    Start(login.Port());

    // The update ends on the login root, at the server choice with the default server chosen.
    ASSERT_TRUE(LoginShown());
    ASSERT_TRUE(ScreenShown("UiMayChu"));
    ASSERT_TRUE(client->Tap("UiLogin/UiMayChu/Khung/KetNoi"));
    ASSERT_TRUE(ScreenShown("UiDangNhap"));
    EXPECT_EQ(Agent()->m_mnAgentStatus, ma_NetLogin);

    ASSERT_TRUE(client->Type("UiLogin/UiDangNhap/Khung/TaiKhoan", kAccount));
    ASSERT_TRUE(client->Type("UiLogin/UiDangNhap/Khung/MatKhau", kPassword));
    ASSERT_TRUE(client->Tap("UiLogin/UiDangNhap/Khung/DangNhap"));
    ASSERT_TRUE(ScreenShown("UiThanhCong"));
    EXPECT_EQ(Models(), (std::vector<std::string>{"UiTCManKim", "UiTCWomanHoa"}));
    // The accepted login is saved.
    EXPECT_EQ(client->data->GetLoginAccountData(), kAccount);
    // Only the digest is kept, and the next run can log in with it without knowing the password.
    EXPECT_EQ(client->data->GetLoginPasswordMD5Data(), Digest());

    // A new character: a village, the water woman, a name.
    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCTao"));
    ASSERT_TRUE(ScreenShown("UiThonLang"));
    client->Frames(1);
    ASSERT_TRUE(client->Tap("UiLogin/UiThonLang/Khung/GiangTan"));
    // This village id goes out with the woman (1) and water (2) choices in the new character frame
    // the login script expects.
    EXPECT_EQ(client->Get<UiThonLang>("UiLogin/UiThonLang")->m_nNativePlaceId, 2);
    ASSERT_TRUE(client->Tap("UiLogin/UiThonLang/Khung/TiepTuc"));
    ASSERT_TRUE(ScreenShown("UiNguHanh"));
    client->Frames(2);
    ASSERT_TRUE(client->Tap("UiLogin/UiNguHanh/UiNHThuy"));
    client->Frames(2);
    ASSERT_TRUE(client->Type("UiLogin/UiNguHanh/UiNHTen", kNewName));
    ASSERT_TRUE(client->Tap("UiLogin/UiNguHanh/UiNHXacNhan"));

    // The login server's next list brings the list back, the new character last.
    ASSERT_TRUE(client->RunUntil([&] { return Models().size() == 3; }));
    EXPECT_EQ(client->Shown(), std::vector<std::string>{"UiThanhCong"});
    EXPECT_EQ(Models(), (std::vector<std::string>{"UiTCManKim", "UiTCWomanHoa", "UiTCWomanThuy"}));
    client->Frames(2);
    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCWomanThuy/Dau"));
    UiThanhCong* list = client->Get<UiThanhCong>("UiLogin/UiThanhCong");
    // Has to hold before the next line reads the name through the pointer.
    ASSERT_NE(list->SelectedNhanVat(), nullptr);
    EXPECT_EQ(list->SelectedNhanVat()->Name(), "UiTCWomanThuy");
    // A card is no part of its model: a tap on it selects nothing else.
    client->TapAt(platform::Vec2{640.0f - 400.0f, 360.0f - 210.0f});
    // The tap landed at pixel (240, 150), 400 and 210 away from the centre of a 1280 x 720 screen.
    EXPECT_EQ(list->SelectedNhanVat()->Name(), "UiTCWomanThuy");

    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCXacNhan"));
    EXPECT_EQ(list->m_strNameEnter, kNewName);
    ASSERT_TRUE(BoxSays(logintexts::kEnteringGame));
    // The logic login goes out one frame after the game server is reached.
    ASSERT_TRUE(client->RunUntil([&] { return !game.Frames().empty(); }));
    client->Frames(2);
    EXPECT_EQ(Agent()->m_mnAgentStatus, ma_NetGame);
    // Entering the game also removes the character models from the list screen.
    EXPECT_TRUE(Models().empty());
    EXPECT_TRUE(login.WaitClosed(1, 5s));  // the login server is left at the hand-over
    ExpectNoMismatch(login);
    ExpectNoMismatch(game);
    // The count catches a frame sent twice or one too many, such as a repeated login or role
    // selection.
    EXPECT_EQ(login.Frames().size(), 3u);
    EXPECT_TRUE(client->Screenshot("e2e_entering_game"));
}

// Two client runs share the data saved between them. The second starts from the first one's login,
// is refused, and then gets in with another password.
TEST_F(LoginEndToEnd, SavedLoginNextRunARefusedLoginAndAFullList) {
    Publish();
    {
        // The first run logs in and is accepted, which saves the login.
        ScriptedServer first({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(Digest()), Say(msg::LoginResult(1)),
                               ServerStep::Hold()}},
                             kLoginServerKey, kLoginClientKey, 60s);
        Start(first.Port());
        ASSERT_TRUE(LoginShown());
        ASSERT_TRUE(client->Tap("UiLogin/UiMayChu/Khung/KetNoi"));
        ASSERT_TRUE(ScreenShown("UiDangNhap"));
        ASSERT_TRUE(client->Type("UiLogin/UiDangNhap/Khung/TaiKhoan", kAccount));
        ASSERT_TRUE(client->Type("UiLogin/UiDangNhap/Khung/MatKhau", kPassword));
        ASSERT_TRUE(client->Tap("UiLogin/UiDangNhap/Khung/DangNhap"));
        // The first script holds without sending a role list, so the client stays at this box,
        // which it reaches only after the login is accepted.
        ASSERT_TRUE(BoxSays(logintexts::kFetchingRoles));
        ExpectNoMismatch(first);
        // The client goes while its server still exists; the next Start then builds a new one that
        // has only the saved data to go by.
        client.reset();
    }

    // Both tries run over one connection, so there is no second key step. Result 3 brings up the
    // wrong password message and result 1 lets the login through.
    ScriptedServer login({{Key(kLoginServerKey, kLoginClientKey), ExpectLogin(Digest()), Say(msg::LoginResult(3)),
                           ExpectLogin(GameMath::Md5(std::string_view("secret77"))), Say(msg::LoginResult(1)),
                           Say(msg::RoleList(kThree)), ServerStep::Hold()}},
                         kLoginServerKey, kLoginClientKey, 60s);
    Start(login.Port());
    ASSERT_TRUE(LoginShown());
    ASSERT_TRUE(client->Tap("UiLogin/UiMayChu/Khung/KetNoi"));
    ASSERT_TRUE(ScreenShown("UiDangNhap"));
    client->Frames(1);
    EXPECT_EQ(client->Get<platform::InputField>("UiLogin/UiDangNhap/Khung/TaiKhoan")->text, kAccount);
    // The password's text was not saved, so the field holds this fixed marker. Left untouched, it
    // makes the client send the saved digest, not a digest of the marker.
    EXPECT_EQ(client->Get<platform::InputField>("UiLogin/UiDangNhap/Khung/MatKhau")->text, "&KEEPWORD!$~_9");

    // The saved digest goes out; the server refuses it and the connection stays for another try.
    ASSERT_TRUE(client->Tap("UiLogin/UiDangNhap/Khung/DangNhap"));
    ASSERT_TRUE(BoxSays(logintexts::kWrongPassword));
    EXPECT_EQ(Agent()->m_mnAgentStatus, ma_NetLogin);
    ASSERT_TRUE(client->Tap("UiLogin/UiThongBao/Khung/Dong"));
    ASSERT_TRUE(ScreenShown("UiDangNhap"));
    // The typed text has to replace the marker and not follow it, since the script expects the
    // digest of "secret77" alone.
    ASSERT_TRUE(client->Type("UiLogin/UiDangNhap/Khung/MatKhau", "secret77"));
    ASSERT_TRUE(client->Tap("UiLogin/UiDangNhap/Khung/DangNhap"));
    ASSERT_TRUE(ScreenShown("UiThanhCong"));
    ASSERT_TRUE(client->RunUntil([&] { return Models().size() == 3; }));

    // Three characters: the create control says so and returns to the list.
    ASSERT_TRUE(client->Tap("UiLogin/UiThanhCong/UiTCTao"));
    // The client refuses this by itself: the script has no step for a fourth character, and the
    // frame count below stays at the two logins.
    ASSERT_TRUE(BoxSays(logintexts::kThreeAtMost));
    EXPECT_TRUE(client->Screenshot("e2e_three_at_most"));
    ASSERT_TRUE(client->Tap("UiLogin/UiThongBao/Khung/Dong"));
    ASSERT_TRUE(ScreenShown("UiThanhCong"));
    EXPECT_EQ(Models().size(), 3u);
    EXPECT_EQ(Agent()->m_mnAgentStatus, ma_NetLogin);
    ExpectNoMismatch(login);
    EXPECT_EQ(login.Frames().size(), 2u);
    // The accepted second try has replaced the digest saved by the first run.
    EXPECT_EQ(client->data->GetLoginPasswordMD5Data(), GameMath::Md5(std::string_view("secret77")));
}

}  // namespace
