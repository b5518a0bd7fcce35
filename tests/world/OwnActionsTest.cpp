// The player's own actions through the world owner: a skill from the quick-slot bar with its
// target choice and refusals, the two locks, going to a point with its spacing and its walk or
// run, and the auto-approach of a locked target step by step: run, attack within the radius,
// talk to a dialog character at its radius, leave allies alone, drop the dying and the gone.

#include "world/OwnCharacterWorld.h"

#include <gtest/gtest.h>

#include <vector>

#include "skills/SkillDef.h"

using testsupport::Bytes;
using testsupport::OwnCharacterWorld;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;
using SD = SkillDef;

namespace {

constexpr int32_t kEnemy = 50;  // at enemies, radius 300
constexpr int32_t kEnemyOnly = 51;  // needs an enemy, radius 300
constexpr int32_t kAlly = 52;  // at allies, radius 300
constexpr int32_t kBoth = 53;  // at allies and enemies, radius 300
constexpr int32_t kAura = 54;
// Aimed at an object on the ground. The calls in these tests refuse such a skill.
constexpr int32_t kObject = 55;
constexpr int32_t kMelee = 56;  // at enemies, radius 100
// The one skill that is accepted while the own character is busy.
constexpr int32_t kThrough = 416;

// Builds the table anew on each call. The world's constructor uses it once for the data and once
// to learn every skill in it.
std::vector<Row> Skills() {
    const auto skill = [](int32_t nId, int32_t nRadius, int32_t nEnemy, int32_t nAlly, int32_t nOnly = 0) {
        // The inner lambda copies the numbers, so the row does not depend on the helper's
        // parameters still being alive.
        return SkillRowOf(nId, SD::SKILL_SS_Missles, [=](Row& r, Level&) {
            r.nAttackRadius = nRadius;
            r.nTargetEnemy = nEnemy;
            r.nTargetAlly = nAlly;
            r.nTargetOnly = nOnly;
        });
    };
    return {
        skill(kEnemy, 300, 1, 0),
        skill(kEnemyOnly, 300, 1, 0, 1),
        skill(kAlly, 300, 0, 1),
        skill(kBoth, 300, 1, 1),
        SkillRowOf(kAura, SD::SKILL_SS_InitiativeNpcState, [](Row& r, Level&) { r.nIsAura = 1; }),
        SkillRowOf(kObject, SD::SKILL_SS_Missles, [](Row& r, Level&) { r.nTargetObj = 1; }),
        skill(kMelee, 100, 1, 0),
        skill(kThrough, 0, 0, 0),
    };
}

// Packs a record with the game's own conversion, so an expected packet has the same layout as a
// sent one. The buffer must have the full wire size beforehand; the size reported back is not
// needed.
template <class T> Bytes Encode(const T& record) {
    Bytes out(WireSize<T>());
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(record, out, nSize);
    return out;
}

Bytes Walk(int32_t x, int32_t y) {
    ST_NPC_WALK_COMMAND c;
    c.ProtocolType = c2s_npcwalk;
    c.nMpsX = x;
    c.nMpsY = y;
    return Encode(c);
}

// Unlike a walk, a run also carries the place the character starts from, px and py.
Bytes RunTo(int32_t x, int32_t y, int32_t px, int32_t py) {
    ST_NPC_RUN_COMMAND c;
    c.ProtocolType = c2s_npcrun;
    c.nMpsX = x;
    c.nMpsY = y;
    c.nMpsPx = px;
    c.nMpsPy = py;
    return Encode(c);
}

// The target is given in x and y in one of two ways: a point on the map, or -1 and the id of a
// character. x0 and y0 are the caster's place. The radius is -1 for a skill from the bar and the
// real one for an attack out of the approach.
Bytes Cast(int32_t id, int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t radius = -1) {
    ST_NPC_SKILL_COMMAND c;
    c.ProtocolType = c2s_npcskill;
    c.nSkillID = id;
    c.nMpsX = x;
    c.nMpsY = y;
    c.nNpcX = x0;
    c.nNpcY = y0;
    c.nNpcRadius = radius;
    c.nNpcTc = -1;
    return Encode(c);
}

// The own character at (1000, 1000), in fight, of the justice camp, with every skill learnt.
class OwnActionWorld : public OwnCharacterWorld {
public:
    OwnActionWorld() : OwnCharacterWorld(Skills(), 4, 2) {
        own = SyncOwn(1000, 1000);
        own->m_nFightMode = 1;
        own->m_ncaCamp = own->m_ncaCurrentCamp = camp_justice;
        for (const Row& r : Skills()) Learn(own, r.nId);
    }
    // A monster of the evil camp, or a character of another kind and camp.
    Npc* Other(int32_t x, int32_t y, uint32_t uId, EN_NPCKIND kind = kind_normal, EN_NPCCAMP camp = camp_evil) {
        // Added with the world's defaults and then overwritten. The id matters, because commands
        // and packets name a target by it.
        Npc* npc = Add(x, y);
        npc->m_uID = uId;
        npc->m_nkKind = kind;
        npc->m_ncaCamp = npc->m_ncaCurrentCamp = camp;
        return npc;
    }
    MainCoreShell& Shell() { return *bench.shell; }
    // The pending command in comparable form: kind, then X, Y, Z. For a skill X is the skill
    // number, and Y and Z are the point or -1 and the target's id. No step may run before it is
    // read, since a step consumes the slot.
    std::vector<int32_t> Command() const {
        const ST_NPC_COMMAND& c = own->m_ncdCommand;
        return {c.CmdKind, c.Param_X, c.Param_Y, c.Param_Z};
    }

