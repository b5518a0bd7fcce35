// Casting: a cast with its start event, the missile forms turned into layouts, the filling of
// a placed missile and the event skills its missiles raise.

#include <algorithm>
#include <limits>

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "skills/Missle.h"
#include "skills/MissleLib.h"
#include "skills/Skill.h"
#include "skills/SkillCastChain.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

using platform::GameObject;
using SD = SkillDef;

namespace {

// Null gives false, so callers can pass an optional target without checking it first.
bool HasNpc(const GameObject* go) { return go && go->GetComponent<Npc>(); }

// A direction index a quarter turn on, back into 0..63.
int32_t QuarterTurn(int32_t nDir) {
    // A full turn has 64 steps, so 16 is a quarter. The sum is taken in 64 bits because a nDir
    // near the int32_t limit would overflow. The remainder keeps the sign of the sum, hence the
    // correction below: 56 gives 72 % 64 = 8, while -20 gives -4 and then 60.
    const int64_t d = (static_cast<int64_t>(nDir) + 16) % SD::MaxMissleDir;
    return static_cast<int32_t>(d < 0 ? d + SD::MaxMissleDir : d);
}

// Only the region index nR decides, with -1 meaning the point lies in no region. The other outputs
// exist just to satisfy the call.
bool OnMap(const MapWorld& map, int32_t nMpsX, int32_t nMpsY) {
    int32_t nR, nX, nY, nDx, nDy;
    map.Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    return nR != -1;
}

}  // namespace

// True means the cast went ahead, not that a missile was placed: the result of CastMissles is
// dropped. The checks come before the scope, so a refused cast neither counts towards the depth
// nor reaches the watch.
bool Skill::Cast(GameObject* goLauncher, int32_t nParam1, int32_t nParam2, GameObject* goNpcActive, int32_t nWaitTime,
                 SD::EN_eSkillLauncherType eLauncherType) const {
    if (eLauncherType != SD::SKILL_SLT_Npc || !HasNpc(goLauncher)) return false;
    if (nParam1 == SD::SKILL_SPT_TargetIndex && !HasNpc(goNpcActive)) return false;
    // The direction marker -2 and other negative values also need some target object, but unlike
    // the target marker above they accept one without an Npc.
    if (nParam1 < 0 && !goNpcActive) return false;
    // This has to stay a named local: its destructor gives the depth back, and everything cast
    // further down must run while it is alive.
    const SkillCastChain::Scope scope(true);
    if (!scope.Entered()) return scope.Answer(false);
    if (nWaitTime < 0) nWaitTime = 0;
    if (m_fnCastWatch) m_fnCastWatch(*this, goLauncher, nParam1, nParam2, goNpcActive, nWaitTime);

    // The other styles are the server's business alone; only their start event shows here.
    if (m_sksSkillStyle == SD::SKILL_SS_Missles)
        CastMissles(goLauncher, nParam1, nParam2, goNpcActive, nWaitTime, SD::SKILL_SLT_Npc);
    // The start skill is looked up at the record's event level, not at the level of this skill. A
    // skill that starts itself recurses here until the depth bound cuts the chain, and the
    // outermost cast then answers false.
    if (m_bStartEvent && m_nStartSkillId >= 1 && m_nEventSkillLevel >= 1) {
        const MainCoreShell* shell = m_scMainCoreShell.Get();
        const Skill* skStart = shell ? shell->m_smSkillManager.GetSkill(m_nStartSkillId, m_nEventSkillLevel) : nullptr;
        // A missing start record makes the answer false even though this skill's own missiles have
        // already been laid out above.
        if (!skStart) return scope.Answer(false);
        skStart->Cast(goLauncher, nParam1, nParam2, goNpcActive, nWaitTime, SD::SKILL_SLT_Npc);
    }
    return scope.Answer(true);
}

