/*
 * Makes one decision per step for the own character's locked target: drop it, talk to it, approach
 * it or attack it. Create finds the partners by tag and has to run first, since without the player
 * component Activate does nothing. Activate then lets just the own character through and hands its
 * m_goPeople to FollowTarget. The lock lives on the character, not here, so each step decides
 * afresh from the present distance and relation.
 */
#include "world/NpcAI.h"

#include "core/MainNetAgent.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "skills/Skill.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;

namespace {

// Empties the reference first, so a failed search cannot leave an earlier partner in it. With no
// current world the object counts as missing.
template <class T>
void FindByTag(platform::Ref<T>& ref, const char* strTag, const char* strObjectLine, const char* strComponentLine) {
    ref.Reset();
    const platform::World* world = platform::World::Current();
    GameObject* go = world ? world->FindWithTag(strTag) : nullptr;
    if (!go) {
        Log::Write(strObjectLine);
        return;
    }
    ref = go->GetComponent<T>();
    if (!ref) Log::Write(strComponentLine);
}

}  // namespace

void NpcAI::Create() {
    m_goNpc.Reset();
    FindByTag(m_scMainCoreShell, "MainCoreShell", "Loi NpcAI Create goMainCoreShell == null",
              "Loi NpcAI Create m_scMainCoreShell == null");
    FindByTag(m_scMainPlayer, "MainPlayer", "Loi NpcAI Create goMainPlayer == null",
              "Loi NpcAI Create m_scMainPlayer == null");
    FindByTag(m_scMainNetAgent, "MainNetAgent", "Loi NpcAI Create goMainNetAgent == null",
              "Loi NpcAI Create m_scMainNetAgent == null");
}

void NpcAI::Activate(GameObject* goNpc) {
    // Recorded before the tests below, so it names the last character handed in, whoever that was.
    m_goNpc = goNpc;
    // Every character passes here each step and only the own one follows a target: the own
    // test comes before the search of the object's components.
    const MainPlayer* player = m_scMainPlayer.Get();
    if (!goNpc || !player || player->m_goNpc.Get() != goNpc) return;
    Npc* npc = goNpc->GetComponent<Npc>();
    if (!npc) return;
    if (GameObject* goTarget = npc->m_goPeople.Get()) FollowTarget(*npc, *goTarget);
}

void NpcAI::FollowTarget(Npc& npcOwn, GameObject& goTarget) {
    Npc* npcTarget = goTarget.GetComponent<Npc>();
    MainCoreShell* shell = m_scMainCoreShell.Get();
    MainPlayer* player = m_scMainPlayer.Get();
    MainNetAgent* agent = m_scMainNetAgent.Get();
    if (!npcTarget || !shell || !player) return;
    // A target that dies or revives ends the pursuit; following resumes when m_goPeople is set
    // again.
    if (npcTarget->m_ncDoing == do_death || npcTarget->m_ncDoing == do_revive) {
        npcOwn.m_goPeople.Reset();
        return;
    }
    GameObject* goOwn = npcOwn.gameObject();
    const int32_t d = shell->GetDistance(&goTarget, goOwn);
    const EN_NPC_RELATION r = shell->GetRelation(goOwn, &goTarget);
    const int32_t nX = npcOwn.m_nMpsX, nY = npcOwn.m_nMpsY;
    const int32_t nTx = npcTarget->m_nMpsX, nTy = npcTarget->m_nMpsY;

    if (npcTarget->m_nkKind == kind_dialoger && d <= npcTarget->m_nDialogRadius) {
        // Stop where it stands, then talk.
        npcOwn.SendCommand(do_walk, nX, nY, 0, 0, 0, 0, nullptr);
        if (agent) agent->SendClientCmdWalk(nX, nY);
        player->DialogNpc(&goTarget);
        // Releasing the lock makes the talk start once instead of again at the next step.
        npcOwn.m_goPeople.Reset();
        npcTarget->TurnTo(goOwn);
        return;
    }
    if (r != relation_enemy) return;
    const Skill* skill = npcOwn.GetActiveSkill();
    // A skill that reaches less far than the current attack radius would be used from too far
    // away, so nothing is ordered.
    if (!skill || skill->GetAttackRadius() < npcOwn.m_nCurrentAttackRadius) return;

    if (d > npcOwn.m_nCurrentAttackRadius) {
        // Empty stamina alone does not force a walk: with a run status other than 0, the PK state
        // must be 2 as well.
        const bool bWalk =
            player->m_nRunStatus == 0 || (npcOwn.m_nCurrentStamina <= 0 && player->m_ppkPK.GetNormalPKState() == 2);
        if (bWalk) {
            npcOwn.SendCommand(do_walk, nTx, nTy, 0, 0, 0, 0, nullptr);
            if (agent) agent->SendClientCmdWalk(nTx, nTy);
        } else {
            // The destination is the target's position in this step, so a moving target is
            // followed by a fresh command each time.
            npcOwn.SendCommand(do_run, nTx, nTy, 0, 0, 0, 0, nullptr);
            if (agent) agent->SendClientCmdRun(nTx, nTy, nX, nY, 0);
        }
        return;
    }
    const int32_t nId = npcOwn.m_nActiveSkillID;
    // The -1 says that the next value is a character id, not a coordinate. The lock stays, so the
    // attack is ordered again next step.
    npcOwn.SendCommand(do_skill, nId, -1, static_cast<int32_t>(npcTarget->m_uID), 0, 0, 0, &goTarget);
    if (agent)
        agent->SendClientCmdSkill(nId, -1, static_cast<int32_t>(npcTarget->m_uID), nX, nY,
                                  npcOwn.m_nCurrentAttackRadius, -1);
}