    // Belongs to the world; this is only a shortcut to the character that the constructor
    // synchronised.
    Npc* own = nullptr;
};

}  // namespace

TEST(UseSkill, OnlySkill416WorksWhileTheOwnCharacterIsBusy) {
    OwnActionWorld w;
    ASSERT_TRUE(w.Connected());
    // The state a hurt or a death also puts the character in. The ordinary skill is refused
    // without a packet, while 416 goes through and lands straight ahead.
    w.own->m_bProcessAI = false;
    EXPECT_FALSE(w.Shell().UseSkill(kEnemy));
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_TRUE(w.Shell().UseSkill(kThrough));
    EXPECT_EQ(w.Sent(), (std::vector<Bytes>{Cast(kThrough, 1000, 1032, 1000, 1000)}));
}

TEST(UseSkill, WithoutATargetInItsRadiusItLands32PixelsAhead) {
    struct Case {
        int32_t nDir, x, y;
    };
    // Direction 0 points down the map, 16 left, 32 up and 48 right, so 16 gives x = 1000 - 32 =
    // 968. Values outside 0 to 63 count as direction 0.
    for (const Case& c : {Case{0, 1000, 1032}, Case{16, 968, 1000}, Case{32, 1000, 968}, Case{48, 1032, 1000},
                          Case{64, 1000, 1032}, Case{-1, 1000, 1032}}) {
        OwnActionWorld w;
        w.Other(1000, 1400, 7);  // 400 away: beyond the radius, which is the search range
        w.own->m_nDir = c.nDir;
        // An old lock on someone who is no enemy. He stands within the radius and must still be
        // dropped instead of being attacked.
        w.own->m_goPeople = w.Other(1100, 1000, 8, kind_dialoger)->gameObject();
        EXPECT_TRUE(w.Shell().UseSkill(kEnemy)) << c.nDir;
        EXPECT_EQ(w.Command(), (std::vector<int32_t>{do_skill, kEnemy, c.x, c.y})) << c.nDir;
        EXPECT_FALSE(w.own->m_ncdCommand.Param_Go) << c.nDir;
        EXPECT_FALSE(w.own->m_goPeople) << c.nDir;
        EXPECT_EQ(w.Sent(), (std::vector<Bytes>{Cast(kEnemy, c.x, c.y, 1000, 1000)})) << c.nDir;
    }
}

TEST(UseSkill, TheNearestEnemyInTheRadiusIsTheTarget) {
    OwnActionWorld w;
    // 250 away, and the other one 200. Both are within 300 and the nearer was added last, so the
    // order of adding cannot decide.
    w.Other(1000, 1250, 7);
    Npc* nearer = w.Other(1200, 1000, 9);
    EXPECT_TRUE(w.Shell().UseSkill(kEnemyOnly));
    // Y is -1 to mark a character as the target, and Z is its id 9.
    EXPECT_EQ(w.Command(), (std::vector<int32_t>{do_skill, kEnemyOnly, -1, 9}));
    EXPECT_EQ(w.own->m_ncdCommand.Param_Go.Get(), nearer->gameObject());
    EXPECT_EQ(w.Sent(), (std::vector<Bytes>{Cast(kEnemyOnly, -1, 9, 1000, 1000)}));
    EXPECT_EQ(w.player->GetTargetNpc(), nearer->gameObject());
}

