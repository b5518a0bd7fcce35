/*
 * Starts from the own character and gives up when there is none. Skill use and movement give that
 * character a local command first and then send the same order to the server, if the network agent
 * exists. The two lock methods send nothing: they only set or clear m_goPeople, which UseSkill
 * clears again on most of its exits. Skill methods set the active skill before looking for a
 * target, since the active skill decides which kinds of target are searched.
 */
#include "world/MainCoreShell.h"

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/Wrap32.h"
#include "skills/Skill.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"
#include "world/PlayerPK.h"

using platform::GameObject;

namespace {

// The attack radius from which a skill aimed at a character is refused out of range.
constexpr int32_t RANGE_TEST_RADIUS = 200;
// How far ahead a skill without a target lands.
constexpr int32_t AHEAD_DISTANCE = 32;

Npc* NpcOf(GameObject* go) { return go ? go->GetComponent<Npc>() : nullptr; }

}  // namespace

// The tests run from cheap to binding: input state, active skill, target, then cast time and cost.
// A true result does not prove a cast, because having no active skill also returns true after
// dropping the lock.
bool MainCoreShell::UseSkill(int32_t nSkillID) {
    MainPlayer* player = m_scMainPlayer.Get();
    GameObject* goOwn = OwnNpcObject();
    Npc* own = NpcOf(goOwn);
    if (!player || !own) return false;
    if (nSkillID != NpcDef::SKILL_ID_THROUGH_STATES && !own->IsCanInput()) return false;
    // The rest of the method works from m_nActiveSkillID, read back after this call, and not from
    // the id passed in.
    own->SetActiveSkill(own->m_slSkillList.FindSame(nSkillID));
    const int32_t nActive = own->m_nActiveSkillID;
    if (nActive <= 0) {
        own->m_goPeople.Reset();
        return true;
    }
    const Skill* skill = m_smSkillManager.GetSkill(nActive, 1);
    if (!skill || skill->IsAura()) return false;

    const int32_t nRadius = skill->GetAttackRadius();
    // An enemy found replaces an ally; with none found the ally stays the choice.
    GameObject* goTarget = nullptr;
    if (skill->IsTargetAlly()) {
        player->FindSelectNpc(relation_ally, nRadius, true, true);
        if (GameObject* go = player->GetTargetNpc()) goTarget = go;
    }
    if (skill->IsTargetEnemy()) {
        player->FindSelectNpc(relation_enemy, nRadius, true, true);
        if (GameObject* go = player->GetTargetNpc()) goTarget = go;
    }
    if (skill->IsTargetObj()) return false;

    const MapWorld* map = m_scMapWorld.Get();
    // Short-circuiting makes the order matter: Cost is reached only once a needed target, the map
    // and the cast time have passed. A refusal here drops both the lock and the selected target.
    if ((skill->IsTargetOnly() && !goTarget) || !map || !own->m_slSkillList.CanCast(nActive, map->m_uCurrentTime) ||
        !own->Cost(static_cast<EN_NPCATTRIB>(skill->GetSkillCostType()), skill->GetSkillCost(), true)) {
        own->m_goPeople.Reset();
        player->SetTargetNpc(nullptr);
        return false;
    }

    MainNetAgent* agent = m_scMainNetAgent.Get();
    const int32_t x0 = own->m_nMpsX, y0 = own->m_nMpsY;
    if (!goTarget) {
        // A direction outside 0..63 lands the skill straight along +y. Otherwise the shift by 10
        // divides by 1024: a cosine of 1024 moves x by 32, and one of -512 moves it by -16.
        int32_t x = x0, y = Wrap32Add(y0, AHEAD_DISTANCE);
        if (own->m_nDir >= 0 && own->m_nDir < 64) {
            x = Wrap32Add(x0, ShiftRightArith(Wrap32Mul(GameMath::g_DirCos(own->m_nDir, 64), AHEAD_DISTANCE), 10));
            y = Wrap32Add(y0, ShiftRightArith(Wrap32Mul(GameMath::g_DirSin(own->m_nDir, 64), AHEAD_DISTANCE), 10));
        }
        own->SendCommand(do_skill, nActive, x, y, 0, 0, 0, nullptr);
        if (agent) agent->SendClientCmdSkill(nActive, x, y, x0, y0, -1, -1);
    } else {
        const Npc* target = NpcOf(goTarget);
        if (!target) return false;
        // The limit itself is still in range: with radius 200, a distance of 200 passes and 201 is
        // refused. The target stays selected after the refusal.
        if (nRadius >= RANGE_TEST_RADIUS && GetDistance(goOwn, goTarget) > nRadius) {
            player->SetTargetNpc(goTarget);
            return false;
        }
        const int32_t nTargetId = static_cast<int32_t>(target->m_uID);
        // An x of -1 marks the next value as a character id instead of a y coordinate, in the
        // local command and in the message alike.
        own->SendCommand(do_skill, nActive, -1, nTargetId, 0, 0, 0, goTarget);
        if (agent) agent->SendClientCmdSkill(nActive, -1, nTargetId, x0, y0, -1, -1);
    }
    own->m_goPeople.Reset();
    return true;
}

