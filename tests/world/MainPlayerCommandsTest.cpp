// The own player's commands and targets: the exact bytes of the player-kill request, the
// dialog, the item use, the attribute and skill points; which local tests refuse a command;
// the server's player-kill flag; the stop of the own character; the selection marker and the
// move count of each step; and a character given back to the pool being nobody's target.

#include "world/OwnCharacterWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skills/SkillDef.h"

using testsupport::Bytes;
using testsupport::OwnCharacterWorld;
using testsupport::SkillRowOf;

namespace {

// The two low bytes differ, so the expected record, which has 0x02 before 0x01, pins the byte
// order of the id.
constexpr int32_t kSkill = 0x0102;

}  // namespace

TEST(PlayerPK, TheFlagFollowsTheServerAndARequestOnlyAsks) {
    OwnCharacterWorld w;
    ASSERT_TRUE(w.Connected());
    PlayerPK& pk = w.player->m_ppkPK;
    EXPECT_EQ(pk.GetNormalPKState(), 1);
    EXPECT_EQ(pk.GetEnmityPKState(), enumPK_ENMITY_STATE_CLOSE);
    EXPECT_EQ(pk.GetExercisePKAim(), 0);
    EXPECT_EQ(pk.GetEnmityPKAimNpcID(), 0);
    pk.SetNormalPKState(2, true);
    EXPECT_EQ(pk.GetNormalPKState(), 2);
    pk.ApplySetNormalPKState(0);
    // A request carries a single byte, so 0x1FF goes out as 0xFF. Neither request touches the
    // local state, which stays 2 until SetNormalPKState is called.
    pk.ApplySetNormalPKState(0x1FF);
    EXPECT_EQ(w.Sent(), (std::vector<Bytes>{{129, 0}, {129, 0xFF}}));
    EXPECT_EQ(pk.GetNormalPKState(), 2);
    pk.SetNormalPKState(2, false);
    EXPECT_EQ(pk.GetNormalPKState(), 2);
    // Any value the server gives is kept as it stands.
    pk.SetNormalPKState(200, false);
    EXPECT_EQ(pk.GetNormalPKState(), 200);
    // Creating the player again brings the state back to 1, the value checked at the start, even
    // from 200.
    w.player->CreateAgain();
    EXPECT_EQ(pk.GetNormalPKState(), 1);
}

TEST(MainPlayerCommands, DialogAndItemUseGoOutAsTheirRecords) {
    OwnCharacterWorld w;
    ASSERT_TRUE(w.Connected());
    Npc* npc = w.Add(600, 600);
    npc->m_uID = 0x01020304u;
    // Of these three calls just the first leaves a record: null and the ticker's object add
    // nothing. The id 0x01020304 goes out lowest byte first.
    w.player->DialogNpc(npc->gameObject());
    w.player->DialogNpc(nullptr);
    w.player->DialogNpc(w.ticker->gameObject());
    // The three place values are cut to one byte each, so 0x104 becomes 4, and they stand before
    // the item id in the record.
    EXPECT_TRUE(w.player->ApplyUseItem(0x11223344, {2, 3, 0x104}));
    // A tapped item with no move to make sends nothing.
    w.player->MoveItemSelectByUiItem(w.ticker->gameObject());
    EXPECT_EQ(w.Sent(), (std::vector<Bytes>{{118, 4, 3, 2, 1}, {97, 2, 3, 4, 0x44, 0x33, 0x22, 0x11}}));
}

