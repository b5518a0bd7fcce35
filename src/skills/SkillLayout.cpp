// The missile layouts: where the slots of one cast lie, which way each missile faces, which
// flight factors and target point it gets, and the child casts of the skills that lay other
// skills instead of missiles.
//
// Points are worked in 64 bits: a table spacing or count that would wrap in 32 must land far
// off the map, never on some other cell of it.

#include <algorithm>
#include <limits>

#include "core/GameMath.h"
#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "skills/Missle.h"
#include "skills/Skill.h"
#include "skills/SkillCastChain.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

using platform::GameObject;
using SD = SkillDef;

namespace {

// Far enough beyond any map that no later offset brings it back.
constexpr int64_t FAR_AWAY = int64_t{1} << 52;

// Components are scaled so that 1024 stands for a full unit; this is why products with them are
// shifted right by 10.
int32_t DirCos(int32_t nDir) { return GameMath::g_DirCos(nDir, SD::MaxMissleDir); }
int32_t DirSin(int32_t nDir) { return GameMath::g_DirSin(nDir, SD::MaxMissleDir); }

// (a x c) >> 10 with c a unit-vector component, saturating far off the map.
int64_t Scaled(int64_t a, int32_t c) {
    // Zero has to be settled first: the sign test below would take a c of 0 for a negative one and
    // send a far point off along an axis it does not move on.
    if (c == 0 || a == 0) return 0;
    // Up to 2^52, the product with a component of at most 1024 is at most 2^62 and fits 64 bits;
    // beyond that, only the sign of the result is kept.
    if (a > FAR_AWAY || a < -FAR_AWAY) return (a > 0) == (c > 0) ? FAR_AWAY : -FAR_AWAY;
    // A distance of 100 with a component of 512 gives 51200 >> 10 = 50. The shift rounds down, so
    // -1 with 512 gives -1 and not 0.
    return (a * c) >> 10;
}

bool Fits32(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

// Limits instead of wrapping, so a value too large for 32 bits keeps its sign and stays at the far
// end.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A point no child may be cast at: negative, or beyond what a cast parameter holds.
bool Skipped(int64_t nPX, int64_t nPY) { return nPX < 0 || nPY < 0 || !Fits32(nPX) || !Fits32(nPY); }

// A fan or circle direction brought back by one turn at most, as the layouts always did.
int64_t OneTurnBack(int64_t d) {
    // -3 becomes MaxMissleDir - 3, but -MaxMissleDir - 3 becomes -3 and stays out of range.
    // Callers that need a direction in range must pass one less than a turn away.
    if (d < 0) d += SD::MaxMissleDir;
    if (d >= SD::MaxMissleDir) d -= SD::MaxMissleDir;
    return d;
}

// A missile whose kind is not listed keeps the flight factors it already has.
bool Flies(const Missle& m, std::initializer_list<SD::EN_eMissleMoveKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), m.m_mmkMoveKind) != kinds.end();
}

}  // namespace

