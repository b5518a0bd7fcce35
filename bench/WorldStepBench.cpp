// One fixed step of a full character pool against the same arithmetic done bare, measured in
// the same iterations: 256 characters walking and running to changing destinations among
// walls on a 4 x 4-region map, each with its steering, movement, grid counts, eased
// direction, placement and draw order, then the map tick and the stale rule; the bare side
// does exactly that over 256 plain structs, a plain barrier array and a plain count array.
// The figures are `ratio_vs_bare` (the world's time over the bare time) and the allocations
// of 1,000 steady steps (must be 0). Both sides must end with every character on the same
// point.
//
// The second case runs the same step at full pools, as in a crowded play: besides the 256
// characters, 256 items lying on the ground with their animated sheets, 500 missiles holding
// their slots while they wait for their start step, and the own character among the others,
// its auto-approach looking at its locked target and its selection marker kept on it. Its bare
// side adds the same lifetimes, frame choices, placements and draw orders over plain structs.
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "core/GameMath.h"
#include "platform/Log.h"
#include "support/SpriteSheets.h"
#include "support/WorldBench.h"
#include "world/ObjDrop.h"
#include "world/ObjDropRes.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::BarrierFile;
using testsupport::WorldBench;

// The map is 2048 x 4096 points. A region is 512 x 1024 points, or 16 x 32 cells of 32 points
// each.
constexpr int32_t kRegions = 4;
constexpr int32_t kWidth = kRegions * 512;
constexpr int32_t kHeight = kRegions * 1024;
constexpr int32_t kNpc = NpcDef::MAX_NPC;

// About one cell in 16 is a wall of some kind and shape.
int32_t CellValue(size_t i) {
    // The product wraps at 32 bits, and its top four bits are zero for about one index in 16.
    // Those cells get a kind from 1 to 4 in the low four bits and a shape type from 0 to 5 in the
    // next four. Index 0 hashes to 0 and becomes 1: kind 1, type 0.
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    return (h >> 28) == 0 ? static_cast<int32_t>(((h >> 8) % 6) << 4 | (1 + (h >> 16) % 4)) : 0;
}

// A fixed seed gives the same sequence in each run, with the unsigned product wrapping. Below
// drops the low 8 bits, which repeat after short periods in such a generator, and returns 0 to n -
// 1; n must be positive.
struct Lcg {
    uint32_t seed;
    uint32_t Next() { return seed = seed * 1103515245u + 12345u; }
    int32_t Below(int32_t n) { return static_cast<int32_t>((Next() >> 8) % static_cast<uint32_t>(n)); }
};

// Where characters stand and go; the full map by default.
struct Box {
    // x1 and y1 lie just outside the box: placement draws below them and destinations are clamped
    // to x1 - 1 and y1 - 1.
    int32_t x0 = 0, y0 = 0, x1 = kWidth, y1 = kHeight;
};

// ---- the bare side ----

struct Plain {
    // dir is the facing in 64 steps and dirRes the shown facing that follows it. cur counts the
    // frames up to total, and sync is the tick at which NewDestinations last refreshed the
    // character.
    int32_t x, y, desX, desY, doing, dir, dirRes, total, cur, sync;
    // The memory of the steering: pathX and pathY are the destination the rest belongs to, state
    // is 1 during a detour, side is 1 when it tries rising directions and 0 for falling ones,
    // timer counts its steps and times the blocked starts.
    int32_t pathX, pathY, timer, state, side, times;
    // A command waits here until the next StepAll takes it over and sets pendKind back to do_none.
    int32_t pendKind, pendX, pendY;
    float localX, localY;
    int32_t order;
    bool active;
};

// A point split into region r, cell cx, cy within the region, and offset ox, oy within the cell.
// Offsets are in 1/1024 of a point, so a cell spans 32768 of them.
struct Cell {
    int32_t r, cx, cy, ox, oy;
};

struct BareWorld {
    // One entry per cell in both, under the same Index: the wall value, and the number of
    // characters standing there.
    std::vector<int32_t> barrier, npc;
    std::array<Plain, kNpc> plain{};
    uint32_t tick = 0;
    int32_t own = -1;  // the own character's slot, which culls those too far from it

