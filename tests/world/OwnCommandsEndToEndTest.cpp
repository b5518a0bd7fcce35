// The own character's commands on a real connection: a move, a skill, the dialog the
// approach opens and a player-kill request reach a scripted server as client frames, in
// order.

#include "world/CharacterSkillWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/NetWorkClient.h"
#include "skills/SkillDef.h"
#include "support/ScriptedServer.h"
#include "world/MainPlayer.h"

using namespace std::chrono_literals;
using testsupport::CharacterSkillWorld;
using testsupport::ScriptedServer;
using testsupport::ServerStep;
using testsupport::SkillRowOf;
using Bytes = std::vector<uint8_t>;

TEST(OwnCommandsEndToEnd, MoveSkillDialogAndPlayerKillRequestReachTheServer) {
    constexpr uint32_t kServerKey = 0x01020304u, kClientKey = 0x0A0B0C0Du;
    CharacterSkillWorld w({SkillRowOf(60, SkillDef::SKILL_SS_Missles)});
    Npc* own = w.Add(1000, 1000);
    // The id is set before the sync because the record names its character by id: 1000 in both
    // places. The assertion below checks that the player was bound to this object.
    own->m_uID = 1000;
    ST_CURPLAYER_SYNC sync;
    sync.m_dwID = 1000;
    sync.m_wLifeMax = 100;
    sync.m_wManaMax = 100;
    sync.m_wStaminaMax = 100;
    w.bench.player->SyncCurPlayer(sync);
    ASSERT_EQ(w.bench.player->m_goNpc.Get(), own->gameObject());
    CharacterSkillWorld::Learn(own, 60);
    Npc* dialoger = w.Add(1000, 1100);
    dialoger->m_uID = 0x0506;
    dialoger->m_nkKind = kind_dialoger;
    dialoger->m_ncaCamp = dialoger->m_ncaCurrentCamp = camp_evil;
    own->m_ncaCamp = own->m_ncaCurrentCamp = camp_justice;

    // The script sends the key packet, then holds the connection open while the client's frames
    // come in. The server gets the same two keys, and its frames are read back as plain bytes.
    ScriptedServer server({{ServerStep::Send(ScriptedServer::KeyPacket(kServerKey, kClientKey)), ServerStep::Hold()}},
                          kServerKey, kClientKey, 20s);
    NetWorkClient& client = *w.bench.agent->GetNetWorkClient();
    client.StartConnect("127.0.0.1", server.Port());
    ASSERT_EQ(client.WaitConnect(10s), ns_ConnectSVSuccess);

    MainCoreShell& shell = *w.bench.shell;
    shell.GotoWhere(1010, 1000, 1);
    own->m_nDir = 0;
    ASSERT_TRUE(shell.UseSkill(60));
    w.Step();  // the skill takes its action; the dialoger is not locked yet
    ASSERT_TRUE(shell.LockSomeoneAction(dialoger->gameObject()));
    // Steps until the approach lets go of its target, 40 steps at most, so a stuck approach fails
    // on the frame count instead of hanging. The player-kill request comes after the loop so that
    // it is the last frame.
    for (int i = 0; i < 40 && own->m_goPeople; ++i) w.Step();
    w.bench.player->m_ppkPK.ApplySetNormalPKState(2);

    ASSERT_TRUE(server.WaitFrames(5, 10s));
    std::vector<Bytes> sent;
    for (const auto& f : server.Frames()) sent.emplace_back(f.plain.begin() + 6, f.plain.end());
    ASSERT_EQ(sent.size(), 5u);
    // Command 75 carries x and y as little-endian 32-bit numbers: 1010 is 0x03F2, sent as F2 03 00
    // 00, and 1000 is 0x03E8.
    EXPECT_EQ(sent[0], (Bytes{75, 0xF2, 0x03, 0, 0, 0xE8, 0x03, 0, 0}));
    EXPECT_EQ(sent[1][0], 77);
    EXPECT_EQ(sent[1][1], 60);
    // The second move comes from the approach to the dialoger; only its command byte is checked,
    // not its destination.
    EXPECT_EQ(sent[2][0], 75);
    // The dialoger's id 0x0506, low byte first.
    EXPECT_EQ(sent[3], (Bytes{118, 0x06, 0x05, 0, 0}));
    EXPECT_EQ(sent[4], (Bytes{129, 2}));
    // Locals are destroyed in reverse order, the server before the world that holds the client, so
    // the client is stopped while both still exist.
    client.StopClient();
}