TEST(MainPlayerCommands, AttributePointsGoOutFor1To254PointsOnTheFourAttributes) {
    OwnCharacterWorld w;
    ASSERT_TRUE(w.Connected());
    struct Case {
        int32_t nAttribute, nNo;
        bool bSent;
    };
    // The rows sit on both sides of each limit: attributes 0 and 3 pass while -1 and 4 fail, and 1
    // and 254 points pass while 0 and 255 fail.
    const Case cases[] = {{0, 254, true}, {2, 255, false}, {4, 1, false}, {3, 1, true},
                          {1, 0, false},  {-1, 5, false},  {2, -3, false}};
    for (const Case& c : cases) {
        w.player->ApplyAddBaseAttribute(c.nAttribute, c.nNo);
        // One world serves all the cases, so the comparison relies on Sent() giving just the
        // records since the previous call.
        const std::vector<Bytes> sent = w.Sent();
        if (!c.bSent) {
            EXPECT_TRUE(sent.empty()) << c.nAttribute << " " << c.nNo;
            continue;
        }
        const uint8_t n = static_cast<uint8_t>(c.nNo);
        // The attribute takes one byte and the points four, lowest first. With 254 as the most
        // that is sent, the upper three are zero.
        EXPECT_EQ(sent, (std::vector<Bytes>{{95, static_cast<uint8_t>(c.nAttribute), n, 0, 0, 0}}))
            << c.nAttribute << " " << c.nNo;
    }
}

TEST(MainPlayerCommands, SkillPointsStayWithinLevel64AndTheTaskBonus) {
    struct Case {
        const char* name;
        int32_t nTask139;
        int32_t nAdd;
        bool bSent;
    };
    // Both levels must stay within 64 plus the bonus. The skill starts at learnt level 62 and
    // current level 63, so adding 1 gives 63 and 64 and passes, while adding 2 gives 65 and fails.
    // Task value 3 lifts the limit to 68, which 63 + 5 just reaches.
    const Case cases[] = {
        {"63 and 64 within 64", 0, 1, true},
        {"current level 65", 0, 2, false},
        {"bonus 4: limit 68", 3, 5, true},
        {"more points than left", 3, 6, false},
        {"bonus 1", 1, 1, true},
        {"bonus 1, one too many", 1, 3, false},
        {"bonus 8", 5, 5, true},
        {"task value 6: no bonus", 6, 2, false},
    };
    for (const Case& c : cases) {
        OwnCharacterWorld w({SkillRowOf(kSkill, SkillDef::SKILL_SS_Missles, {}, 64)});
        Npc* own = w.SyncOwn(500, 500);
        ASSERT_TRUE(w.Connected());
        // Five points allow the rows that add 5, while the row that adds 6 asks for more than are
        // left.
        w.player->m_nSkillPoint = 5;
        OwnCharacterWorld::Learn(own, kSkill, 62);
        // The current level is put one above the learnt one, so that it is the value that meets
        // the limit first. FindSame has an entry to find because Learn ran just before.
        own->m_slSkillList.m_aNsSkills[static_cast<size_t>(own->m_slSkillList.FindSame(kSkill))].CurrentSkillLevel = 63;
        own->m_nTask139 = c.nTask139;
        EXPECT_EQ(w.player->ApplyAddSkillLevel(kSkill, c.nAdd), c.bSent) << c.name;
        const std::vector<Bytes> want = {{96, 0x02, 0x01, 0, 0, static_cast<uint8_t>(c.nAdd), 0, 0, 0}};
        EXPECT_EQ(w.Sent(), c.bSent ? want : std::vector<Bytes>{}) << c.name;
    }
    // A fresh world without an own character is needed here. The character and the points are then
    // supplied, so that the second refusal comes from the unlearnt skill alone.
    OwnCharacterWorld w({SkillRowOf(kSkill, SkillDef::SKILL_SS_Missles, {}, 64)});
    EXPECT_FALSE(w.player->ApplyAddSkillLevel(kSkill, 1)) << "no own character";
    w.SyncOwn(500, 500);
    w.player->m_nSkillPoint = 5;
    EXPECT_FALSE(w.player->ApplyAddSkillLevel(kSkill, 1)) << "not learnt";
    EXPECT_TRUE(w.Sent().empty());
}

