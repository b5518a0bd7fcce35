// The village choice and the creation screen: the default choices of the first show, the
// models each series offers and which of them is chosen, the name checks and the request.

#include "support/AgentWorld.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"
#include "ui/LoginTexts.h"
#include "ui/UiNHSSNut.h"

using namespace std::chrono_literals;
using platform::GameObject;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
namespace msg = testsupport::messages;

namespace {

// The scripted server hands both keys out in its key packet, and the expected requests are built
// with the same client key. They match byte for byte only while both sides use these constants.
constexpr uint32_t kServerKey = 0x21436587u, kClientKey = 0x78563412u;

// Each test gets its own AgentWorld, set up with the two default buttons bound and the login
// screen showing. Tests drive the panels directly and read the result back from the models and the
// message box. Only the test whose requests must really go out calls Connect; the others run
// without a connection.
class CharacterCreation : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test goes on without its
        // models' bundle.
        ASSERT_TRUE(w.UseListBundle());
        // As the scene binds them: the default village and the metal button.
        w.villageButton->AddListener([this] { w.thonLang->ChonThonLang(3); });
        w.metalButton->AddListener([this] { w.nguHanh->SetSeriAndUpdate(0); });
        // Starting on a screen that is neither the village choice nor the creation keeps their
        // first show inside the test.
        w.ui->ActiveChildByName("UiLogin");
    }
    // The frame after the switch lets the work of a first show finish before the test looks at the
    // models.
    void ShowCreation() {
        w.login->ActiveChildByName("UiNguHanh");
        w.RunFrames(1);
    }
    // Names come in the order AgentWorld::Models gives them, and the tests compare whole vectors,
    // so a missing, extra or reordered model fails.
    std::vector<std::string> Models() const {
        std::vector<std::string> out;
        for (GameObject* m : AgentWorld::Models(*w.nguHanh->gameObject())) out.push_back(m->Name());
        return out;
    }
    // The model that took "AT" last, by template name; "" when none did.
    std::string Selected() const {
        // The first model with the trigger still set wins. A trigger left from an earlier
        // selection could therefore hide the new one, so run a frame between two selections.
        for (GameObject* m : AgentWorld::Models(*w.nguHanh->gameObject()))
            if (m->GetComponent<platform::Animator>()->IsTriggerSet("AT")) return m->Name();
        return "";
    }
    // Puts the given steps between the key packet and a final hold, then connects the agent to
    // that server. The caller owns the result and must keep it until the last frame is checked.
    std::unique_ptr<ScriptedServer> Connect(std::vector<ServerStep> after) {
        std::vector<ServerStep> script = {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey))};
        script.insert(script.end(), after.begin(), after.end());
        script.push_back(ServerStep::Hold());
        auto server =
            std::make_unique<ScriptedServer>(std::vector<std::vector<ServerStep>>{script}, kServerKey, kClientKey, 20s);
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns
        // void. After a failed connect the test therefore runs on.
        EXPECT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        // The connection was started directly instead of through the login screens, so the agent's
        // state is set by hand.
        w.agent->m_mnAgentStatus = ma_NetLogin;
        return server;
    }

    AgentWorld w;
};

TEST_F(CharacterCreation, FirstShowsTapTheDefaultVillageAndBuildTheMetalMan) {
    EXPECT_EQ(w.thonLang->m_nNativePlaceId, 0);
    w.login->ActiveChildByName("UiThonLang");
    w.RunFrames(1);
    EXPECT_EQ(w.thonLang->m_nNativePlaceId, 3);
    w.thonLang->ChonThonLang(5);
    w.login->ActiveChildByName("UiNguHanh");
    // Leaves and shows the village screen again: a second default tap would turn the 5 back into
    // 3.
    w.login->ActiveChildByName("UiThonLang");
    w.RunFrames(1);
    EXPECT_EQ(w.thonLang->m_nNativePlaceId, 5);  // a later visit keeps the choice

    ShowCreation();
    EXPECT_EQ(Models(), std::vector<std::string>{"UiTCManKim"});
    EXPECT_EQ(w.nguHanh->m_goUiNHMan->GetComponent<platform::Animator>()->CurrentState(), "Selected");
    EXPECT_EQ(w.nguHanh->m_nSex, 0);
    EXPECT_EQ(w.nguHanh->m_goUiNHMan->LocalPosition(), (platform::Vec3{-350, 50, 0}));
    EXPECT_EQ(w.nguHanh->m_goUiNHMan->LocalScale(), (platform::Vec3{1.3f, 1.3f, 1}));
    w.login->ActiveChildByName("UiThonLang");
    ShowCreation();  // a later visit builds nothing new
    EXPECT_EQ(Models(), std::vector<std::string>{"UiTCManKim"});
}

