// The character list: its models and cards from the list bundle, their places, the selection
// by tap, the confirmation and the create control.

#include "support/AgentWorld.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "support/ScriptedServer.h"
#include "ui/LoginTexts.h"
#include "ui/UiTCSSNut.h"

using namespace std::chrono_literals;
using platform::GameObject;
using platform::LogCapture;
using platform::Vec3;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
namespace msg = testsupport::messages;

namespace {

// Feeds character rows to the list as parallel arrays and reads back the models and cards that
// stand under its object, their triggers, the log and the login screens. The fixture opens the
// list bundle and shows the list before a test body runs. A test that looks at what is sent, or at
// the state of the connection, first calls Connect, which plays a scripted server on loopback and
// marks the agent as being in the login. Triggers are read before a frame runs and animator states
// after it, so the place of each RunFrames matters.
constexpr uint32_t kServerKey = 0x11223344u, kClientKey = 0x55667788u;

// One row as a test writes it; Show splits rows into the four arrays that AddListNhanVat takes.
// The series stands before the sex here, so a row built in place must keep that order.
struct Character {
    std::string name;
    int32_t seri, sex, level;
};

class CharacterList : public ::testing::Test {
protected:
    // The models and cards come from the bundle, so it must be open before a list is made; with it
    // closed a list stays empty, as the last fixture test shows.
    void SetUp() override {
        ASSERT_TRUE(w.UseListBundle());
        w.ui->ActiveChildByName("UiLogin");
        w.login->ActiveChildByName("UiThanhCong");
    }
    // The count is passed apart from the rows, so a test can announce fewer or more than it gives:
    // Show(2, kThree) offers three rows under a count of 2.
    void Show(int32_t nNum, const std::vector<Character>& list) {
        std::vector<std::string> names;
        std::vector<int32_t> seri, sex, level;
        for (const Character& c : list) {
            names.push_back(c.name);
            seri.push_back(c.seri);
            sex.push_back(c.sex);
            level.push_back(c.level);
        }
        w.thanhCong->AddListNhanVat(nNum, names, seri, sex, level);
    }
    std::vector<GameObject*> Cards() const {
        std::vector<GameObject*> out;
        // Objects queued for destruction can still be among the children, so they are left out;
        // otherwise the cards of a list just replaced would be counted with the new ones.
        for (GameObject* c : w.thanhCong->gameObject()->Children())
            if (!c->IsDestroyQueued() && c->Name() == "UiTCTin") out.push_back(c);
        return out;
    }
    // The object must carry an Animator, as the pointer is used unchecked. Ask before the next
    // frame: after it the tests look at CurrentState instead.
    static bool Has(GameObject* go, const char* trigger) {
        return go->GetComponent<platform::Animator>()->IsTriggerSet(trigger);
    }
    // Connects the agent to a login server that checks what the list sends.
    std::unique_ptr<ScriptedServer> Connect(std::vector<ServerStep> after) {
        // The caller's steps go between the key packet and the final Hold, so they can be written
        // without either.
        std::vector<ServerStep> script = {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey))};
        script.insert(script.end(), after.begin(), after.end());
        script.push_back(ServerStep::Hold());
        auto server =
            std::make_unique<ScriptedServer>(std::vector<std::vector<ServerStep>>{script}, kServerKey, kClientKey, 20s);
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        // An ASSERT cannot stand in a function that returns a value, so a failed connection is
        // recorded here and the test goes on.
        EXPECT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        // No login exchange is played, so the status is set by hand once the connection is up.
        w.agent->m_mnAgentStatus = ma_NetLogin;
        return server;
    }

    AgentWorld w;
};

const std::vector<Character> kThree = {{"KiemKhach", 0, 0, 10}, {"DaoSi", 2, 1, 25}, {"VoTuong", 3, 0, 99}};

