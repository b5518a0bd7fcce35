/*
 * Picks a walking direction for a character by testing steps against the map's barriers. GetDir
 * finds the character's cell and hands it to GetDirAt, which tries the straight direction first,
 * then either continues along an obstacle or starts following one. Whether it is following, on
 * which side, for how long and how many starts were made stay in the members between calls, so
 * calls must come step by step. Create has to run first, since the map is reached through the
 * shell it finds.
 */
#include "world/NpcFindPath.h"

#include <algorithm>
#include <limits>

#include "core/GameMath.h"
#include "core/Wrap32.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace {

using platform::Log;
using NFPD = NpcFindPathDef;

constexpr int32_t Mod64(int32_t nDir) { return nDir & 63; }

// Main directions are 0, 8, .., 56; a direction half-way rounds up, and 64 stands for 0.
constexpr int32_t NearestMainDir(int32_t nDir) { return (nDir + 4) & ~7; }

// Clamps instead of truncating, so a position beyond 32 bits stays at the near limit and does not
// jump to the opposite side.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Without a character the shell is looked up in the current world. If no shell is found, Map gives
// null and steering answers DIR_OFF_MAP unless the destination is already reached.
void NpcFindPath::Create(platform::GameObject* goNpc) {
    m_goNpc = goNpc;
    m_scNpc = goNpc ? goNpc->GetComponent<Npc>() : nullptr;
    ResetSteering();
    m_scMainCoreShell.Reset();
    const platform::World* world = goNpc ? &goNpc->GetWorld() : platform::World::Current();
    platform::GameObject* goMainCoreShell = world ? world->FindWithTag("MainCoreShell") : nullptr;
    if (!goMainCoreShell) {
        Log::Write("Loi NpcFindPath Create goMainCoreShell == null");
        return;
    }
    m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>();
    if (!m_scMainCoreShell) Log::Write("Loi NpcFindPath Create m_scMainCoreShell == null");
}

// Clears only the steering state; the character and shell found by Create are kept.
void NpcFindPath::CreateAgain() { ResetSteering(); }

void NpcFindPath::ResetSteering() {
    m_nDestX = m_nDestY = 0;
    m_nFindTimer = 0;
    m_nMaxTimeLong = NFPD::MAX_FIND_TIMER;
    m_nFindState = 0;
    m_nPathSide = 0;
    m_nFindTimes = 0;
}

uint64_t NpcFindPath::DistanceSquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t dx = static_cast<int64_t>(x1) - x2;
    const int64_t dy = static_cast<int64_t>(y1) - y2;
    const auto ux = static_cast<uint64_t>(dx < 0 ? -dx : dx);
    const auto uy = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    // Each square fits 64 bits; only their sum may not, and then no distance the game
    // compares against comes near it.
    const uint64_t sx = ux * ux, sy = uy * uy;
    return sx > std::numeric_limits<uint64_t>::max() - sy ? std::numeric_limits<uint64_t>::max() : sx + sy;
}

bool NpcFindPath::CheckDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nDistance) {
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const auto d = static_cast<uint64_t>(nDistance < 0 ? -static_cast<int64_t>(nDistance) : nDistance);
    return DistanceSquare(x1, y1, x2, y2) >= d * d;
}

const MapWorld* NpcFindPath::Map() const {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    return shell ? shell->m_scMapWorld.Get() : nullptr;
}

// May set map and still return false, so callers must go by the result and not by the pointer.
bool NpcFindPath::CellPosition(const MapWorld*& map, ST_CellPos& pos) const {
    map = Map();
    // The record lives on the character's object: while it resolves, so does the object.
    const Npc* npc = m_scNpc.Get();
    if (!map || !npc) return false;
    map->Mps2Map(npc->m_nMpsX, npc->m_nMpsY, pos.nR, pos.nX, pos.nY, pos.nDx, pos.nDy);
    return pos.nR >= 0;
}

int32_t NpcFindPath::TestDir(const MapWorld& map, const ST_CellPos& pos, int32_t nDir, int32_t s) {
    return map.TestBarrierMin(pos.nR, pos.nX, pos.nY, pos.nDx, pos.nDy, Wrap32Mul(s, GameMath::g_DirCos(nDir, 64)),
                              Wrap32Mul(s, GameMath::g_DirSin(nDir, 64)));
}

int32_t NpcFindPath::CheckBarrier(int32_t nChangeX, int32_t nChangeY) const {
    const MapWorld* map = nullptr;
    ST_CellPos pos;
    if (!CellPosition(map, pos)) return MapWorld::BARRIER_OFF_MAP;
    return map->TestBarrierMin(pos.nR, pos.nX, pos.nY, pos.nDx, pos.nDy, nChangeX, nChangeY);
}

// The cell comes from the character's own m_nMpsX and m_nMpsY, while distance and direction come
// from nXpos and nYpos, so both must describe the same place.
int32_t NpcFindPath::GetDir(int64_t nXpos, int64_t nYpos, int32_t, int32_t nDestX, int32_t nDestY, int32_t nMoveSpeed,
                            int32_t& pnGetDir) {
    const MapWorld* map = nullptr;
    ST_CellPos pos;
    if (!CellPosition(map, pos)) map = nullptr;
    return GetDirAt(map, pos, nXpos, nYpos, nDestX, nDestY, nMoveSpeed, pnGetDir);
}