    // Point (700, 1100) gives region 1 + 4 x 1 = 5, cell (5, 2) and offsets 28 x 1024 and 12 x
    // 1024. Negative points have to be refused first, because -1 / 512 is 0 and would pass for
    // region 0. On false, c is left as it was.
    static bool Split(int32_t x, int32_t y, Cell& c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
        const int32_t rx = x / 512, ry = y / 1024;
        c.r = rx + kRegions * ry;
        const int32_t px = x - rx * 512, py = y - ry * 1024;
        c.cx = px / 32;
        c.cy = py / 32;
        c.ox = (px - c.cx * 32) * 1024;
        c.oy = (py - c.cy * 32) * 1024;
        return true;
    }
    // cy varies fastest, with 512 cells to a region: region 5, cell (5, 2) is entry 2722. The
    // order has to match the map's own arrays, since the walls are copied from them and Agree
    // compares the counts entry by entry.
    static size_t Index(int32_t r, int32_t cx, int32_t cy) { return static_cast<size_t>(cy + 32 * (cx + 16 * r)); }
    // Types 2 to 5 each block one triangular half of the cell, the diagonal included; other types
    // block it whole. dx, dy and the side s only have to share a unit. For type 2 and s = 32, (10,
    // 20) is blocked and (20, 20) is free.
    static bool Blocked(int32_t type, int64_t dx, int64_t dy, int64_t s) {
        switch (type) {
            case 2:
                return dx + dy <= s;
            case 3:
                return dx >= dy;
            case 4:
                return dx <= dy;
            case 5:
                return dx + dy >= s;
            default:
                return true;
        }
    }
    // Returns 255 off the map, the wall's kind if the point lies in its blocked part, 4 if a
    // character stands in the cell, and 0 if it is free.
    int32_t Point(int32_t x, int32_t y) const {
        Cell c;
        if (!Split(x, y, c)) return 255;
        const size_t i = Index(c.r, c.cx, c.cy);
        const int32_t v = barrier[i], kind = v & 15, type = (v >> 4) & 15;
        if (kind != 0 && Blocked(type, c.ox >> 10, c.oy >> 10, 32)) return kind;
        return npc[i] >= 1 ? 4 : 0;
    }
    // Tries a move of sx, sy without making it: the offset carries into the next cell and the cell
    // into the next region, then the target is judged. Each carry happens once, so a step must be
    // shorter than a cell.
    int32_t Step(const Cell& c, int32_t sx, int32_t sy) const {
        int32_t ox = c.ox + sx, oy = c.oy + sy, x = c.cx, y = c.cy, r = c.r;
        if (ox < 0) {
            ox += 32768;
            --x;
        } else if (ox >= 32768) {
            ox -= 32768;
            ++x;
        }
        if (oy < 0) {
            oy += 32768;
            --y;
        } else if (oy >= 32768) {
            oy -= 32768;
            ++y;
        }
        // The region number alone does not show the side edges: region 3 is the last of the first
        // row and region 4 the first of the second. The start column and row therefore decide when
        // a step leaves the map.
        const int32_t col = c.r % kRegions, row = c.r / kRegions;
        if (x < 0) {
            if (col < 1) return 255;
            --r;
            x += 16;
        } else if (x >= 16) {
            if (col >= kRegions - 1) return 255;
            ++r;
            x -= 16;
        }
        if (y < 0) {
            if (row < 1) return 255;
            r -= kRegions;
            y += 32;
        } else if (y >= 32) {
            if (row >= kRegions - 1) return 255;
            r += kRegions;
            y -= 32;
        }
        const size_t i = Index(r, x, y);
        const int32_t v = barrier[i], kind = v & 15, type = (v >> 4) & 15;
        // The walker is itself counted in its own cell, so characters block only when the step
        // enters another one.
        const bool other = r != c.r || x != c.cx || y != c.cy;
        if (kind == 0) return other && npc[i] >= 1 ? 4 : 0;
        // In the free half of a sloped wall the answer is 0 without looking at the character
        // count, where Point goes on to check it.
        if (type >= 2 && type <= 5 && !Blocked(type, ox, oy, 32768)) return 0;
        return kind;
    }
    int32_t TestDir(const Cell& c, int32_t dir, int32_t s) const {
        return Step(c, s * GameMath::g_DirCos(dir, 64), s * GameMath::g_DirSin(dir, 64));
    }
    // A count stays between 0 and 255 and a point off the map is ignored. Each character adds 1
    // where it stands and must take it back at the same point before it moves or goes inactive.
    void Count(int32_t x, int32_t y, int32_t d) {
        Cell c;
        if (!Split(x, y, c)) return;
        int32_t& n = npc[Index(c.r, c.cx, c.cy)];
        if ((d > 0 && n < 255) || (d < 0 && n > 0)) n += d;
    }
    // Widened to 64 bits before subtracting, so neither the differences nor the squares can
    // overflow for points on the map. Callers compare squares and need no root.
    static uint64_t D2(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int64_t dx = static_cast<int64_t>(x1) - x2, dy = static_cast<int64_t>(y1) - y2;
        return static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
    }