TEST_F(CharacterList, LayoutsForOneTwoAndThreeCharacters) {
    struct Case {
        int32_t n;
        std::vector<platform::Vec2> models, cards;
    };
    // Models and cards have their own columns: for two characters the models stand at -225 and
    // 225, the cards at -250 and 250. Both are listed from left to right, so index i means the
    // same character in each.
    const Case cases[] = {
        {1, {{0, 50}}, {{0, -210}}},
        {2, {{-225, 50}, {225, 50}}, {{-250, -210}, {250, -210}}},
        {3, {{-375, 50}, {0, 50}, {375, 50}}, {{-400, -210}, {0, -210}, {400, -210}}},
    };
    for (const Case& c : cases) {
        // All three rows are passed each time, so the count alone decides how many appear.
        Show(c.n, kThree);
        const auto models = AgentWorld::Models(*w.thanhCong->gameObject());
        const auto cards = Cards();
        ASSERT_EQ(models.size(), c.models.size()) << c.n;
        ASSERT_EQ(cards.size(), c.cards.size()) << c.n;
        for (size_t i = 0; i < models.size(); ++i) {
            EXPECT_EQ(models[i]->LocalPosition(), (Vec3{c.models[i].x, c.models[i].y, 0})) << c.n << " " << i;
            EXPECT_EQ(models[i]->LocalScale(), (Vec3{1.3f, 1.3f, 1})) << c.n << " " << i;
            EXPECT_EQ(cards[i]->LocalPosition(), (Vec3{c.cards[i].x, c.cards[i].y, 0})) << c.n << " " << i;
            EXPECT_EQ(cards[i]->LocalScale(), (Vec3{1, 1, 1})) << c.n << " " << i;
        }
        // The leftmost is selected as it is made; those made after it carry no trigger yet.
        EXPECT_EQ(w.thanhCong->SelectedNhanVat(), models[0]) << c.n;
        EXPECT_TRUE(Has(models[0], "AT")) << c.n;
        for (size_t i = 1; i < models.size(); ++i)
            EXPECT_FALSE(Has(models[i], "AT") || Has(models[i], "ST")) << c.n << " " << i;
        w.RunFrames(1);
    }
}

TEST_F(CharacterList, ModelComesFromSexAndSeries) {
    struct Case {
        int32_t sex, seri;
        const char* model;
    };
    // Sex 1 gives the Woman models and the other values tried, 0, 2 and -5, the Man ones. Series 0
    // to 4 give Kim, Moc, Thuy, Hoa and Tho; 7 and -1 lie outside and fall back to Kim.
    const Case cases[] = {
        {1, 3, "UiTCWomanHoa"}, {1, 0, "UiTCWomanKim"}, {0, 1, "UiTCManMoc"},    {0, 2, "UiTCManThuy"},
        {0, 4, "UiTCManTho"},   {2, 7, "UiTCManKim"},   {1, -1, "UiTCWomanKim"}, {-5, 3, "UiTCManHoa"},
    };
    for (const Case& c : cases) {
        Show(1, {{"NhanVat1", c.seri, c.sex, 1}});
        ASSERT_EQ(w.ShownList().size(), 1u);
        EXPECT_EQ(w.ShownList()[0].model, c.model) << c.sex << " " << c.seri;
    }
}

