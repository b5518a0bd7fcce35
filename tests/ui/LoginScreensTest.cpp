// The interface root, the login root's message box and the login screens' checks.

#include "support/AgentWorld.h"

#include "app/GameTypes.h"
#include "core/GameMath.h"
#include "core/TextCodec.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/TypeRegistry.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "support/ScriptedServer.h"
#include "ui/LoginTexts.h"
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

// Lists the active direct children by name, in child order. It reads each child's own flag and
// goes no deeper, so an empty result means that all the screens under this root are switched off.
std::vector<std::string> Shown(platform::GameObject* root) {
    std::vector<std::string> out;
    for (platform::GameObject* c : root->Children())
        if (c->ActiveSelf()) out.push_back(c->Name());
    return out;
}

// The same pair goes into the key packet and into the scripted server's constructor, so both ends
// of the connection work from the same keys.
constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

}  // namespace

TEST(MainUi, CreateRunsEveryScreenOnceAndLeavesOnlyTheUpdateScreen) {
    AgentWorld w;
    // The whole list is compared, so a second screen left on fails the test just as a missing
    // update screen does.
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
    // An unknown name still hides the screen that was showing, so nothing is left on.
    w.ui->ActiveChildByName("NoSuchScreen");
    EXPECT_TRUE(Shown(w.ui->gameObject()).empty());
}

TEST(MainUi, StagedSwitchShowsTheScreenOnlyAfterItsRoutineEnds) {
    AgentWorld w;
    w.ui->ActiveChildByName("UiLoad");
    int steps = 0;
    // The counter comes in by reference and the routine keeps that reference between frames, so
    // steps has to outlive the routine.
    auto wail = [](int& n) -> platform::Routine {
        // The caller's variable is the loop counter itself, so it reads 3 only once the loop has
        // run out, not when the routine has merely begun.
        for (n = 0; n < 3; ++n) co_await platform::NextFrame();
    };
    w.ui->StartRoutine(w.ui->SCIEWailActiveChildByName("UiGame", wail(steps)));
    // After one frame the inner routine is still waiting, so the switch has not happened and the
    // old screen stays.
    w.RunFrames(1);
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiLoad"}));
    // Four more frames, five in all, cover the three waits and the switch that follows them.
    w.RunFrames(4);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Shown(w.ui->gameObject()), (std::vector<std::string>{"UiGame"}));
}

TEST(MainUi, LoginMusicPlaysWhileTheLoginRootIsShown) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "net_login_music";
    std::filesystem::create_directories(root / "Audio/Ui/Login");
    // The length 12 is given because the literal holds zero bytes; without it the string would end
    // after "RIFF". The file is a bare header with no samples, enough for a clip to be found and
    // started.
    std::ofstream(root / "Audio/Ui/Login/GameBG.wav", std::ios::binary) << std::string("RIFF\0\0\0\0WAVE", 12);
    // The resource root is shared by the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const std::string before = platform::Resources::Root();
    platform::Resources::SetRoot(root.string());
    {
        // The inner scope destroys the world, and with it the audio source, before the root is
        // restored and the folder is deleted.
        AgentWorld w;
        // The source is added before the login root is first shown by name, so it is there when
        // the showing starts the music.
        platform::AudioSource* source = w.login->gameObject()->AddComponent<platform::AudioSource>();
        w.ui->ActiveChildByName("UiLogin");
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(w.login->m_acGameBG != nullptr);
        w.ui->ActiveChildByName("UiLogin");
        EXPECT_EQ(source->PlayCount(), 2u);  // shown again: the music starts over
        w.ui->ActiveChildByName("UiGame");
        EXPECT_FALSE(source->IsPlaying());
        // Leaving does more than stop the sound: the source loses its clip path and the login root
        // lets go of the clip.
        EXPECT_TRUE(source->clipPath.empty());
        EXPECT_TRUE(w.login->m_acGameBG == nullptr);
    }
    platform::Resources::SetRoot(before);
    std::filesystem::remove_all(root);
}

