// The interface root, the login root's message box and the login screens' checks.

#include "support/AgentWorld.h"

#include "app/GameTypes.h"
#include "core/GameMath.h"
#include "core/TextCodec.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/TypeRegistry.h"
#include "platform/content/Resources.h"
#include "support/ScriptedServer.h"
#include "ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;

namespace {

std::vector<std::string> Shown(platform::GameObject* root) {
    std::vector<std::string> out;
    for (platform::GameObject* c : root->Children())
        if (c->ActiveSelf()) out.push_back(c->Name());
    return out;
}

constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

}  // namespace

TEST(MainUi, CreateRunsEveryScreenOnceAndLeavesOnlyTheUpdateScreen) {
    AgentWorld w;
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiCapNhap"}));
    // The login screens ran their creation when the login root was shown once.
    EXPECT_TRUE(w.login->IsCreated());
    EXPECT_TRUE(w.dangNhap->IsCreated());
}

TEST(MainUi, ShowsOneScreenByNameAndHidesTheUpdateScreenToo) {
    AgentWorld w;
    w.ui->ActiveChildByName("UiGame");
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiGame"}));
    EXPECT_EQ(w.ui->m_goActiveChild.Get()->Name(), "UiGame");
    w.ui->ActiveChildByName("NoSuchScreen");
    EXPECT_TRUE(Shown(w.ui->gameObject()).empty());
}

TEST(MainUi, StagedSwitchShowsTheScreenOnlyAfterItsRoutineEnds) {
    AgentWorld w;
    w.ui->ActiveChildByName("UiLoad");
    int steps = 0;
    auto wail = [](int& n) -> platform::Routine {
        for (n = 0; n < 3; ++n) co_await platform::NextFrame();
    };
    w.ui->StartRoutine(w.ui->SCIEWailActiveChildByName("UiGame", wail(steps)));
    w.RunFrames(1);
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiLoad"}));
    w.RunFrames(4);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiGame"}));
}

TEST(MainUi, LoginMusicPlaysWhileTheLoginRootIsShown) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "net_login_music";
    std::filesystem::create_directories(root / "Audio/Ui/Login");
    std::ofstream(root / "Audio/Ui/Login/GameBG.wav", std::ios::binary) << std::string("RIFF\0\0\0\0WAVE", 12);
    const std::string before = platform::Resources::Root();
    platform::Resources::SetRoot(root.string());
    {
        AgentWorld w;
        platform::AudioSource* source = w.login->gameObject()->AddComponent<platform::AudioSource>();
        w.ui->ActiveChildByName("UiLogin");
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(w.login->m_acGameBG != nullptr);
        w.ui->ActiveChildByName("UiLogin");
        EXPECT_EQ(source->PlayCount(), 2u);  // shown again: the music starts over
        w.ui->ActiveChildByName("UiGame");
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(source->clipPath.empty());
        EXPECT_TRUE(w.login->m_acGameBG == nullptr);
    }
    platform::Resources::SetRoot(before);
    std::filesystem::remove_all(root);
}

TEST(UiLoginBox, ClosingReturnsToTheRememberedScreenAndStopsOnlyWhenAsked) {
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    AgentWorld w;
    w.mayChu->SetIPLogin("127.0.0.1");
    w.mayChu->SetPortLogin(server->Port());
    w.ui->ActiveChildByName("UiLogin");
    w.agent->StartConnectLogin();
    ASSERT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);

    w.login->SetPrevChildByName("UiDangNhap");
    w.login->SetPrevChildStopClient(false);
    w.login->ActiveChildByName("UiThongBao");
    w.login->SetMsgChildByName("UiThongBao", "mot");
    EXPECT_EQ(w.ShownLoginScreen(), "UiThongBao");
    EXPECT_EQ(w.boxText->text, "mot");
    w.login->SetMsgChildByName("UiDangNhap", "hai");
    EXPECT_EQ(w.boxText->text, "mot");
    w.login->SetPrevChildByName("NoSuchScreen");
    EXPECT_EQ(w.PrevScreen(), "UiDangNhap");
    w.login->ActivePrevChild();
    EXPECT_EQ(w.ShownLoginScreen(), "UiDangNhap");
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);

    w.login->SetPrevChildByName("UiMayChu");
    w.login->SetPrevChildStopClient(true);
    w.login->ActiveChildByName("UiThongBao");
    w.login->ActivePrevChild();
    EXPECT_EQ(w.ShownLoginScreen(), "UiMayChu");
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);
    EXPECT_TRUE(server->WaitClosed(1, 2s));

    // A second close without a new opening stops nothing and hides every login screen.
    LogCapture log;
    w.login->ActivePrevChild();
    EXPECT_TRUE(Shown(w.login->gameObject()).empty());
    EXPECT_FALSE(log.Contains("Stop Client !"));
}