TEST_F(CharacterList, ListReplacementTapsAndConfirmation) {
    w.dangNhap->m_strAccount = "tester01";
    w.dangNhap->m_strPasswordMD5 = "0123456789ABCDEF0123456789ABCDEF";
    auto server = Connect(
        {ServerStep::Expect(msg::SelectRole("VoTuong", "tester01", "0123456789ABCDEF0123456789ABCDEF", kClientKey))});
    // No frame runs between the two lists, yet the second must replace the first: three rows are
    // expected below, not five.
    Show(2, {{"Mot", 1, 0, 1}, {"Hai", 1, 1, 2}});
    Show(3, kThree);
    using Shown = AgentWorld::ST_Shown;
    EXPECT_EQ(w.ShownList(), (std::vector<Shown>{{"UiTCManKim", "KiemKhach", "10"},
                                                 {"UiTCWomanThuy", "DaoSi", "25"},
                                                 {"UiTCManHoa", "VoTuong", "99"}}));
    EXPECT_EQ(w.thanhCong->SelectedNhanVat(), w.ListModel(0));

    // The parts take taps from their first frame on; any part of a model selects that model.
    w.RunFrames(1);
    GameObject* third = w.ListModel(2);
    // Only the parts of a model take taps; the children of a card carry no UiTCSSNut.
    for (GameObject* part : third->Children()) EXPECT_NE(part->GetComponent<UiTCSSNut>(), nullptr);
    for (GameObject* card : Cards())
        for (GameObject* child : card->Children()) EXPECT_EQ(child->GetComponent<UiTCSSNut>(), nullptr);
    ASSERT_TRUE(third->Find("Than")->GetComponent<platform::Button>()->Tap());
    EXPECT_EQ(w.thanhCong->SelectedNhanVat(), third);
    // The tap leaves AT on the chosen model and ST on the two others. The frame below turns these
    // into the states Selected and Idle, after which UpdateSelectNhanVat sets AT on the selection
    // anew.
    EXPECT_TRUE(Has(third, "AT"));
    EXPECT_TRUE(Has(w.ListModel(0), "ST"));
    EXPECT_TRUE(Has(w.ListModel(1), "ST"));
    w.RunFrames(1);
    EXPECT_EQ(third->GetComponent<platform::Animator>()->CurrentState(), "Selected");
    EXPECT_EQ(w.ListModel(0)->GetComponent<platform::Animator>()->CurrentState(), "Idle");
    w.thanhCong->UpdateSelectNhanVat();
    EXPECT_TRUE(Has(third, "AT"));

    // The creation screen's models go with the confirmation too.
    w.login->ActiveChildByName("UiNguHanh");
    w.RunFrames(1);
    // The model must exist at this point, or finding it gone after the confirmation would prove
    // nothing.
    ASSERT_TRUE(w.nguHanh->m_goUiNHMan);
    w.login->ActiveChildByName("UiThanhCong");

    LogCapture log;
    w.thanhCong->XacNhanNhanVat();
    EXPECT_EQ(w.thanhCong->m_strNameEnter, "VoTuong");
    EXPECT_EQ(w.boxText->text, logintexts::kConnecting);
    EXPECT_EQ(w.PrevScreen(), "UiMayChu");
    EXPECT_TRUE(w.ShownList().empty());
    EXPECT_TRUE(w.nguHanh->m_goUiNHMan.IsNone());
    // Waiting for the frame comes first, since a server that has received nothing has no mismatch
    // to report. The index in the message below is evaluated only when the check fails, so an
    // empty list is never indexed.
    ASSERT_TRUE(server->WaitFrames(1, 2s));
    EXPECT_TRUE(server->Mismatches().empty()) << server->Mismatches()[0];

    // The models are gone: a second confirmation has nothing to send.
    w.thanhCong->XacNhanNhanVat();
    EXPECT_TRUE(log.Contains("Loi UiThanhCong XacNhanNhanVat m_obNhanVatSelect == null"));
    // Two more frames give a wrongly sent second request time to leave before the count is read.
    w.RunFrames(2);
    EXPECT_EQ(server->Frames().size(), 1u);
}