    // The steering of one step: -1 off the map, 0 stop, 1 move in `out`.
    int32_t GetDir(Plain& p, int32_t s, int32_t& out) const {
        const uint64_t d2 = D2(p.x, p.y, p.desX, p.desY);
        // Closer than one step counts as arrived: for a run of 10 points that is a squared
        // distance under 100.
        if (d2 < static_cast<uint64_t>(s * s)) {
            p.timer = p.state = p.times = 0;
            return 0;
        }
        // A detour belongs to one destination, so a new one starts with a clean memory.
        if (p.desX != p.pathX || p.desY != p.pathY) {
            p.pathX = p.desX;
            p.pathY = p.desY;
            p.timer = p.state = p.times = 0;
        }
        Cell c;
        const bool on = Split(p.x, p.y, c);
        const auto test = [&](int32_t dir) { return on ? TestDir(c, dir, s) : 255; };
        const int32_t dir = GameMath::g_GetDirIndex(p.x, p.y, p.desX, p.desY);
        const int32_t t = test(dir);
        // The straight step leaves the map, or the character is already off it. Move then changes
        // nothing and keeps the command.
        if (t == 255) return -1;
        if (t == 0) {
            p.state = 0;
            out = dir;
            return 1;
        }
        // Rounds to the nearest multiple of 8, as detours use only those eight directions: 13
        // gives 16, and 11 gives 8, which is behind. 61 gives 64, hence the & 63 at each use.
        const int32_t r = (dir + 4) & ~7;
        const bool behind = r < dir;
        if (p.state == 1) {
            // A detour may last 30 steps; after that the character stops.
            if (p.timer >= 30) {
                p.state = 0;
                return 0;
            }
            ++p.timer;
            const int32_t sign = p.side == 1 ? 1 : -1;
            // Keeps to the side chosen at the start and skips r when it lies on the other side of
            // the straight line. For dir 11 and side 1 it tries 16, 24 and 32; for side 0 it tries
            // 8, 0, 56 and 48.
            for (int32_t k = (p.side == 1 ? behind : !behind) ? 1 : 0; k <= 3; ++k)
                if (const int32_t cand = (r + sign * 8 * k) & 63; test(cand) == 0) {
                    out = cand;
                    return 1;
                }
            p.state = 0;
            p.timer = 0;
            return 0;
        }
        const bool destFree = on && Point(p.desX, p.desY) == 0;
        // A destination that is itself blocked is given up within 64 points, as no detour could
        // reach it.
        if (!destFree && d2 < 64u * 64u) {
            p.times = 0;
            return 0;
        }
        // times is not cleared when the straight way opens again, so the second blocked start
        // towards the same destination ends the walk.
        if (++p.times >= 2) {
            p.times = 0;
            return 0;
        }
        const auto start = [&](int32_t cand, int32_t side) {
            p.state = 1;
            p.side = side;
            p.timer = 0;
            out = cand;
            return 1;
        };
        // The rounded direction comes first, then the sides in turn, ever wider: for dir 13 the
        // order is 16, 24, 8, 32, 0, 40, 56. The first free one fixes the side for the steps that
        // follow.
        if (test(r & 63) == 0) return start(r & 63, behind ? 0 : 1);
        for (int32_t k = 1; k <= 3; ++k) {
            if (const int32_t cand = (r + 8 * k) & 63; test(cand) == 0) return start(cand, 1);
            if (const int32_t cand = (r - 8 * k) & 63; test(cand) == 0) return start(cand, 0);
        }
        return 0;
    }

    // Counts one frame and returns true when the count wraps to 0, which for a total of 15 is
    // every fifteenth step.
    static bool Advance(Plain& p) {
        if (++p.cur >= p.total) {
            p.cur = 0;
            return true;
        }
        return false;
    }
    static void Stand(Plain& p) {
        p.total = 15;
        // A character already standing keeps its frame count; only one that has just stopped
        // restarts it and drops its old destination.
        if (p.doing == do_stand) return;
        p.doing = do_stand;
        p.cur = 0;
        p.desX = p.x;
        p.desY = p.y;
    }