// The steps form one chain: each starts from the series and sex the step before left, so rows
// cannot be reordered or removed alone.
TEST_F(CharacterCreation, SeriesAndSexChoicesMakeAndSelectTheModels) {
    ShowCreation();
    struct Step {
        const char* what;
        int32_t seri;  // a series control, or -1: a tap on the model named by tap
        const char* tap;
        std::vector<std::string> models;
        const char* selected;
        int32_t sex;
    };
    // Metal has only a man, water only a woman, the others both. The chosen sex is kept where the
    // new series offers it and switches otherwise: from the metal man (0) water gives 1, wood then
    // stays at 1, and metal later forces 0 again.
    const Step steps[] = {
        {"water while the man is chosen", 2, nullptr, {"UiTCWomanThuy"}, "UiTCWomanThuy", 1},
        {"wood from the water woman", 1, nullptr, {"UiTCManMoc", "UiTCWomanMoc"}, "UiTCWomanMoc", 1},
        {"a tap on the man", -1, "UiTCManMoc", {"UiTCManMoc", "UiTCWomanMoc"}, "UiTCManMoc", 0},
        {"fire with the man chosen", 3, nullptr, {"UiTCManHoa", "UiTCWomanHoa"}, "UiTCManHoa", 0},
        {"a tap on the woman", -1, "UiTCWomanHoa", {"UiTCManHoa", "UiTCWomanHoa"}, "UiTCWomanHoa", 1},
        {"metal while the woman is chosen", 0, nullptr, {"UiTCManKim"}, "UiTCManKim", 0},
        {"earth from the metal man", 4, nullptr, {"UiTCManTho", "UiTCWomanTho"}, "UiTCManTho", 0},
    };
    for (const Step& s : steps) {
        w.RunFrames(1);  // the triggers of the step before are spent, the parts take taps
        if (s.seri >= 0) {
            w.nguHanh->SetSeriAndUpdate(s.seri);
        } else {
            GameObject* model = nullptr;
            for (GameObject* m : AgentWorld::Models(*w.nguHanh->gameObject()))
                if (m->Name() == s.tap) model = m;
            ASSERT_NE(model, nullptr) << s.what;
            // The tap lands on a part below the model, not on the model itself; UiNHSSNut climbs
            // from there to the model and then to the panel.
            ASSERT_TRUE(model->Find("Dau")->GetComponent<platform::Button>()->Tap()) << s.what;
        }
        EXPECT_EQ(Models(), s.models) << s.what;
        EXPECT_EQ(Selected(), s.selected) << s.what;
        EXPECT_EQ(w.nguHanh->m_nSex, s.sex) << s.what;
        // Tap rows carry -1 as their series, which is no value to compare with.
        if (s.seri >= 0) {
            EXPECT_EQ(w.nguHanh->m_nSeri, s.seri) << s.what;
        }
    }

    // The series already chosen changes nothing: the same models, nothing selected anew.
    w.RunFrames(1);
    // Pointers are compared, not names, so models rebuilt under the same names would not pass as
    // unchanged.
    const auto before = AgentWorld::Models(*w.nguHanh->gameObject());
    w.nguHanh->SetSeriAndUpdate(4);
    EXPECT_EQ(AgentWorld::Models(*w.nguHanh->gameObject()), before);
    EXPECT_EQ(Selected(), "");
}