bool MainCoreShell::LockSomeoneAction(GameObject* goNpcTarget) {
    GameObject* goOwn = OwnNpcObject();
    Npc* own = NpcOf(goOwn);
    if (!own || goNpcTarget == goOwn) return false;
    if (!goNpcTarget) {
        own->m_goPeople.Reset();
        return true;
    }
    // Only enemies are refused, so a character with no relation at all can still be locked.
    if (GetRelation(goOwn, goNpcTarget) == relation_enemy) return false;
    own->m_goPeople = goNpcTarget;
    return true;
}

bool MainCoreShell::LockSomeoneUseSkill(GameObject* goNpcTarget, int32_t nSkillID) {
    MainPlayer* player = m_scMainPlayer.Get();
    GameObject* goOwn = OwnNpcObject();
    Npc* own = NpcOf(goOwn);
    if (!player || !own || goNpcTarget == goOwn) return false;
    if (nSkillID != NpcDef::SKILL_ID_THROUGH_STATES && !own->IsCanInput()) return false;
    own->SetActiveSkill(own->m_slSkillList.FindSame(nSkillID));
    // The search uses the general attack distance and not the skill's own radius, because the lock
    // is meant for walking up to the target.
    if (!goNpcTarget) {
        const Skill* skill = m_smSkillManager.GetSkill(own->m_nActiveSkillID, 1);
        if (!skill) return false;
        if (skill->IsTargetAlly()) {
            player->FindSelectNpc(relation_ally, NpcDef::MAX_DINSTANTE_NPC_ATTAC, true, true);
            if (GameObject* go = player->GetTargetNpc()) goNpcTarget = go;
        }
        if (skill->IsTargetEnemy()) {
            player->FindSelectNpc(relation_enemy, NpcDef::MAX_DINSTANTE_NPC_ATTAC, true, true);
            if (GameObject* go = player->GetTargetNpc()) goNpcTarget = go;
        }
        if (skill->IsTargetObj()) return false;
    }
    // Applies to a passed target as well as a found one, so an ally left over from the search is
    // refused here.
    if (!goNpcTarget || GetRelation(goOwn, goNpcTarget) != relation_enemy) return false;
    own->m_goPeople = goNpcTarget;
    return true;
}

void MainCoreShell::GotoWhere(int32_t nMpsX, int32_t nMpsY, int32_t mode) {
    MainPlayer* player = m_scMainPlayer.Get();
    Npc* own = NpcOf(OwnNpcObject());
    if (mode < 0 || mode > 2 || !player || !own) return;
    // Orders that come too early are dropped, not queued; an accepted one restarts the count at 0.
    if (player->m_nSendMoveFrames < GameDef::defMAX_PLAYER_SEND_MOVE_FRAME) return;
    bool bRun = mode == 2 || (mode == 0 && player->m_nRunStatus != 0);
    // Empty stamina turns a run into a walk only in normal PK state 2; in other states the run
    // goes ahead.
    if (bRun && own->m_nCurrentStamina <= 0 && player->m_ppkPK.GetNormalPKState() == 2) bRun = false;
    MainNetAgent* agent = m_scMainNetAgent.Get();
    if (bRun) {
        const int32_t px = own->m_nMpsX, py = own->m_nMpsY;
        own->SendCommand(do_run, nMpsX, nMpsY, 0, 0, 0, 0, nullptr);
        if (agent) agent->SendClientCmdRun(nMpsX, nMpsY, px, py, 0);
    } else {
        own->SendCommand(do_walk, nMpsX, nMpsY, 0, 0, 0, 0, nullptr);
        if (agent) agent->SendClientCmdWalk(nMpsX, nMpsY);
    }
    player->m_nSendMoveFrames = 0;
}