    void Move(Plain& p, int32_t s) {
        Cell c;
        if (!Split(p.x, p.y, c)) {
            Stand(p);
            return;
        }
        int32_t dir = p.dir;
        const int32_t rc = GetDir(p, s, dir);
        // No step was possible at the map's edge, so position, count and command all stay as they
        // are.
        if (rc == -1) return;
        if (rc == 0) {
            Stand(p);
            return;
        }
        p.dir = dir;
        c.ox += s * GameMath::g_DirCos(dir, 64);
        c.oy += s * GameMath::g_DirSin(dir, 64);
        // Taken off the old cell while x and y still hold the old point, and added again at the
        // end for the new one. If no new point is set in between, the same cell gets its count
        // back.
        Count(p.x, p.y, -1);
        if (c.ox < 0) {
            --c.cx;
            c.ox += 32768;
        } else if (c.ox > 32768) {
            // An offset of exactly 32768 stays in this cell. It still gives the right point, as
            // 32768 >> 10 is 32, the same as offset 0 in the next cell.
            ++c.cx;
            c.ox -= 32768;
        }
        if (c.oy < 0) {
            --c.cy;
            c.oy += 32768;
        } else if (c.oy > 32768) {
            ++c.cy;
            c.oy -= 32768;
        }
        // The map's edges are not tested here: GetDir returns 1 only for a direction in which Step
        // gave 0, and Step gives 255 beyond an edge.
        if (c.cx < 0) {
            --c.r;
            c.cx += 16;
        } else if (c.cx >= 16) {
            ++c.r;
            c.cx -= 16;
        }
        if (c.r >= 0) {
            if (c.cy < 0) {
                c.r -= kRegions;
                c.cy += 32;
            } else if (c.cy >= 32) {
                c.r += kRegions;
                c.cy -= 32;
            }
        }
        if (c.r >= 0 && c.r < kRegions * kRegions) {
            // Puts the point together again: region 5, cell 5 and offset 28672 give 512 + 28 + 160
            // = 700. The shift drops the fraction, so each step starts from a whole point.
            p.x = (c.r % kRegions) * 512 + (c.ox >> 10) + c.cx * 32;
            p.y = (c.r / kRegions) * 1024 + (c.oy >> 10) + c.cy * 32;
        }
        Count(p.x, p.y, 1);
    }

    // For each character in slot order: command, frame, movement, facing, placement, culling.
    // Later characters already see the counts left by earlier ones, so this order has to match the
    // world's for both sides to agree.
    void StepAll() {
        for (Plain& p : plain) {
            if (!p.active) continue;
            if (p.pendKind != do_none) {
                p.desX = p.pendX;
                p.desY = p.pendY;
                p.total = 15;
                // A repeated command of the same kind changes the destination but lets the
                // animation run on.
                if (p.doing != p.pendKind) {
                    p.doing = p.pendKind;
                    p.cur = 0;
                }
                p.pendKind = do_none;
            }
            if (p.doing == do_stand) {
                Advance(p);
            } else {
                Advance(p);
                Move(p, p.doing == do_run ? 10 : 5);
            }
            if (p.dirRes != p.dir) {
                int32_t diff = p.dir - p.dirRes;
                // Turns the short way round, half the remaining angle per step. From 4 to 60 the
                // difference 56 becomes -8, and dirRes moves to 0. A difference of 1 halves to 0,
                // so the shown facing can stay one step short.
                if (diff >= 33) diff -= 64;
                else if (diff <= -33) diff += 64;
                p.dirRes += diff / 2;
                if (p.dirRes >= 64) p.dirRes -= 64;
                else if (p.dirRes < 0) p.dirRes += 64;
            }
            // 100 points across or 200 points down make one unit, and y is negated: (700, 1100) is
            // drawn at (7.0, -5.5). The order grows with y.
            p.localX = static_cast<float>(p.x) / 100.0f;
            p.localY = static_cast<float>(-p.y) / 200.0f;
            p.order = p.y - 32768;
            // With own at -1 nobody is culled. Otherwise the distance is taken to the own
            // character's position at that moment, which for later slots is the one it has just
            // moved to.
            if (own >= 0 && &p != &plain[static_cast<size_t>(own)] &&
                D2(p.x, p.y, plain[static_cast<size_t>(own)].x, plain[static_cast<size_t>(own)].y) >
                    static_cast<uint64_t>(NpcDef::MAX_DINSTANTE_NPC_REMOVE) * NpcDef::MAX_DINSTANTE_NPC_REMOVE) {
                Count(p.x, p.y, -1);
                p.active = false;
            }
        }
        ++tick;
        // Runs after the tick has advanced: a character last refreshed at tick 100 still stays at
        // 280 and goes at 281. The unsigned subtraction holds when the tick wraps.
        for (Plain& p : plain)
            if (p.active && static_cast<int32_t>(tick - static_cast<uint32_t>(p.sync)) > 180) {
                Count(p.x, p.y, -1);
                p.active = false;
            }
    }
};