TEST_F(CharacterCreation, WithTheBundleClosedASeriesChangeOnlyLogs) {
    ShowCreation();
    // Closed only after the first show, so the metal man was built normally and series 0 is the
    // one chosen.
    w.thanhCong->UnLoadAllABAndGO();
    LogCapture log;
    // The order reaches each load check once: woman only, both, man only. Metal comes last because
    // it is already chosen at the start, and choosing it again then would change nothing and log
    // nothing.
    for (int32_t seri : {2, 1, 0}) w.nguHanh->SetSeriAndUpdate(seri);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Loi UiNguHanh SCIEUpdateNguHanh goNguHanhWomanLoad == null",
                               "Loi UiNguHanh SCIEUpdateNguHanh goNguHanhManLoad == null || goNguHanhWomanLoad == null",
                               "Loi UiNguHanh SCIEUpdateNguHanh goNguHanhManLoad == null"}));
    EXPECT_TRUE(Models().empty());
}

TEST_F(CharacterCreation, ASelectionOfAnotherSeriesIsLoggedAndTaken) {
    ShowCreation();
    LogCapture log;
    // The panel stands at series 0 and sex 0, so 3 and 1 differ from both and show that the values
    // are taken despite the log line.
    w.nguHanh->SelectNhanVat(w.nguHanh->m_goUiNHMan.Get(), 3, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Loi UiNguHanh SelectNhanVat nSeri != m_nSeri"});
    EXPECT_EQ(w.nguHanh->m_nSeri, 3);
    EXPECT_EQ(w.nguHanh->m_nSex, 1);
}

TEST_F(CharacterCreation, NameChecksComeBeforeTheRequest) {
    // The numbers after the name are sex, series and village. The first request has the water
    // woman and no village yet (1, 2, 0); the other two have the earth woman and the default
    // village (1, 4, 3).
    auto server = Connect({ServerStep::Expect(msg::NewPlayer("Ngan123456", 1, 2, 0, kClientKey)),
                           ServerStep::Expect(msg::NewPlayer("abcdefghijklmnop", 1, 4, 3, kClientKey)),
                           ServerStep::Expect(msg::NewPlayer("123456", 1, 4, 3, kClientKey))});
    ShowCreation();
    w.nguHanh->SetSeriAndUpdate(2);
    struct Case {
        std::string name;
        std::string text;  // in the box; "" when the request goes out
    };
    // Names of 6 to 16 characters pass the length check: 5 and 17 are refused here, while 6 and 16
    // are sent below. " Ngan12" has 7 with its space, so it gets as far as the character check.
    const Case refused[] = {
        {"Ngan5", logintexts::kNameLength},
        {"abcdefghijklmnopq", logintexts::kNameLength},
        {"a b", logintexts::kNameLength},  // both wrong: the length speaks
        {"", logintexts::kNameLength},
        {"Kiem Khach", logintexts::kNameSpecial},
        {"Kiem-Khach", logintexts::kNameSpecial},
        {"Kiem_Khach", logintexts::kNameSpecial},
        {"Ki\xe1\xba\xbfmKhach", logintexts::kNameSpecial},
        {" Ngan12", logintexts::kNameSpecial},  // nothing is trimmed
    };
    for (const Case& c : refused) {
        w.login->ActiveChildByName("UiNguHanh");
        w.newName->SetText(c.name);
        w.nguHanh->TaoNhanVat();
        EXPECT_EQ(w.boxText->text, c.text) << c.name;
        EXPECT_EQ(w.PrevScreen(), "UiNguHanh") << c.name;
        // Going back from a refusal must leave the connection up, since the accepted names below
        // are sent over it.
        EXPECT_FALSE(w.login->m_bPrevChildStopClient) << c.name;
        w.login->ActivePrevChild();
        EXPECT_EQ(w.ShownLoginScreen(), "UiNguHanh") << c.name;
        EXPECT_EQ(w.newName->text, c.name);
    }
    // Nothing has reached the server, so all the refusals were decided on the client.
    EXPECT_TRUE(server->Frames().empty());

    // Sent: the village is the one chosen last, 0 while none was ever chosen.
    w.newName->SetText("Ngan123456");
    // Clears the last refusal's text; otherwise the empty check at the end could not tell a silent
    // request from an old message.
    w.boxText->text.clear();
    w.nguHanh->TaoNhanVat();
    ASSERT_TRUE(server->WaitFrames(1, 2s));
    // This is the village screen's first show in this test, so its default tap turns village 0
    // into 3. The first request had to go out before it.
    w.login->ActiveChildByName("UiThonLang");
    w.RunFrames(1);
    w.login->ActiveChildByName("UiNguHanh");
    w.nguHanh->SetSeriAndUpdate(4);
    w.RunFrames(1);
    for (const char* name : {"abcdefghijklmnop", "123456"}) {
        w.newName->SetText(name);
        w.nguHanh->TaoNhanVat();
    }
    ASSERT_TRUE(server->WaitFrames(3, 2s));
    // gtest evaluates the streamed part only when the check fails, so the first element is read
    // only when there is one.
    EXPECT_TRUE(server->Mismatches().empty()) << server->Mismatches()[0];
    // A request that went out shows nothing: the next role list answers it.
    EXPECT_TRUE(w.boxText->text.empty());
    EXPECT_EQ(w.ShownLoginScreen(), "UiNguHanh");
}

TEST_F(CharacterCreation, ARequestThatCannotBeSentReturnsToTheServerChoice) {
    ShowCreation();
    w.newName->SetText("KiemKhach9");
    LogCapture log;
    // No server was connected in this test, so a valid name passes the checks and the sending
    // itself fails.
    w.nguHanh->TaoNhanVat();
    EXPECT_EQ(w.ShownLoginScreen(), "UiThongBao");
    EXPECT_EQ(w.boxText->text, logintexts::kConnectFailed);
    // Unlike a refused name, which leads back to the creation screen, a failed send leads back to
    // the server choice.
    EXPECT_EQ(w.PrevScreen(), "UiMayChu");
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);
    EXPECT_TRUE(log.Contains("Stop Client !"));
    w.login->ActivePrevChild();
    EXPECT_EQ(w.ShownLoginScreen(), "UiMayChu");
}