TEST(MainPlayerCommands, ConformIdxIsFalseForNoneAndTheOwnCharacter) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500);
    Npc* other = w.Add(600, 600);
    EXPECT_FALSE(w.player->ConformIdx(nullptr));
    EXPECT_FALSE(w.player->ConformIdx(own->gameObject()));
    EXPECT_TRUE(w.player->ConformIdx(other->gameObject()));
}

TEST(MainPlayerCommands, AMapLoadStopsTheOwnCharacter) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500);
    // The command gets parameters and a target object, so that equality with an empty command
    // below shows that these are cleared as well as the kind.
    own->SendCommand(do_run, 900, 900, 0, 1, 2, 3, w.Add(600, 600)->gameObject());
    // Both switches are turned off first; otherwise the checks that they are on afterwards would
    // prove nothing.
    own->m_bProcessAI = false;
    own->m_bProcessState = false;
    w.player->ClearNpcAllCommand();
    EXPECT_EQ(own->m_ncdCommand, ST_NPC_COMMAND{});
    EXPECT_EQ(own->m_ncDoing, do_stand);
    EXPECT_TRUE(own->m_bProcessAI);
    EXPECT_TRUE(own->m_bProcessState);
    // A step would move a character that was still running towards 900, 900, so the unchanged
    // place shows that the run is really over.
    w.Step();
    EXPECT_EQ(std::make_pair(own->m_nMpsX, own->m_nMpsY), std::make_pair(500, 500));
}

TEST(MainPlayerCommands, TheMarkerFollowsTheTargetAStepLaterAndTheMoveCountGrows) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500);
    Npc* other = w.Add(600, 600);
    platform::GameObject* marker = w.bench.shell->m_goSelectNpc.Get();
    ASSERT_NE(marker, nullptr);
    // The count is taken before the first step, since the check at the end is for one more per
    // step, here two.
    const int32_t nFrames = w.player->m_nSendMoveFrames;
    // Setting the target moves nothing by itself: the marker still hangs on the shell until the
    // next step.
    own->m_goPeople = other->gameObject();
    EXPECT_EQ(marker->Parent(), w.bench.shell->gameObject());
    w.Step();
    EXPECT_EQ(marker->Parent(), other->gameObject());
    EXPECT_EQ(marker->LocalPosition(), platform::Vec3{});
    own->m_goPeople.Reset();
    w.Step();
    EXPECT_EQ(marker->Parent(), w.bench.shell->gameObject());
    EXPECT_EQ(marker->LocalPosition(), platform::Vec3{});
    EXPECT_EQ(w.player->m_nSendMoveFrames, nFrames + 2);
}

TEST(MainPlayerCommands, ACharacterGivenBackIsNobodysTargetAnyMore) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500);
    Npc* other = w.Add(520, 520);
    Npc* gone = w.Add(600, 600);
    // The pointer stays usable after the removal because the object goes back to the pool and is
    // handed out again below.
    platform::GameObject* go = gone->gameObject();
    own->m_goPeople = go;
    other->m_goDesGo = go;
    other->m_goSkillParamGo = go;
    other->SendCommand(do_skill, 1, -1, 7, 0, 0, 0, go);
    w.player->SetTargetNpc(go);
    w.bench.shell->RemoveNpc(go);
    // The removal has to empty each of these references. One left behind would later point at
    // whichever character takes the object next.
    EXPECT_FALSE(own->m_goPeople);
    EXPECT_FALSE(other->m_goDesGo);
    EXPECT_FALSE(other->m_goSkillParamGo);
    EXPECT_FALSE(other->m_ncdCommand.Param_Go);
    // The command keeps its kind and loses just its object, so code that runs a skill command must
    // cope with an empty target.
    EXPECT_EQ(other->m_ncdCommand.CmdKind, do_skill);
    EXPECT_EQ(w.player->GetTargetNpc(), nullptr);
    // The next character in that slot is a stranger to everyone.
    Npc* next = w.Add(700, 700);
    EXPECT_EQ(next->gameObject(), go);
    EXPECT_FALSE(own->m_goPeople);
}