// Places one missile and reports in two parts: bGoOn tells the layout whether to try further
// slots, and a null mMissle means this slot placed nothing. Direction, owner, target and timing
// are filled in here; flight factors and the target point are left to the layout.
Skill::ST_MissleSlot Skill::MissleSlot(const SD::ST_TOrdinSkillParam& tosp, int64_t nSlot, int64_t nPX, int64_t nPY,
                                       int32_t nDir) const {
    ST_MissleSlot slot;
    MainCoreShell* shell = m_scMainCoreShell.Get();
    const MapWorld* map = shell ? shell->m_scMapWorld.Get() : nullptr;
    if (!map) {
        // Without a map no later slot could be placed either, so the layout is told to stop. The
        // early returns further down cost just their own slot.
        slot.bGoOn = false;
        return slot;
    }
    // Only templates 1..199 fly; any other id would hold its pool slot until the next map.
    if (m_nChildSkillId < 1 || m_nChildSkillId >= SD::MAX_MISSLESTYLE) return slot;
    // Has to come before the casts to 32 bits, which would fold a far point back onto the map.
    if (Skipped(nPX, nPY)) return slot;
    int32_t nR, nX, nY, nDx, nDy;
    map->Mps2Map(static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), nR, nX, nY, nDx, nDy);
    if (nR == -1) return slot;
    GameObject* goLauncher = tosp.goLauncher.Get();
    // The launcher is checked before AddMissle, so a cast whose launcher is gone takes no missile.
    if (!goLauncher || !goLauncher->GetComponent<Npc>()) return slot;

    GameObject* go = shell->AddMissle(static_cast<int32_t>(nPX), static_cast<int32_t>(nPY));
    Missle* m = go ? go->GetComponent<Missle>() : nullptr;
    if (!m) return slot;
    m->m_nDir = nDir;
    m->m_nDirIndex = nDir;
    CreateMissle(goLauncher, m_nChildSkillId, go);
    m->m_goFollowNpc = tosp.goTarget;
    m->m_goLauncher = tosp.goLauncher;
    m->m_goParentMissle = tosp.goParent;
    m->m_nSkillId = static_cast<int32_t>(m_uId);
    // The wait of the cast plus the slot's own delay staggers the missiles. The Wrap32 helpers
    // keep an oversized sum from being a signed overflow.
    const int32_t nStart =
        Wrap32Add(tosp.nWaitTime, Wrap32(GetMissleGenerateTime(Wrap32(static_cast<uint32_t>(nSlot)))));
    m->m_nStartLifeTime = nStart;
    // Has to follow CreateMissle, whose life time it extends: 30 with a start at 5 becomes 35, so
    // the delay does not shorten the flight.
    m->m_nLifeTime = Wrap32Add(m->m_nLifeTime, nStart);
    m->m_nRefPX = static_cast<int32_t>(nPX);
    m->m_nRefPY = static_cast<int32_t>(nPY);
    // FirstFrameFixed has not been called yet; the layout does that once it has set the factors
    // and the target point.
    slot.mMissle = m;
    return slot;
}

// Casts the child skill for one slot and passes on whether that cast succeeded; a child without a
// record counts as a failed cast.
bool Skill::ChildSlot(const SD::ST_TOrdinSkillParam& tosp, int64_t nSlot, int32_t nPX, int32_t nPY,
                      bool bFromParent) const {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const Skill* skChild = shell ? shell->m_smSkillManager.GetSkill(m_nChildSkillId, m_nChildSkillLevel) : nullptr;
    if (!skChild) return false;
    // The child receives the wait of this cast plus its slot's delay, so delays add up through
    // nested casts.
    const int32_t nWait =
        Wrap32Add(tosp.nWaitTime, Wrap32(GetMissleGenerateTime(Wrap32(static_cast<uint32_t>(nSlot)))));
    // With a parent the child is cast from the parent object and its type, otherwise from the
    // launcher as a character. A layout that passes false for bFromParent gets the launcher even
    // when there is a parent.
    if (bFromParent && tosp.goParent)
        return skChild->Cast(tosp.goParent.Get(), nPX, nPY, tosp.goTarget.Get(), nWait, tosp.eParentType);
    return skChild->Cast(tosp.goLauncher.Get(), nPX, nPY, tosp.goTarget.Get(), nWait, SD::SKILL_SLT_Npc);
}