TEST(UiNHSSNut, TapsThatFindNoCreationScreenSelectNothing) {
    AgentWorld w;
    struct Case {
        std::function<GameObject*(platform::World&)> part;
        const char* line;
    };
    // Each case adds one ancestor, so the climb from the part gets one step further before it
    // fails: no parent, no grandparent, then a grandparent without the creation panel.
    const Case cases[] = {
        {[](platform::World& world) { return world.CreateObject("Part"); },
         "Loi UiNHSSNut OnClick transform.parent == null"},
        {[](platform::World& world) { return world.CreateObject("Part", world.CreateObject("Model")); },
         "Loi UiNHSSNut OnClick transform.parent.parent == null"},
        {[](platform::World& world) {
             return world.CreateObject("Part", world.CreateObject("Model", world.CreateObject("Panel")));
         },
         "Loi UiNHSSNut OnClick scUiNguHanh == null"},
    };
    for (const Case& c : cases) {
        GameObject* part = c.part(w.world);
        // The button must be there before UiNHSSNut is added, which looks for it on creation.
        // Without it an extra line would be logged and the exact comparison below would fail.
        part->AddComponent<platform::Button>();
        LogCapture log;
        UiNHSSNut* nut = part->AddComponent<UiNHSSNut>();
        nut->OnClick();
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    LogCapture log;
    // No button and no click: adding the component is enough to log the missing button.
    w.world.CreateObject("Part")->AddComponent<UiNHSSNut>();
    EXPECT_TRUE(log.Contains("Loi UiNHSSNut Create m_btUiNHSSNut == null"));
}

}  // namespace