TEST(UseSkill, AnAllyStaysTheTargetWhenNoEnemyIsFound) {
    OwnActionWorld w;
    Npc* ally = w.Other(1000, 1100, 11, kind_normal, camp_justice);
    ASSERT_EQ(w.Shell().GetRelation(w.own->gameObject(), ally->gameObject()), relation_ally);
    // This skill searches twice, for an ally and for an enemy. The command keeps the ally,
    // although the search for enemies found nobody.
    EXPECT_TRUE(w.Shell().UseSkill(kBoth));
    EXPECT_EQ(w.Command(), (std::vector<int32_t>{do_skill, kBoth, -1, 11}));
    // The second search cleared the own current target.
    EXPECT_EQ(w.player->GetTargetNpc(), nullptr);
    // With allies as the only choice there is a single search, so the player's current target
    // stays set.
    EXPECT_TRUE(w.Shell().UseSkill(kAlly));
    EXPECT_EQ(w.player->GetTargetNpc(), ally->gameObject());
    // Sent hands out what has gathered since it was last called; it was not called before, so both
    // casts are counted.
    EXPECT_EQ(w.Sent().size(), 2u);
}

TEST(UseSkill, RefusalsGiveFalseAndSendNothing) {
    struct Case {
        const char* name;
        int32_t nSkill;
        // Brings about the refusal in an otherwise ready world. It is empty where the skill itself
        // is the reason.
        std::function<void(OwnActionWorld&)> set;
        bool bTargetCleared;  // the refusal clears the lock and the own current target
    };
    const Case cases[] = {
        {"a required target out of range", kEnemyOnly, [](OwnActionWorld& w) { w.Other(1000, 1400, 7); }, true},
        {"an aura", kAura, {}, false},
        {"a ground-object skill", kObject, {}, false},
        {"no map", kEnemy, [](OwnActionWorld& w) { w.bench.shell->m_scMapWorld.Reset(); }, true},
        {"cooling down", kEnemy,
         [](OwnActionWorld& w) { w.own->m_slSkillList.SetNextCastTime(kEnemy, w.map->m_uCurrentTime + 10); }, true},
        {"no own character", kEnemy, [](OwnActionWorld& w) { w.player->m_goNpc.Reset(); }, false},
    };
    for (const Case& c : cases) {
        OwnActionWorld w;
        Npc* locked = w.Other(1100, 1000, 12, kind_dialoger);
        // The lock and the player's current target are set to the same character, so each refusal
        // shows whether it clears both or neither.
        w.own->m_goPeople = locked->gameObject();
        w.player->SetTargetNpc(locked->gameObject());
        // Calling an empty std::function throws, so the cases without a setup have to be skipped.
        if (c.set) c.set(w);
        EXPECT_FALSE(w.Shell().UseSkill(c.nSkill)) << c.name;
        EXPECT_EQ(!w.own->m_goPeople, c.bTargetCleared) << c.name;
        EXPECT_EQ(w.player->GetTargetNpc() == nullptr, c.bTargetCleared) << c.name;
        EXPECT_TRUE(w.Sent().empty()) << c.name;
    }
    // A skill not learnt leaves the active one; with none active nothing is cast.
    OwnActionWorld w;
    w.own->m_goPeople = w.Other(1100, 1000, 12, kind_dialoger)->gameObject();
    // 0 means that no skill is active. The call still returns true and clears the lock, so true
    // does not prove that something was cast.
    w.own->m_nActiveSkillID = 0;
    EXPECT_TRUE(w.Shell().UseSkill(99));
    EXPECT_FALSE(w.own->m_goPeople);
    EXPECT_TRUE(w.Sent().empty());
}