// npPX and npPY are written only for a plain point or for a target with an Npc. In the other cases
// they keep what the caller put in, so the caller must initialise them.
GameObject* Skill::Param2PCoordinate(GameObject*, int32_t nParam1, int32_t nParam2, GameObject* goNpcActive,
                                     int32_t& npPX, int32_t& npPY, SD::EN_eSkillLauncherType eLauncherType) const {
    if (eLauncherType == SD::SKILL_SLT_Obj || nParam1 == SD::SKILL_SPT_Direction) return nullptr;
    if (nParam1 != SD::SKILL_SPT_TargetIndex) {
        npPX = nParam1;
        npPY = nParam2;
        return nullptr;
    }
    // For a missile launcher the target is handed back without its position, and the outputs stay
    // untouched.
    if (eLauncherType == SD::SKILL_SLT_Missle) return goNpcActive;
    if (const Npc* npc = goNpcActive ? goNpcActive->GetComponent<Npc>() : nullptr) npc->GetMpsPos(npPX, npPY);
    return goNpcActive;
}

// True only says that the request was handled. Forms without a layout and layouts that place
// nothing also give true, while false marks parameters the form can't use, a missing launcher or
// map, or a cut chain.
bool Skill::CastMissles(GameObject* goLauncher, int32_t nParam1, int32_t nParam2, GameObject* goNpcActive,
                        int32_t nWaitTime, SD::EN_eSkillLauncherType eLauncherType) const {
    if (!goLauncher) return false;
    const SkillCastChain::Scope scope(true);
    if (!scope.Entered()) return scope.Answer(false);
    const int32_t nForm = m_mfMisslesForm;
    // The same field also serves as the melee form through GetMeleeType, whose values start at 8.
    // Those fall outside the range here and place nothing.
    if (nForm < SD::SKILL_MF_Wall || nForm >= SD::SKILL_MF_COUNT || nForm == SD::SKILL_MF_Random)
        return scope.Answer(true);
    const bool bDirectionCast = nParam1 == SD::SKILL_SPT_Direction;
    // A bare direction has no target point, so only the two forms that start at the caster can use
    // it.
    if (bDirectionCast && nForm != SD::SKILL_MF_Line && nForm != SD::SKILL_MF_Spread) return scope.Answer(false);

    SD::ST_TOrdinSkillParam tosp;
    tosp.nWaitTime = nWaitTime;
    // Here goLauncher is the missile itself. Its owner becomes the launcher of the new missiles
    // and the missile becomes their parent. The layout is centred on the missile's own position,
    // and nParam1 and nParam2 don't move it.
    if (eLauncherType == SD::SKILL_SLT_Missle) {
        const Missle* mMissle = goLauncher->GetComponent<Missle>();
        if (!mMissle) return scope.Answer(true);
        tosp.goLauncher = mMissle->m_goLauncher;
        tosp.goParent = goLauncher;
        tosp.goTarget = mMissle->m_goFollowNpc;
        tosp.nTagetX = mMissle->m_nTagetX;
        tosp.nTagetY = mMissle->m_nTagetY;
        const int32_t nRefX = mMissle->m_nMpsX;
        const int32_t nRefY = mMissle->m_nMpsY;
        switch (nForm) {
            case SD::SKILL_MF_Wall:
                tosp.eParentType = SD::SKILL_SLT_Npc;
                CastWall(tosp, QuarterTurn(mMissle->m_nDir), nRefX, nRefY);
                break;
            case SD::SKILL_MF_Circle:
                tosp.eParentType = SD::SKILL_SLT_Missle;
                CastCircle(tosp, mMissle->m_nDir, nRefX, nRefY);
                break;
            case SD::SKILL_MF_AtTarget:
            case SD::SKILL_MF_AtFirer:
                tosp.eParentType = SD::SKILL_SLT_Missle;
                CastZoneZ(tosp, mMissle->m_nDir, nRefX, nRefY);
                break;
            default:
                // A missile carries no cast direction of its own for the lines and the zone.
                break;
        }
        return scope.Answer(true);
    }
    if (eLauncherType != SD::SKILL_SLT_Npc) return scope.Answer(true);
    const Npc* npcLauncher = goLauncher->GetComponent<Npc>();
    if (!npcLauncher) return scope.Answer(true);

    // The zeros matter, because Param2PCoordinate leaves them alone for a direction cast or a
    // target without an Npc.
    int32_t nTX = 0, nTY = 0;
    GameObject* goTarget = Param2PCoordinate(goLauncher, nParam1, nParam2, goNpcActive, nTX, nTY, eLauncherType);
    int32_t nLX = 0, nLY = 0;
    npcLauncher->GetMpsPos(nLX, nLY);
    // For a direction cast this is computed from the placeholder point (0, 0) and goes unused,
    // since that branch takes its direction from nParam2.
    const int32_t nDir = GameMath::g_DirIndex2Dir(GameMath::g_GetDirIndex(nLX, nLY, nTX, nTY), SD::MaxMissleDir);
    tosp.goLauncher = goLauncher;
    tosp.nTagetX = nTX;
    tosp.nTagetY = nTY;

    switch (nForm) {
        case SD::SKILL_MF_Wall: {
            const MainCoreShell* shell = m_scMainCoreShell.Get();
            if (!shell || !shell->m_scMapWorld) return scope.Answer(false);
            CastWall(tosp, QuarterTurn(nDir), nTX, nTY);
            break;
        }
        case SD::SKILL_MF_Line:
        case SD::SKILL_MF_Spread: {
            const bool bLine = nForm == SD::SKILL_MF_Line;
            if (bDirectionCast) {
                // In a direction cast nParam2 is a direction index from 0 to 63, not a coordinate.
                if (nParam2 < 0 || nParam2 >= SD::MaxMissleDir) return scope.Answer(false);
                tosp.nTagetX = tosp.nTagetY = 0;
                if (bLine) CastLine(tosp, nParam2, nLX, nLY);
                else CastSpread(tosp, nParam2, nLX, nLY);
                break;
            }
            tosp.goTarget = goTarget;
            bool bExtractive = false;
            // The exact flight applies to a single missile whose template flies straight, or along
            // a parabola in the line form only. The id is checked first because it indexes the
            // missile library. Without a shell the kind is -1, which matches neither, so the
            // ordinary layout is used.
            if (m_nChildSkillNum == 1 && m_nChildSkillId >= 0 && m_nChildSkillId < SD::MAX_MISSLESTYLE) {
                const MainCoreShell* shell = m_scMainCoreShell.Get();
                const int32_t nKind =
                    shell ? shell->m_mlMisslesLib[static_cast<size_t>(m_nChildSkillId)].m_mmkMoveKind : -1;
                bExtractive = nKind == SD::MISSLE_MMK_Line || (bLine && nKind == SD::MISSLE_MMK_Parabola);
            }
            if (!bExtractive) {
                if (bLine) CastLine(tosp, nDir, nLX, nLY);
                else CastSpread(tosp, nDir, nLX, nLY);
                break;
            }
            // The one missile flies from the caster to the point, by the exact offsets.
            if (nLX == nTX && nLY == nTY) return scope.Answer(false);
            const int64_t d = GameMath::g_GetDistance(nLX, nLY, nTX, nTY);
            // Guards the divisions below, in case the distance comes out as 0 for two different
            // points.
            if (d == 0) return scope.Answer(false);
            // The offsets are the unit vector to the target scaled by 1024. For a target 300 right
            // and 400 down at distance 500, X is 307200 / 500 = 614 and Y is 409600 / 500 = 819.
            // The 64-bit step is needed because a difference above about two million times 1024 no
            // longer fits in 32 bits.
            const int64_t nYOffset = (static_cast<int64_t>(nTY) - nLY) * 1024 / d;
            const int64_t nXOffset = (static_cast<int64_t>(nTX) - nLX) * 1024 / d;
            // A component beyond 1024 means the distance came out shorter than one of its sides,
            // so the vector is refused.
            if (nXOffset > 1024 || nXOffset < -1024 || nYOffset > 1024 || nYOffset < -1024) return scope.Answer(false);
            CastExtractiveLineMissle(tosp, nDir, nLX, nLY, static_cast<int32_t>(nXOffset),
                                     static_cast<int32_t>(nYOffset), nTX, nTY);
            break;
        }
        case SD::SKILL_MF_Circle:
            tosp.goTarget = goTarget;
            // A nonzero m_nValue1 centres the circle on the target point, zero centres it on the
            // caster.
            if (m_nValue1 != 0) CastCircle(tosp, nDir, nTX, nTY);
            else CastCircle(tosp, nDir, nLX, nLY);
            break;
        case SD::SKILL_MF_Zone:
            tosp.goTarget = goTarget;
            CastZone(tosp, nDir, nLX, nLY);
            break;
        case SD::SKILL_MF_AtTarget:
            tosp.goTarget = goTarget;
            CastZoneZ(tosp, nDir, nTX, nTY);
            break;
        case SD::SKILL_MF_AtFirer:
            // The target point is still in the parameters, but no target object is handed on,
            // unlike the form above.
            CastZoneZ(tosp, nDir, nLX, nLY);
            break;
        default:
            break;
    }
    return scope.Answer(true);
}

