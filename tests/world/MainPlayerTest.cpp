// The own player between the server's script dialogs and the dialog panel: which script
// actions show a dialog, and which choices go back to the server.

#include "support/AgentWorld.h"

#include "platform/Log.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The length is passed apart from the text, so a case can announce fewer or more bytes than it
// holds. The copy stops at the size of the content field, which is why a long text cannot run over
// it.
ST_PLAYER_SCRIPTACTION_SYNC Script(const std::string& content, int32_t nLen, uint8_t op = 0, uint8_t ui = 0,
                                   uint8_t param1 = 0) {
    ST_PLAYER_SCRIPTACTION_SYNC s;
    s.ProtocolType = 122;
    s.m_nOperateType = op;
    s.m_bUIId = ui;
    s.m_bParam1 = param1;
    s.m_nBufferLen = nLen;
    std::copy_n(content.begin(), std::min(content.size(), s.m_pContent.size()), s.m_pContent.begin());
    return s;
}

}  // namespace

TEST(MainPlayer, OnlyADialogScriptWithTextShowsItsTextInTheDialog) {
    const std::string kLong = "Hoi|A|" + std::string(294, 'x');  // 300 bytes, the whole field
    struct Case {
        ST_PLAYER_SCRIPTACTION_SYNC script;
        const char* shown;  // the dialog's text, nullptr when nothing is shown
        std::vector<std::string> lines;
    };
    // A dialog needs a positive length and zero in the type, the panel id and the first parameter.
    // A wrong type or panel id is refused silently, a wrong first parameter with a log line. The
    // last row announces 500 bytes for a field of 300.
    const Case cases[] = {
        {Script("Hoi|A|B", 7), "Hoi", {}},
        {Script("Hoi|A|B", 5), "Hoi", {}},  // "Hoi|A": the length the server gives, not the zero
        {Script("Hoi|A|B", 0), nullptr, {}},
        {Script("Hoi|A|B", -1), nullptr, {}},
        {Script("Hoi|A|B", 7, 1), nullptr, {}},
        {Script("Hoi|A|B", 7, 0, 2), nullptr, {}},
        {Script("Hoi|A|B", 7, 0, 0, 1),
         nullptr,
         {"Ham khong mong muon OnScriptAction psasScriptAction.m_bParam1 == 0"}},
        {Script(kLong, 500), "Hoi", {}},
    };
    for (const Case& c : cases) {
        AgentWorld w;
        LogCapture log;
        w.player->OnScriptAction(c.script);
        EXPECT_EQ(log.Lines(), c.lines) << c.script.m_nBufferLen;
        EXPECT_EQ(w.goDialog->ActiveSelf(), c.shown != nullptr) << c.script.m_nBufferLen;
        if (c.shown) {
            EXPECT_EQ(w.dialogText->text, c.shown);
        }
    }
    AgentWorld w;
    // Five bytes cover "Hoi|A", so there is one choice and the second button stays hidden.
    w.player->OnScriptAction(Script("Hoi|A|B", 5));
    EXPECT_EQ(w.dialogLabels[0]->text, "A");
    EXPECT_FALSE(w.dialogButtons[1]->ActiveSelf());
    // The same panel is filled again: the choice that ends on the last byte of the field must
    // arrive whole, with no end mark after it.
    w.player->OnScriptAction(Script(kLong, 500));
    EXPECT_EQ(w.dialogLabels[1]->text, std::string(294, 'x'));
}

TEST(MainPlayer, OnlyADialogChoiceOfZeroOrMoreGoesToTheServer) {
    // The server sends its key packet and then holds the connection open, so the choices can still
    // arrive.
    auto server = std::make_unique<ScriptedServer>(
        std::vector<std::vector<ServerStep>>{
            {ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
        kServerKey, kClientKey, 20s);
    AgentWorld w;
    w.agent->GetNetWorkClient()->StartConnect("127.0.0.1", server->Port());
    ASSERT_EQ(w.Client().WaitConnect(3s), ns_ConnectSVSuccess);

    // The first two calls must send nothing, one for its negative choice and the other for its
    // dialog kind. Choice 0 is valid and does go out.
    w.player->OnSelectFromUI(-1, UI_SELECTDIALOG);
    w.player->OnSelectFromUI(2, UI_TALKDIALOG);
    w.player->OnSelectFromUI(0, UI_SELECTDIALOG);
    w.player->OnSelectFromUI(0x01020304, UI_SELECTDIALOG);
    // Frames arrive on the server's side after a delay, so they are waited for before they are
    // read.
    ASSERT_TRUE(server->WaitFrames(2, 2s));
    std::vector<Bytes> sent;
    // The first six bytes of each decrypted frame are skipped, which leaves the protocol number
    // and the choice, lowest byte first.
    for (const auto& f : server->Frames()) sent.emplace_back(f.plain.begin() + 6, f.plain.end());
    EXPECT_EQ(sent, (std::vector<Bytes>{{103, 0, 0, 0, 0}, {103, 4, 3, 2, 1}}));
}
