// The chat box: its modes and channels, the chat command it sends, and the log of relayed
// lines, which another player's name or text can neither tint, forge nor break.

#include "support/AgentWorld.h"

#include "AllocationCount.h"

#include "core/TextCodec.h"
#include "platform/view/ViewFixture.h"
#include "platform/Log.h"
#include "platform/text/RichText.h"
#include "support/ScriptedServer.h"
#include "world/Npc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::LogCapture;
using testsupport::AgentWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;

// Names of the box's direct children that are on, in child order, so one comparison tells which
// mode the box is in.
std::vector<std::string> Shown(const AgentWorld& w) {
    std::vector<std::string> out;
    for (platform::GameObject* c : w.chat->gameObject()->Children())
        if (c->ActiveSelf()) out.push_back(c->Name());
    return out;
}
// The two modes share no child: reading shows the start button, the log and the channel button,
// while typing shows the input alone.
const std::vector<std::string> kReading{"BatDau", "NhanGui", "ChonKenh"};
const std::vector<std::string> kTyping{"NoiDung"};

// The log as drawn: each line's runs, "S:n" for a mark, "text@RRGGBBAA" for text.
std::vector<std::vector<std::string>> DrawnLines(const std::string& text) {
    std::vector<platform::ST_TextRun> runs;
    platform::RichText::Parse(text, platform::Color{1, 1, 1, 1}, runs);
    // Starts with one open line, which gives the first run somewhere to go.
    std::vector<std::vector<std::string>> lines(1);
    for (const platform::ST_TextRun& r : runs) {
        if (r.kind == platform::EN_TEXT_RUN_KIND::LineBreak) {
            lines.emplace_back();
        } else if (r.kind == platform::EN_TEXT_RUN_KIND::Sprite) {
            lines.back().push_back("S:" + std::to_string(r.sprite));
        } else {
            // Eight hex digits and the closing zero need 9 characters, so 16 is enough.
            char hex[16];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", platform::ColorChannelToByte(r.color.r),
                          platform::ColorChannelToByte(r.color.g), platform::ColorChannelToByte(r.color.b),
                          platform::ColorChannelToByte(r.color.a));
            lines.back().push_back(text.substr(r.begin, r.length) + "@" + hex);
        }
    }
    // Each message ends in a line feed, which opens one line too many; that empty last line is
    // dropped. An empty log gives no lines at all.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