TEST(UiDangNhap, LoginChecksTheInputInOrder) {
    const std::string kAccLen = "T\xb5i kho\xb6n c\xc7n 6-12 k\xfd t\xf9";
    const std::string kAccSpecial =
        "T\xb5i kho\xb6n ch\xf8"
        "a k\xfd t\xf9 \xae\xc6"
        "c bi\xd6t";
    const std::string kPassLen = "M\xcbt kh\xc8u c\xc7n 6-12 k\xfd t\xf9";
    const std::string kPassSpecial =
        "M\xcbt kh\xc8u ch\xf8"
        "a k\xfd t\xf9 \xae\xc6"
        "c bi\xd6t";
    const std::string kNotSent = "K\xd5t n\xe8i m\xb8y ch\xf1 th\xcat b\xb9i";
    struct Case {
        std::string account, password, text;
    };
    const std::vector<Case> cases = {
        {"abc", "secret99", kAccLen},
        {"abcdefghijklmnopq", "secret99", kAccLen},
        {"tester_1", "secret99", kAccSpecial},
        {"tester01", "12345", kPassLen},
        {"tester01", "secret 9", kPassSpecial},
        {"tester01", "m\xc3\xa1tkhau", kPassSpecial},
        {"abcdefghijklmnop", "1234567890123456", kNotSent},  // 16 passes; not connected
        {"tester01", std::string(UiDangNhap::STR_KEEP_WORD), kNotSent},
        {"test", std::string(UiDangNhap::STR_KEEP_WORD), kAccLen},
    };
    AgentWorld w;
    w.data->SetLoginPasswordMD5Data("0123456789ABCDEF0123456789ABCDEF");
    for (const Case& c : cases) {
        w.account->SetText(c.account);
        w.password->SetText(c.password);
        w.dangNhap->LoginAccount();
        EXPECT_EQ(w.boxText->text, c.text) << c.account << " / " << c.password;
        EXPECT_EQ(w.dangNhap->GetAccount(), c.account);
        const bool kept = c.password == UiDangNhap::STR_KEEP_WORD;
        // The digest of the typed text's UTF-8 bytes, taken before the checks.
        if (kept && c.text == kNotSent) {
            EXPECT_EQ(w.dangNhap->GetPasswordMD5(), "0123456789ABCDEF0123456789ABCDEF");
        } else if (!kept) {
            EXPECT_EQ(w.dangNhap->GetPasswordMD5(),
                      GameMath::Md5(std::u16string_view(TextCodec::Utf8ToUtf16(c.password))));
        }
        EXPECT_EQ(w.PrevScreen(), c.text == kNotSent ? "UiMayChu" : "UiDangNhap");
    }
}

TEST(UiDangNhap, SaveAccountKeepsTheLastAttempt) {
    AgentWorld w;
    w.dangNhap->m_strAccount = "tester01";
    w.dangNhap->m_strPasswordMD5 = "ABCDEF";
    w.dangNhap->SaveAccount();
    EXPECT_EQ(w.data->GetLoginAccountData(), "tester01");
    EXPECT_EQ(w.data->GetLoginPasswordMD5Data(), "ABCDEF");
}

TEST(UiThanhCong, ListOfMoreThanThreeIsRefusedAndConfirmNeedsASelection) {
    AgentWorld w;
    LogCapture log;
    w.thanhCong->AddListNhanVat(2, {"Mot", "Hai"}, {1, 2}, {0, 1}, {10, 20});
    w.thanhCong->AddListNhanVat(4, {"A", "B", "C", "D"}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1});
    EXPECT_TRUE(log.Contains("Loi UiThanhCong AddListNhanVat m_nNumNhanVat > 3 || m_nNumNhanVat < 0"));
    EXPECT_EQ(w.thanhCong->m_nNumNhanVat, 4);
    EXPECT_EQ(w.thanhCong->m_lStrName, (std::vector<std::string>{"Mot", "Hai"}));

    w.thanhCong->XacNhanNhanVat();
    EXPECT_TRUE(log.Contains("Loi UiThanhCong XacNhanNhanVat m_obNhanVatSelect == null"));
    EXPECT_TRUE(w.thanhCong->m_strNameEnter.empty());
    w.thanhCong->SelectNhanVat(0);
    w.thanhCong->XacNhanNhanVat();
    EXPECT_EQ(w.thanhCong->m_strNameEnter, "Mot");
}

