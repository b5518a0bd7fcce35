// The dialog panel: a script text split into the text and its options, the choice sent back,
// and scenes whose option arrays are not the nine the panel expects.

#include "support/AgentWorld.h"

#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;
using Texts = std::vector<std::string>;

namespace {

constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

// The labels of the option buttons shown, in button order.
Texts ShownOptions(const AgentWorld& w) {
    Texts out;
    for (size_t i = 0; i < w.dialogButtons.size(); ++i)
        if (w.dialogButtons[i]->ActiveSelf()) out.push_back(w.dialogLabels[i]->text);
    return out;
}

}  // namespace

// Parts are what stands between the marks, so n marks make n + 1 parts. Nine marks make ten parts,
// a question and nine options, which is the most taken; ten marks make eleven and leave the dialog
// alone.
TEST(UiTTNoiChuyen, ATextOfTwoToTenPartsShowsItsOptionsAndAnyOtherIsIgnored) {
    // One dialog after another on the same panel: an ignored text leaves what was shown.
    struct Step {
        std::string text;
        bool shown;
        const char* question;
        Texts options;
    };
    // The rows depend on their order, because an ignored text is expected to show the row before
    // it. "Q" comes first, when nothing has been shown yet, so the panel must stay hidden; after
    // "Hoi|A|B" an ignored text must keep both the question and its two options.
    const Step steps[] = {
        {"Q", false, "", {}},
        {"Hoi|A|B", true, "Hoi", {"A", "B"}},
        {"Khong co lua chon", true, "Hoi", {"A", "B"}},
        {"Q|1|2|3|4|5|6|7|8|9", true, "Q", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Q|1|2|3|4|5|6|7|8|9|10", true, "Q", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Moi|X", true, "Moi", {"X"}},
        {"", true, "Moi", {"X"}},
        // Empty parts count, wherever they are.
        {"|", true, "", {""}},
        {"Q||B", true, "Q", {"", "B"}},
        {"Q|A|", true, "Q", {"A", ""}},
        {"|||||||||", true, "", {"", "", "", "", "", "", "", "", ""}},
        {"||||||||||", true, "", {"", "", "", "", "", "", "", "", ""}},
        // The server's markup and 8-bit text are kept as they are.
        {"<color=#FF0000FF>\xb5n</color>|\xae\xe1ng \xfd", true, "<color=#FF0000FF>\xb5n</color>", {"\xae\xe1ng \xfd"}},
    };
    // One world serves all the steps. A text with fewer options than the last must therefore hide
    // the buttons left over: "Moi|X" follows nine options and shows one.
    AgentWorld w;
    for (const Step& s : steps) {
        w.dialog->HienNoiChuyen(s.text);
        EXPECT_EQ(w.goDialog->ActiveSelf(), s.shown) << s.text;
        EXPECT_EQ(w.dialogText->text, s.question) << s.text;
        // The flag is expected even after the first row, whose text is ignored, so it can't depend
        // on a text having been shown.
        EXPECT_TRUE(w.dialogText->isTcvn3) << s.text;
        EXPECT_EQ(ShownOptions(w), s.options) << s.text;
    }
}

TEST(UiTTNoiChuyen, AChoiceSendsItsIndexAndIsTheOnlyWayTheDialogCloses) {
    // The server sends its key packet and then holds the link open, so what it records afterwards
    // is what the dialog sent.
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    AgentWorld w;
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
    // The choices below need a link that is already up, so the test stops here if the connection
    // isn't made in time.
    ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);

    w.dialog->HienNoiChuyen("Hoi|A|B");
    w.RunFrames(5);
    EXPECT_TRUE(w.goDialog->ActiveSelf()) << "no time limit closes it";
    w.dialog->LuaChon(1);
    EXPECT_FALSE(w.goDialog->ActiveSelf());
    // A negative index closes it too but sends nothing: the next choice is the next frame.
    w.dialog->HienNoiChuyen("Hoi|A|B");
    w.dialog->LuaChon(-1);
    EXPECT_FALSE(w.goDialog->ActiveSelf());
    // Ten parts, so nine options; index 8 is the last button and the highest index a choice can
    // have here.
    w.dialog->HienNoiChuyen("Hoi|A|B|C|D|E|F|G|H|I");
    w.dialog->LuaChon(8);

    ASSERT_TRUE(server->WaitFrames(2, 2s));
    std::vector<Bytes> sent;
    // The first 6 bytes of each plain frame are cut off, which leaves the command byte and its
    // data to compare.
    for (const auto& f : server->Frames()) sent.emplace_back(f.plain.begin() + 6, f.plain.end());
    // A choice is the byte 103 and the index in four bytes, lowest first. Two frames for three
    // choices show that -1 was not sent: had it been, it would stand between the 1 and the 8.
    EXPECT_EQ(sent, (std::vector<Bytes>{{103, 1, 0, 0, 0}, {103, 8, 0, 0, 0}}));
}