// Channel 0 takes mark 1 and no colour tag, channel 1 takes mark 2 and a colour around the text
// but not the name. Any other channel appends nothing, even one such as 255 that would still fit
// in a byte.
TEST(UiTTTTKenhChat, ARelayedLineTakesItsChannelsMarkAndColour) {
    struct Case {
        int32_t channel;
        std::u16string name, text;
        std::string want;  // "" for nothing appended
    };
    // Only "<" is wrapped in noparse, since no tag can start without it. In the row of controls,
    // "\r\n" gives two blanks, one for each unit, and the five controls after "y" give five.
    const Case cases[] = {
        {0, u"An", u"hi", "<sprite=1> An: hi\n"},
        {1, u"An", u"hi", "<sprite=2> An: <#71E2B1FF>hi</color>\n"},
        {0, u"Vi\u1EC7t", u"\U0001F600", "<sprite=1> Vi\xE1\xBB\x87t: \xF0\x9F\x98\x80\n"},
        {0, u"", u"", "<sprite=1> : \n"},
        {2, u"An", u"hi", ""},
        {-1, u"An", u"hi", ""},
        {255, u"An", u"hi", ""},
        // Markup of another player shows as its characters.
        {0, u"<#FF0000FF>An", u"<sprite=2>",
         "<sprite=1> <noparse><</noparse>#FF0000FF>An: <noparse><</noparse>sprite=2>\n"},
        {1, u"An", u"</color>x", "<sprite=2> An: <#71E2B1FF><noparse><</noparse>/color>x</color>\n"},
        // Every control is a blank, line feeds first of all, so a message is one line.
        {0, u"A\nB", u"x\r\ny\t\u0085\u2028\u2029\u007F", "<sprite=1> A B: x  y     \n"},
        {0, std::u16string(1, u'\0'), u"a", "<sprite=1>  : a\n"},
        // A lone surrogate is no character.
        {0, std::u16string(1, u'\xD800'), u"a", "<sprite=1> \xEF\xBF\xBD: a\n"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so the log holds at most the one line under test.
        AgentWorld w;
        w.chat->ThemNhanGuiTin(c.channel, c.name, c.text);
        EXPECT_EQ(w.chatLog->text, c.want) << c.channel << " " << TextCodec::Utf16ToUtf8(c.text);
        // The line is UTF-8, so the label must not read it as 8-bit text. Where nothing was
        // appended, the flag is not checked.
        if (!c.want.empty()) {
            EXPECT_FALSE(w.chatLog->isTcvn3);
        }
    }
}

// Four messages in one log, since an unclosed tag does its harm in the lines after it. The raw
// "<noparse>" of the third would, if taken as a tag, swallow the mark and colour of the fourth.
TEST(UiTTTTKenhChat, TheDrawnLogShowsTagCharactersAndLaterLinesKeepTheirColour) {
    AgentWorld w;
    w.chat->ThemNhanGuiTin(0, u"<#FF0000FF>Ke", u"a\nb");
    w.chat->ThemNhanGuiTin(1, u"B</color>", u"</color>x<color=#FF0000FF>");
    w.chat->ThemNhanGuiTin(0, u"C", u"<noparse>y");
    w.chat->ThemNhanGuiTin(1, u"D", u"z");
    // A wrapped "<" is a run of its own, because the parser cuts the text at the tags around it.
    // Message two's text begins with a close tag and still keeps its channel's colour to the end,
    // which shows that the tag was drawn and not obeyed.
    const std::vector<std::vector<std::string>> want{
        {"S:1", " @FFFFFFFF", "<@FFFFFFFF", "#FF0000FF>Ke: a b@FFFFFFFF"},
        {"S:2", " B@FFFFFFFF", "<@FFFFFFFF", "/color>: @FFFFFFFF", "<@71E2B1FF", "/color>x@71E2B1FF", "<@71E2B1FF",
         "color=#FF0000FF>@71E2B1FF"},
        {"S:1", " C: @FFFFFFFF", "<@FFFFFFFF", "noparse>y@FFFFFFFF"},
        {"S:2", " D: @FFFFFFFF", "z@71E2B1FF"},
    };
    EXPECT_EQ(DrawnLines(w.chatLog->text), want);
    EXPECT_TRUE(w.chatLog->richText);
}

// Of 130 messages the newest fifty are numbers 80 to 129. The two channels take turns, so the
// lines differ in length and dropping old ones must cut at a line's true end.
TEST(UiTTTTKenhChat, TheLogKeepsTheNewestFiftyLinesInOrder) {
    AgentWorld w;
    std::string want;
    for (int i = 0; i < 130; ++i) {
        const std::u16string text = TextCodec::Utf8ToUtf16(std::to_string(i));
        w.chat->ThemNhanGuiTin(i % 2, u"N", text);
        if (i >= 80)
            want += i % 2 ? "<sprite=2> N: <#71E2B1FF>" + std::to_string(i) + "</color>\n"
                          : "<sprite=1> N: " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(w.chatLog->text, want);
    // The drawn lines are counted too, so a cut in the middle of a tag would show.
    EXPECT_EQ(DrawnLines(w.chatLog->text).size(), 50u);
}

// Chat arrives all through play, so the log has to work within memory it took beforehand. Here
// even the longest lines must fit without growing anything.
TEST(UiTTTTKenhChat, LinesArrivingInASessionAllocateNothing) {
    AgentWorld w;
    // The longest lines a relayed record can make, and short ones between them.
    const std::u16string longName(17, u'<'), longText(47, u'<');
    const std::u16string_view names[] = {longName, u"An", u"Vi\u1EC7t\U0001F600"};
    const std::u16string_view texts[] = {longText, u"hi", u"a\nb</color>"};
    // Read after the strings are built, so that only the log's own work is counted.
    const size_t before = AllocationCount();
    for (int i = 0; i < 300; ++i) {
        // The text changes every third message, so nine messages go through all the pairs of name
        // and text. 300 is far more than fifty, so dropping old lines is measured as well.
        w.chat->ThemNhanGuiTin(i % 2, names[i % 3], texts[(i / 3) % 3]);
        // Emptying the log in the middle must keep its memory, or the messages after it would
        // allocate again.
        if (i == 150) w.chat->CreateAgain();
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(DrawnLines(w.chatLog->text).size(), 50u);
}

TEST(UiTTTTKenhChat, TheChannelButtonTogglesAndPlaysTheStateFromItsStart) {
    AgentWorld w;
    EXPECT_EQ(w.chat->m_nIdKenh, 0);
    EXPECT_EQ(w.chatMark->CurrentState(), "ChonKenh0");
    struct Step {
        int32_t channel;
        const char* state;
    };
    for (auto s : {Step{1, "ChonKenh1"}, Step{0, "ChonKenh0"}, Step{1, "ChonKenh1"}}) {
        // Moves the animation off its start. Without this, a time of 0 after the tap would prove
        // nothing.
        w.chatMark->Advance(0.4f);
        w.chat->LuaChonKenh();
        EXPECT_EQ(w.chat->m_nIdKenh, s.channel);
        EXPECT_EQ(w.chatMark->CurrentState(), s.state);
        EXPECT_EQ(w.chatMark->NormalizedTime(), 0.0f);
    }
    // Any value but 0 becomes 0.
    w.chat->m_nIdKenh = 7;
    w.chat->LuaChonKenh();
    EXPECT_EQ(w.chat->m_nIdKenh, 0);
    EXPECT_EQ(w.chatMark->CurrentState(), "ChonKenh0");
}

TEST(UiTTTTKenhChat, StartTypingThenEndTheEditReturnsToReading) {
    AgentWorld w;
    EXPECT_EQ(Shown(w), kReading);
    // Text from before must be cleared when typing starts, or it would be sent along with the new
    // text.
    w.chatInput->SetText("left over");
    w.chat->ChonNhapNoiDung();
    EXPECT_EQ(Shown(w), kTyping);
    EXPECT_TRUE(w.chatInput->text.empty());
    EXPECT_TRUE(w.chatInput->IsFocused());
    EXPECT_EQ(platform::InputField::TakeFocusRequest(), w.chatInput) << "the router sends the typing there";
    // The field's end of edit (Enter, or a tap elsewhere) ends it; with no own character in
    // the world nothing is sent and the text goes.
    w.chatInput->Insert("xin chao");
    // Ends the edit through the field, not by calling the box, so this also checks that the box
    // listens to the field's event.
    w.chatInput->EndEdit();
    EXPECT_EQ(Shown(w), kReading);
    EXPECT_TRUE(w.chatInput->text.empty());
    EXPECT_TRUE(w.chatLog->text.empty()) << "only relayed lines reach the log";
}

// Coming back to the game must not keep anything of the last session: the channel, the half-typed
// text, the log and the mode all start over.
TEST(UiTTTTKenhChat, CreateAgainGoesBackToChannelZeroWithItsMarkAndEmpties) {
    AgentWorld w;
    // Moves to channel 1 first, so that both the channel and its mark have something to go back
    // from.
    w.chat->LuaChonKenh();
    w.chat->ThemNhanGuiTin(1, u"An", u"hi");
    w.chat->ChonNhapNoiDung();
    w.chatInput->Insert("dang go");
    w.chat->CreateAgain();
    EXPECT_EQ(w.chat->m_nIdKenh, 0);
    EXPECT_EQ(w.chatMark->CurrentState(), "ChonKenh0") << "the mark shows the channel sent on";
    EXPECT_TRUE(w.chatInput->text.empty());
    EXPECT_TRUE(w.chatLog->text.empty());
    EXPECT_EQ(Shown(w), kReading);

    // On channel 0 already the mark is left to run.
    w.chatMark->Advance(0.4f);
    // The time is kept and compared exactly. Playing the state again would set it to 0 and make
    // the mark jump.
    const float time = w.chatMark->NormalizedTime();
    w.chat->CreateAgain();
    EXPECT_EQ(w.chatMark->NormalizedTime(), time);
    // The log starts again from its first line.
    w.chat->ThemNhanGuiTin(0, u"B", u"c");
    EXPECT_EQ(w.chatLog->text, "<sprite=1> B: c\n");
}

// The chat box over a live link, with an own character in the world, since the command carries
// that character's name.
class ChatOnLink : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<ScriptedServer>(
            std::vector<std::vector<ServerStep>>{
                {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
            kServerKey, kClientKey, 20s);
        w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
        ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);
        platform::GameObject* goNpc = w.world.CreateObject("Npc");
        npc = goNpc->AddComponent<Npc>();
        npc->m_strName = "An\xd6";  // 8-bit text: one unit a byte
        // The box takes the sender's name from the player's own object. A test can clear this
        // reference to see what happens without one.
        w.player->m_goNpc = goNpc;
    }
    // Returns all the frames recorded, not just the number waited for, so a command that should
    // not have gone out shows up as an extra entry.
    std::vector<Bytes> Sent(size_t count) {
        server->WaitFrames(count, 2s);
        std::vector<Bytes> out;
        for (const auto& f : server->Frames()) out.emplace_back(f.plain.begin() + 6, f.plain.end());
        return out;
    }
    // The command as the server must see it.
    static Bytes Command(uint8_t channel, std::u16string_view name, std::u16string_view text) {
        Bytes b(130, 0);
        b[0] = 154;
        b[1] = channel;
        for (size_t i = 0; i < name.size(); ++i) {
            // Unit i of the name takes bytes 2 + 2i and 3 + 2i. A name of 16 units ends at byte
            // 33, so the two bytes before the text stay zero.
            b[2 + 2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
            b[3 + 2 * i] = static_cast<uint8_t>(name[i] >> 8);
        }
        for (size_t i = 0; i < text.size(); ++i) {
            b[36 + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            b[37 + 2 * i] = static_cast<uint8_t>(text[i] >> 8);
        }
        return b;
    }

    AgentWorld w;
    std::unique_ptr<ScriptedServer> server;
    Npc* npc = nullptr;
};

// The text field holds 94 bytes, but n units ask for 2n + 1. So 46 units need 93 and fit, while 47
// need 95 and are refused, which is the "94 < 95" in the log.
TEST_F(ChatOnLink, TheTypedTextGoesOutOnTheChannelAndATextTooLongForItsFieldIsClearedUnsent) {
    // Named strings and not temporaries, because the cases keep pointers into them.
    const std::string x46(46, 'x'), x47(47, 'x'), x45(45, 'x');
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        int32_t channel;
        std::string typed;
        bool bypass;  // put into the field past its limit, as no typing can
        const char* sent;  // UTF-8 of the units sent, nullptr for nothing
        const char* line;  // the one log line, "" for none
    };
    // The emoji counts as two units, so after 45 letters it would make 47. It is left out whole,
    // not cut in half, and the 45 letters go out alone. An empty text sends nothing and logs
    // nothing.
    const Case cases[] = {
        {0, "hi", false, "hi", ""},
        {1, "Vi\xE1\xBB\x87t", false, "Vi\xE1\xBB\x87t", ""},
        {0, x46, false, x46.c_str(), ""},
        // The field takes no 47th unit, so what was typed goes out whole as far as it was taken.
        {0, x47, false, x46.c_str(), ""},
        {0, x45 + emoji, false, x45.c_str(), ""},
        {0, x47, true, nullptr, "Loi GameMath ConvertStringUnicodeToByte 94 < 95"},
        {0, "", false, nullptr, ""},
    };
    std::vector<Bytes> want;
    for (const Case& c : cases) {
        LogCapture log;
        w.chat->m_nIdKenh = c.channel;
        w.chat->ChonNhapNoiDung();
        // Writing the member directly passes by the limit that inserting keeps, which is the only
        // way here to reach the refusal in the sending step.
        if (c.bypass) w.chatInput->text = c.typed;
        else w.chatInput->Insert(c.typed);
        w.chat->KetThucNoiDung();
        // Expected commands are gathered over all the cases and compared once at the end, so their
        // order on the one link is checked as well.
        if (c.sent)
            want.push_back(Command(static_cast<uint8_t>(c.channel), u"An\u00D6", TextCodec::Utf8ToUtf16(c.sent)));
        EXPECT_EQ(log.Lines(), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.typed;
        EXPECT_TRUE(w.chatInput->text.empty()) << c.typed;
        EXPECT_EQ(Shown(w), kReading) << c.typed;
    }
    // Without an own character the text goes unsent too; the closing line shows nothing came
    // between.
    w.player->m_goNpc.Reset();
    // With no character there is no name to send under. The box must still clear the text and go
    // back to reading.
    w.chat->ChonNhapNoiDung();
    w.chatInput->Insert("ai do");
    w.chat->KetThucNoiDung();
    EXPECT_TRUE(w.chatInput->text.empty());
    w.player->m_goNpc = npc->gameObject();
    w.chat->m_nIdKenh = 1;
    w.chat->ChonNhapNoiDung();
    w.chatInput->Insert("cuoi");
    w.chat->KetThucNoiDung();
    want.push_back(Command(1, u"An\u00D6", u"cuoi"));

    // The list holds five commands from the cases and the closing one. Had the empty, the too long
    // or the nameless text gone out, it would stand before the last.
    EXPECT_EQ(Sent(want.size()), want);
    EXPECT_TRUE(w.chatLog->text.empty()) << "the sent text is not added to the log";
}

// The same rule as for the text, on the name's 34 bytes: 17 units ask for 35 and are refused, 16
// ask for 33 and fit.
TEST_F(ChatOnLink, AnOwnNameTooLongForItsFieldSendsNothing) {
    npc->m_strName = std::string(17, 'n');
    LogCapture log;
    w.chat->ChonNhapNoiDung();
    w.chatInput->Insert("hi");
    w.chat->KetThucNoiDung();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Loi GameMath ConvertStringUnicodeToByte 34 < 35"});
    // A second try with the longest name that fits. As the server then has just this one frame,
    // the first try can't have sent even part of a command.
    npc->m_strName = std::string(16, 'n');
    w.chat->ChonNhapNoiDung();
    w.chatInput->Insert("hi");
    w.chat->KetThucNoiDung();
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Command(0, std::u16string(16, u'n'), u"hi")});
}

namespace {

class ChatLogDrawn : public ViewTest {};

}  // namespace

// Draws the log and counts pixels by colour, so it covers the whole way from message to screen,
// which comparing strings can't do.
TEST_F(ChatLogDrawn, AForgedColourTintsNothingAndEachLineKeepsItsOwnColour) {
    MakeView(400, 200);
    // The view and the canvas's reference size are both 400 by 200, so nothing is scaled, and the
    // label's anchors stretch it over the whole canvas.
    platform::GameObject* canvas = Load(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Canvas", "referenceResolution": [400, 200] } ],
      "children": [ { "name": "Log", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "fontSize": 24, "richText": true } ] } ] } ] })");
    ASSERT_NE(canvas, nullptr);
    UiTTTTKenhChat* chat = nullptr;
    {
        LogCapture quiet;  // a log label alone: the rest of the box is not needed here
        chat = canvas->AddComponent<UiTTTTKenhChat>();
    }
    // The log label is the one reference that adding messages needs here, and it is set after the
    // component has made its checks.
    chat->m_rtxtUiTTTTKCNGVNNDTin = canvas->Find("Log")->GetComponent<platform::Text>();
    // The first message tries a colour and a line feed, the second a close tag and then a red one.
    // The third is plain, to show whether anything leaks out of the two before it.
    chat->ThemNhanGuiTin(0, u"<#FF0000FF>HH", u"HH\nHH");
    chat->ThemNhanGuiTin(1, u"HH", u"</color>HH<color=#FF0000FF>HH");
    chat->ThemNhanGuiTin(0, u"HH", u"HH");
    Frame();

    constexpr Rgb kChannel1{0x71, 0xE2, 0xB1};
    // The rows holding text, cut into lines where a row holds none.
    struct Band {
        size_t white = 0, channel1 = 0, red = 0;
    };
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < 200; ++y) {
        Band row;
        for (int x = 0; x < 400; ++x) {
            const Rgb c = At(x, y);
            // Only exact colours count. The blended pixels at the edges of letters match none of
            // the three, so the counts come from fully covered pixels.
            row.white += c == kWhite;
            row.channel1 += c == kChannel1;
            row.red += c == kRed;
        }
        const bool any = row.white + row.channel1 + row.red > 0;
        // A band opens at the first row with text after an empty one, and the rows that follow add
        // to it. Text lines must therefore have at least one empty row between them to be told
        // apart.
        if (any && !inBand) bands.emplace_back();
        if (any) {
            bands.back().white += row.white;
            bands.back().channel1 += row.channel1;
            bands.back().red += row.red;
        }
        inBand = any;
    }
    // Three bands for three messages: the line feed in the first must not have made a fourth. The
    // check stops the test, since the bands are indexed below.
    ASSERT_EQ(bands.size(), 3u) << "one drawn line a message";
    for (const Band& b : bands) EXPECT_EQ(b.red, 0u);
    // A small minimum, to show that text was really drawn: without it, a blank line would pass the
    // colour checks.
    EXPECT_GT(bands[0].white, 20u);
    EXPECT_EQ(bands[0].channel1, 0u);
    EXPECT_GT(bands[1].white, 20u) << "the name";
    // The name and its colon are white and shorter than the text. Had the forged close worked,
    // everything from it on would be white or red and this channel's colour would be missing.
    EXPECT_GT(bands[1].channel1, bands[1].white) << "the whole text, its forged close and open included";
    EXPECT_GT(bands[2].white, 20u);
    EXPECT_EQ(bands[2].channel1, 0u);
}