// Values are applied in layers: template, skill fields, skill attributes, then the caster's
// modifiers. Each layer may overwrite the one before, so the order must hold. Without an Npc on
// the caster or a Missle on the target object, nothing is changed.
void Skill::CreateMissle(GameObject* goLauncher, int32_t nChildSkillId, GameObject* goMissleAdd) const {
    const Npc* npcLauncher = goLauncher ? goLauncher->GetComponent<Npc>() : nullptr;
    Missle* m = goMissleAdd ? goMissleAdd->GetComponent<Missle>() : nullptr;
    if (!npcLauncher || !m) return;
    m->m_nFirstReclaimTime = m->m_nEndReclaimTime = m->m_nTempParam1 = m->m_nTempParam2 = 0;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // The range check protects the array index. With an id outside 0..199 no template is copied,
    // yet the fields below are still filled.
    if (shell && nChildSkillId >= 0 && nChildSkillId < SD::MAX_MISSLESTYLE)
        m->CopyTemplate(shell->m_mlMisslesLib[static_cast<size_t>(nChildSkillId)]);

    m->m_nLevel = static_cast<int32_t>(m_uLevel);
    m->m_bCollideEvent = m_bCollideEvent;
    m->m_bVanishedEvent = m_bVanishedEvent;
    m->m_bStartEvent = m_bStartEvent;
    m->m_bFlyEvent = m_bFlyingEvent;
    m->m_nFlyEventTime = m_nFlyEventTime;
    m->m_nMissleId = nChildSkillId;
    m->m_bClientSend = m_bClientSend;
    m->m_bIsMelee = m_bIsMelee;
    m->m_bByMissle = m_bByMissle;
    m->m_bTargetSelf = m_bTargetSelf;
    m->m_nInteruptTypeWhenMove = m_nInteruptTypeWhenMove;
    m->m_bHeelAtParent = m_bHeelAtParent;
    m->m_bUseAttackRating = m_bUseAttackRate;
    m->m_nDoHurt = m_nDoHurt;
    m->m_nHurtT = m_nHurtT;
    // The caster's position at launch is recorded only when moving can interrupt the missile.
    // Otherwise these two fields are left as they were.
    if (m_nInteruptTypeWhenMove != 0) npcLauncher->GetMpsPos(m->m_nLauncherSrcPX, m->m_nLauncherSrcPY);
    m->m_nrRelation = m_nrRelation;
    m->DoWait();

    // The count is held to the array's capacity: 12 becomes 10 and a negative count becomes 0, so
    // the loop can't read past the end.
    const int32_t nAttribs = std::clamp(m_nMissleAttribsNum, 0, SD::MAXSKILLLEVELSETTINGNUM);
    for (int32_t i = 0; i < nAttribs; ++i) {
        const ST_KMagicAttrib& attrib = m_aKmaMissleAttribs[static_cast<size_t>(i)];
        const int32_t v = attrib.nValue[0];
        // Only the first value of an attribute is used, and other attribute types are ignored. If
        // a type appears twice, the later entry wins.
        switch (attrib.nAttribType) {
            case magic_missle_movekind_v:
                m->m_mmkMoveKind = static_cast<SD::EN_eMissleMoveKind>(v);
                break;
            case magic_missle_speed_v:
                m->m_nSpeed = v;
                break;
            case magic_missle_lifetime_v:
                m->m_nLifeTime = v;
                break;
            case magic_missle_height_v:
                m->m_nHeight = v;
                break;
            case magic_missle_damagerange_v:
                m->m_nDamageRange = v;
                break;
            default:
                break;
        }
    }
    // The modifiers come after the loop so that they build on the skill's own speed and lifetime.
    // Run earlier, their effect would be overwritten by the attributes. Melee missiles change only
    // in lifetime, the others only in speed and collision.
    if (m_bIsMelee) {
        m->m_nLifeTime = npcLauncher->ModifyMissleLifeTime(m->m_nLifeTime);
    } else {
        m->m_nSpeed = npcLauncher->ModifyMissleSpeed(m->m_nSpeed);
        m->m_bCollideVanish = npcLauncher->ModifyMissleCollsion(m->m_bCollideVanish);
    }
}