TEST_F(CharacterList, CountsOutsideTheListAndShortArrays) {
    LogCapture log;
    Show(2, kThree);
    // A count of 0 is accepted: it clears the two characters shown before and leaves no selection
    // to confirm.
    Show(0, kThree);
    EXPECT_TRUE(w.ShownList().empty());
    w.thanhCong->XacNhanNhanVat();
    EXPECT_TRUE(log.Contains("Loi UiThanhCong XacNhanNhanVat m_obNhanVatSelect == null"));
    w.thanhCong->TaoNhanVatMoi();
    EXPECT_EQ(w.ShownLoginScreen(), "UiThonLang");

    // Arrays shorter than the count end the list at the shortest.
    w.login->ActiveChildByName("UiThanhCong");
    // The series array has two entries, so two characters appear although the count and the other
    // arrays say three.
    w.thanhCong->AddListNhanVat(3, {"Mot", "Hai", "Ba"}, {0, 0}, {0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(w.ShownList().size(), 2u);

    // A refused count is stored all the same: the create control then sees the list full.
    for (int32_t n : {4, -1}) {
        Show(n, kThree);
        EXPECT_TRUE(log.Contains("Loi UiThanhCong AddListNhanVat m_nNumNhanVat > 3 || m_nNumNhanVat < 0")) << n;
        EXPECT_EQ(w.thanhCong->m_nNumNhanVat, n);
        // The two characters are those of the short-array list above: a refused count leaves the
        // list that stands untouched.
        EXPECT_EQ(w.ShownList().size(), 2u) << n;
    }
    // The loop ended on -1, so the full count is put back by hand before the create control is
    // tried.
    w.thanhCong->m_nNumNhanVat = 4;
    w.thanhCong->TaoNhanVatMoi();
    EXPECT_EQ(w.boxText->text, logintexts::kThreeAtMost);
}

TEST_F(CharacterList, ThreeCharactersKeepTheCreateControlToTheBox) {
    auto server = Connect({});
    Show(3, kThree);
    w.thanhCong->TaoNhanVatMoi();
    EXPECT_EQ(w.ShownLoginScreen(), "UiThongBao");
    EXPECT_EQ(w.boxText->text, logintexts::kThreeAtMost);
    EXPECT_EQ(w.PrevScreen(), "UiThanhCong");
    // With this flag false, going back from the box must keep the connection; the status checks
    // below confirm it, and the three characters are still there.
    EXPECT_FALSE(w.login->m_bPrevChildStopClient);
    w.login->ActivePrevChild();
    EXPECT_EQ(w.ShownLoginScreen(), "UiThanhCong");
    EXPECT_EQ(w.ShownList().size(), 3u);
    EXPECT_EQ(w.agent->m_mnAgentStatus, ma_NetLogin);
    EXPECT_EQ(w.Client().GetStatus(), ns_ConnectSVSuccess);
}

TEST_F(CharacterList, WithTheBundleClosedNothingIsShown) {
    w.thanhCong->UnLoadAllABAndGO();
    LogCapture log;
    Show(2, kThree);
    // The line is logged once for each character that cannot be made, so a count of 2 gives two
    // lines.
    EXPECT_EQ(log.Count("Loi UiThanhCong SCIEAddListNhanVat obNhanVat != null"), 2u);
    EXPECT_TRUE(w.ShownList().empty());
    EXPECT_EQ(w.thanhCong->SelectedNhanVat(), nullptr);
}

TEST(UiTCSSNut, TapsThatFindNoListSelectNothing) {
    AgentWorld w;
    struct Case {
        std::function<GameObject*(platform::World&)> part;
        const char* line;
    };
    // OnClick climbs from the part to its parent, then to the grandparent, and looks for the list
    // there. Each case is one level deeper than the last, so each stops at the next check.
    const Case cases[] = {
        {[](platform::World& world) { return world.CreateObject("Part"); },
         "Loi UiTCSSNut OnClick transform.parent == null"},
        {[](platform::World& world) { return world.CreateObject("Part", world.CreateObject("Model")); },
         "Loi UiTCSSNut OnClick transform.parent.parent == null"},
        {[](platform::World& world) {
             return world.CreateObject("Part", world.CreateObject("Model", world.CreateObject("Panel")));
         },
         "Loi UiTCSSNut OnClick scUiThanhCong == null"},
    };
    for (const Case& c : cases) {
        GameObject* part = c.part(w.world);
        // The button must be there before UiTCSSNut is added, which looks for it as it is created;
        // the last lines of the test leave it out and get the log line.
        part->AddComponent<platform::Button>();
        LogCapture log;
        UiTCSSNut* nut = part->AddComponent<UiTCSSNut>();
        EXPECT_TRUE(log.Lines().empty());
        nut->OnClick();
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
    LogCapture log;
    w.world.CreateObject("Part")->AddComponent<UiTCSSNut>();
    EXPECT_TRUE(log.Contains("Loi UiTCSSNut Create m_btUiTCSSNut == null"));
}

}  // namespace
