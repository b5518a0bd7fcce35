// One fixed step of a full missile pool against the same arithmetic done bare, measured in
// the same iterations: 500 missiles flying in lines to their target points and on past them,
// piercing, half of them searching their own cell and half the 25 cells around it, among 256
// characters, with their fly effects made (every tenth looking again each step for one the
// bundle lacks); the bare side runs the same integer flight, cell tests and character search
// over plain structs. The figures are `ratio_vs_bare` (the missiles' time over the bare time),
// `allocations_in_plain_steps` (the allocations of steps that made no effect object: must be 0)
// and `steps_making_effects`, counted apart.
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/GameMath.h"
#include "platform/Log.h"
#include "support/MissleWorld.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::EffectProbe;
using testsupport::MissleWorld;

constexpr int32_t kMissiles = MissleDef::MAX_MISSLE;
constexpr int32_t kTargets = NpcDef::MAX_NPC - 1;  // the launcher is the 256th
// Both sides measure the same: 4 * 512 across and 2 * 1024 down.
constexpr int32_t kSide = 2048;  // the bench map is 4 x 2 regions
constexpr int32_t kSpeed = 3;
// At 3 pixels a step a flight covers about 300 pixels, twice the way to the target point. Launch
// points keep 400 pixels from the map's edges, so no flight gets off the map.
constexpr int kStepsPerFlight = 100;  // then every missile starts its flight again

// fx and fy are the launch direction scaled by 1024, (tx, ty) is the target point, and range is
// the search range in cells.
struct Launch {
    int32_t x, y, tx, ty, fx, fy, range;
};

std::vector<Launch> Launches() {
    std::vector<Launch> out;
    uint32_t seed = 42;
    auto next = [&seed] { return seed = seed * 3877u + 29573u; };
    for (int32_t i = 0; i < kMissiles; ++i) {
        // The first draw is 192407, and 192407 % 1248 = 215, so the first missile starts at x =
        // 615.
        const int32_t x = 400 + static_cast<int32_t>(next() % (kSide - 800));
        const int32_t y = 400 + static_cast<int32_t>(next() % (kSide - 800));
        const int32_t dir = static_cast<int32_t>(next() % 64);
        const int32_t fx = GameMath::g_DirCos(dir, 64), fy = GameMath::g_DirSin(dir, 64);
        // The target lies 150 pixels along the direction: a factor of 724 gives 108600 >> 10 =
        // 106, and -724 gives -107 because the shift rounds down. Even missiles get range 1 and
        // odd ones range 2.
        out.push_back({x, y, x + ((fx * 150) >> 10), y + ((fy * 150) >> 10), fx, fy, i % 2 == 0 ? 1 : 2});
    }
    return out;
}

// The fixed seed spreads the same characters over the whole map on each run.
std::vector<std::array<int32_t, 2>> TargetPoints() {
    std::vector<std::array<int32_t, 2>> out;
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 3877u + 29573u; };
    for (int32_t i = 0; i < kTargets; ++i)
        out.push_back({static_cast<int32_t>(next() % kSide), static_cast<int32_t>(next() % kSide)});
    return out;
}

// ---- the bare side ----

struct BareNpc {
    int32_t x, y, camp;
};

// The first seven fields are filled by position at launch and the rest start from their defaults.
// The two slot arrays fill from the front without gaps, so the first 0 marks the end of the used
// part.
struct BareMissle {
    int32_t x, y, fx, fy, tx, ty, range, life = 0, dir = 0, dirRes = 0, z = 10;
    bool reached = false;
    std::array<int32_t, MissleDef::MAX_MISSLE_COLI> coli{};  // character index + 1, 0 empty
    // Coded like coli: character index + 1, with 0 for an empty slot.
    std::array<int32_t, MissleDef::MAX_MISSLE_NPC> dame{};
};

struct BareWorld {
    // One count a cell in the map's layout. The characters stand still, so npcCount is filled once
    // in the setup, while Move keeps objCount up to date.
    std::vector<int32_t> npcCount, objCount;
    std::vector<BareNpc> npcs;
    BareNpc launcher{300, 300, camp_justice};
    const MainCoreShell::RelationTable* table = nullptr;
    uint64_t hits = 0;

