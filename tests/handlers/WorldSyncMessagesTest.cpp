// The world synchronisation handlers through the agent's handler table, on a map of 2 x 2
// regions (1024 x 2048 map pixels): characters appear, move, fight, die and revive, ground
// objects appear, and the client asks the server for characters it does not know.

#include "handlers/WorldSyncMessages.h"

#include <gtest/gtest.h>

#include "handlers/HandlerWorld.h"
#include "items/Item.h"
#include "world/ObjDrop.h"

namespace {

using testsupport::HandlerWorld;
namespace msg = testsupport::messages;

// These tests feed raw server messages to the handlers and check what each one leaves behind. A
// test builds a fresh HandlerWorld, adds the characters it needs, passes bytes to Handle and then
// reads the returned flag, the fields of the Npc, the number of characters counted at a position
// and the messages sent back. The map's clock and the bench's shell and player are shared by all
// handlers of one world, so anything a handler reads from them is set before the message.
// RequestFor gives the expected request for an unknown character: 73, then the id with its lowest
// byte first, so id 9 becomes 73, 9, 0, 0, 0.
msg::Bytes RequestFor(uint32_t id) {
    return {73, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
            static_cast<uint8_t>(id >> 24)};
}

TEST(SyncNpc, ANewCharacterIsMadeWithTheServersValuesAndStepsOnce) {
    HandlerWorld w;
    // The clock is set first because the handler stamps the character with the map's current time;
    // the 40 comes back in m_nSyncSignal.
    w.map->m_uCurrentTime = 40;
    ASSERT_TRUE(w.Handle(msg::NpcSync({.id = 7,
                                       .x = 100,
                                       .y = 200,
                                       .life = 60,
                                       .lifeMax = 80,
                                       .kind = kind_normal,
                                       .doing = do_walk,
                                       .camp = 2,
                                       .currentCamp = 3,
                                       .series = 4,
                                       .setting = (5 << 16) | 12,
                                       .name = "Soi"})));
    Npc* npc = w.Find(7);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->m_nkKind, kind_normal);
    EXPECT_EQ(npc->m_ncaCamp, camp_evil);
    EXPECT_EQ(npc->m_ncaCurrentCamp, camp_balance);
    EXPECT_EQ(npc->m_oatSeries, series_earth);
    EXPECT_EQ(npc->m_nCurrentLife, 60);
    EXPECT_EQ(npc->m_nCurrentLifeMax, 80);
    EXPECT_EQ(npc->m_strName, "Soi");
    EXPECT_EQ(npc->m_nSyncSignal, 40);
    EXPECT_EQ(npc->m_nMpsX, 100);
    // The character must be counted in the region under its position as well as exist by id,
    // otherwise the two views of the map disagree.
    EXPECT_EQ(w.Count(100, 200), 1);
    // The first step has taken the walk command at once.
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_none);
}

// A full synchronisation for an id that is already present updates the same object. Position,
// setting and command are taken over, while the kind and height it already had win over the
// message.
TEST(SyncNpc, AKnownCharacterMovesAndKeepsItsKindAndHeightWithoutAStep) {
    HandlerWorld w;
    Npc* npc = w.Add(7, 100, 200, kind_dialoger);
    ASSERT_NE(npc, nullptr);
    npc->m_nHeight = 9;
    // The setting packs two 16-bit values. The upper half, 3, becomes the setting index, and the
    // lower half is read as signed, so 0xFFFF becomes level -1.
    ASSERT_TRUE(w.Handle(msg::NpcSync(
        {.id = 7, .x = 700, .y = 1500, .kind = kind_player, .doing = do_run, .setting = (3 << 16) | 0xFFFF})));
    // A region covers 512 x 1024 map pixels, so the move from (100, 200) to (700, 1500) changes
    // both column and row. The character has to leave the old region and enter the new one exactly
    // once.
    EXPECT_EQ(w.Count(100, 200), 0);
    EXPECT_EQ(w.Count(700, 1500), 1);
    EXPECT_EQ(npc->m_nMpsX, 700);
    EXPECT_EQ(npc->m_nNpcSettingIdx, 3);
    EXPECT_EQ(npc->m_nLevel, -1);
    EXPECT_EQ(npc->m_nkKind, kind_dialoger);
    EXPECT_EQ(npc->m_nHeight, 9);
    // The run command is still waiting here, because a known character gets no immediate step; a
    // newly made one has already consumed its command.
    EXPECT_EQ(npc->m_ncdCommand.CmdKind, do_run);
}