// This and the next two drop the answer, so the missile can't learn whether its event cast
// anything.
void Skill::FlyEvent(Missle* mMissle) const { OnMissleEvent(SD::Missle_FlyEvent, mMissle); }

void Skill::Collidsion(Missle* mMissle) const { OnMissleEvent(SD::Missle_CollideEvent, mMissle); }

void Skill::Vanish(Missle* mMissle) const { OnMissleEvent(SD::Missle_VanishEvent, mMissle); }

bool Skill::OnMissleEvent(SD::EN_MissleEventType metEvent, Missle* mMissle) const {
    if (!mMissle) return false;
    if (m_fnMissleEventWatch) m_fnMissleEventWatch(*this, metEvent, *mMissle);
    const SkillCastChain::Scope scope(true);
    if (!scope.Entered()) return scope.Answer(false);
    // Template 0 can be placed but raises no events, since the lowest id accepted here is 1. The
    // plain false from here on equals scope.Answer(false), which is false in either case.
    if (mMissle->m_nMissleId < 1 || mMissle->m_nMissleId >= SD::MAX_MISSLESTYLE) return false;
    GameObject* goLauncher = mMissle->m_goLauncher.Get();
    const Npc* npcLauncher = goLauncher ? goLauncher->GetComponent<Npc>() : nullptr;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const MapWorld* map = shell ? shell->m_scMapWorld.Get() : nullptr;
    // The caster must still exist and stand on the map, even when the event skill is to start from
    // the missile.
    if (!npcLauncher || !map || !OnMap(*map, npcLauncher->m_nMpsX, npcLauncher->m_nMpsY)) return false;

    bool bEvent = false;
    int32_t nSkillId = 0;
    switch (metEvent) {
        case SD::Missle_StartEvent:
            bEvent = m_bStartEvent;
            nSkillId = m_nStartSkillId;
            break;
        case SD::Missle_FlyEvent:
            bEvent = m_bFlyingEvent;
            nSkillId = m_nFlySkillId;
            break;
        case SD::Missle_CollideEvent:
            bEvent = m_bCollideEvent;
            nSkillId = m_nCollideSkillId;
            break;
        case SD::Missle_VanishEvent:
            bEvent = m_bVanishedEvent;
            nSkillId = m_nVanishedSkillId;
            break;
        default:
            return false;
    }
    if (!bEvent || nSkillId < 1 || m_nEventSkillLevel < 1) return false;
    // shell needs no check of its own, because a non-null map can only have come from it.
    const Skill* skEvent = shell->m_smSkillManager.GetSkill(nSkillId, m_nEventSkillLevel, SD::SKILL_SS_Missles);
    if (!skEvent) return false;
    int32_t nX = 0, nY = 0;
    // Events go straight to CastMissles, not Cast, so the event skill's own start event and the
    // cast watch are not triggered by this call. The wait time is 0.
    if (m_bByMissle) {
        mMissle->GetMpsPos(nX, nY);
        return scope.Answer(skEvent->CastMissles(mMissle->gameObject(), nX, nY, nullptr, 0, SD::SKILL_SLT_Missle));
    }
    // The caster's own position serves as the target point, so both ends coincide. An event skill
    // that takes the exact single-missile flight is therefore refused by CastMissles.
    npcLauncher->GetMpsPos(nX, nY);
    return scope.Answer(skEvent->CastMissles(goLauncher, nX, nY, nullptr, 0, SD::SKILL_SLT_Npc));
}