TEST(LockSomeone, TheActionLockTakesAnyoneButAnEnemyTheSkillLockOnlyEnemies) {
    OwnActionWorld w;
    Npc* enemy = w.Other(1200, 1000, 7);
    Npc* ally = w.Other(1000, 1100, 11, kind_normal, camp_justice);
    Npc* dialoger = w.Other(900, 1000, 12, kind_dialoger);
    platform::GameObject* goOwn = w.own->gameObject();
    // The own character cannot be its own target, in this lock or in the other.
    EXPECT_FALSE(w.Shell().LockSomeoneAction(goOwn));
    EXPECT_FALSE(w.Shell().LockSomeoneAction(enemy->gameObject()));
    EXPECT_TRUE(w.Shell().LockSomeoneAction(dialoger->gameObject()));
    EXPECT_EQ(w.own->m_goPeople.Get(), dialoger->gameObject());
    // Null is a valid request here: it releases the lock and succeeds. The skill lock below
    // searches for an enemy on null instead.
    EXPECT_TRUE(w.Shell().LockSomeoneAction(nullptr));
    EXPECT_FALSE(w.own->m_goPeople);

    EXPECT_FALSE(w.Shell().LockSomeoneUseSkill(goOwn, kEnemy));
    EXPECT_FALSE(w.Shell().LockSomeoneUseSkill(ally->gameObject(), kEnemy));
    EXPECT_TRUE(w.Shell().LockSomeoneUseSkill(enemy->gameObject(), kEnemy));
    EXPECT_EQ(w.own->m_goPeople.Get(), enemy->gameObject());
    // No target given: the nearest enemy within 600 pixels.
    w.own->m_goPeople.Reset();
    // 590 pixels away, just inside the search range of 600 and far beyond the skill's own radius
    // of 300.
    Npc* far = w.Other(1000, 1590, 8);
    // Dying characters are passed over. Without this line the enemy at 200 pixels would be the
    // nearest.
    enemy->m_ncDoing = do_death;
    EXPECT_TRUE(w.Shell().LockSomeoneUseSkill(nullptr, kEnemy));
    EXPECT_EQ(w.own->m_goPeople.Get(), far->gameObject());
    // An ally found is never locked; a ground-object skill locks nothing.
    w.own->m_goPeople.Reset();
    // The ally at 100 pixels fits the skill, but a search without a given target does not lock
    // him.
    EXPECT_FALSE(w.Shell().LockSomeoneUseSkill(nullptr, kAlly));
    EXPECT_FALSE(w.Shell().LockSomeoneUseSkill(nullptr, kObject));
    EXPECT_FALSE(w.own->m_goPeople);
    // While busy, the lock follows the same rule as the cast: refused for an ordinary skill,
    // accepted for 416.
    w.own->m_bProcessAI = false;
    EXPECT_FALSE(w.Shell().LockSomeoneUseSkill(far->gameObject(), kEnemy));
    EXPECT_TRUE(w.Shell().LockSomeoneUseSkill(far->gameObject(), kThrough));
    // Locking alone sends nothing; packets come only from the steps that follow.
    EXPECT_TRUE(w.Sent().empty());
}