// The name's length comes from the message's length and not from a terminating zero. A tail of 0
// therefore gives an empty name even though one was supplied, and a tail of 267 still gives only
// 32 characters.
TEST(SyncNpc, TheNameIsTheWholeTailCutToItsArray) {
    struct Case {
        int tail;
        std::string name;
        std::string want;
    };
    const std::string full(32, 'x');
    // The last case needs the explicit length 4: built from the literal alone, the string would
    // end at the embedded zero and the case would no longer show that the byte after it is kept.
    for (const Case& c : {Case{0, "abc", ""}, Case{32, full, full}, Case{267, full, full},
                          Case{4, std::string("ab\0c", 4), std::string("ab\0c", 4)}}) {
        HandlerWorld w;
        msg::Bytes m = msg::NpcSync({.id = 1, .x = 10, .y = 10, .name = c.name, .tail = c.tail});
        ASSERT_TRUE(w.Handle(m)) << c.tail;
        ASSERT_NE(w.Find(1), nullptr);
        EXPECT_EQ(w.Find(1)->m_strName, c.want) << c.tail;
    }
}

// Life is accepted only when it is above 0 and not above the maximum. Anything else clears both
// values, not just the wrong one.
TEST(SyncNpc, TheLifeRuleClearsALifeTheServerCannotMean) {
    struct Case {
        int32_t life, lifeMax, wantLife, wantMax;
    };
    // 100 of 100 is the upper edge and stays; 101 of 100 and 0 of 100 both end as 0 of 0.
    for (const Case& c : {Case{50, 100, 50, 100}, Case{100, 100, 100, 100}, Case{0, 100, 0, 0}, Case{-3, 100, 0, 0},
                          Case{101, 100, 0, 0}}) {
        HandlerWorld w;
        ASSERT_TRUE(w.Handle(msg::NpcSync({.id = 1, .x = 10, .y = 10, .life = c.life, .lifeMax = c.lifeMax})));
        EXPECT_EQ(w.Find(1)->m_nCurrentLife, c.wantLife) << c.life;
        EXPECT_EQ(w.Find(1)->m_nCurrentLifeMax, c.wantMax) << c.life;
    }
}

TEST(SyncNpc, OffTheMapOrWithoutAMapNothingIsMadeAndTheRequestStays) {
    HandlerWorld w;
    // The short message comes first to open a request for id 9, so that the refused full messages
    // have something they could wrongly close.
    ASSERT_TRUE(w.Handle(msg::NpcSyncMin(9, 10, 10)));
    EXPECT_FALSE(w.Handle(msg::NpcSync({.id = 9, .x = 5000, .y = 10})));
    // The top bit is set here, so the coordinate would turn negative if it were read as a signed
    // 32-bit value. It must be refused just like 5000, which lies beyond the 1024 pixel width.
    EXPECT_FALSE(w.Handle(msg::NpcSync({.id = 9, .x = 0x80000000u, .y = 10})));
    EXPECT_EQ(w.Find(9), nullptr);
    EXPECT_TRUE(w.bench.shell->IsNpcRequestExist(9));
    // With the map gone even the valid position (10, 10) is refused, because there is nothing to
    // place a character on.
    w.bench.shell->m_scMapWorld.Reset();
    EXPECT_FALSE(w.Handle(msg::NpcSync({.id = 9, .x = 10, .y = 10})));
}