    // Gives the cell index of a point, or false off the map. The point (1000, 1500) lies in region
    // 1 + 4 * 1 = 5 and cell (15, 14), so the index is 14 + 32 * (15 + 16 * 5) = 3054. The
    // coordinates are 64 bits wide so that sums made by the callers are checked before they are
    // narrowed.
    static bool Split(int64_t x, int64_t y, int32_t& cell) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return false;
        const int32_t rx = static_cast<int32_t>(x) / 512, ry = static_cast<int32_t>(y) / 1024;
        const int32_t cx = (static_cast<int32_t>(x) - rx * 512) / 32, cy = (static_cast<int32_t>(y) - ry * 1024) / 32;
        cell = cy + 32 * (cx + 16 * (rx + 4 * ry));
        return true;
    }
    // The old cell must be found before the position is overwritten. Counts stay within 0 to 255.
    void Move(BareMissle& m, int32_t x, int32_t y) {
        int32_t c;
        if (Split(m.x, m.y, c) && objCount[static_cast<size_t>(c)] > 0) --objCount[static_cast<size_t>(c)];
        if (Split(x, y, c) && objCount[static_cast<size_t>(c)] < 255) ++objCount[static_cast<size_t>(c)];
        m.x = x;
        m.y = y;
    }
    int32_t Find(int64_t x, int64_t y) const {
        int32_t cell;
        // Most cells hold nobody, and the count settles those without a walk over all the
        // characters.
        if (!Split(x, y, cell) || npcCount[static_cast<size_t>(cell)] == 0) return -1;
        const uint32_t cx = static_cast<uint32_t>(x) / 32, cy = static_cast<uint32_t>(y) / 32;
        for (size_t i = 0; i < npcs.size(); ++i) {
            // Cells are compared by map-wide column and row, which works because a region's sides
            // are whole multiples of 32 pixels.
            if (static_cast<uint32_t>(npcs[i].x) / 32 != cx || static_cast<uint32_t>(npcs[i].y) / 32 != cy) continue;
            if (((*table)[0][0][static_cast<size_t>(launcher.camp)][static_cast<size_t>(npcs[i].camp)] &
                 relation_enemy) != 0)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    // Looks again in the missile's own cell, so a hit found in a neighbouring cell at range 2 may
    // record nothing here. A character already in the list ends the walk, and a full list takes no
    // more.
    void Effects(BareMissle& m) {
        const int32_t n = Find(m.x, m.y);
        if (n < 0) return;
        for (int32_t& slot : m.dame) {
            if (slot == 0) {
                slot = n + 1;
                break;
            }
            if (slot == n + 1) break;
        }
    }
    void Step(BareMissle& m) {
        int32_t c;
        // The cell itself is not needed; the calls only check that the missile and its launcher
        // are on the map.
        if (!Split(m.x, m.y, c) || !Split(launcher.x, launcher.y, c)) return;
        int64_t ux = m.fx, uy = m.fy;
        // Until the target point is reached the direction is worked out anew from the current
        // position, which corrects the rounding of earlier steps. After that the launch direction
        // carries the missile on past it.
        if (m.tx > 0 && m.ty > 0 && !m.reached) {
            const int64_t dist = GameMath::g_GetDistance(m.x, m.y, m.tx, m.ty);
            // At distance 0 there is nothing to divide by, so the launch direction is kept.
            if (dist != 0) {
                ux = (static_cast<int64_t>(m.tx) - m.x) * 1024 / dist;
                uy = (static_cast<int64_t>(m.ty) - m.y) * 1024 / dist;
            }
        }
        const int64_t dx = ux * kSpeed, dy = uy * kSpeed;
        // A step of more than one cell (32 pixels * 1024) on either axis is refused.
        if (dx > 32768 || dx < -32768 || dy > 32768 || dy < -32768) return;
        bool moved = false;
        if (m.tx > 0 && m.ty > 0 && !m.reached) {
            const uint64_t d = static_cast<uint64_t>(GameMath::g_GetDistance(m.x, m.y, m.tx, m.ty));
            // The squared distance may be at most 2 * 3 * 3 = 18, so from 4 pixels away (16) the
            // missile is put right on the target, while 5 (25) is still too far. Without this it
            // could step over the point and turn back towards it.
            if (d * d <= 2u * kSpeed * kSpeed && Split(m.tx, m.ty, c)) {
                Move(m, m.tx, m.ty);
                m.reached = moved = true;
            }
        }
        if (!moved) {
            const int64_t nx = m.x + (dx >> 10), ny = m.y + (dy >> 10);
            if (!Split(nx, ny, c)) return;
            Move(m, static_cast<int32_t>(nx), static_cast<int32_t>(ny));
        }
        int32_t found = -1;
        // Range 1 means the own cell alone, not the 3 x 3 cells around it; range 2 goes through
        // offsets -2 to 2 on both axes, 25 cells.
        if (m.range == 1) {
            found = Find(m.x, m.y);
        } else {
            // Both loops stop at the first character found, so the order of the offsets decides
            // which one is hit when several are near.
            for (int32_t ox = -m.range; ox <= m.range && found < 0; ++ox)
                for (int32_t oy = -m.range; oy <= m.range && found < 0; ++oy)
                    if (Split(m.x + 32 * ox, m.y + 32 * oy, c)) found = Find(m.x + 32 * ox, m.y + 32 * oy);
        }
        if (found >= 0) {
            // Counts steps that touch somebody, so one character adds to it again for as long as
            // the missile stays near, although it takes a single slot in coli.
            ++hits;
            for (int32_t& slot : m.coli) {
                if (slot == 0) {
                    slot = found + 1;
                    break;
                }
                if (slot == found + 1) break;
            }
            Effects(m);
        }
        ++m.life;
        if (m.dir != m.dirRes) m.dirRes = m.dir;
    }
};

void BM_MissileStep(benchmark::State& state) {
    platform::Log::SetEcho(false);
    MissleWorld mw;
    const std::vector<Launch> launches = Launches();
    BareWorld bare;
    bare.table = &mw.w.shell->m_aNrRelationTable;
    // Sized from the map's own arrays, so that one index fits both.
    bare.npcCount.assign(mw.map->m_aNMapNpcRef.size(), 0);
    bare.objCount.assign(mw.map->m_aNMapObjRef.size(), 0);
    for (const auto& p : TargetPoints()) {
        mw.AddTarget(p[0], p[1]);
        // The opposite camp to the launcher's justice camp, for the relation table to tell them
        // apart.
        bare.npcs.push_back({p[0], p[1], camp_evil});
        int32_t cell;
        if (BareWorld::Split(p[0], p[1], cell)) ++bare.npcCount[static_cast<size_t>(cell)];
    }

    MissleLib lib = MissleWorld::Template();
    lib.m_nSpeed = kSpeed;
    // Far more steps than one flight has, so that lifetime does not thin out the pool during the
    // run.
    lib.m_nLifeTime = 1 << 30;
    // Together with the long life this keeps the missiles piercing, so the number of missiles
    // stepped stays the same.
    lib.m_bCollideVanish = false;
    lib.m_nDamageRange = 1;
    std::vector<Missle*> missiles;
    std::vector<BareMissle> bares;
    for (const Launch& l : launches) {
        lib.m_nCollideRange = l.range;
        // Every tenth looks for a fly template the bundle lacks, again at every step.
        lib.m_strFlyAnimFileName = missiles.size() % 10 == 9 ? "Missing" : std::string(MissleWorld::FLY);
        missiles.push_back(mw.Place(
            lib,
            {.nX = l.x, .nY = l.y, .nDir = 5, .nXFactor = l.fx, .nYFactor = l.fy, .nTagetX = l.tx, .nTagetY = l.ty}));
        bares.push_back({l.x, l.y, l.fx, l.fy, l.tx, l.ty, l.range});
        // dirRes is still 0, so the first bare step brings it up to 5.
        bares.back().dir = 5;
    }
    // Every flight begins again at its launch point; the hit and effect slots stay, as for a
    // missile that flies the same way over and over.
    const auto restart = [&] {
        // missiles, bares and launches share one index. Both sides go back together, or the
        // comparison of positions at the end would fail.
        for (size_t i = 0; i < missiles.size(); ++i) {
            Missle* m = missiles[i];
            const Launch& l = launches[i];
            m->m_nMpsX = bares[i].x = l.x;
            m->m_nMpsY = bares[i].y = l.y;
            m->m_bCheckTagetXY = bares[i].reached = false;
        }
    };
    // Steps the missiles directly and not through the world, so the time holds no other object's
    // step.
    const auto gameStep = [&] {
        for (Missle* m : missiles) m->FirstFrameFixed();
    };
    const auto bareStep = [&] {
        for (BareMissle& m : bares) bare.Step(m);
    };

    // The first flight makes the fly effects and the hit effects of every first touch.
    for (int i = 0; i < kStepsPerFlight; ++i) {
        gameStep();
        bareStep();
    }
    // Puts both sides back at the start, so that the timed loop begins with a whole flight.
    restart();

    double gameSeconds = 0, bareSeconds = 0;
    uint64_t plainAllocations = 0, effectSteps = 0;
    int steps = 0;
    for (auto _ : state) {
        // The 100th timed step, and every 100th after it, begins from the launch points, so no
        // flight runs longer than 100 steps.
        if (++steps % kStepsPerFlight == 0) restart();
        // The journal growing during a step is the sign that an effect object was made. Its size
        // is read before the clock starts.
        const size_t effectsBefore = EffectProbe::Journal().size();
        const uint64_t allocationsBefore = g_allocations.load(std::memory_order_relaxed);
        const auto t0 = Clock::now();
        gameStep();
        const auto t1 = Clock::now();
        // Read before the bare step, so the difference covers the missiles alone.
        const uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
        bareStep();
        const auto t2 = Clock::now();
        // Making an effect object may allocate, so such steps are set aside and counted instead of
        // being mixed into the figure that must be 0.
        if (EffectProbe::Journal().size() == effectsBefore) plainAllocations += allocations;
        else ++effectSteps;
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(g);
    }
    size_t flying = 0;
    for (const Missle* m : missiles) flying += MissleWorld::Active(m) ? 1u : 0u;
    // A missile that dropped out would make the game side cheaper and the ratio too good.
    if (flying != missiles.size()) state.SkipWithError("a missile left its flight");
    // Positions build on one another within a flight, so comparing the last ones also shows a
    // difference that arose earlier in that flight.
    for (size_t i = 0; i < missiles.size(); ++i)
        if (missiles[i]->m_nMpsX != bares[i].x || missiles[i]->m_nMpsY != bares[i].y)
            state.SkipWithError("the missiles and the bare flight disagree");
    state.counters["missiles"] = static_cast<double>(flying);
    // Includes the hits of the untimed first flight.
    state.counters["bare_hits"] = static_cast<double>(bare.hits);
    state.counters["allocations_in_plain_steps"] = static_cast<double>(plainAllocations);
    state.counters["steps_making_effects"] = static_cast<double>(effectSteps);
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_MissileStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
