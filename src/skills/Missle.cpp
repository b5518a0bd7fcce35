/*
 * Moves one missile through waiting, flight and vanishing, and shows its fly and hit effects. Each
 * fixed step runs Activate, which advances the state and looks for characters hit, then UpdateRes
 * and ActivateInMap, which bring the effects and the position in line with it. MoveTo carries the
 * map's occupancy count along with every move. Objects are reused: CreateAgain and CopyTemplate
 * fill a slot, and DoVanish gives it back through the shell, put off to the end of the step when
 * one is running. Skill events are raised on the way with the missile's state still in place.
 */
#include "skills/Missle.h"

#include <algorithm>
#include <limits>

#include "core/GameDef.h"
#include "core/GameMath.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "skills/MissleLib.h"
#include "skills/Skill.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;
using SD = SkillDef;

namespace {

// The same pixel step serves columns and rows in the cell searches and in OffsetAxis.
constexpr int64_t CELL_PIXELS = MapWorldDef::CELL_WIDTH;
constexpr std::string_view RES_EXTENSION = ".prefab";

bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

int32_t ClampInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Takes 64-bit points so that callers can test a sum before narrowing it. A point outside 32 bits
// is refused here; for the others Mps2Map reports region -1 when they are off the map.
bool OnMap(const MapWorld& map, int64_t nMpsX, int64_t nMpsY) {
    if (!FitsInt32(nMpsX) || !FitsInt32(nMpsY)) return false;
    int32_t nR, nX, nY, nDx, nDy;
    map.Mps2Map(static_cast<int32_t>(nMpsX), static_cast<int32_t>(nMpsY), nR, nX, nY, nDx, nDy);
    return nR != -1;
}

// a mod b as the game takes it (the sign of a), without the one quotient a processor traps on.
int32_t Mod32(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// The sprite direction of a 64-direction index for an animation of nDirs directions.
int32_t SpriteDir(int32_t nDir, int32_t nDirs) {
    switch (nDirs) {
        case 1:
            return 0;
        case 8:
            return GameMath::DirToDir8(nDir, SD::MaxMissleDir);
        case 16:
            return GameMath::DirToDir16(nDir, SD::MaxMissleDir);
        case 32:
            return GameMath::DirToDir32(nDir, SD::MaxMissleDir);
        default:
            return nDir;
    }
}

// Skips the write when the animator already holds the value.
void WriteIfDiffers(platform::Animator& anim, std::string_view strName, float fValue) {
    if (anim.GetFloat(strName) != fValue) anim.SetFloat(strName, fValue);
}

// Sprites of the map sort by their row: lower on the map is drawn later.
int32_t DrawOrder(const MapWorld& map, int32_t nMpsY) {
    // Rows count from the map's top, and the shift by 32768 puts the upper rows at negative
    // orders. With the top at 1000, a sprite at 1500 gets 1500 - 1000 - 32768 = -32268, and one at
    // 1600 gets -32168, so it is drawn later.
    const int64_t nTop = static_cast<int64_t>(map.m_nRegionBeginY) * map.m_nRegionHeight * map.m_nCellHeight;
    return ClampInt32(nMpsY - nTop - 32768);
}

int32_t DirCos(int32_t nDir) { return GameMath::g_DirCos(nDir, SD::MaxMissleDir); }
int32_t DirSin(int32_t nDir) { return GameMath::g_DirSin(nDir, SD::MaxMissleDir); }

// One direction up or down on a closed circle of 64: up from 63 gives 0, down from 0 gives 63.
int32_t TurnAngle(int32_t nAngle, bool bUp) {
    if (bUp) return nAngle + 1 >= SD::MaxMissleDir ? 0 : nAngle + 1;
    return nAngle - 1 < 0 ? SD::MaxMissleDir - 1 : nAngle - 1;
}

// 16 of the 64 directions are a quarter turn, so 56 gives 72 and wraps to 8. Circle and Helix use
// it to face along the curve while m_nAngle holds the place on it.
int32_t QuarterAhead(int32_t nAngle) {
    const int32_t d = Wrap32Add(nAngle, 16);
    return d >= SD::MaxMissleDir ? d - SD::MaxMissleDir : d;
}

}  // namespace

void Missle::Register(platform::TypeRegistry& registry) { registry.Add<Missle>("Missle"); }

// Reset keeps the partner references, so they are cleared after it and looked up afresh. A partner
// that is not found leaves its reference empty; Map, RaiseEvent and MakeEffect test for that.
void Missle::Create() {
    m_lGoNpcEffect.reserve(MAX_NPC_EFFECT);
    SetStepFields(&m_nCurrentLife, &m_scMainCoreShell);
    Reset();
    m_scMainCoreShell.Reset();
    m_scMainData.Reset();
    GameObject* goMainCoreShell = GetWorld().FindWithTag("MainCoreShell");
    if (!goMainCoreShell) {
        Log::Write("Loi Missle Create goMainCoreShell == null");
    } else {
        m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
        if (!m_scMainCoreShell) Log::Write("Loi Missle Create m_scMainCoreShell == null");
    }
    GameObject* goMainData = GetWorld().FindWithTag("MainData");
    if (!goMainData) {
        Log::Write("Loi Missle Create goMainData == null");
    } else {
        m_scMainData = goMainData->GetComponent<MainData>();
        if (!m_scMainData) Log::Write("Loi Missle Create m_scMainData == null");
    }
}

void Missle::Reset() {
    // Everything but the partners, the effect paths (rebuilt when a name differs) and the
    // list's room.
    std::vector<platform::Ref<GameObject>> lGoNpcEffect = std::move(m_lGoNpcEffect);
    std::string strFlyResPath = std::move(m_strFlyResPath);
    std::string strCollisionResPath = std::move(m_strCollisionResPath);
    const platform::Ref<MainCoreShell> scMainCoreShell = m_scMainCoreShell;
    const platform::Ref<MainData> scMainData = m_scMainData;
    // Clearing keeps the capacity reserved in Create, and the moves carry that storage out and
    // back, so a reused missile can remember its characters without allocating.
    lGoNpcEffect.clear();

    m_nMissleId = -1;
    m_nSkillId = m_nLevel = m_nHeight = m_nLifeTime = m_nSpeed = m_nCollideRange = 0;
    m_bCollideVanish = m_bCollideFriend = m_bCanSlow = m_bRangeDamage = false;
    m_nDamageRange = 0;
    m_mmkMoveKind = SD::MISSLE_MMK_Stand;
    m_mfkFollowKind = SD::MISSLE_MFK_None;
    m_nZAcceleration = m_nHeightSpeed = m_nParam1 = m_nParam2 = m_nParam3 = 0;
    m_bAutoExplode = false;
    m_uDamageInterval = 0;
    m_bMultiShow = false;
    m_strFlyAnimFileName.clear();
    m_strFlySndFileName.clear();
    m_nFlyAnimTotalFrame = m_nFlyAnimDir = m_nFlyAnimInterval = 0;
    m_strCollisionAnimFileName.clear();
    m_strCollisionSndFileName.clear();
    m_nCollisionAnimTotalFrame = m_nCollisionAnimDir = m_nCollisionAnimInterval = 0;
    m_bLoopAnim = m_bSubLoop = false;
    m_nSubStart = m_nSubStop = 0;
    m_bFollowNpcWhenCollid = true;
    m_bCollideEvent = m_bFlyEvent = false;
    m_nFlyEventTime = 0;
    m_bStartEvent = m_bVanishedEvent = false;
    m_nStartLifeTime = 0;
    m_bClientSend = m_bIsMelee = m_bByMissle = m_bTargetSelf = false;
    m_nInteruptTypeWhenMove = 0;
    m_bHeelAtParent = m_bUseAttackRating = false;
    m_nDoHurt = m_nHurtT = 0;
    for (auto& ref : m_goDameNpc) ref.Reset();
    for (auto& ref : m_goColiNpc) ref.Reset();
    m_nFirstReclaimTime = m_nEndReclaimTime = m_nTempParam1 = m_nTempParam2 = 0;
    m_nDirIndex = m_nDir = m_nDirRes = m_nAngle = m_nCurrentLife = m_nCurrentMapZ = 0;
    m_nRefPX = m_nRefPY = m_nXFactor = m_nYFactor = 0;
    // Negative means no target point: Fly and MoveBy use a target when both coordinates are above
    // 0.
    m_nTagetX = m_nTagetY = -1;
    m_bCheckTagetXY = false;
    m_nMpsX = m_nMpsY = m_nLauncherSrcPX = m_nLauncherSrcPY = 0;
    m_goParentMissle.Reset();
    m_nrRelation = relation_none;
    m_msMissleStatus = SD::MS_DoWait;
    m_goFollowNpc.Reset();
    m_goLauncher.Reset();
    m_goFlyMissleRes.Reset();
    m_anFlyRes.Reset();
    m_srFlyRes.Reset();
    m_bRemovePending = false;

    m_lGoNpcEffect = std::move(lGoNpcEffect);
    m_strFlyResPath = std::move(strFlyResPath);
    m_strCollisionResPath = std::move(strCollisionResPath);
    m_scMainCoreShell = scMainCoreShell;
    m_scMainData = scMainData;
}

void Missle::CreateAgain() {
    // The fly effect went with the UnCreateAgain that gave the slot back.
    Reset();
}

// Clearing the reference as well as destroying the object lets UpdateMissleRes build a new effect
// for the next cast, which may use another prefab.
void Missle::UnCreateAgain() {
    m_strFlyAnimFileName.clear();
    if (GameObject* goFly = m_goFlyMissleRes.Get()) GetWorld().Destroy(goFly);
    m_goFlyMissleRes.Reset();
    m_anFlyRes.Reset();
    m_srFlyRes.Reset();
}

// Fills the slot from a skill's template. It leaves position, launcher, direction and status
// alone, and it restarts the life count that Activate advances.
void Missle::CopyTemplate(const MissleLib& lib) {
    m_bCanSlow = lib.m_bCanSlow;
    m_bCollideFriend = lib.m_bCollideFriend;
    m_bCollideVanish = lib.m_bCollideVanish;
    m_bRangeDamage = lib.m_bRangeDamage;
    m_mfkFollowKind = lib.m_mfkFollowKind;
    m_mmkMoveKind = lib.m_mmkMoveKind;
    m_nCollideRange = lib.m_nCollideRange;
    m_nDamageRange = lib.m_nDamageRange;
    m_nHeight = lib.m_nHeight;
    m_nLifeTime = lib.m_nLifeTime;
    m_nSpeed = lib.m_nSpeed;
    m_nParam1 = lib.m_nParam1;
    m_nParam2 = lib.m_nParam2;
    m_nParam3 = lib.m_nParam3;
    m_nZAcceleration = lib.m_nZAcceleration;
    m_nHeightSpeed = lib.m_nHeightSpeed;
    m_bAutoExplode = lib.m_bAutoExplode;
    m_uDamageInterval = lib.m_uDamageInterval;
    m_bMultiShow = lib.m_bMultiShow;
    m_bLoopAnim = lib.m_bLoopAnim;
    m_strFlyAnimFileName = lib.m_strFlyAnimFileName;
    m_strFlySndFileName = lib.m_strFlySndFileName;
    m_nFlyAnimTotalFrame = lib.m_nFlyAnimTotalFrame;
    m_nFlyAnimDir = lib.m_nFlyAnimDir;
    m_nFlyAnimInterval = lib.m_nFlyAnimInterval;
    m_strCollisionAnimFileName = lib.m_strCollisionAnimFileName;
    m_strCollisionSndFileName = lib.m_strCollisionSndFileName;
    m_nCollisionAnimTotalFrame = lib.m_nCollisionAnimTotalFrame;
    m_nCollisionAnimDir = lib.m_nCollisionAnimDir;
    m_nCollisionAnimInterval = lib.m_nCollisionAnimInterval;
    m_bSubLoop = lib.m_bSubLoop;
    m_nSubStart = lib.m_nSubStart;
    m_nSubStop = lib.m_nSubStop;
    m_bFollowNpcWhenCollid = lib.m_bFollowNpcWhenCollid;
    m_nCurrentLife = 0;
    // Heights carry 10 fraction bits: 3000 in the template is a map height of 2.
    m_nCurrentMapZ = ShiftRightArith(lib.m_nHeight, 10);
    // The effect paths of this fill, so that looking a missing template up again each step
    // builds nothing.
    EffectPath(m_strFlyResPath, m_strFlyAnimFileName);
    EffectPath(m_strCollisionResPath, m_strCollisionAnimFileName);
}

void Missle::DoWait() { m_msMissleStatus = SD::MS_DoWait; }

void Missle::DoFly() {
    if (m_msMissleStatus != SD::MS_DoFly) m_msMissleStatus = SD::MS_DoFly;
}

void Missle::GetMpsPos(int32_t& nMpsX, int32_t& nMpsY) const {
    nMpsX = m_nMpsX;
    nMpsY = m_nMpsY;
}

MapWorld* Missle::Map() const {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    return shell ? shell->m_scMapWorld.Get() : nullptr;
}

// The remembered character is used while it is still alive and the launcher is still the same
// object. Both tests matter, as a reused missile may get another launcher. A launcher without an
// Npc is looked up again on each call.
Npc* Missle::LauncherNpc() const {
    GameObject* go = m_goLauncher.Get();
    if (!go) return nullptr;
    // The launcher is asked for every step; its character is looked up once per launcher.
    if (Npc* npc = m_npcLauncherSeen.Get(); npc && go == m_goLauncherSeen.Get()) return npc;
    m_goLauncherSeen = go;
    m_npcLauncherSeen = go->GetComponent<Npc>();
    return m_npcLauncherSeen.Get();
}

// ---- the step ----

void Missle::FirstFrameFixed() { Step(); }

// Activate may have given the slot back through RemoveMissle. An inactive object must not build a
// fly effect or be placed again, so the step ends there.
void Missle::Step() {
    Activate();
    if (!gameObject()->ActiveSelf()) return;
    UpdateRes();
    ActivateInMap();
}

// Without an id of at least 1, a map, a point on that map and a launcher with an Npc, nothing
// happens and the life count stands still.
void Missle::Activate() {
    MapWorld* map = Map();
    if (m_nMissleId < 1 || !map) return;
    const Npc* npcLauncher = LauncherNpc();
    if (!OnMap(*map, m_nMpsX, m_nMpsY) || !npcLauncher) return;

    // A skill event raised in the step could lead back into Activate. The outermost call alone
    // clears the flag, carries out a pending removal and counts the step, so an inner call cannot
    // release a slot that the outer one is still using.
    const bool bOuter = !m_bInStep;
    m_bInStep = true;
    ActivateOnMap(*map, *npcLauncher);
    if (!bOuter) return;
    m_bInStep = false;
    if (m_bRemovePending) {
        // Only now, with everything of this step done, may the slot serve another cast.
        m_bRemovePending = false;
        if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->RemoveMissle(gameObject());
        return;
    }
    // Counted after the work, so the first step after CopyTemplate sees life 0.
    m_nCurrentLife = Wrap32Add(m_nCurrentLife, 1);
}

// The order of the tests decides the step: launcher off the map, end of life, start of flight,
// then flight. With a start of 5 and a lifetime of 20 the missile waits for life 0 to 4, flies for
// 5 to 19, which is 15 steps, and vanishes at 20 without moving.
void Missle::ActivateOnMap(MapWorld& map, const Npc& npcLauncher) {
    if (!OnMap(map, npcLauncher.m_nMpsX, npcLauncher.m_nMpsY)) {
        DoVanish();
        return;
    }
    // The explosion comes before DoVanish, while the status is still the old one. Statuses other
    // than waiting and flying are left out, so a vanished missile does not explode again.
    if (m_nCurrentLife >= m_nLifeTime && (m_msMissleStatus == SD::MS_DoWait || m_msMissleStatus == SD::MS_DoFly)) {
        if (m_bAutoExplode) ProcessCollision();
        DoVanish();
    }
    // When the start equals the lifetime, the block above has already ended the missile; the
    // status test keeps it from being set flying again.
    if (m_nCurrentLife == m_nStartLifeTime && m_msMissleStatus != SD::MS_DoVanish) {
        if (!PrePareFly()) DoVanish();
        else m_msMissleStatus = SD::MS_DoFly;
    }
    if (m_msMissleStatus != SD::MS_DoFly) return;
    Fly(map, &npcLauncher);
    if (!m_bFlyEvent) return;
    // Counted from the start of flight: with a start of 5 and an interval of 3 the event falls at
    // life 5, 8, 11 and so on. It is raised after the move, and also when that move ended the
    // flight; removal waits for the end of the step, so the skill still finds the missile's data.
    const int32_t nFlown = Wrap32Sub(m_nCurrentLife, m_nStartLifeTime);
    // An interval of 0 raises the event at the first flight step alone.
    const bool bDue = m_nFlyEventTime == 0 ? nFlown == 0 : Mod32(nFlown, m_nFlyEventTime) == 0;
    if (bDue) RaiseEvent(SD::Missle_FlyEvent);
}

// The skill is looked up by id and level at the moment of the event. Without a shell or a matching
// skill the event is dropped and the missile carries on.
void Missle::RaiseEvent(SD::EN_MissleEventType metEvent) {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const Skill* skill = shell ? shell->m_smSkillManager.GetSkill(m_nSkillId, m_nLevel) : nullptr;
    if (!skill) return;
    switch (metEvent) {
        case SD::Missle_FlyEvent:
            skill->FlyEvent(this);
            break;
        case SD::Missle_CollideEvent:
            skill->Collidsion(this);
            break;
        case SD::Missle_VanishEvent:
            skill->Vanish(this);
            break;
        default:
            break;
    }
}

// Last checks and placement before flight, run when life reaches the start time. False makes
// ActivateOnMap end the missile without a flight step. For RollBack it first works out the life at
// which Fly turns back: a start of 4 and a lifetime of 20 give 4 + 16 / 2 = 12.
bool Missle::PrePareFly() {
    if (m_mmkMoveKind == SD::MISSLE_MMK_RollBack)
        m_nTempParam2 = Wrap32Add(m_nStartLifeTime, Div32(Wrap32Sub(m_nLifeTime, m_nStartLifeTime), 2));
    const Npc* npcLauncher = LauncherNpc();
    // With an interrupt type set, the launcher must still stand exactly where m_nLauncherSrcPX and
    // m_nLauncherSrcPY say; one pixel of movement cancels the missile.
    if (m_nInteruptTypeWhenMove != 0 &&
        (!npcLauncher || npcLauncher->m_nMpsX != m_nLauncherSrcPX || npcLauncher->m_nMpsY != m_nLauncherSrcPY))
        return false;
    // Shifts the start by as much as the anchor differs from the reference point: a missile at 120
    // with reference 100 and its anchor now at 150 starts at 170. The parent missile is the anchor
    // if there is one, otherwise the launcher.
    if (m_bHeelAtParent) {
        int64_t nAnchorX = 0, nAnchorY = 0;
        if (const GameObject* goParent = m_goParentMissle.Get()) {
            const Missle* parent = goParent->GetComponent<Missle>();
            // Missile objects are reused, so the parent's object may be alive and yet serve
            // another launcher by now; its position would then mean nothing here.
            if (!parent || parent->m_goLauncher.Get() != m_goLauncher.Get()) return false;
            nAnchorX = parent->m_nMpsX;
            nAnchorY = parent->m_nMpsY;
        } else if (npcLauncher) {
            nAnchorX = npcLauncher->m_nMpsX;
            nAnchorY = npcLauncher->m_nMpsY;
        }
        const int64_t nX = m_nMpsX + nAnchorX - m_nRefPX;
        const int64_t nY = m_nMpsY + nAnchorY - m_nRefPY;
        MapWorld* map = Map();
        // A point no map pixel can hold is off every map.
        if (!map || !FitsInt32(nX) || !FitsInt32(nY)) return false;
        MoveTo(*map, static_cast<int32_t>(nX), static_cast<int32_t>(nY));
    }
    return true;
}

// The count is taken from the old point before the fields change, since DecRef needs the
// coordinates that were counted. Writing m_nMpsX or m_nMpsY elsewhere during flight would leave
// the counts out of step.
void Missle::MoveTo(MapWorld& map, int32_t nMpsX, int32_t nMpsY) {
    map.DecRef(m_nMpsX, m_nMpsY, obj_missle);
    map.AddRef(nMpsX, nMpsY, obj_missle);
    m_nMpsX = nMpsX;
    m_nMpsY = nMpsY;
}

// Height changes by the speed first, then the speed drops by the acceleration: height 2048, speed
// 512 and acceleration 256 give height 2560, speed 256 and map height 2. The floor of 0 stops the
// missile at the ground. With no acceleration the height stays fixed, whatever the height speed.
void Missle::ZAxisMove() {
    if (m_nZAcceleration == 0) return;
    const int64_t h =
        std::clamp<int64_t>(static_cast<int64_t>(m_nHeight) + m_nHeightSpeed, 0, std::numeric_limits<int32_t>::max());
    m_nHeight = static_cast<int32_t>(h);
    m_nHeightSpeed = Wrap32Sub(m_nHeightSpeed, m_nZAcceleration);
    m_nCurrentMapZ = ShiftRightArith(m_nHeight, 10);
}

void Missle::OnFly() {
    if (MapWorld* map = Map()) Fly(*map, LauncherNpc());
}

// One flight step: height, then an offset chosen by the move kind, then MoveBy to apply it, then
// Collide at the new point. Offsets are in 1024ths of a pixel, being a direction factor, where
// 1024 is one, times the speed. Circle sets the position itself and leaves the offset at 0.
void Missle::Fly(MapWorld& map, const Npc* npcLauncher) {
    ZAxisMove();

    // Steps are worked in 64 bits: a speed or factor from the table that would wrap in 32
    // must give a step beyond one cell, which ends the flight, not a short step elsewhere.
    const int64_t s = m_nSpeed;
    int64_t dx = 0, dy = 0;
    // The distance to the target point from where the missile stands, when worked out
    // already: the move asks for it again.
    int64_t nTargetDistance = -1;
    switch (m_mmkMoveKind) {
        case SD::MISSLE_MMK_Line:
        case SD::MISSLE_MMK_Parabola: {
            int64_t ux = m_nXFactor, uy = m_nYFactor;
            // While the target is ahead, the direction is worked out afresh each step, so rounding
            // does not add up. For a target 300 right and 400 down at distance 500 the factors are
            // 614 and 819; at speed 10 the offsets 6140 and 8190 move the missile 5 and 7 pixels.
            if (m_nTagetX > 0 && m_nTagetY > 0 && !m_bCheckTagetXY) {
                const int64_t dist = map.GetDistance(m_nMpsX, m_nMpsY, m_nTagetX, m_nTagetY);
                nTargetDistance = dist;
                // At distance 0 there is no direction to divide out, so the stored factors are
                // kept.
                if (dist != 0) {
                    ux = (static_cast<int64_t>(m_nTagetX) - m_nMpsX) * 1024 / dist;
                    uy = (static_cast<int64_t>(m_nTagetY) - m_nMpsY) * 1024 / dist;
                }
            }
            dx = ux * s;
            dy = uy * s;
            break;
        }
        case SD::MISSLE_MMK_Follow: {
            const GameObject* goFollow = m_goFollowNpc.Get();
            const Npc* c = goFollow ? goFollow->GetComponent<Npc>() : nullptr;
            // The missile aims again at life m_nParam1 and then every m_nParam2 steps: 10 and 5
            // give life 10, 15, 20. An interval of 0 aims on each step from m_nParam1 on. In
            // between, or once the character is gone, it flies on with the last factors.
            if (c && m_nCurrentLife >= m_nParam1 &&
                (m_nParam2 == 0 || Mod32(Wrap32Sub(m_nCurrentLife, m_nParam1), m_nParam2) == 0)) {
                const int64_t dist = map.GetDistance(m_nMpsX, m_nMpsY, c->m_nMpsX, c->m_nMpsY);
                if (dist != 0) {
                    m_nDir = GameMath::g_GetDirIndex(m_nMpsX, m_nMpsY, c->m_nMpsX, c->m_nMpsY);
                    m_nXFactor = ClampInt32((static_cast<int64_t>(c->m_nMpsX) - m_nMpsX) * 1024 / dist);
                    m_nYFactor = ClampInt32((static_cast<int64_t>(c->m_nMpsY) - m_nMpsY) * 1024 / dist);
                    // The character's point also becomes the target point, so MoveBy can land the
                    // missile exactly on it.
                    m_nTagetX = c->m_nMpsX;
                    m_nTagetY = c->m_nMpsY;
                    nTargetDistance = dist;
                }
            }
            dx = m_nXFactor * s;
            dy = m_nYFactor * s;
            break;
        }
        case SD::MISSLE_MMK_RollBack:
            // m_nTempParam1 marks the turn as done; without it the factors would flip on every
            // later step. Half a turn is 32 of 64 directions: 10 gives -22 and wraps to 42.
            if (m_nTempParam1 == 0 && m_nCurrentLife >= m_nTempParam2) {
                m_nXFactor = Wrap32Neg(m_nXFactor);
                m_nYFactor = Wrap32Neg(m_nYFactor);
                m_nDir = Wrap32Sub(m_nDir, 32);
                if (m_nDir < 0) m_nDir = Wrap32Add(m_nDir, SD::MaxMissleDir);
                m_nTempParam1 = 1;
            }
            dx = m_nXFactor * s;
            dy = m_nYFactor * s;
            break;
        case SD::MISSLE_MMK_Circle: {
            const int64_t lx = npcLauncher ? npcLauncher->m_nMpsX : 0;
            const int64_t ly = npcLauncher ? npcLauncher->m_nMpsY : 0;
            const int32_t a = m_nAngle;
            m_nDir = QuarterAhead(a);
            // With m_nParam2 set, the missile rides a ring of radius speed + 50 whose centre lies
            // that far above the launcher. At speed 30 the radius is 80, so a cosine of 1024 and a
            // sine of 0 place it 80 left of and 80 above the launcher. A ring point off the map is
            // skipped, but the angle still turns. Otherwise the missile sits on the launcher.
            if (m_nParam2 != 0) {
                const int64_t r = s + 50;
                const int64_t px = lx - ((DirCos(a) * r) >> 10);
                const int64_t py = ly - 50 - s + ((DirSin(a) * r) >> 10);
                if (OnMap(map, px, py)) MoveTo(map, static_cast<int32_t>(px), static_cast<int32_t>(py));
            } else if (npcLauncher) {
                MoveTo(map, npcLauncher->m_nMpsX, npcLauncher->m_nMpsY);
            }
            m_nAngle = TurnAngle(a, m_nParam1 != 0);
            break;
        }
        case SD::MISSLE_MMK_Helix: {
            const int32_t a = m_nAngle;
            const int32_t p = a - 1 < 0 ? SD::MaxMissleDir - 1 : a - 1;
            m_nDir = QuarterAhead(a);
            // The step is the difference between two neighbouring points of a circle, and the
            // radius grows with life, so the path opens outward. With m_nParam2 at 0 the missile
            // is put back on the launcher first, and the step then counts from there.
            const int64_t r = s + m_nCurrentLife + 50;
            dx = (static_cast<int64_t>(DirCos(a)) - DirCos(p)) * r;
            dy = (static_cast<int64_t>(DirSin(a)) - DirSin(p)) * r;
            if (m_nParam2 == 0 && npcLauncher) MoveTo(map, npcLauncher->m_nMpsX, npcLauncher->m_nMpsY);
            m_nAngle = TurnAngle(a, m_nParam1 != 0);
            break;
        }
        default:
            break;
    }

    // A refused move, off the map or longer than a cell, ends the flight without the explosion
    // that the ground case below can cause.
    if (!MoveBy(map, dx, dy, m_nTagetX, m_nTagetY, nTargetDistance)) {
        DoVanish();
        return;
    }
    // The move has just found the missile's point on the map.
    if (Collide(map, true) == -1) {
        // -1 here means the missile has come down to the lowest collision height. The explosion
        // needs its point and status as they are, so it comes before DoVanish.
        if (m_bAutoExplode) ProcessCollision();
        DoVanish();
    }
}

bool Missle::CheckBeyondRegion(int64_t nDOffsetX, int64_t nDOffsetY, int32_t nTagetX, int32_t nTagetY) {
    MapWorld* map = Map();
    return map && MoveBy(*map, nDOffsetX, nDOffsetY, nTagetX, nTagetY);
}

// Applies an offset in 1024ths of a pixel, or lands on the target when that is near enough. False
// tells Fly to end the missile, and the position is then unchanged. A zero offset succeeds before
// the target is looked at.
bool Missle::MoveBy(MapWorld& map, int64_t nDOffsetX, int64_t nDOffsetY, int32_t nTagetX, int32_t nTagetY,
                    int64_t nTargetDistance) {
    if (!OnMap(map, m_nMpsX, m_nMpsY)) return false;
    if (nDOffsetX == 0 && nDOffsetY == 0) return true;
    // Compared before the shift by 10, so the limits are in the offset's own units, not in whole
    // pixels.
    if (nDOffsetX > MissleDef::CellWidth || nDOffsetX < -MissleDef::CellWidth || nDOffsetY > MissleDef::CellHeight ||
        nDOffsetY < -MissleDef::CellHeight)
        return false;
    if (nTagetX > 0 && nTagetY > 0 && !m_bCheckTagetXY) {
        const uint64_t d = static_cast<uint64_t>(
            nTargetDistance >= 0 ? nTargetDistance : map.GetDistance(m_nMpsX, m_nMpsY, nTagetX, nTagetY));
        const uint64_t s = static_cast<uint64_t>(m_nSpeed < 0 ? -static_cast<int64_t>(m_nSpeed) : m_nSpeed);
        // Near enough means a distance of at most the speed times the square root of 2, compared
        // as squares: at speed 10 the limit is 200, so 14 (196) lands and 15 (225) does not. The
        // unsigned type matters: a speed of -2147483648 gives 2 to the power 63, one more than a
        // signed 64-bit value holds.
        if (d * d <= 2 * s * s) {
            if (!OnMap(map, nTagetX, nTagetY)) return false;
            MoveTo(map, nTagetX, nTagetY);
            // From here on the target is ignored and the missile flies on by its stored factors;
            // otherwise it would be pulled back to the point it has just reached.
            m_bCheckTagetXY = true;
            return true;
        }
    }
    // The shift rounds down, not towards zero: 1500 moves 1 pixel forward, -1500 moves 2 back.
    const int64_t nX = m_nMpsX + (nDOffsetX >> 10);
    const int64_t nY = m_nMpsY + (nDOffsetY >> 10);
    if (!OnMap(map, nX, nY)) return false;
    MoveTo(map, static_cast<int32_t>(nX), static_cast<int32_t>(nY));
    return true;
}

// ---- hits ----

void Missle::ClipCells(int64_t nFrom, int64_t nLow, int64_t nHigh, int32_t nRange, int64_t& nFirst, int64_t& nLast) {
    // Cells whose point would lie off the map are skipped anyway; leaving them out keeps a
    // range from the table from turning into billions of skipped cells. From a point on the
    // map, every cell left in lies on it.
    const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Offsets are whole cells from nFrom, kept within [nLow, nHigh). From 100 in a span of 0 to
    // 320, with cells of 32 pixels and range 10, the result is -3 to 6, the points 4 to 292. A
    // negative range gives a first offset above the last, so the caller's loop does not run.
    nFirst = std::max<int64_t>(-static_cast<int64_t>(nRange), -floorDiv(nFrom - nLow, CELL_PIXELS));
    nLast = std::min<int64_t>(nRange, floorDiv(nHigh - 1 - nFrom, CELL_PIXELS));
}

namespace {

// The map's pixels: [left, right) x [top, bottom), never left of or above 0.
struct MapSpan {
    int64_t nLeft, nTop, nRight, nBottom;
};

// Right and bottom are measured from the corner before it is held to 0: a map that begins at
// region -1 and is 3 regions wide spans two region widths from 0, not three.
MapSpan SpanOf(const MapWorld& map) {
    const int64_t nLeft = static_cast<int64_t>(map.m_nRegionBeginX) * MapWorldDef::REGION_PIXEL_WIDTH;
    const int64_t nTop = static_cast<int64_t>(map.m_nRegionBeginY) * MapWorldDef::REGION_PIXEL_HEIGHT;
    return {std::max<int64_t>(nLeft, 0), std::max<int64_t>(nTop, 0),
            nLeft + static_cast<int64_t>(map.m_nWorldRegionWidth) * MapWorldDef::REGION_PIXEL_WIDTH,
            nTop + static_cast<int64_t>(map.m_nWorldRegionHeight) * MapWorldDef::REGION_PIXEL_HEIGHT};
}

}  // namespace

bool Missle::GetOffsetAxis(int32_t nSrcMpsX, int32_t nSrcMpsY, int32_t nOffsetMapX, int32_t nOffsetMapY,
                           int32_t& nDesMpsX, int32_t& nDesMpsY) const {
    const MapWorld* map = Map();
    if (!map) {
        nDesMpsX = nDesMpsY = 0;
        return false;
    }
    return OffsetAxis(*map, nSrcMpsX, nSrcMpsY, nOffsetMapX, nOffsetMapY, nDesMpsX, nDesMpsY);
}

// Finds the point a number of cells away. Both outputs are 0 when it fails, so the caller must go
// by the result and not by the coordinates. The sums are made in 64 bits and narrowed after OnMap
// has accepted them.
bool Missle::OffsetAxis(const MapWorld& map, int32_t nSrcMpsX, int32_t nSrcMpsY, int64_t nOffsetMapX,
                        int64_t nOffsetMapY, int32_t& nDesMpsX, int32_t& nDesMpsY) {
    nDesMpsX = nDesMpsY = 0;
    if (!OnMap(map, nSrcMpsX, nSrcMpsY)) return false;
    const int64_t nX = nSrcMpsX + CELL_PIXELS * nOffsetMapX;
    const int64_t nY = nSrcMpsY + CELL_PIXELS * nOffsetMapY;
    if (!OnMap(map, nX, nY)) return false;
    nDesMpsX = static_cast<int32_t>(nX);
    nDesMpsY = static_cast<int32_t>(nY);
    return true;
}

int32_t Missle::CheckCollision() {
    if (m_nCurrentMapZ <= SD::MISSLE_MIN_COLLISION_ZHEIGHT) return -1;
    if (m_nCurrentMapZ > SD::MISSLE_MAX_COLLISION_ZHEIGHT) return 0;
    MapWorld* map = Map();
    return map ? Collide(*map, false) : -1;
}

// Returns -1 when the missile is too low or off the map, 0 when it is too high or meets nobody,
// and 1 on a hit. bOnMap spares the map test for a caller that has just moved the missile.
int32_t Missle::Collide(MapWorld& map, bool bOnMap) {
    if (m_nCurrentMapZ <= SD::MISSLE_MIN_COLLISION_ZHEIGHT) return -1;
    if (m_nCurrentMapZ > SD::MISSLE_MAX_COLLISION_ZHEIGHT) return 0;
    if (!bOnMap && !OnMap(map, m_nMpsX, m_nMpsY)) return -1;

    GameObject* goLauncher = m_goLauncher.Get();
    GameObject* goFound = nullptr;
    // The hit effects look at the missile's own cell again before anything can change there.
    struct OwnCellScope {
        Missle& m;
        // Runs on every way out, so the remembered character holds for the ProcessCollision calls
        // made inside this search and not for a later one, when someone else may stand there.
        ~OwnCellScope() { m.m_bOwnCellKnown = false; }
    } scope{*this};
    const auto find = [&](int32_t nX, int32_t nY) {
        // Most cells hold nobody; the count says so before the search is asked.
        GameObject* go = map.GetRef(nX, nY, obj_npc) == 0 ? nullptr : map.FindNpc(nX, nY, goLauncher, m_nrRelation);
        if (nX == m_nMpsX && nY == m_nMpsY) {
            m_bOwnCellKnown = true;
            m_goOwnCellNpc = go;
        }
        return go;
    };
    // Range 1 means the missile's own cell alone. Other ranges reach that many cells to each side:
    // 0 is again the own cell, 2 is up to 5 x 5 cells. A negative range finds nobody.
    if (m_nCollideRange == 1) {
        goFound = find(m_nMpsX, m_nMpsY);
    } else if (m_nCollideRange >= 0) {
        const MapSpan span = SpanOf(map);
        int64_t nX0, nX1, nY0, nY1;
        ClipCells(m_nMpsX, span.nLeft, span.nRight, m_nCollideRange, nX0, nX1);
        ClipCells(m_nMpsY, span.nTop, span.nBottom, m_nCollideRange, nY0, nY1);
        // Columns from the left, each from the top; the first character found ends the search,
        // even if another is nearer.
        for (int64_t dx = nX0; dx <= nX1 && !goFound; ++dx) {
            for (int64_t dy = nY0; dy <= nY1 && !goFound; ++dy) {
                goFound = find(static_cast<int32_t>(m_nMpsX + CELL_PIXELS * dx),
                               static_cast<int32_t>(m_nMpsY + CELL_PIXELS * dy));
            }
        }
    }
    if (!goFound) return 0;

    // A character met for the first time takes a free slot and gets the full collision, with its
    // event and possible vanishing. One already noted, or a new one when the slots are full, gets
    // just the area pass below, so staying in contact does not raise the event each step.
    for (platform::Ref<GameObject>& slot : m_goColiNpc) {
        if (slot.IsNone()) {
            slot = goFound;
            ProcessCollision();
            DoCollision();
            return 1;
        }
        if (slot.Get() == goFound) break;
    }
    ProcessCollision();
    return 1;
}

// The event comes first, so the skill sees the missile before it vanishes. One that does not
// vanish on contact goes on flying.
void Missle::DoCollision() {
    if (m_bCollideEvent) RaiseEvent(SD::Missle_CollideEvent);
    if (m_bCollideVanish) DoVanish();
    else m_msMissleStatus = SD::MS_DoFly;
}

int32_t Missle::ProcessCollision() {
    if (m_bClientSend) return 0;
    return ProcessCollision(m_goLauncher.Get(), m_nMpsX, m_nMpsY, m_nDamageRange, m_nrRelation);
}

// Goes over the square of cells around the point, gives each character accepted a hit effect and
// returns how many there were. The range is a width, halved here: 1 covers the own cell, 2 and 3
// both cover 3 x 3.
int32_t Missle::ProcessCollision(GameObject* goLauncher, int32_t nMpsX, int32_t nMpsY, int32_t nRange,
                                 int32_t nrRelation) {
    const MapWorld* map = Map();
    if (nRange < 1 || !goLauncher || !map || !OnMap(*map, nMpsX, nMpsY)) return 0;
    const int32_t r = nRange / 2;
    const MapSpan span = SpanOf(*map);
    int64_t nX0, nX1, nY0, nY1;
    ClipCells(nMpsX, span.nLeft, span.nRight, r, nX0, nX1);
    ClipCells(nMpsY, span.nTop, span.nBottom, r, nY0, nY1);
    int32_t nCount = 0;
    for (int64_t dx = nX0; dx <= nX1; ++dx) {
        for (int64_t dy = nY0; dy <= nY1; ++dy) {
            const int32_t nPX = static_cast<int32_t>(nMpsX + CELL_PIXELS * dx);
            const int32_t nPY = static_cast<int32_t>(nMpsY + CELL_PIXELS * dy);
            // Collide's answer for the own cell holds just for the same launcher and relation, so
            // a call with other arguments searches again.
            GameObject* goNpc = m_bOwnCellKnown && nPX == m_nMpsX && nPY == m_nMpsY &&
                                        goLauncher == m_goLauncher.Get() && nrRelation == m_nrRelation
                                    ? m_goOwnCellNpc
                                    : map->FindNpc(nPX, nPY, goLauncher, nrRelation);
            if (!goNpc) continue;
            // With a damage interval, a character counts on every pass. Without one it counts once
            // per missile, noted in m_goDameNpc; when those slots are full, further characters are
            // passed over.
            bool bGive = m_uDamageInterval != 0;
            if (!bGive) {
                for (platform::Ref<GameObject>& slot : m_goDameNpc) {
                    if (slot.IsNone()) {
                        slot = goNpc;
                        bGive = true;
                        break;
                    }
                    if (slot.Get() == goNpc) break;
                }
            }
            if (!bGive) continue;
            ++nCount;
            const Npc* npc = goNpc->GetComponent<Npc>();
            CreateSpecialEffect(SD::MS_DoCollision, npc->m_nMpsX, npc->m_nMpsY, m_nCurrentMapZ,
                                m_bFollowNpcWhenCollid ? goNpc : nullptr);
        }
    }
    return nCount;
}

// ---- effects ----

const std::string& Missle::EffectPath(std::string& strPath, const std::string& strName) {
    // Folder and extension are the same for every path, so equal length and an equal middle part
    // prove the whole path equal without building a string.
    const std::string_view folder = MissleDef::AB_PREFAB_MISSLERES_FOLDER;
    const bool bSame = strPath.size() == folder.size() + strName.size() + RES_EXTENSION.size() &&
                       std::string_view(strPath).substr(folder.size(), strName.size()) == strName;
    if (!bSame) {
        strPath.assign(folder);
        strPath.append(strName);
        strPath.append(RES_EXTENSION);
    }
    return strPath;
}

// Gives null when the main data, its bundle or the template is missing. UpdateMissleRes then tries
// again on each flying step, and a hit goes without its effect.
GameObject* Missle::MakeEffect(const std::string& strAssetPath) const {
    MainData* data = m_scMainData.Get();
    platform::AssetBundle* bundle = data ? data->m_abMissleResAllNotUn.get() : nullptr;
    if (!bundle) return nullptr;
    const std::shared_ptr<const platform::SceneFile> file = bundle->LoadTemplate(strAssetPath);
    return file ? GetWorld().Instantiate(*file, platform::Vec3{}) : nullptr;
}

// False means the character already has a hit effect from this missile. True does not promise that
// one was made: a missing template or another status also gives true.
bool Missle::CreateSpecialEffect(SD::EN_eMissleStatus eStatus, int32_t nPX, int32_t nPY, int32_t nPZ,
                                 GameObject* goNpcActive) {
    static_cast<void>(nPZ);
    if (goNpcActive) {
        for (const platform::Ref<GameObject>& ref : m_lGoNpcEffect)
            if (ref.Get() == goNpcActive) return false;
        // Past the limit the effect is still made but the character is not remembered, so a later
        // hit can show it again.
        if (m_lGoNpcEffect.size() < MAX_NPC_EFFECT) m_lGoNpcEffect.emplace_back(goNpcActive);
    }
    if (eStatus != SD::MS_DoCollision) return true;
    const MapWorld* map = Map();
    GameObject* goEffect = map ? MakeEffect(EffectPath(m_strCollisionResPath, m_strCollisionAnimFileName)) : nullptr;
    if (!goEffect) return true;
    auto* sprite = goEffect->GetComponent<platform::SpriteRenderer>();
    if (goNpcActive) {
        goEffect->SetParent(goNpcActive, false);
        goEffect->SetLocalPosition({0.0f, -0.005f, 0.0f});
        if (sprite) sprite->sortingOrder = 20;
    } else {
        const int32_t nY = Wrap32Sub(nPY, 5);
        goEffect->SetPosition(map->GetLocalPositionByMps(nPX, nY));
        if (sprite) sprite->sortingOrder = DrawOrder(*map, nY);
    }
    SetStateAnimEffectRes(goEffect, m_nCollisionAnimTotalFrame, m_nCollisionAnimDir, m_nCollisionAnimInterval);
    // An animation without directions lives as one of a single direction.
    const int64_t nDirs = m_nCollisionAnimDir == 0 ? 1 : m_nCollisionAnimDir;
    // The time for one direction's frames, in steps: 64 frames in 8 directions at interval 2 give
    // 16, and 16 / 18 is a delay of about 0.89 for Destroy. Bad table values that come out
    // negative give 0.
    const int64_t nSteps = static_cast<int64_t>(m_nCollisionAnimTotalFrame) * m_nCollisionAnimInterval / nDirs;
    GetWorld().Destroy(goEffect, static_cast<float>(static_cast<double>(std::max<int64_t>(nSteps, 0)) / 18.0));
    return true;
}

// Sets direction and playing speed so that one direction's frames last interval times frames
// steps: 64 frames in 8 directions at interval 2 give GAME_FPS / 16. Counts or intervals that are
// not positive give speed 0 instead of a division by zero.
void Missle::SetStateAnimEffectRes(GameObject* goEffectRes, int32_t nAnimTotalFrame, int32_t nAnimDir,
                                   int32_t nAnimInterval) {
    platform::Animator* anim = goEffectRes ? goEffectRes->GetComponent<platform::Animator>() : nullptr;
    if (!anim) return;
    WriteIfDiffers(*anim, "Dir", static_cast<float>(SpriteDir(m_nDirRes, nAnimDir)));
    const int32_t nPerDir = nAnimDir > 0 ? nAnimTotalFrame / nAnimDir : 0;
    const float fSpeed =
        nAnimDir > 0 && nPerDir > 0 && nAnimInterval > 0
            ? static_cast<float>(GameDef::GAME_FPS) / static_cast<float>(static_cast<int64_t>(nAnimInterval) * nPerDir)
            : 0.0f;
    WriteIfDiffers(*anim, "Speed", fSpeed);
}

void Missle::UpdateRes() {
    if (m_msMissleStatus != SD::MS_DoFly) return;
    // Must come first, as the other two work on the animator it finds.
    UpdateMissleRes();
    UpdateDirRes();
    UpdateSpeedRes();
}

void Missle::UpdateMissleRes() {
    // An effect that exists is kept, so this builds one at the first flying step, or again if it
    // has been destroyed.
    if (m_goFlyMissleRes.Get()) return;
    GameObject* goFly = MakeEffect(EffectPath(m_strFlyResPath, m_strFlyAnimFileName));
    if (!goFly) return;
    m_goFlyMissleRes = goFly;
    m_anFlyRes = goFly->GetComponent<platform::Animator>();
    // Read from the new animator, as UpdateSpeedRes compares against this value and would
    // otherwise skip a write the new effect needs.
    m_fFlySpeedRes = m_anFlyRes ? m_anFlyRes->GetFloat("Speed") : 0.0f;
    m_srFlyRes = goFly->GetComponent<platform::SpriteRenderer>();
    goFly->SetParent(gameObject(), false);
    goFly->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Missle::UpdateDirRes() {
    if (m_nDir == m_nDirRes) return;
    // Recorded even without a fly animator, because hit effects take their direction from it.
    m_nDirRes = m_nDir;
    if (platform::Animator* anim = m_anFlyRes.Get())
        WriteIfDiffers(*anim, "Dir", static_cast<float>(SpriteDir(m_nDir, m_nFlyAnimDir)));
}

void Missle::UpdateSpeedRes() {
    platform::Animator* anim = m_anFlyRes.Get();
    if (!anim) return;
    float fSpeed = 0.0f;
    // A looping animation plays one direction's frames per cycle at its own interval. One that
    // does not loop is stretched over the flight: a start of 5 and a lifetime of 20 give GAME_FPS
    // / 15. Where neither can be worked out the speed is 0.
    if (m_bLoopAnim) {
        const int32_t nPerDir = m_nFlyAnimDir > 0 ? m_nFlyAnimTotalFrame / m_nFlyAnimDir : 0;
        if (nPerDir > 0 && m_nFlyAnimInterval > 0)
            fSpeed = static_cast<float>(GameDef::GAME_FPS) /
                     static_cast<float>(static_cast<int64_t>(nPerDir) * m_nFlyAnimInterval);
    } else if (m_nLifeTime > m_nStartLifeTime) {
        fSpeed = static_cast<float>(GameDef::GAME_FPS) /
                 static_cast<float>(static_cast<int64_t>(m_nLifeTime) - m_nStartLifeTime);
    }
    // The missile alone writes its fly effect's speed, so the value it wrote last is the
    // animator's.
    if (fSpeed == m_fFlySpeedRes) return;
    anim->SetFloat("Speed", fSpeed);
    m_fFlySpeedRes = fSpeed;
}

void Missle::ActivateInMap() {
    const MapWorld* map = Map();
    if (!map) return;
    gameObject()->SetPosition(map->GetLocalPositionByMps(m_nMpsX, m_nMpsY));
    GameObject* goFly = m_goFlyMissleRes.Get();
    if (!goFly) return;
    // Height lifts the effect within the missile's object, while the object itself stays at the
    // ground point. The draw order uses the ground row too, so a high missile sorts by where it is
    // over the map.
    goFly->SetLocalPosition({0.0f, map->GetIncreaseYLocalPositionByMpsZ(m_nCurrentMapZ), 0.0f});
    if (platform::SpriteRenderer* sprite = m_srFlyRes.Get()) sprite->sortingOrder = DrawOrder(*map, m_nMpsY);
}

// Ends the missile once; further calls return at the status test. The vanish event is raised
// before the status changes.
void Missle::DoVanish() {
    if (m_msMissleStatus == SD::MS_DoVanish) return;
    if (m_bVanishedEvent) RaiseEvent(SD::Missle_VanishEvent);
    m_msMissleStatus = SD::MS_DoVanish;
    // The occupancy count stays where the missile ended; nothing reads that layer.
    if (m_bInStep) {
        // The step still uses this object, so the shell gets it back at the end of Activate.
        // Outside a step it goes back at once.
        m_bRemovePending = true;
        return;
    }
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->RemoveMissle(gameObject());
}