TEST(GotoWhere, WalksOrRunsByModeToggleAndStamina) {
    struct Case {
        const char* name;
        // Mode 0 follows the run toggle, 1 always walks and 2 runs. Without stamina mode 2 falls
        // back to walking only in PK state 2; in state 1 it still runs.
        int32_t mode, nRunStatus, nStamina, nPK;
        bool bRun;
    };
    const Case cases[] = {
        {"by the toggle, on", 0, 1, 100, 1, true},
        {"by the toggle, off", 0, 0, 100, 1, false},
        {"walk", 1, 1, 100, 1, false},
        {"run", 2, 0, 100, 1, true},
        {"run out of stamina, PK 2", 2, 0, 0, 2, false},
        {"run out of stamina, PK 1", 2, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        OwnActionWorld w;
        w.player->m_nRunStatus = c.nRunStatus;
        w.own->m_nCurrentStamina = c.nStamina;
        w.player->m_ppkPK.SetNormalPKState(c.nPK, false);
        w.Shell().GotoWhere(1300, 1200, c.mode);
        EXPECT_EQ(w.Command(), (std::vector<int32_t>{c.bRun ? do_run : do_walk, 1300, 1200, 0})) << c.name;
        EXPECT_EQ(w.Sent(), (std::vector<Bytes>{c.bRun ? RunTo(1300, 1200, 1000, 1000) : Walk(1300, 1200)})) << c.name;
        // A move that was sent sets the counter back to 0, and the spacing of the next move is
        // measured from there.
        EXPECT_EQ(w.player->m_nSendMoveFrames, 0) << c.name;
    }
}

TEST(GotoWhere, OneMoveInFiveStepsAndNothingForAnUnknownMode) {
    OwnActionWorld w;
    // An unknown mode must not start the spacing either: the valid walk right after these two
    // calls is sent at once.
    w.Shell().GotoWhere(1300, 1200, 3);
    w.Shell().GotoWhere(1300, 1200, -1);
    EXPECT_TRUE(w.Sent().empty());
    w.Shell().GotoWhere(1300, 1200, 1);
    EXPECT_EQ(w.Sent().size(), 1u);
    // The five tries come 0 to 4 steps after the first walk and are all dropped, not kept for
    // later. The try after the fifth step goes out.
    for (int step = 1; step <= 5; ++step) {
        w.Shell().GotoWhere(1100, 1100, 1);
        EXPECT_EQ(w.Sent().size(), 0u) << step;
        w.Step();
    }
    w.Shell().GotoWhere(1100, 1100, 1);
    EXPECT_EQ(w.Sent(), (std::vector<Bytes>{Walk(1100, 1100)}));
}

TEST(Approach, ALockedEnemyIsRunAtEveryStepThenAttackedWithinTheRadius) {
    OwnActionWorld w;
    Npc* enemy = w.Other(1000, 1300, 7);
    ASSERT_TRUE(w.Shell().LockSomeoneUseSkill(enemy->gameObject(), kMelee));
    // Locking for a skill takes over its radius, and the approach compares the distance with it in
    // every step.
    ASSERT_EQ(w.own->m_nCurrentAttackRadius, 100);
    int nRuns = 0;
    std::vector<Bytes> sent;
    for (int step = 0; step < 40 && sent.empty(); ++step) {
        // Read before the step, because the run packet carries the place from which the step
        // starts.
        const int32_t x = w.own->m_nMpsX, y = w.own->m_nMpsY;
        // Also measured before the step: this distance decides whether the step runs or attacks.
        const bool bBeyond = w.Shell().GetDistance(enemy->gameObject(), w.own->gameObject()) > 100;
        w.Step();
        sent = w.Sent();
        // Within the radius the step must have attacked. Leaving here keeps its packets in sent
        // for the check after the loop.
        if (!bBeyond) break;
        ASSERT_EQ(sent, (std::vector<Bytes>{RunTo(1000, 1300, x, y)})) << step;
        sent.clear();
        ++nRuns;
    }
    // About 200 pixels have to be covered, so a handful of steps would be too few. It also shows
    // that the five-step spacing of GotoWhere does not hold back the approach.
    EXPECT_GT(nRuns, 10);
    // The attack names the target by its id 7 and carries the real radius of 100, not -1. The lock
    // stays, so the attack can be repeated.
    EXPECT_EQ(sent, (std::vector<Bytes>{Cast(kMelee, -1, 7, w.own->m_nMpsX, w.own->m_nMpsY, 100)}));
    EXPECT_EQ(w.own->m_goPeople.Get(), enemy->gameObject());
}

TEST(Approach, ADialogCharacterAtItsRadiusIsTalkedToAndNotAPixelBeyond) {
    for (int32_t d : {124, 125}) {
        OwnActionWorld w;
        Npc* dialoger = w.Other(1000, 1000 + d, 0x21, kind_dialoger);
        // A known direction, so that the turn checked below is visible.
        dialoger->m_nDir = 0;
        ASSERT_TRUE(w.Shell().LockSomeoneAction(dialoger->gameObject()));
        w.Step();
        if (d == 124) {
            // Two packets in this order: a walk to the own place, which stops the character, and
            // then the talk request with the id 0x21 in four bytes, lowest first. Talking also
            // releases the lock.
            EXPECT_EQ(w.Sent(), (std::vector<Bytes>{Walk(1000, 1000), {118, 0x21, 0, 0, 0}}));
            EXPECT_FALSE(w.own->m_goPeople);
            EXPECT_EQ(dialoger->m_nDir, 31) << "it turns to face the own character";
        } else {
            EXPECT_TRUE(w.Sent().empty());
            // One pixel further nothing is sent in this step, and the lock is kept.
            EXPECT_EQ(w.own->m_goPeople.Get(), dialoger->gameObject());
        }
    }
}

TEST(Approach, AlliesAreNotApproachedAndDyingOrRemovedTargetsAreDropped) {
    OwnActionWorld w;
    Npc* ally = w.Other(1000, 1300, 11, kind_normal, camp_justice);
    ASSERT_TRUE(w.Shell().LockSomeoneAction(ally->gameObject()));
    // An ally can be locked, but the lock does not make the character walk to him, and it is not
    // dropped either.
    w.Step(3);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(w.own->m_goPeople.Get(), ally->gameObject());

    Npc* enemy = w.Other(1300, 1000, 7);
    ASSERT_TRUE(w.Shell().LockSomeoneUseSkill(enemy->gameObject(), kMelee));
    // Set after the lock was accepted. The next step has to notice it before sending a run,
    // although the target is 300 pixels away.
    enemy->m_ncDoing = do_death;
    w.Step();
    EXPECT_FALSE(w.own->m_goPeople);
    EXPECT_TRUE(w.Sent().empty());

    Npc* culled = w.Other(1000, 700, 8);
    ASSERT_TRUE(w.Shell().LockSomeoneUseSkill(culled->gameObject(), kMelee));
    w.Shell().RemoveNpc(culled->gameObject());
    // Removing the character clears the lock at once, without waiting for a step, so the next step
    // finds no target to run to.
    EXPECT_FALSE(w.own->m_goPeople);
    w.Step();
    EXPECT_TRUE(w.Sent().empty());
}