// The panel must work with whatever arrays a scene gives it: too few, too many, none, or one with
// an empty entry. Each is logged once, and the usable entries still show their options.
TEST(UiTTNoiChuyen, OptionArraysOfAnotherLengthAreLoggedAndUsedWithinTheirLength) {
    struct Case {
        int buttons, labels;
        bool nullButton;
        Texts lines;  // after the panel's name and "Create "
        Texts options;  // labels of the buttons shown for a nine-option text
    };
    const std::string kButtons = "m_aGoUiTTNCNut.Length != (UiTTNoiChuyenDef.MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN - 1)";
    const std::string kLabels = "m_aTUiTTNCNTin.Length != (UiTTNoiChuyenDef.MAX_NUM_CONTENT_UI_TT_NOI_CHUYEN - 1)";
    // With 3 buttons and 2 labels, the third option has a button but nowhere to write its text, so
    // it shows as "-". With an empty entry at index 1, option "2" is lost while the later options
    // keep their own buttons and do not move up.
    const Case cases[] = {
        {9, 9, false, {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {3, 2, false, {kButtons, kLabels}, {"1", "2", "-"}},
        {12, 12, false, {kButtons, kLabels}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {9, 9, true, {"m_aGoUiTTNCNut[i] == null"}, {"1", "3", "4", "5", "6", "7", "8", "9"}},
        {0,
         0,
         false,
         {"m_aGoUiTTNCNut == null || m_aGoUiTTNCNut.Length == 0",
          "m_aTUiTTNCNTin == null || m_aTUiTTNCNTin.Length == 0"},
         {}},
    };
    for (const Case& c : cases) {
        platform::World world;
        platform::GameObject* go = world.CreateObject("UiTTNoiChuyen");
        // The object is off while it is wired up, so the panel's checks wait until showing the
        // first text turns it on. By then the arrays are filled and the log capture exists.
        go->SetActive(false);
        auto* dialog = go->AddComponent<UiTTNoiChuyen>();
        auto* player = world.CreateObject("MainPlayer")->AddComponent<MainPlayer>();
        // The other references are set, so the lines logged come from the arrays alone.
        dialog->m_scMainPlayer = player;
        dialog->m_tUiTTNCTin = world.CreateObject("Tin", go)->AddComponent<platform::Text>();
        std::vector<platform::GameObject*> buttons;
        for (int i = 0; i < c.buttons; ++i) {
            platform::GameObject* b = world.CreateObject("Nut", go);
            // In the scene of 12, the buttons from index 9 up start on. The panel does not own
            // them, so the check below passes over them.
            b->SetActive(i >= 9);  // a scene may leave any on
            buttons.push_back(b);
            // The real button still exists and is off; only the panel's entry for it is null. It
            // must stay off, as the panel has no way to reach it.
            dialog->m_aGoUiTTNCNut.emplace_back(c.nullButton && i == 1 ? nullptr : b);
        }
        for (int i = 0; i < c.labels; ++i) {
            auto* label = world.CreateObject("Tin", buttons[static_cast<size_t>(i)])->AddComponent<platform::Text>();
            // A mark no option uses, so a label that is never written can be told from one that
            // is.
            label->text = "-";
            dialog->m_aTUiTTNCNTin.emplace_back(label);
        }
        Texts want;
        for (const std::string& l : c.lines) want.push_back("Loi UiTTNoiChuyen Create " + l);
        LogCapture log;
        dialog->HienNoiChuyen("Q|1|2|3|4|5|6|7|8|9");
        EXPECT_EQ(log.Lines(), want) << c.buttons << " " << c.labels;
        Texts shown;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i]->ActiveSelf() || i >= 9) continue;
            // A button without a label has no child to ask for, so the count is looked at first.
            // It then gives the same "-" as a label left unwritten.
            const auto* label =
                buttons[i]->ChildCount() ? buttons[i]->Child(0)->GetComponent<platform::Text>() : nullptr;
            shown.push_back(label ? label->text : "-");
        }
        EXPECT_EQ(shown, c.options) << c.buttons << " " << c.labels;
        EXPECT_TRUE(go->ActiveSelf());
        // A second text with one option must hide the buttons from index 1 up, within the nine the
        // panel uses and within the array's own length. With 0 buttons the loop doesn't run.
        dialog->HienNoiChuyen("Q|A");
        for (size_t i = 1; i < std::min<size_t>(9, buttons.size()); ++i)
            if (!(c.nullButton && i == 1)) {
                EXPECT_FALSE(buttons[i]->ActiveSelf()) << i;
            }
        // Closing must work even where there are no buttons at all.
        dialog->LuaChon(0);
        EXPECT_FALSE(go->ActiveSelf());
    }
}