// The character-list bundle is open exactly while the login root was the last screen shown,
// opened anew on each showing, and closed with everything made from it on leaving.
TEST(MainUi, CharacterListBundleFollowsTheLoginRoot) {
    AgentWorld w;
    ASSERT_TRUE(w.UseListBundle());
    w.ui->ActiveChildByName("UiLogin");
    // Holding this pointer keeps the first bundle object alive after the screen drops it. It can
    // then still be asked whether it is open, and a new bundle cannot turn up at the same address
    // and pass for the old one.
    const std::shared_ptr<platform::AssetBundle> first = w.thanhCong->m_abThanhCong;
    ASSERT_TRUE(first);
    // This is a copy of the list, so the old templates can be checked after the screen has
    // replaced its own.
    const std::vector<std::shared_ptr<const platform::Asset>> templates = w.thanhCong->m_goThanhCong;
    EXPECT_EQ(templates.size(), 11u);
    w.ui->ActiveChildByName("UiLogin");
    ASSERT_TRUE(w.thanhCong->m_abThanhCong);
    EXPECT_NE(w.thanhCong->m_abThanhCong, first);
    EXPECT_FALSE(first->IsOpen());
    for (const auto& t : templates) EXPECT_TRUE(t->IsDestroyed());
    w.ui->ActiveChildByName("UiGame");
    EXPECT_FALSE(w.thanhCong->m_abThanhCong);
    // A switch between two other screens, with the bundle already closed, must not open it again.
    w.ui->ActiveChildByName("UiLoad");
    EXPECT_FALSE(w.thanhCong->m_abThanhCong);
    w.ui->ActiveChildByName("UiLogin");
    EXPECT_TRUE(w.thanhCong->m_abThanhCong);
}

TEST(UiLoginBox, ClosingReturnsToTheRememberedScreenAndStopsOnlyWhenAsked) {
    // After the key packet the server only holds the connection, so a close seen later comes from
    // the client's side.
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    AgentWorld w;
    w.mayChu->SetIPLogin("127.0.0.1");
    w.mayChu->SetPortLogin(server->Port());
    w.ui->ActiveChildByName("UiLogin");
    w.agent->StartConnectLogin();
    // The rest of the test tells a kept connection from a stopped one, so it needs a live
    // connection to begin with.
    ASSERT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);

    w.login->SetPrevChildByName("UiDangNhap");
    // The flag decides what the next close does to the connection. With false, closing the box
    // only changes the screen.
    w.login->SetPrevChildStopClient(false);
    w.login->ActiveChildByName("UiThongBao");
    w.login->SetMsgChildByName("UiThongBao", "mot");
    EXPECT_EQ(w.ShownLoginScreen(), "UiThongBao");
    EXPECT_EQ(w.boxText->text, "mot");
    // A message addressed to a screen other than the box leaves the box's text alone.
    w.login->SetMsgChildByName("UiDangNhap", "hai");
    EXPECT_EQ(w.boxText->text, "mot");
    // An unknown name is ignored here and the remembered screen stays, unlike ActiveChildByName on
    // the interface root, where it hides everything.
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
    // Closing uses the flag up, so one request to stop cannot carry over to a later box.
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);
    // The status shows only the client's view; this waits up to two seconds for the server to see
    // its one connection close.
    EXPECT_TRUE(server->WaitClosed(1, 2s));

    // A second close without a new opening stops nothing and hides every login screen.
    LogCapture log;
    // The capture starts after the first close, so a stop message found in it could only come from
    // this call.
    w.login->ActivePrevChild();
    EXPECT_TRUE(Shown(w.login->gameObject()).empty());
    EXPECT_FALSE(log.Contains("Stop Client !"));
}