// Lays a row along nDir through the reference point, starting half the total width behind it. Four
// slots at spacing 32 lie at -64, -32, 0 and 32. Returns the number of slots that placed a missile
// or cast a child, as do the other layouts.
int32_t Skill::CastWall(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    // Held for the whole method because ChildSlot casts further skills from inside the loop, and
    // those may be layouts too. A refused entry casts nothing.
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    const int32_t c = DirCos(nDir);
    const int32_t s = DirSin(nDir);
    int32_t nFace = nDir;
    if (m_nValue2 != 0) {
        // A non-zero m_nValue2 turns the missiles 16 directions away from the row. With nDir 10
        // this gives -6, brought back to MaxMissleDir - 6.
        nFace = Wrap32Sub(nDir, 16);
        if (nFace < 0) nFace += SD::MaxMissleDir;
    }
    // A slot that placed nothing leaves the offset where it was, for the next slot to retry.
    int64_t a = static_cast<int64_t>(m_nChildSkillNum) * -static_cast<int64_t>(m_nValue1) / 2;
    int32_t nCount = 0;
    for (int64_t k = 0; k < m_nChildSkillNum; ++k) {
        // Asked before the point is tested, so a slot that ends up placing nothing uses one up as
        // well. This bounds the loop however large the table's count is.
        if (!SkillCastChain::TakeSlot()) break;
        const int64_t nPX = nRefPX + Scaled(a, c);
        const int64_t nPY = nRefPY + Scaled(a, s);
        if (!m_bBaseSkill) {
            if (Skipped(nPX, nPY)) continue;
            // A child whose cast fails still moves the offset on; in this branch, a skipped point
            // is what holds it.
            if (ChildSlot(tosp, k, static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), true)) ++nCount;
            a += m_nValue1;
            continue;
        }
        const ST_MissleSlot slot = MissleSlot(tosp, k, nPX, nPY, nFace);
        if (!slot.bGoOn) break;
        Missle* m = slot.mMissle;
        if (!m) continue;
        if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_RollBack})) {
            m->m_nXFactor = DirCos(nFace);
            m->m_nYFactor = DirSin(nFace);
        }
        // Called last, once the factors are in place.
        m->FirstFrameFixed();
        ++nCount;
        a += m_nValue1;
    }
    return nCount;
}

// Lays the slots one behind another along nDir, the first a full spacing away from the reference
// point: spacing 50 gives 50, 100, 150. Unlike in CastWall, the position depends on k alone, so a
// slot that fails leaves a gap.
int32_t Skill::CastLine(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    const int32_t c = DirCos(nDir);
    const int32_t s = DirSin(nDir);
    int32_t nCount = 0;
    for (int64_t k = 0; k < m_nChildSkillNum; ++k) {
        if (!SkillCastChain::TakeSlot()) break;
        const int64_t nAlong = static_cast<int64_t>(m_nValue1) * (k + 1);
        const int64_t nPX = nRefPX + Scaled(nAlong, c);
        const int64_t nPY = nRefPY + Scaled(nAlong, s);
        if (!m_bBaseSkill) {
            if (!Skipped(nPX, nPY) && ChildSlot(tosp, k, static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), true))
                ++nCount;
            continue;
        }
        const ST_MissleSlot slot = MissleSlot(tosp, k, nPX, nPY, nDir);
        if (!slot.bGoOn) break;
        Missle* m = slot.mMissle;
        if (!m) continue;
        if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_RollBack})) {
            m->m_nXFactor = c;
            m->m_nYFactor = s;
            // Every missile of the line gets the same target point, that of the cast.
            m->m_nTagetX = tosp.nTagetX;
            m->m_nTagetY = tosp.nTagetY;
        }
        m->FirstFrameFixed();
        ++nCount;
    }
    return nCount;
}