TEST(SyncNpcMin, AnUnknownCharacterIsAskedForOnceUntilItsFullSynchronisation) {
    HandlerWorld w;
    EXPECT_TRUE(w.Handle(msg::NpcSyncMin(9, 10, 10)));
    EXPECT_TRUE(w.Handle(msg::NpcSyncMin(9, 12, 10)));
    // Two short messages arrived, yet exactly one request may go out: the open request suppresses
    // the second.
    EXPECT_EQ(w.Sent(), std::vector<msg::Bytes>{RequestFor(9)});
    // The answer ends the request; once the character is gone again it is asked for anew.
    ASSERT_NE(w.Add(9, 10, 10), nullptr);
    EXPECT_FALSE(w.bench.shell->IsNpcRequestExist(9));
    // The character has to be removed before the next message, since a known id would be updated
    // and never requested.
    w.bench.shell->RemoveNpc(w.Find(9)->gameObject());
    EXPECT_TRUE(w.Handle(msg::NpcSyncMin(9, 10, 10)));
    // One request is expected again and not two, which relies on the earlier Sent() having emptied
    // the list.
    EXPECT_EQ(w.Sent(), std::vector<msg::Bytes>{RequestFor(9)});
}

// A short message whose action is death or revive is refused before anything else happens, so a
// known character keeps position and life and an unknown one is not even requested.
TEST(SyncNpcMin, DeathAndReviveStatesChangeNothing) {
    for (uint8_t doing : {uint8_t{do_death}, uint8_t{do_revive}}) {
        HandlerWorld w;
        Npc* npc = w.Add(3, 100, 100);
        EXPECT_FALSE(w.Handle(msg::NpcSyncMin(3, 900, 1900, 10, 100, doing))) << int{doing};
        EXPECT_FALSE(w.Handle(msg::NpcSyncMin(4, 900, 1900, 10, 100, doing))) << int{doing};
        EXPECT_EQ(npc->m_nMpsX, 100);
        EXPECT_EQ(npc->m_nCurrentLife, 100);
        EXPECT_TRUE(w.Sent().empty());
    }
}

TEST(SyncNpcMin, OnlyARegionCrossingMovesTheCharacter) {
    HandlerWorld w;
    Npc* npc = w.Add(3, 100, 100);
    w.map->m_uCurrentTime = 77;
    // (300, 900) lies in the same 512 x 1024 region as (100, 100), so the position is only
    // recorded in m_kmSyncPos and the character stays where it is.
    ASSERT_TRUE(w.Handle(msg::NpcSyncMin(3, 300, 900)));
    EXPECT_EQ(npc->m_nMpsX, 100);
    EXPECT_EQ(npc->m_kmSyncPos, (ST_KSyncPosMps{300, 900, do_stand}));
    EXPECT_EQ(npc->m_nSyncSignal, 77);
    // 600 is past 512 and 1100 is past 1024, so this message crosses into another region and the
    // character is placed at the new point.
    ASSERT_TRUE(w.Handle(msg::NpcSyncMin(3, 600, 1100, 100, 100, do_run)));
    EXPECT_EQ(npc->m_nMpsX, 600);
    EXPECT_EQ(npc->m_nMpsY, 1100);
    EXPECT_EQ(w.Count(100, 100), 0);
    EXPECT_EQ(w.Count(600, 1100), 1);
    // After the second message this field holds the position recorded by the first one, (300,
    // 900).
    EXPECT_EQ(npc->m_kmSyncPosNew, (ST_KSyncPosMps{300, 900, do_stand}));
}

TEST(SyncNpcMin, AMonsterShowsTheLifeItLost) {
    struct Case {
        uint8_t kind;
        int32_t after;
        int32_t wantBlood;
    };
    // The loss is the old life minus the new: 500 to 350 shows 150, and 500 to 500 shows 0. A
    // player losing the same 150 shows nothing.
    for (const Case& c : {Case{kind_normal, 350, 150}, Case{kind_normal, 500, 0}, Case{kind_player, 350, 0}}) {
        HandlerWorld w;
        Npc* npc = w.Add(3, 100, 100, c.kind, 500);
        // The field is zeroed first so that whatever it holds afterwards can only come from this
        // message.
        npc->m_nUiNpcCurrentBlood = 0;
        ASSERT_TRUE(w.Handle(msg::NpcSyncMin(3, 100, 100, c.after, 500, do_stand, 0, camp_evil)));
        EXPECT_EQ(npc->m_nCurrentLife, c.after);
        EXPECT_EQ(npc->m_nUiNpcCurrentBlood, c.wantBlood) << int{c.kind} << " " << c.after;
        EXPECT_EQ(npc->m_ncaCurrentCamp, camp_evil);
    }
}