// Gives each standing character but the one held a new destination in the box, a walk or a
// run, on both sides alike.
void NewDestinations(std::array<Npc*, kNpc>& npcs, BareWorld& bare, Lcg& lcg, uint32_t tick, const Box& box = {},
                     int32_t nHeld = -1) {
    for (size_t i = 0; i < npcs.size(); ++i) {
        Npc* npc = npcs[i];
        Plain& p = bare.plain[i];
        // Refreshed for all characters, walking ones included, before any is skipped; otherwise
        // the stale rule would remove them after 180 ticks.
        npc->m_nSyncSignal = static_cast<int32_t>(tick);
        p.sync = static_cast<int32_t>(tick);
        // The world's state alone decides who gets a command, and random numbers are drawn only
        // for those. The bare side receives the result, so it cannot drift from the sequence.
        if (npc->m_ncDoing != do_stand || static_cast<int32_t>(i) == nHeld) continue;
        const EN_NPCCMD kind = (lcg.Next() >> 4) & 1 ? do_run : do_walk;
        // Up to 300 points either way on each axis, kept inside the box. The point may lie in a
        // wall, which is what exercises the detours.
        const int32_t x = std::clamp(npc->m_nMpsX + lcg.Below(601) - 300, box.x0, box.x1 - 1);
        const int32_t y = std::clamp(npc->m_nMpsY + lcg.Below(601) - 300, box.y0, box.y1 - 1);
        npc->SendCommand(kind, x, y, 0, 0, 0, 0, nullptr);
        p.pendKind = kind;
        p.pendX = x;
        p.pendY = y;
    }
}

// Fills the character pool on free points of the map, the bare side alike; false when the pool
// could not take one.
bool PlaceCharacters(WorldBench& bench, BareWorld& bare, std::array<Npc*, kNpc>& npcs, const Box& box = {},
                     bool bFirstInTheMiddle = false) {
    Lcg place{11};
    for (int32_t i = 0; i < kNpc; ++i) {
        int32_t x, y;
        int32_t nTry = 0;
        do {
            // The continue still evaluates the loop's condition, so the first character moves one
            // point to the right per try until the spot is free.
            if (i == 0 && bFirstInTheMiddle) {
                x = (box.x0 + box.x1) / 2 + nTry++;
                y = (box.y0 + box.y1) / 2;
                continue;
            }
            x = box.x0 + place.Below(box.x1 - box.x0);
            y = box.y0 + place.Below(box.y1 - box.y0);
        } while (bare.Point(x, y) != 0);
        platform::GameObject* go = bench.shell->AddNpc(0x7FFF0000, x, y);
        if (!go) return false;
        npcs[static_cast<size_t>(i)] = go->GetComponent<Npc>();
        npcs[static_cast<size_t>(i)]->m_nFightMode = 1;
        Plain& p = bare.plain[static_cast<size_t>(i)];
        p = Plain{};
        p.x = p.desX = x;
        p.y = p.desY = y;
        p.doing = do_stand;
        p.active = true;
        // Counted at once, so the search for the next character sees this cell as taken and no two
        // start in the same one.
        bare.Count(x, y, 1);
    }
    return true;
}

// Whether both sides put every character on the same point, facing and drawn alike.
bool Agree(const MapWorld& map, const BareWorld& bare, const std::array<Npc*, kNpc>& npcs) {
    // Comparing the whole count arrays also catches a cell that was never released, which the
    // positions alone would not show.
    bool agree = map.m_aNMapNpcRef == bare.npc;
    for (size_t i = 0; i < npcs.size(); ++i) {
        const Plain& p = bare.plain[i];
        agree = agree && npcs[i]->gameObject()->ActiveSelf() == p.active && npcs[i]->m_nMpsX == p.x &&
                npcs[i]->m_nMpsY == p.y && npcs[i]->m_nDirRes == p.dirRes &&
                npcs[i]->gameObject()->GetComponent<platform::SortingGroup>()->sortingOrder == p.order;
    }
    return agree;
}

