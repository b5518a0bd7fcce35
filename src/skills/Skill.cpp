/*
 * Decides whether a skill may be cast and at which step each of its missiles starts. FindPartners
 * looks up the world's shell and player, which Create then stores in a skill. CanCastSkill reads
 * both: the shell for relation and distance, the player for the weapon held. GetMissleGenerateTime
 * needs neither and works from the skill's own timing fields.
 */
#include "skills/Skill.h"

#include "core/GameMath.h"
#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

void Skill::Create(platform::Ref<MainCoreShell> scMainCoreShell, platform::Ref<MainPlayer> scMainPlayer) {
    // Every list is at full capacity with id-0 entries, so readers may walk all of it.
    *this = Skill{};
    // Must follow the reset above, which would otherwise wipe both partners.
    m_scMainCoreShell = scMainCoreShell;
    m_scMainPlayer = scMainPlayer;
}

// Both results are emptied first, so a failed lookup leaves an empty reference, not an earlier
// one. The two lookups are independent: a missing shell is logged and the player is still sought.
void Skill::FindPartners(platform::Ref<MainCoreShell>& scMainCoreShell, platform::Ref<MainPlayer>& scMainPlayer) {
    using platform::Log;
    const platform::World* world = platform::World::Current();
    scMainCoreShell.Reset();
    scMainPlayer.Reset();
    platform::GameObject* goMainCoreShell = world ? world->FindWithTag("MainCoreShell") : nullptr;
    if (!goMainCoreShell) {
        Log::Write("Loi Skill Create goMainCoreShell == null");
    } else {
        scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!scMainCoreShell) Log::Write("Loi Skill Create m_scMainCoreShell == null");
    }
    platform::GameObject* goMainPlayer = world ? world->FindWithTag("MainPlayer") : nullptr;
    if (!goMainPlayer) {
        Log::Write("Loi Skill Create goMainPlayer == null");
    } else {
        scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
        if (!scMainPlayer) Log::Write("Loi Skill Create m_scMainPlayer == null");
    }
}

bool Skill::CanCastSkill(platform::GameObject* goLauncher, int32_t& nParam1, int32_t& nParam2,
                         platform::GameObject*& goParam2) const {
    const Npc* launcher = goLauncher ? goLauncher->GetComponent<Npc>() : nullptr;
    // A self skill cast at anything but a target index is turned onto the launcher by rewriting
    // the caller's parameters. It returns at once, so the weapon, horse and distance checks below
    // do not apply to it.
    if (m_bTargetSelf && nParam1 != SkillDef::SKILL_SPT_TargetIndex) {
        nParam1 = SkillDef::SKILL_SPT_TargetIndex;
        goParam2 = goLauncher;
        if (launcher) nParam2 = static_cast<int32_t>(launcher->m_uID);
        return true;
    }
    if (m_bTargetOnly && nParam1 != SkillDef::SKILL_SPT_TargetIndex) return false;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (nParam1 == SkillDef::SKILL_SPT_TargetIndex) {
        if (!goParam2) return false;
        const EN_NPC_RELATION nr = shell ? shell->GetRelation(goLauncher, goParam2) : relation_none;
        // Relations are bits, so one match between the relation and an allowed kind is enough.
        const bool bPass = (m_bTargetEnemy && (nr & relation_enemy)) || (m_bTargetAlly && (nr & relation_ally)) ||
                           (m_bTargetSelf && (nr & relation_self));
        if (!bPass) return false;
    }
    // Other characters are the server's to judge: the rest holds the own character alone.
    if (!launcher || !launcher->IsPlayer()) return true;

    if (m_bIsPhysical && static_cast<uint32_t>(launcher->GetCurActiveWeaponSkill()) != m_uId) return false;
    // A limit of -2 accepts any weapon, so the item list is not consulted.
    if (m_nEquiptLimited != -2) {
        const MainPlayer* player = m_scMainPlayer.Get();
        const int32_t nType = player ? player->m_ilItemList.GetWeaponType() : -1;
        const int32_t nParticular = player ? player->m_ilItemList.GetWeaponParticular() : -1;
        int32_t nWeapon = nParticular;
        if (nType == -1) nWeapon = -1;
        else if (nType == 1) nWeapon = Wrap32Add(nParticular, SkillDef::MAX_MELEEWEAPON_PARTICULARTYPE_NUM);
        if (nWeapon != m_nEquiptLimited) return false;
    }
    // 0 allows both, 1 only on foot, 2 only mounted; an unknown value refuses the cast.
    switch (m_nHorseLimited) {
        case 0:
            break;
        case 1:
            if (launcher->m_bRideHorse) return false;
            break;
        case 2:
            if (!launcher->m_bRideHorse) return false;
            break;
        default:
            return false;
    }
    // Below 200 map pixels the reach is the server's to judge.
    constexpr int32_t RANGE_CHECK_RADIUS = 200;
    // The edge of the reach still counts: with a radius of 300, distance 300 passes and 301 is
    // refused.
    if (m_bTargetOnly && nParam1 == SkillDef::SKILL_SPT_TargetIndex && m_nAttackRadius >= RANGE_CHECK_RADIUS && shell &&
        shell->GetDistance(goLauncher, goParam2) > m_nAttackRadius)
        return false;
    return true;
}

uint32_t Skill::GetMissleGenerateTime(int32_t nNo) const {
    const int32_t nWait = m_nWaitTime;
    const int32_t d = m_nMisslesGenerateData;
    const auto random = [](int32_t nMax) { return Wrap32(GameMath::g_Random(static_cast<uint32_t>(nMax))); };
    int32_t nTime = nWait;
    switch (m_mgsMisslesGenerateStyle) {
        case SkillDef::SKILL_MGS_SAMETIME:
            nTime = Wrap32Add(nWait, d);
            break;
        // With a wait of 10 and a spacing of 3, missile 4 starts at 10 + 4 * 3 = 22.
        case SkillDef::SKILL_MGS_ORDER:
            nTime = Wrap32Add(nWait, Wrap32Mul(nNo, d));
            break;
        // Takes the ordered time, then moves it later by random(d) or earlier by random(d / 2), so
        // neighbours may swap order.
        case SkillDef::SKILL_MGS_RANDONORDER: {
            const int32_t nBase = Wrap32Add(nWait, Wrap32Mul(nNo, d));
            if (random(2) == 1) nTime = Wrap32Add(nBase, random(d));
            else nTime = Wrap32Sub(nBase, random(Div32(d, 2)));
            break;
        }
        case SkillDef::SKILL_MGS_RANDONSAME:
            nTime = Wrap32Add(nWait, random(d));
            break;
        // Missiles start later the further they are from the middle number. With 4 missiles, a
        // wait of 10 and a spacing of 3, numbers 0 to 3 start at 16, 13, 10 and 13. A single
        // missile keeps the plain wait.
        case SkillDef::SKILL_MGS_CENTEREXTENDLINE:
            if (m_nChildSkillNum > 1) {
                // 64 bits keep both the subtraction and the sign change below from overflowing.
                const int64_t nFromCentre = static_cast<int64_t>(nNo) - Div32(m_nChildSkillNum, 2);
                const int32_t nSteps = Wrap32(static_cast<uint32_t>(nFromCentre < 0 ? -nFromCentre : nFromCentre));
                nTime = Wrap32Add(nWait, Wrap32Mul(nSteps, d));
            }
            break;
        default:
            break;
    }
    return static_cast<uint32_t>(nTime);
}