// For the own character the short message is read for its states alone; the position, the life of
// 5 and the distant region are ignored.
TEST(SyncNpcMin, TheOwnCharacterTakesOnlyItsStates) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    ASSERT_TRUE(w.Handle(msg::NpcSyncMin(1, 900, 1900, 5, 100, do_stand, 0x0B, camp_evil)));
    EXPECT_EQ(own->m_nMpsX, 100);
    EXPECT_EQ(own->m_nCurrentLife, 100);
    // 0x0B has the bits 1, 2 and 8 set. Each state's time receives its own masked bit, so the
    // expected values are 1, 2 and 8 and not a plain 1 for each.
    EXPECT_EQ(own->m_ksFreezeState.nTime, 1);
    EXPECT_EQ(own->m_ksPoisonState.nTime, 2);
    EXPECT_EQ(own->m_ksStunState.nTime, 8);
}

TEST(SyncNpcMinPlayer, TheOwnPositionIsCorrectedOnlyFromAfar) {
    struct Case {
        uint32_t x, y;
        bool newMap;
        int32_t wantX;
    };
    // The limit is a straight-line distance of 1600, itself still tolerated. Offsets of 960 and
    // 1280 give exactly 1600 and leave the character alone; 960 and 1281 exceed it, so x becomes
    // 1060. With the new-map flag set, even a shift of 20 is applied.
    for (const Case& c : {Case{100 + 1600, 100, false, 100}, Case{100 + 1601, 100, false, 1701},
                          Case{100 + 960, 100 + 1280, false, 100}, Case{100 + 960, 100 + 1281, false, 1060},
                          Case{120, 100, true, 120}}) {
        // The map is four regions wide, 2048 pixels, because the target x of 1701 would not fit on
        // the default one.
        HandlerWorld w(4, 2);
        Npc* own = w.AddOwn(1, 100, 100);
        w.bench.player->m_bUpdateNpcPostInNewMapFromServer = c.newMap;
        EXPECT_TRUE(w.Handle(msg::OwnPosition(1, c.x, c.y)));
        EXPECT_EQ(own->m_nMpsX, c.wantX) << c.x << "," << c.y;
        // The flag is used up by the message in every case, so it forces at most one correction.
        EXPECT_FALSE(w.bench.player->m_bUpdateNpcPostInNewMapFromServer);
        EXPECT_EQ(w.Count(own->m_nMpsX, own->m_nMpsY), 1);
    }
}

TEST(SyncNpcMinPlayer, AnotherIdOrNoOwnCharacterIsRefused) {
    HandlerWorld w;
    // This runs before AddOwn on purpose: there is no own character yet, and the message must be
    // refused.
    EXPECT_FALSE(w.Handle(msg::OwnPosition(1, 900, 100)));
    Npc* own = w.AddOwn(1, 100, 100);
    EXPECT_FALSE(w.Handle(msg::OwnPosition(2, 5000, 100)));
    EXPECT_EQ(own->m_nMpsX, 100);
}