TEST(UiNguHanh, CreationChecksTheNameAndSendsTheRecord) {
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    AgentWorld w;
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
    ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);

    const std::string kLen = "Nh\xa9n v\xcbt c\xc7n 6-12 k\xfd t\xf9";
    const std::string kSpecial =
        "Nh\xa9n v\xcbt ch\xf8"
        "a k\xfd t\xf9 \xae\xc6"
        "c bi\xd6t";
    for (auto [name, text] :
         {std::pair<std::string, std::string>{"Ngan", kLen}, {"abcdefghijklmnopq", kLen}, {"Kiem-Khach", kSpecial}}) {
        w.newName->SetText(name);
        w.nguHanh->TaoNhanVat();
        EXPECT_EQ(w.boxText->text, text) << name;
    }
    w.nguHanh->SetSeries(3);
    w.nguHanh->SetSex(1);
    w.nguHanh->SetNativePlace(0x0102);
    w.newName->SetText("KiemKhach9");
    w.nguHanh->TaoNhanVat();
    ASSERT_TRUE(server->WaitFrames(1, 2s));
    const Bytes plain = server->Frames()[0].plain;
    ASSERT_EQ(plain.size(), 6u + 78u);
    Bytes want(78, 0);
    want[0] = 69;
    want[1] = 36;
    const std::string acc = "AccName", name = "KiemKhach9";
    std::copy(acc.begin(), acc.end(), want.begin() + 10);
    want[42] = 1;  // sex
    want[43] = 3;  // series
    want[44] = 0x02;
    want[45] = 0x01;
    std::copy(name.begin(), name.end(), want.begin() + 46);
    EXPECT_EQ(Bytes(plain.begin() + 6, plain.end()), want);
}

TEST(UiTTTTKenhChat, CreateAgainResetsChannelAndInput) {
    AgentWorld w;
    w.chat->m_nKenhChat = 1;
    w.chatInput->SetText("xin chao");
    w.chat->CreateAgain();
    EXPECT_EQ(w.chat->m_nKenhChat, 0);
    EXPECT_TRUE(w.chatInput->text.empty());
}

TEST(EventSystem, KeepsItsObjectAcrossSceneLoads) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    platform::World world;
    platform::GameObject* go = world.CreateObject("EventSystem");
    go->AddComponent<EventSystem>();
    platform::GameObject* other = world.CreateObject("Other");
    world.RunFrame(platform::ST_FrameTime{1, 1.0f / 18, 1.0f / 18});
    auto scene = platform::SceneDescription::Parse("empty.json", std::string_view(R"({"objects": []})"));
    ASSERT_TRUE(scene);
    world.Scenes().Add("Empty", scene);
    world.LoadScene("Empty");
    world.RunFrame(platform::ST_FrameTime{1, 1.0f / 18, 1.0f / 18});
    EXPECT_EQ(world.Find("EventSystem"), go);
    EXPECT_EQ(world.Find("Other"), nullptr);
    (void)other;
}

TEST(MainNetAgentScene, SerialConnectBoundAndPeriodComeFromTheScene) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    auto scene = platform::SceneDescription::Parse("agent.json", std::string_view(R"({"objects": [
      {"name": "MainCoreShell", "components": [{"type": "MainCoreShell"}]},
      {"name": "MainNetAgent", "tag": "MainNetAgent",
       "components": [{"type": "MainNetAgent", "m_nSeri": 123456789, "m_nConnectWaitMs": 1500,
                       "m_fAutoReconnectSeconds": 2.5, "m_scMainCoreShell": "MainCoreShell"}]}]})"));
    ASSERT_TRUE(scene);
    platform::World world;
    LogCapture log;
    world.Instantiate(*scene);
    platform::GameObject* go = world.FindWithTag("MainNetAgent");
    ASSERT_NE(go, nullptr);
    MainNetAgent* agent = go->GetComponent<MainNetAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->m_nSeri, 123456789);
    EXPECT_EQ(agent->m_nConnectWaitMs, 1500);
    EXPECT_FLOAT_EQ(agent->m_fAutoReconnectSeconds, 2.5f);
    EXPECT_NE(agent->GetPoolDataType(), nullptr);
    EXPECT_EQ(agent->m_mnAgentStatus, ma_NetNon);
    EXPECT_TRUE(log.ContainsText("Loi MainNetAgent Create"));
}