int32_t NpcFindPath::GetDirAt(const MapWorld* map, const ST_CellPos& pos, int64_t nXpos, int64_t nYpos, int32_t nDestX,
                              int32_t nDestY, int32_t nMoveSpeed, int32_t& pnGetDir) {
    const int32_t x = ToInt32(nXpos >> 10);
    const int32_t y = ToInt32(nYpos >> 10);
    const int32_t s = nMoveSpeed;
    const uint64_t d2 = DistanceSquare(x, y, nDestX, nDestY);
    const auto us = static_cast<uint64_t>(s < 0 ? -static_cast<int64_t>(s) : s);
    // Arrival means closer than one step: at speed 10, 9 pixels away stops and exactly 10 still
    // moves. At speed 0 this is never true.
    if (d2 < us * us) {
        m_nFindTimer = m_nFindState = m_nFindTimes = 0;
        return DIR_STOP;
    }
    // A new destination drops the detour made for the old one, along with its timer and start
    // count.
    if (nDestX != m_nDestX || nDestY != m_nDestY) {
        m_nDestX = nDestX;
        m_nDestY = nDestY;
        m_nFindTimer = m_nFindState = m_nFindTimes = 0;
    }

    // The position does not change while the candidates are tried: its cell is found once.
    const bool bOnMap = map && pos.nR >= 0;
    const auto test = [&](int32_t nDir) {
        return bOnMap ? TestDir(*map, pos, nDir, s) : static_cast<int32_t>(MapWorld::BARRIER_OFF_MAP);
    };

    const int32_t dir = GameMath::g_GetDirIndex(x, y, nDestX, nDestY);
    const int32_t t = test(dir);
    if (t == MapWorld::BARRIER_OFF_MAP) return DIR_OFF_MAP;
    // A free straight step ends any following, but m_nFindTimes is kept, so the next obstacle on
    // the same trip counts as a further start.
    if (t == 0) {
        m_nFindState = 0;
        pnGetDir = dir;
        return DIR_MOVE;
    }

    // Left unwrapped at 64 for the comparison below: direction 62 gives 64, which lies ahead,
    // whereas a wrapped 0 would look as if it lay behind.
    const int32_t r = NearestMainDir(dir);
    const bool bBehind = r < dir;
    if (m_nFindState == 1) {
        if (m_nFindTimer >= m_nMaxTimeLong) {
            m_nFindState = 0;
            return DIR_STOP;
        }
        m_nFindTimer = Wrap32Add(m_nFindTimer, 1);
        const int32_t nSign = m_nPathSide == 1 ? 1 : -1;
        // The main direction itself is tried only when it lies on the side being followed.
        const bool bSkipFirst = m_nPathSide == 1 ? bBehind : !bBehind;
        // For direction 10 the main direction is 8, which lies behind: side 1 tries 16, 24 and 32,
        // side 0 tries 8, 0 and 56.
        for (int32_t k = bSkipFirst ? 1 : 0; k <= 3; ++k) {
            const int32_t c = Mod64(r + nSign * 8 * k);
            if (test(c) == 0) {
                pnGetDir = c;
                return DIR_MOVE;
            }
        }
        // Nothing is free on this side. Following ends here, and the next blocked step may start
        // again on either side.
        m_nFindState = 0;
        m_nFindTimer = 0;
        return DIR_STOP;
    }

    const bool bDestFree = bOnMap && map->TestBarrier(nDestX, nDestY) == 0;
    constexpr uint64_t kStop = static_cast<uint64_t>(NFPD::defFIND_PATH_STOP_DISTANCE);
    // A blocked destination can't be entered, so once it is this near the character stops instead
    // of circling it.
    if (!bDestFree && d2 < kStop * kStop) {
        m_nFindTimes = 0;
        return DIR_STOP;
    }
    // Every other start for one destination gives up at once, so a character that keeps
    // being sent at a wall does not follow it for ever.
    m_nFindTimes = Wrap32Add(m_nFindTimes, 1);
    // The first start makes the count 1 and searches, the second makes it 2, clears it and stops,
    // and the third searches again.
    if (m_nFindTimes >= 2) {
        m_nFindTimes = 0;
        return DIR_STOP;
    }
    const auto start = [&](int32_t c, int32_t nSide) {
        m_nFindState = 1;
        m_nPathSide = nSide;
        m_nFindTimer = 0;
        pnGetDir = c;
        return DIR_MOVE;
    };
    // The side remembered is the one the chosen direction lies on, so the following steps keep
    // turning the same way.
    if (test(Mod64(r)) == 0) return start(Mod64(r), bBehind ? 0 : 1);
    // Widens to both sides in turn, the higher direction first: around 8 the order is 16, 0, 24,
    // 56, 32, 48. The opposite direction, 40, is not tried.
    for (int32_t k = 1; k <= 3; ++k) {
        if (const int32_t c = Mod64(r + 8 * k); test(c) == 0) return start(c, 1);
        if (const int32_t c = Mod64(r - 8 * k); test(c) == 0) return start(c, 0);
    }
    return DIR_STOP;
}