// Walk and run commands from the server drive the other characters only. For the own character and
// for an unknown id the message still counts as handled but has no effect.
TEST(NpcWalkAndRun, OtherCharactersTakeTheCommandAndTheOwnOneIgnoresIt) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    Npc* other = w.Add(2, 200, 200);
    w.map->m_uCurrentTime = 55;
    EXPECT_TRUE(w.Handle(msg::NpcWalk(2, 300, 310)));
    EXPECT_EQ(other->m_ncdCommand.CmdKind, do_walk);
    EXPECT_EQ(other->m_ncdCommand.Param_X, 300);
    EXPECT_EQ(other->m_nSyncSignal, 55);
    EXPECT_TRUE(w.Handle(msg::NpcRun(2, 400, 410, 201, 202)));
    EXPECT_EQ(other->m_ncdCommand.CmdKind, do_run);
    EXPECT_EQ(other->m_ncdCommand.Param_Y, 410);
    // Besides the destination, a run message carries a second pair of coordinates, 201 and 202,
    // which arrive in Param_Px and Param_Py.
    EXPECT_EQ(other->m_ncdCommand.Param_Px, 201);
    EXPECT_EQ(other->m_ncdCommand.Param_Py, 202);
    // The command is reset so that a walk or run wrongly taken over would show as a change from
    // do_none.
    own->m_ncdCommand.CmdKind = do_none;
    EXPECT_TRUE(w.Handle(msg::NpcWalk(1, 300, 310)));
    EXPECT_TRUE(w.Handle(msg::NpcRun(1, 300, 310, 0, 0)));
    EXPECT_EQ(own->m_ncdCommand.CmdKind, do_none);
    EXPECT_TRUE(w.Handle(msg::NpcRun(99, 300, 310, 0, 0)));
}

// Unlike walk and run, hurt and death are applied to the own character as well. Death also empties
// its life and stamps the map time, and an unknown id is again accepted without effect.
TEST(NpcHurtAndDeath, ReachTheOwnCharacterToo) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    own->m_nFightMode = 1;
    w.map->m_uCurrentTime = 12;
    EXPECT_TRUE(w.Handle(msg::NpcHurt(1, 4, 120, 120)));
    EXPECT_EQ(own->m_ncDoing, do_hurt);
    EXPECT_TRUE(w.Handle(msg::NpcDeath(1)));
    EXPECT_EQ(own->m_ncDoing, do_death);
    EXPECT_EQ(own->m_nCurrentLife, 0);
    EXPECT_EQ(own->m_nSyncSignal, 12);
    EXPECT_TRUE(w.Handle(msg::NpcDeath(99)));
}

// The pair x, y has two readings: with x at -1, y is the id of a target character, otherwise both
// are a point on the map. An unusable pair or an unknown caster refuses the message.
TEST(SkillCast, TheCasterAndItsTargetMustBeKnown) {
    struct Case {
        uint32_t caster;
        int32_t x, y;
        bool want;
        EN_NPCCMD wantCmd;
    };
    // (-1, 3) finds character 3, (-1, 99) finds nobody, and -2 or a negative y beside a normal x
    // is no valid point. Caster 1 is the own character: its message is accepted, but no command is
    // given.
    for (const Case& c :
         {Case{2, 300, 310, true, do_skill}, Case{2, -1, 3, true, do_skill}, Case{2, -2, 3, false, do_none},
          Case{2, -1, 99, false, do_none}, Case{2, 300, -1, false, do_none}, Case{98, 300, 310, false, do_none},
          Case{1, 300, 310, true, do_none}}) {
        HandlerWorld w;
        Npc* own = w.AddOwn(1, 100, 100);
        Npc* caster = w.Add(2, 200, 200);
        Npc* target = w.Add(3, 250, 250);
        own->m_ncdCommand.CmdKind = do_none;
        caster->m_ncdCommand.CmdKind = do_none;
        EXPECT_EQ(w.Handle(msg::SkillCast(c.caster, 40, 5, c.x, c.y, 7, 8)), c.want) << c.caster << " " << c.x;
        // For the unknown caster 98 the other character is inspected instead, to show that the
        // refused cast did not land on it.
        Npc* who = c.caster == 1 ? own : caster;
        EXPECT_EQ(who->m_ncdCommand.CmdKind, c.wantCmd) << c.caster << " " << c.x;
        if (c.wantCmd != do_skill) {
            // A skill number of 40 must not be left in the list when no cast was started; FindSame
            // reports 0 for a missing skill.
            EXPECT_EQ(who->m_slSkillList.FindSame(40), 0);
            continue;
        }
        EXPECT_NE(caster->m_slSkillList.FindSame(40), 0);
        EXPECT_EQ(caster->m_ncdCommand.Param_X, 40);
        // The raw pair is kept in the command even for a target cast, so Param_Y is -1 and Param_Z
        // is 3 there, with the target's object held in Param_Go besides.
        EXPECT_EQ(caster->m_ncdCommand.Param_Y, c.x);
        EXPECT_EQ(caster->m_ncdCommand.Param_Z, c.y);
        EXPECT_EQ(caster->m_ncdCommand.Param_Go.Get(), c.x == -1 ? target->gameObject() : nullptr);
    }
}