// Opens a fan around nDir: m_nValue1 is the turn between neighbours and m_nValue2 the distance
// from the reference point at which each missile starts.
int32_t Skill::CastSpread(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    if (const GameObject* goTarget = tosp.goTarget.Get()) {
        // A fan aimed at a character opens only when its centre ray stays on the map.
        int32_t nAimX = 0, nAimY = 0;
        const MainCoreShell* shell = m_scMainCoreShell.Get();
        if (const Npc* npc = goTarget->GetComponent<Npc>(); npc && shell && shell->m_scMapWorld)
            npc->GetMpsPos(nAimX, nAimY);
        const int64_t d0 = GameMath::g_GetDistance(nRefPX, nRefPY, nAimX, nAimY);
        // Zero distance gives no direction to test and would be a division by zero below.
        if (d0 == 0) return 0;
        // A unit vector in 1024ths. An offset of 300, 400 at distance 500 gives 614, 819; with
        // m_nValue2 at 100 the centre ray then starts 59, 79 from the reference point. A negative
        // coordinate there calls off the whole fan.
        const int64_t nUX = (static_cast<int64_t>(nAimX) - nRefPX) * 1024 / d0;
        const int64_t nUY = (static_cast<int64_t>(nAimY) - nRefPY) * 1024 / d0;
        if (nRefPX + ((nUX * m_nValue2) >> 10) < 0 || nRefPY + ((nUY * m_nValue2) >> 10) < 0) return 0;
    }
    // The remainder can be negative in C++, and one turn back is then enough to bring it into
    // range.
    const int32_t nCentre = static_cast<int32_t>(OneTurnBack(nDir % SD::MaxMissleDir));
    const int64_t h0 = GameMath::g_GetDistance(nRefPX, nRefPY, tosp.nTagetX, tosp.nTagetY);
    // The fan index moves on only after a slot that placed or cast.
    int64_t h = m_nChildSkillNum / 2;
    int32_t nCount = 0;
    for (int64_t k = 0; k < m_nChildSkillNum; ++k) {
        if (!SkillCastChain::TakeSlot()) break;
        // Five slots with m_nValue1 at 2 run through h = 2, 1, 0, -1, -2 and face nDir - 4, - 2, +
        // 0, + 2, + 4. An even count has one more slot on the low side: four slots give - 4, - 2,
        // + 0, + 2.
        const int32_t d = Clamp32(OneTurnBack(nDir - static_cast<int64_t>(m_nValue1) * h));
        const int32_t c = DirCos(d);
        const int32_t s = DirSin(d);
        const int64_t nPX = nRefPX + ((static_cast<int64_t>(c) * m_nValue2) >> 10);
        const int64_t nPY = nRefPY + ((static_cast<int64_t>(s) * m_nValue2) >> 10);
        if (!m_bBaseSkill) {
            // The slot's own point decides whether the child is cast, even though it is not the
            // point the child aims at. A skipped slot leaves h alone, so the next one tries the
            // same ray.
            if (Skipped(nPX, nPY)) continue;
            // Every child of a fan aims at the fan's own centre.
            if (ChildSlot(tosp, k, nRefPX, nRefPY, true)) ++nCount;
            --h;
            continue;
        }
        const ST_MissleSlot slot = MissleSlot(tosp, k, nPX, nPY, d);
        if (!slot.bGoOn) break;
        Missle* m = slot.mMissle;
        if (!m) continue;
        // Set for every move kind; this layout makes no test with Flies.
        m->m_nXFactor = c;
        m->m_nYFactor = s;
        // Moves the target point along with the ray, at the distance h0 the cast aimed at. On the
        // centre ray the difference is 0 and the target stays put; a difference of -100 with h0 at
        // 512 moves it by -50.
        m->m_nTagetX = Clamp32(tosp.nTagetX + ((static_cast<int64_t>(c) - DirCos(nCentre)) * h0 >> 10));
        m->m_nTagetY = Clamp32(tosp.nTagetY + ((static_cast<int64_t>(s) - DirSin(nCentre)) * h0 >> 10));
        m->FirstFrameFixed();
        ++nCount;
        --h;
    }
    return nCount;
}