void BM_WorldStep(benchmark::State& state) {
    platform::Log::SetEcho(false);
    WorldBench bench;
    MapWorld* map = bench.MakeMap(BarrierFile(1, 0, 0, kRegions - 1, kRegions - 1, CellValue));
    // The walls are copied from the map just loaded, so both sides walk among the same ones; the
    // counts start at zero and PlaceCharacters fills them.
    BareWorld bare{std::vector<int32_t>(map->m_aNMapBarrier), std::vector<int32_t>(map->m_aNMapBarrier.size(), 0)};
    std::array<Npc*, kNpc> npcs{};
    if (!PlaceCharacters(bench, bare, npcs)) {
        state.SkipWithError("the pool could not take a character");
        return;
    }

    Lcg gameLcg{5};
    // NewDestinations needs a bare side to write to. In the allocation run below this copy takes
    // the commands and is never stepped.
    BareWorld scratch = bare;
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // Commands are given outside both timed spans. The world and the bare side then run back
        // to back, so a change in machine speed affects both alike.
        NewDestinations(npcs, bare, gameLcg, map->m_uCurrentTime);
        const auto t0 = Clock::now();
        bench.world.RunFixedStep();
        const auto t1 = Clock::now();
        bare.StepAll();
        const auto t2 = Clock::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(g);
    }
    // Has to come before the allocation run, which moves the world on without the bare side.
    if (!Agree(*map, bare, npcs)) state.SkipWithError("the world and the bare arithmetic disagree");

    // The timed steps have already run, so first-time allocations are behind. The count includes
    // giving the commands as well as the steps.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        NewDestinations(npcs, scratch, gameLcg, map->m_uCurrentTime);
        bench.world.RunFixedStep();
    }
    state.counters["allocations_in_1000_steps"] = static_cast<double>(g_allocations.load() - before);
    state.counters["characters"] = kNpc;
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
// Manual time makes the library report only the world's step, as passed to SetIterationTime, and
// not the bare side.
BENCHMARK(BM_WorldStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- at full pools ----

constexpr int32_t kObjDrop = ObjDropDef::MAX_OBJECT;
constexpr int32_t kMissle = MissleDef::MAX_MISSLE;
// The lying sheet: 16 frames, 4 directions; the table plays 8 frames over 2 directions, one
// every 3 steps.
constexpr int32_t kSheetFrames = 16;
constexpr int32_t kSheetDirs = 4;
constexpr int32_t kTableFrames = 8;
constexpr int32_t kTableDirs = 2;
constexpr uint32_t kInterval = 3;

// life counts down and time counts up with each step; frame is the one last chosen, and srcX, srcY
// its corner in the sheet.
struct PlainDrop {
    int32_t x, y, dir, life, frame;
    uint32_t time;
    int32_t srcX, srcY;
    float localX, localY;
    int32_t order;
};

// launcher is a slot of BareWorld::plain, read for its position in each step.
struct PlainMissle {
    int32_t x, y, life, launcher;
    float localX, localY;
};

// Steps after BareWorld::StepAll in the same iteration, because it reads where the characters have
// just moved. The table belongs to the shell, which must outlive this. seen gathers the measured
// values so that the compiler cannot drop the work.
struct BarePools {
    std::vector<ST_ObjDropResFrameTextureData> frames;
    std::array<PlainDrop, kObjDrop> drops{};
    std::array<PlainMissle, kMissle> missles{};
    int32_t own = 0, target = 1, markerParent = -1;
    const MainCoreShell::RelationTable* table = nullptr;
    int64_t seen = 0;

    void StepAll(const BareWorld& world) {
        // The own character's auto-approach looks at its target: an ally, so it only measures.
        const Plain& o = world.plain[static_cast<size_t>(own)];
        const Plain& t = world.plain[static_cast<size_t>(target)];
        const int32_t d = GameMath::g_GetDistance(o.x, o.y, t.x, t.y);
        seen += d + ((*table)[0][0][0][0] & relation_enemy);
        // The marker is attached again only when the target changes, so in steady steps this is
        // one comparison.
        if (markerParent != target) markerParent = target;
        for (PlainDrop& p : drops) {
            // Subtracted as unsigned, so even the lowest value wraps without undefined overflow.
            p.life = static_cast<int32_t>(static_cast<uint32_t>(p.life) - 1u);
            if (p.life <= ObjDropDef::LIFETIME_GRACE) continue;
            p.localX = static_cast<float>(p.x) / 100.0f;
            p.localY = static_cast<float>(-p.y) / 200.0f;
            p.order = p.y - 32768;
            // With 4 frames to a direction and an interval of 3, times 0, 1, 2 and 3 give k = 0,
            // 1, 2 and 4, so k % S shows 0, 1, 2 and 0 again.
            const int64_t k = static_cast<int64_t>(kTableFrames / kTableDirs) * p.time / kInterval;
            const int64_t S = kSheetFrames / kSheetDirs;
            // The frames of a direction lie together in the sheet: direction 2 with k % S = 1 is
            // frame 2 x 4 + 1 = 9.
            const int32_t F = static_cast<int32_t>(k % S + GameMath::DirToDir4(p.dir, 64) * S);
            if (F != p.frame) {
                p.frame = F;
                p.srcX = frames[static_cast<size_t>(F)].nX;
                p.srcY = frames[static_cast<size_t>(F)].nY;
            }
            ++p.time;
        }
        for (PlainMissle& m : missles) {
            Cell c;
            const Plain& l = world.plain[static_cast<size_t>(m.launcher)];
            // Only the two results matter: a missile ages while both it and its launcher are on
            // the map. The cell itself is not used.
            if (!BareWorld::Split(m.x, m.y, c) || !BareWorld::Split(l.x, l.y, c)) continue;
            ++m.life;
            m.localX = static_cast<float>(m.x) / 100.0f;
            m.localY = static_cast<float>(-m.y) / 200.0f;
        }
    }
};

void BM_WorldStepFullPools(benchmark::State& state) {
    platform::Log::SetEcho(false);
    WorldBench bench;
    // The name must match strImageName in the row below, and loaded() checks for it as well. Each
    // frame's colour carries its index.
    testsupport::WriteObjDropSheet(bench.root, "lie16", kSheetFrames, kSheetDirs, 2, 2, [](int32_t i) {
        return testsupport::Rgba{static_cast<uint8_t>(i), 0, 0, 255};
    });
    MapWorld* map = bench.MakeMap(BarrierFile(1, 0, 0, kRegions - 1, kRegions - 1, CellValue));
    BareWorld bare{std::vector<int32_t>(map->m_aNMapBarrier), std::vector<int32_t>(map->m_aNMapBarrier.size(), 0)};
    BarePools pools;
    pools.table = &bench.shell->m_aNrRelationTable;

    // The items come first and their sheets load before any character stands on the map.
    MainDataDef::ST_MemberObjDropData row;
    row.nDataID = 1;
    row.nKind = Obj_Kind_Item;
    // About a thousand million steps, so no item runs out during the measurement.
    row.nLifeTime = 1 << 30;
    row.strImageName = "lie16";
    row.nTotalFrame = kTableFrames;
    row.nTotalDir = kTableDirs;
    row.uInterval = kInterval;
    bench.data->m_stObjDropData.aStMemberObjDropData = {row};
    std::array<ObjDrop*, kObjDrop> drops{};
    Lcg place{23};
    for (int32_t i = 0; i < kObjDrop; ++i) {
        // The three draws happen from left to right, so the seed puts the items on the same points
        // in each run. The direction is 0 to 63.
        const int32_t x = place.Below(kWidth), y = place.Below(kHeight), dir = place.Below(64);
        platform::GameObject* go = bench.shell->AddObjDrop(i + 1, 1, -1, dir, 0, x, y, {});
        if (!go) {
            state.SkipWithError("the pool could not take a ground object");
            return;
        }
        drops[static_cast<size_t>(i)] = go->GetComponent<ObjDrop>();
    }
    const auto loaded = [&drops] {
        // True once every item has finished loading, shows the expected sheet and has its frames.
        // Starting earlier would time the loading and leave the bare side without frame corners.
        for (const ObjDrop* o : drops) {
            const ObjDropRes* res = o->gameObject()->GetComponent<ObjDropRes>();
            if (res->m_bObjDropLoading || res->m_strImageName != "lie16" ||
                res->m_stObjDropResTextureData.aStObjDropResFrameTextureData.empty())
                return false;
        }
        return true;
    };
    // Waits at most 200 frames; the check after it turns a sheet that never arrives into an error
    // instead of an endless loop.
    for (int i = 0; i < 200 && !loaded(); ++i) bench.loop.RunFrame();
    if (!loaded()) {
        state.SkipWithError("the ground sheets did not load");
        return;
    }
    pools.frames =
        drops[0]->gameObject()->GetComponent<ObjDropRes>()->m_stObjDropResTextureData.aStObjDropResFrameTextureData;
    // The frames run while loading may have changed life, frame and time, so the bare side takes
    // over the items' present values instead of the table's.
    for (size_t i = 0; i < drops.size(); ++i) {
        const ObjDrop* o = drops[i];
        const ObjDropRes* res = o->gameObject()->GetComponent<ObjDropRes>();
        pools.drops[i] = {
            o->m_nMpsX, o->m_nMpsY, o->m_nDir, o->m_nLifeTime, res->m_nImageCurentFrame, res->m_uImageCurentTime, 0, 0,
            0.0f,       0.0f,       0};
    }

    // The server shows what lies around the own character, which stands in the middle and
    // would cull whoever went beyond its sight: everyone keeps within the band of the map around it.
    const Box box{0, kHeight / 2 - 1100, kWidth, kHeight / 2 + 1100};
    std::array<Npc*, kNpc> npcs{};
    // The last argument puts slot 0, the own character, in the middle at (1024, 2048) or the first
    // free point to its right. The farthest corner of the box is then about 1503 points away.
    if (!PlaceCharacters(bench, bare, npcs, box, true)) {
        state.SkipWithError("the pool could not take a character");
        return;
    }
    // Set only after the placement; from here on the bare side culls by distance as well.
    bare.own = pools.own;
    bench.player->m_goNpc = npcs[static_cast<size_t>(pools.own)]->gameObject();
    npcs[static_cast<size_t>(pools.own)]->m_goPeople = npcs[static_cast<size_t>(pools.target)]->gameObject();

    // Missiles that hold their slots until a start step far ahead, each of its own launcher.
    MissleLib lib;
    lib.Create();
    lib.m_nMissleId = 1;
    lib.m_mmkMoveKind = SkillDef::MISSLE_MMK_Line;
    for (int32_t i = 0; i < kMissle; ++i) {
        // There are more missiles than characters, so launchers repeat: missile 256 is back at
        // character 0.
        const int32_t launcher = i % kNpc;
        const Npc* npc = npcs[static_cast<size_t>(launcher)];
        platform::GameObject* go = bench.shell->AddMissle(npc->m_nMpsX, npc->m_nMpsY);
        Missle* m = go ? go->GetComponent<Missle>() : nullptr;
        if (!m) {
            state.SkipWithError("the pool could not take a missile");
            return;
        }
        m->CopyTemplate(lib);
        m->m_nMissleId = 1;
        m->m_nSkillId = 1;
        m->m_nLevel = 1;
        m->DoWait();
        m->m_goLauncher = npc->gameObject();
        // The start step is never reached in a run, and the life limit lies beyond it, so each
        // missile keeps its slot throughout.
        m->m_nStartLifeTime = 1 << 30;
        m->m_nLifeTime = std::numeric_limits<int32_t>::max();
        // The current life is copied so that both sides count on from the same value.
        pools.missles[static_cast<size_t>(i)] = {npc->m_nMpsX, npc->m_nMpsY, m->m_nCurrentLife, launcher, 0, 0};
    }

    Lcg gameLcg{5};
    BareWorld scratch = bare;
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        // The own character is the one held: it gets no commands and stays in the middle, so the
        // others remain within its range.
        NewDestinations(npcs, bare, gameLcg, map->m_uCurrentTime, box, pools.own);
        const auto t0 = Clock::now();
        bench.world.RunFixedStep();
        const auto t1 = Clock::now();
        bare.StepAll();
        // The bare time covers both parts, characters first, as the items and missiles are part of
        // the world's step too.
        pools.StepAll(bare);
        const auto t2 = Clock::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(g);
    }
    // Makes the gathered sum count as used; without it the target measuring could be optimised
    // away.
    benchmark::DoNotOptimize(pools.seen);
    bool agree = Agree(*map, bare, npcs);
    for (size_t i = 0; i < drops.size(); ++i) {
        const ObjDropRes* res = drops[i]->gameObject()->GetComponent<ObjDropRes>();
        // An item must still be active and agree in life, frame and draw order, so a single
        // skipped or doubled step shows up.
        agree = agree && drops[i]->gameObject()->ActiveSelf() && drops[i]->m_nLifeTime == pools.drops[i].life &&
                res->m_nImageCurentFrame == pools.drops[i].frame &&
                drops[i]->gameObject()->GetComponent<platform::SortingGroup>()->sortingOrder == pools.drops[i].order;
    }
    size_t held = 0;
    for (size_t i = 0; i < pools.missles.size(); ++i) {
        const platform::GameObject* go = bench.shell->m_aGoMissle[i].Get();
        const Missle* m = go ? go->GetComponent<Missle>() : nullptr;
        // Counts the missiles still active for the counter below; a wrong life or an empty slot
        // clears agree separately.
        held += m && go->ActiveSelf() ? 1u : 0u;
        agree = agree && m && m->m_nCurrentLife == pools.missles[i].life;
    }
    // The marker must hang on the target's own object, the counterpart of markerParent on the bare
    // side.
    agree = agree && bench.shell->m_goSelectNpc->Parent() == npcs[static_cast<size_t>(pools.target)]->gameObject();
    if (!agree) state.SkipWithError("the world and the bare arithmetic disagree");

    // Counted after the comparison, since scratch is not stepped and the bare side no longer
    // follows the world from here.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        NewDestinations(npcs, scratch, gameLcg, map->m_uCurrentTime, box, pools.own);
        bench.world.RunFixedStep();
    }
    state.counters["allocations_in_1000_steps"] = static_cast<double>(g_allocations.load() - before);
    size_t present = 0;
    // Counted rather than taken as the pool's size, because culling can remove characters in this
    // case.
    for (const Npc* npc : npcs) present += npc->gameObject()->ActiveSelf() ? 1u : 0u;
    state.counters["characters"] = static_cast<double>(present);
    state.counters["ground_objects"] = kObjDrop;
    state.counters["missiles_held"] = static_cast<double>(held);
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_WorldStepFullPools)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