TEST(SyncNpcState, OthersShowTheServersStatesAndTheOwnCharacterKeepsItsOwn) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    Npc* other = w.Add(2, 200, 200);
    EXPECT_TRUE(w.Handle(msg::NpcState(2, {4, 0, 4, 6})));
    // The own character's message returns true as well, so only the state list, still 0 in its
    // first slot, tells that it was ignored.
    EXPECT_TRUE(w.Handle(msg::NpcState(1, {4})));
    EXPECT_TRUE(w.Handle(msg::NpcState(99, {4})));
    EXPECT_NE(other->m_aKsnStateSkillList[0].m_StateGraphics, 0);
    EXPECT_EQ(own->m_aKsnStateSkillList[0].m_StateGraphics, 0);
}

TEST(PlayerRevive, AnotherPlayerRevivedInTownLeavesAndAnyOtherStandsUp) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    Npc* away = w.Add(2, 200, 200);
    Npc* here = w.Add(3, 300, 300);
    // The own character and number 3 are put to death first, so that standing up is a visible
    // change; number 2 needs none, since it is expected to vanish.
    for (Npc* npc : {own, here}) npc->ProcNetCommand(do_death, 0, 0, 0);
    EXPECT_TRUE(w.Handle(msg::Revive(2, GameDef::REMOTE_REVIVE_TYPE)));
    EXPECT_TRUE(w.Handle(msg::Revive(3, GameDef::LOCAL_REVIVE_TYPE)));
    // The remote type hides another player, but the own character must stay active and stand up
    // under the same type.
    EXPECT_TRUE(w.Handle(msg::Revive(1, GameDef::REMOTE_REVIVE_TYPE)));
    EXPECT_FALSE(away->gameObject()->ActiveSelf());
    EXPECT_EQ(w.Count(200, 200), 0);
    EXPECT_NE(here->m_ncDoing, do_death);
    EXPECT_TRUE(own->gameObject()->ActiveSelf());
    EXPECT_NE(own->m_ncDoing, do_death);
}

TEST(ObjAdd, AGroundObjectIsShownOnceWithItsNameCutAtItsTail) {
    HandlerWorld w;
    // Two rows make the indexes 0 and 1 valid, which is why the later object with index 99 is
    // refused.
    w.bench.data->m_stObjDropData.aStMemberObjDropData.resize(2);
    EXPECT_TRUE(w.Handle(msg::ObjAdd(5, 1, 100, 100, "Kiem", 3)));
    EXPECT_FALSE(w.Handle(msg::ObjAdd(5, 1, 100, 100, "Kiem")));
    platform::GameObject* go = w.bench.shell->FindObjDropID(5);
    ASSERT_NE(go, nullptr);
    // The tail of 3 limits the four-letter name, leaving "Kie".
    EXPECT_EQ(go->GetComponent<ObjDrop>()->m_strName, "Kie");
    EXPECT_FALSE(w.Handle(msg::ObjAdd(6, 99, 100, 100)));
}