// The first check that fails decides the text: account length, account characters, password
// length, password characters, then the connection. No server runs here, so kConnectFailed means
// that the input passed every check.
TEST(UiDangNhap, LoginChecksTheInputInOrder) {
    using namespace logintexts;
    const std::string kKeep(UiDangNhap::STR_KEEP_WORD);
    // This has the 32 hex digits of an MD5 but belongs to none of the passwords below, so getting
    // it back shows that the saved digest was used as it stands and not computed again.
    const std::string kSaved = "0123456789ABCDEF0123456789ABCDEF";
    struct Case {
        bool saved;  // a saved login of "tester01" was read when the screen was first shown
        std::string account, password, text;
    };
    const std::vector<Case> cases = {
        {false, "abc", "secret99", kAccountLength},
        {false, "abcdefghijklmnopq", "secret99", kAccountLength},
        {false, "tester_1", "secret99", kAccountSpecial},
        {false, "tester 1", "secret99", kAccountSpecial},
        {false, "t\xc3\xa9ster01", "secret99", kAccountSpecial},
        {false, "tester01", "12345", kPasswordLength},
        {false, "tester01", "secret 9", kPasswordSpecial},
        {false, "tester01", "m\xc3\xa1tkhau", kPasswordSpecial},
        {false, "abc", "12 4", kAccountLength},  // both wrong: the account speaks
        {false, "abcdefghijklmnop", "1234567890123456", kConnectFailed},  // 16 passes; not connected
        // The placeholder stands for the saved digest of the saved account alone; otherwise it
        // is a typed password like any other, and its marks refuse it.
        {true, "tester01", kKeep, kConnectFailed},
        {true, "other001", kKeep, kPasswordSpecial},
        {true, "test", kKeep, kAccountLength},
        {false, "tester01", kKeep, kPasswordSpecial},
        {true, "tester01", "secret99", kConnectFailed},
    };
    // The saved login has to be in place before the account screen is first shown, so the cases
    // are split between two worlds, one without and one with it.
    for (const bool saved : {false, true}) {
        AgentWorld w;
        w.RunFrames(1);
        if (saved) {
            w.data->SetLoginAccountData("tester01");
            w.data->SetLoginPasswordMD5Data(kSaved);
            w.data->SaveLoginData();
        }
        w.ui->ActiveChildByName("UiLogin");
        w.login->ActiveChildByName("UiDangNhap");
        w.RunFrames(1);
        // The saved login fills the fields; the password field never shows the digest.
        EXPECT_EQ(w.account->text, saved ? "tester01" : "");
        EXPECT_EQ(w.password->text, saved ? kKeep : "");
        for (const Case& c : cases) {
            if (c.saved != saved) continue;
            w.account->SetText(c.account);
            w.password->SetText(c.password);
            w.dangNhap->LoginAccount();
            EXPECT_EQ(w.boxText->text, c.text) << c.account << " / " << c.password;
            // The attempt is recorded even when a check refuses it.
            EXPECT_EQ(w.dangNhap->GetAccount(), c.account);
            // The digest of the typed text's UTF-8 bytes, taken before the checks.
            if (saved && c.account == "tester01" && c.password == kKeep) {
                EXPECT_EQ(w.dangNhap->GetPasswordMD5(), kSaved);
            } else {
                EXPECT_EQ(w.dangNhap->GetPasswordMD5(),
                          GameMath::Md5(std::u16string_view(TextCodec::Utf8ToUtf16(c.password))));
            }
            // Closing the box leads back to where the player can act: the account screen after
            // refused input, the server choice after a failed connection.
            EXPECT_EQ(w.PrevScreen(), c.text == kConnectFailed ? "UiMayChu" : "UiDangNhap");
        }
    }
}

// The fields are set directly, without a login attempt, so this covers only the copy into the
// stored data. The digest is taken as it is, even at six characters.
TEST(UiDangNhap, SaveAccountKeepsTheLastAttempt) {
    AgentWorld w;
    w.dangNhap->m_strAccount = "tester01";
    w.dangNhap->m_strPasswordMD5 = "ABCDEF";
    w.dangNhap->SaveAccount();
    EXPECT_EQ(w.data->GetLoginAccountData(), "tester01");
    EXPECT_EQ(w.data->GetLoginPasswordMD5Data(), "ABCDEF");
}

TEST(EventSystem, KeepsItsObjectAcrossSceneLoads) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    platform::World world;
    platform::GameObject* go = world.CreateObject("EventSystem");
    go->AddComponent<EventSystem>();
    // A plain object for comparison: the scene load removes it, so the other one survives because
    // of its component.
    platform::GameObject* other = world.CreateObject("Other");
    world.RunFrame(platform::ST_FrameTime{1, 1.0f / 18, 1.0f / 18});
    // The new scene is empty, so an EventSystem found afterwards cannot have been created by it.
    auto scene = platform::SceneDescription::Parse("empty.json", std::string_view(R"({"objects": []})"));
    ASSERT_TRUE(scene);
    world.Scenes().Add("Empty", scene);
    world.LoadScene("Empty");
    world.RunFrame(platform::ST_FrameTime{1, 1.0f / 18, 1.0f / 18});
    // Comparing pointers shows that the same object lived on, not that another of the same name
    // took its place.
    EXPECT_EQ(world.Find("EventSystem"), go);
    EXPECT_EQ(world.Find("Other"), nullptr);
    (void)other;
}

TEST(MainNetAgentScene, SerialConnectBoundAndPeriodComeFromTheScene) {
    RegisterGameTypes(platform::TypeRegistry::Instance());
    // Component fields are set by their member names, and m_scMainCoreShell refers to another
    // object of this scene by its name.
    auto scene = platform::SceneDescription::Parse("agent.json", std::string_view(R"({"objects": [
      {"name": "MainCoreShell", "components": [{"type": "MainCoreShell"}]},
      {"name": "MainNetAgent", "tag": "MainNetAgent",
       "components": [{"type": "MainNetAgent", "m_nSeri": 123456789, "m_nConnectWaitMs": 1500,
                       "m_fAutoReconnectSeconds": 2.5, "m_scMainCoreShell": "MainCoreShell"}]}]})"));
    ASSERT_TRUE(scene);
    platform::World world;
    // The capture has to be open before Instantiate, because the message checked at the end is
    // logged while the scene is being built.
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