// Spreads the slots round a ring of radius m_nValue2, the first at nDir, and each missile faces
// outwards along its own radius.
int32_t Skill::CastCircle(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    // The count was checked above, so there is no division by zero. The step rounds down: a
    // remainder widens the gap between the last slot and the first, and with more slots than
    // directions the step is 0 and they share one direction.
    const int64_t nStep = SD::MaxMissleDir / m_nChildSkillNum;
    int32_t nCount = 0;
    for (int64_t k = 0; k < m_nChildSkillNum; ++k) {
        if (!SkillCastChain::TakeSlot()) break;
        // k * nStep stays below a full turn, so for an nDir in range one turn back is enough.
        const int32_t d = Clamp32(OneTurnBack(nDir + k * nStep));
        const int32_t c = DirCos(d);
        const int32_t s = DirSin(d);
        const int64_t nPX = nRefPX + ((static_cast<int64_t>(c) * m_nValue2) >> 10);
        const int64_t nPY = nRefPY + ((static_cast<int64_t>(s) * m_nValue2) >> 10);
        if (!m_bBaseSkill) {
            // Unlike in CastSpread, each child is cast at its own point on the ring.
            if (!Skipped(nPX, nPY) && ChildSlot(tosp, k, static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), true))
                ++nCount;
            continue;
        }
        const ST_MissleSlot slot = MissleSlot(tosp, k, nPX, nPY, d);
        if (!slot.bGoOn) break;
        Missle* m = slot.mMissle;
        if (!m) continue;
        if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_RollBack, SD::MISSLE_MMK_Follow})) {
            m->m_nXFactor = c;
            m->m_nYFactor = s;
        }
        m->FirstFrameFixed();
        ++nCount;
    }
    return nCount;
}

// Lays a row at right angles to nDir with the missiles flying side by side along it; m_nValue1 is
// the spacing.
int32_t Skill::CastZone(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    const int32_t c = DirCos(nDir);
    const int32_t s = DirSin(nDir);
    // The halving rounds down. Five slots at spacing 40 start 80 to one side and run -80, -40, 0,
    // 40, 80; four start 40 to the side and run -40, 0, 40, 80.
    const int64_t nHalf = static_cast<int64_t>(m_nValue1) * ((m_nChildSkillNum - 1) / 2);
    // The row runs across the cast direction, centred on the reference point.
    int64_t nStartX = nRefPX;
    int64_t nStartY = nRefPY;
    if (m_nChildSkillNum != 1) {
        nStartX -= Scaled(nHalf, s);
        nStartY += Scaled(nHalf, c);
    }
    int32_t nCount = 0;
    for (int64_t k = 0; k < m_nChildSkillNum; ++k) {
        if (!SkillCastChain::TakeSlot()) break;
        const int64_t nAlong = k * m_nValue1;
        const int64_t nPX = nStartX + Scaled(nAlong, s);
        const int64_t nPY = nStartY - Scaled(nAlong, c);
        if (!m_bBaseSkill) {
            // The false makes the launcher cast the child, even when this cast has a parent.
            if (!Skipped(nPX, nPY) && ChildSlot(tosp, k, static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), false))
                ++nCount;
            continue;
        }
        const ST_MissleSlot slot = MissleSlot(tosp, k, nPX, nPY, nDir);
        if (!slot.bGoOn) break;
        Missle* m = slot.mMissle;
        if (!m) continue;
        if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_RollBack, SD::MISSLE_MMK_Follow})) {
            m->m_nXFactor = c;
            m->m_nYFactor = s;
            // The target gets the same two rounded terms as the start point, so both shift equally
            // and the paths stay parallel instead of meeting at one point.
            m->m_nTagetX = Clamp32(tosp.nTagetX + Scaled(nAlong, s) - Scaled(nHalf, s));
            m->m_nTagetY = Clamp32(tosp.nTagetY + Scaled(nHalf, c) - Scaled(nAlong, c));
        }
        m->FirstFrameFixed();
        ++nCount;
    }
    return nCount;
}