TEST(SyncPlayerMin, LooksFlagsAndTheHorseOfTheOwnCharacterOncePerChange) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    Npc* other = w.Add(2, 200, 200);
    platform::GameObject* goHorse = w.bench.world.CreateObject("Horse");
    Item* horse = goHorse->AddComponent<Item>();
    horse->m_knaAryMagicAttrib[0] = {magic_lifemax_v, {50, 0, 0}};
    w.bench.player->m_ilItemList.m_pirEquipItem[itempart_horse].goItem = goHorse;
    // The bare maximum is taken before the first message, as every step below is measured against
    // it.
    const int32_t nLifeMax = own->m_nCurrentLifeMax;
    struct Step {
        msg::Bytes m;
        int32_t wantLifeMax;
        bool wantRide;
    };
    // The horse's 50 points may be added only on mounting and removed only on dismounting,
    // whichever of the two message kinds reports it. Looks 3, 3, 4 keep the total at +50 and not
    // +150, and the second 255 in a row must not subtract again.
    for (const Step& s :
         {Step{msg::PlayerLooksMin(1, 3), nLifeMax + 50, true}, Step{msg::PlayerLooksMin(1, 3), nLifeMax + 50, true},
          Step{msg::PlayerLooks(1, 4), nLifeMax + 50, true}, Step{msg::PlayerLooks(1, 255), nLifeMax, false},
          Step{msg::PlayerLooksMin(1, 255), nLifeMax, false}, Step{msg::PlayerLooks(1, 2), nLifeMax + 50, true},
          Step{msg::PlayerLooksMin(1, 255), nLifeMax, false}}) {
        EXPECT_TRUE(w.Handle(s.m));
        EXPECT_EQ(own->m_nCurrentLifeMax, s.wantLifeMax) << int{s.m[0]};
        EXPECT_EQ(own->m_bRideHorse, s.wantRide);
    }
    // The byte 255 stands for no horse and is stored as -1.
    EXPECT_EQ(own->m_nHorseType, -1);
    EXPECT_TRUE(w.Handle(msg::PlayerLooksMin(2, 3, 0x13, 4)));
    EXPECT_TRUE(other->m_bRideHorse);
    EXPECT_EQ(other->m_nkKind, kind_player);
    EXPECT_EQ(other->m_nPKFlag, 1);
    EXPECT_EQ(other->m_nFightMode, 1);
    EXPECT_EQ(other->m_nTask139, 4);
    EXPECT_EQ(other->m_nCurrentRunSpeed, 10);
    // 0x13 gave PK flag 1 with fight mode on, while 0x10 alone gives flag 2 with it off. The low
    // bits therefore take precedence over the 0x10 bit when the PK flag is chosen.
    EXPECT_TRUE(w.Handle(msg::PlayerLooksMin(2, 3, 0x10)));
    EXPECT_EQ(other->m_nPKFlag, 2);
    EXPECT_EQ(other->m_nFightMode, 0);
    EXPECT_TRUE(w.Handle(msg::PlayerLooks(2, 255, "Bang")));
    EXPECT_EQ(other->m_strTongName, "Bang");
    EXPECT_FALSE(other->m_bRideHorse);
    EXPECT_TRUE(w.Handle(msg::PlayerLooksMin(99, 3)));
}

TEST(SyncWorld, TheSameMapTakesTheTickAndAnotherStartsItsLoad) {
    HandlerWorld w;
    Npc* own = w.AddOwn(1, 100, 100);
    own->m_ncdCommand.CmdKind = do_none;
    EXPECT_TRUE(w.Handle(msg::WorldSync(1, 5000, "Bang")));
    EXPECT_EQ(w.map->m_uCurrentTime, 5000u);
    EXPECT_EQ(w.map->m_strTongName, "Bang");
    // A synchronisation of the current map also puts the own character into a standing command,
    // replacing the do_none set above.
    EXPECT_EQ(own->m_ncdCommand.CmdKind, do_stand);
    EXPECT_TRUE(w.agent->m_bRunReadFromServer);
    // Another map: the loader takes over at once and reads nothing more until it is done.
    w.bench.RunInStep([&] {
        EXPECT_TRUE(w.Handle(msg::WorldSync(2, 10)));
        EXPECT_FALSE(w.agent->m_bRunReadFromServer);
        // The tick 10 belongs to the map still to be loaded, so the old map's clock must not
        // receive it.
        EXPECT_NE(w.map->m_uCurrentTime, 10u);
    });
}

}  // namespace