// Lays a square of n by n slots, 32 apart, along the map axes. nDir does not turn the square; it
// sets just the facing and the flight factors.
int32_t Skill::CastZoneZ(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    if (!scope.Entered()) return 0;
    const int64_t n = m_nChildSkillNum;
    // Half the side of the square: n = 4 shifts by 64, so the columns lie at -64, -32, 0 and 32. A
    // single slot sits on the reference point itself.
    const int64_t nShift = n != 1 ? 16 * n : 0;
    const int64_t nLeft = nRefPX - nShift;
    const int64_t nTop = nRefPY - nShift;
    const int64_t nCentre = n / 2;
    const int64_t nDisc = n * n / 4;
    const int32_t c = DirCos(nDir);
    const int32_t s = DirSin(nDir);
    int32_t nCount = 0;
    for (int64_t i = 0; i < n; ++i) {
        for (int64_t j = 0; j < n; ++j) {
            // Returns from inside both loops; a break would leave just the row and go on with the
            // next.
            if (!SkillCastChain::TakeSlot()) return nCount;
            // Numbered row by row over the full square, so a cell that places nothing does not
            // change the delay of the ones after it.
            const int64_t nSlot = j + n * i;
            const int64_t nPX = nLeft + 32 * j;
            const int64_t nPY = nTop + 32 * i;
            if (!m_bBaseSkill) {
                if (!Skipped(nPX, nPY) &&
                    ChildSlot(tosp, nSlot, static_cast<int32_t>(nPX), static_cast<int32_t>(nPY), false))
                    ++nCount;
                continue;
            }
            // With m_nValue1 at 1 the square is cut to a disc. For n = 5 the centre is 2 and the
            // limit 6: cell 0, 0 has 4 + 4 = 8 and is left out, cell 0, 1 has 4 + 1 = 5 and stays.
            // Child skills took the branch above and fill the whole square.
            if (m_nValue1 == 1 && (i - nCentre) * (i - nCentre) + (j - nCentre) * (j - nCentre) > nDisc) continue;
            const ST_MissleSlot slot = MissleSlot(tosp, nSlot, nPX, nPY, nDir);
            if (!slot.bGoOn) return nCount;
            Missle* m = slot.mMissle;
            if (!m) continue;
            if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_RollBack})) {
                m->m_nXFactor = c;
                m->m_nYFactor = s;
            }
            m->FirstFrameFixed();
            ++nCount;
        }
    }
    return nCount;
}

// Places a single missile at the source, whatever the count, which just has to be above 0. The
// caller supplies the flight factors as nXOffset and nYOffset, so nDir serves for the facing
// alone.
int32_t Skill::CastExtractiveLineMissle(SD::ST_TOrdinSkillParam tosp, int32_t nDir, int32_t nSrcX, int32_t nSrcY,
                                        int32_t nXOffset, int32_t nYOffset, int32_t nDesX, int32_t nDesY) const {
    if (tosp.eLauncherType != SD::SKILL_SLT_Npc || m_nChildSkillNum <= 0) return 0;
    const SkillCastChain::Scope scope(false);
    // The order matters: a slot is taken only once the scope has been entered.
    if (!scope.Entered() || !SkillCastChain::TakeSlot()) return 0;
    if (!m_bBaseSkill) return ChildSlot(tosp, 0, 0, 0, true) ? 1 : 0;
    const ST_MissleSlot slot = MissleSlot(tosp, 0, nSrcX, nSrcY, nDir);
    // With one slot there is nothing to go on to, so bGoOn needs no test and a null missile covers
    // every failure.
    Missle* m = slot.mMissle;
    if (!m) return 0;
    if (m->m_mmkMoveKind == SD::MISSLE_MMK_Parabola && m->m_nSpeed != 0) {
        // Up and down again in the steps the flight to the point takes; a template without a
        // speed keeps its own vertical speed.
        const int32_t nDist = GameMath::g_GetDistance(nSrcX, nSrcY, nDesX, nDesY);
        // For distance 210, speed 10 and acceleration 4 the flight takes 21 steps, and (21 - 1) *
        // 4 / 2 = 40 is the vertical speed at the start.
        m->m_nHeightSpeed = Div32(Wrap32Mul(Wrap32Sub(Div32(nDist, m->m_nSpeed), 1), m->m_nZAcceleration), 2);
    }
    // Comes after the height speed and before FirstFrameFixed; other move kinds keep the factors
    // and target they have.
    if (Flies(*m, {SD::MISSLE_MMK_Line, SD::MISSLE_MMK_Parabola})) {
        m->m_nXFactor = nXOffset;
        m->m_nYFactor = nYOffset;
        m->m_nTagetX = nDesX;
        m->m_nTagetY = nDesY;
    }
    m->FirstFrameFixed();
    return 1;
}
