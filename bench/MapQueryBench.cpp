// The map's hot queries against the same arithmetic done bare, measured in the same
// iterations: movement steps (the carried obstacle test and the grid counts of a move) on an
// 8 x 8-region map against a bare int32 barrier array, and the own character's target search
// over a full character pool against plain structs with the same relation rules. The figures
// are `ratio_vs_bare` (the map's time over the bare time) and the allocations a steady pass
// makes (must be 0).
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
#include "support/WorldBench.h"

using benchsupport::g_allocations;

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::BarrierFile;
using testsupport::WorldBench;

// Region counts along each side; at 512 x 1024 map pixels a region, the map is 4096 x 8192 map
// pixels.
constexpr int32_t kRegions = 8;
constexpr int32_t kMovers = 4096;

// A barrier grid with some obstacles of every type, the same for both sides.
int32_t CellValue(size_t i) {
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    // The top four bits pick about 3 cells in 16. The type (0 to 5) goes into bits 4 to 7 and the
    // kind (0 to 4) into bits 0 to 3. Cell 5 hashes to 0x17156095: its top digit 1 is below 3, the
    // type is 2 and the kind 4, so the value is 36. A picked cell may still get kind 0, which
    // BareMap::Step takes as open.
    return (h >> 28) < 3 ? static_cast<int32_t>(((h >> 8) % 6) << 4 | ((h >> 16) % 5)) : 0;
}

// x and y are whole map pixels, while sx and sy are the step in 1/1024 map pixel. Pass flips the
// step when the way is blocked, so a mover carries state from one pass to the next.
struct Mover {
    int32_t x, y, sx, sy;
};

// The fixed seed makes two calls return equal lists, which lets each side own its movers and still
// walk the same paths. The unsigned arithmetic of the generator wraps by design: the first draw is
// 42 * 3877 + 29573 = 192407, so the first x is 192407 % 4096 = 3991.
std::vector<Mover> Movers() {
    std::vector<Mover> movers;
    uint32_t seed = 42;
    auto next = [&seed] { return seed = seed * 3877u + 29573u; };
    for (int32_t i = 0; i < kMovers; ++i) {
        const int32_t x = static_cast<int32_t>(next() % (kRegions * 512));
        const int32_t y = static_cast<int32_t>(next() % (kRegions * 1024));
        const int32_t dir = static_cast<int32_t>(next() % 64);
        // 10 map pixels a step in 1/1024 map pixel, as a run moves.
        movers.push_back({x, y, GameMath::g_DirSin(dir, 64) * 10, GameMath::g_DirCos(dir, 64) * 10});
    }
    return movers;
}

// The bare side: the same cell split, carries, half-cell rule and counts over plain arrays.
struct BareMap {
    // Both arrays hold one entry a cell, region after region and column after column inside a
    // region, at cy + 32 * (cx + 16 * r). The barrier array is copied straight from the map, so
    // this index must match the map's own layout.
    std::vector<int32_t> barrier, npc;
    int32_t w = kRegions, h = kRegions;

    // Splits a map pixel into region, cell and offset within the cell, the offset in 1/1024 pixel.
    // With w = 8, the point (1000, 2000) gives region 1 + 8 * 1 = 9, cell (15, 30) and offsets 8 *
    // 1024 = 8192 and 16 * 1024 = 16384. A point off the map returns false and leaves the outputs
    // unset, so callers must test the result before reading them.
    bool Split(int32_t x, int32_t y, int32_t& r, int32_t& cx, int32_t& cy, int32_t& dx, int32_t& dy) const {
        if (x < 0 || y < 0 || x >= w * 512 || y >= h * 1024) return false;
        const int32_t rx = x / 512, ry = y / 1024;
        r = rx + w * ry;
        const int32_t px = x - rx * 512, py = y - ry * 1024;
        cx = px / 32;
        cy = py / 32;
        dx = (px - cx * 32) * 1024;
        dy = (py - cy * 32) * 1024;
        return true;
    }
    // Types 2 to 5 block one half of the cell, cut along a diagonal, with the diagonal itself
    // counted as blocked. 32768 is the cell's width in offset units (32 pixels * 1024). For type 2
    // the offsets (9216, 8192) add up to 17408, which is blocked, while (30000, 9000) is free.
    static bool Blocked(int32_t type, int64_t dx, int64_t dy) {
        switch (type) {
            case 2:
                return dx + dy <= 32768;
            case 3:
                return dx >= dy;
            case 4:
                return dx <= dy;
            case 5:
                return dx + dy >= 32768;
            default:
                return true;
        }
    }
    // Tests the place one step ahead without moving anything. The result is 0 for free, 255 for
    // off the map, 4 for an open cell that another character holds, and otherwise the obstacle
    // kind of the cell.
    uint8_t Step(int32_t r, int32_t cx, int32_t cy, int32_t dx, int32_t dy, int32_t sx, int32_t sy) const {
        // A single carry per axis is enough because a step stays below one cell: at most 10 * 1024
        // = 10240 against 32768. From offset 31744 such a step reaches 41984, which becomes offset
        // 9216 in the next cell.
        int32_t ox = dx + sx, oy = dy + sy, x = cx, y = cy, nr = r;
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
        // Region numbers run on from one row to the next, so without the column test a step off
        // the right edge would land in the first region of the row below.
        const int32_t col = r % w, row = r / w;
        if (x < 0) {
            if (col < 1) return 255;
            --nr;
            x += 16;
        } else if (x >= 16) {
            if (col >= w - 1) return 255;
            ++nr;
            x -= 16;
        }
        if (y < 0) {
            if (row < 1) return 255;
            nr -= w;
            y += 32;
        } else if (y >= 32) {
            if (row >= h - 1) return 255;
            nr += w;
            y -= 32;
        }
        const size_t i = static_cast<size_t>(y + 32 * (x + 16 * nr));
        const int32_t v = barrier[i], kind = v & 15, type = (v >> 4) & 15;
        // The mover is itself counted in the cell it stands in, so the count matters only when the
        // step enters a different cell. Without this test every mover would block itself.
        const bool other = nr != r || x != cx || y != cy;
        if (kind == 0) return other && npc[i] >= 1 ? 4 : 0;
        // The free half of a half cell returns 0 at once, without a look at the character count.
        // Types outside 2 to 5 block the whole cell.
        if (type >= 2 && type <= 5 && !Blocked(type, ox, oy)) return 0;
        return static_cast<uint8_t>(kind);
    }
    // Takes one character off the old cell and puts it on the new one, keeping counts within 0 to
    // 255. An end that lies off the map is skipped, which is how the setup places a mover: it
    // moves it in from (-1, -1). Taking off first matters at the cap, since a move inside a cell
    // that holds 255 goes to 254 and back, where adding first would end at 254.
    void Move(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        int32_t r, cx, cy, dx, dy;
        if (Split(x0, y0, r, cx, cy, dx, dy)) {
            int32_t& n = npc[static_cast<size_t>(cy + 32 * (cx + 16 * r))];
            if (n > 0) --n;
        }
        if (Split(x1, y1, r, cx, cy, dx, dy)) {
            int32_t& n = npc[static_cast<size_t>(cy + 32 * (cx + 16 * r))];
            if (n < 255) ++n;
        }
    }
};

// One pass of every mover: the carried test of its step, and the move with its counts when
// the way is free. Both sides walk the movers the same way.
template <class StepFn, class MoveFn> uint32_t Pass(std::vector<Mover>& movers, StepFn step, MoveFn move) {
    uint32_t free = 0;
    for (Mover& m : movers) {
        const uint8_t b = step(m);
        if (b == 0) {
            ++free;
            move(m);
        } else {
            // A blocked mover turns round and tries the opposite way on the next pass, so the
            // crowd keeps moving instead of piling up against obstacles.
            m.sx = -m.sx;
            m.sy = -m.sy;
        }
    }
    return free;
}

void BM_MapStepTests(benchmark::State& state) {
    platform::Log::SetEcho(false);
    WorldBench bench;
    MapWorld* map = bench.MakeMap(BarrierFile(1, 0, 0, kRegions - 1, kRegions - 1, CellValue));
    // The barrier values are copied from the built map and not made again with CellValue, so both
    // sides test the same cells in the same order.
    BareMap bare{std::vector<int32_t>(map->m_aNMapBarrier), std::vector<int32_t>(map->m_aNMapBarrier.size(), 0)};
    std::vector<Mover> gameMovers = Movers(), bareMovers = Movers();
    // Every mover has to be counted before the first pass, because the first step already reads
    // the counts and the first move takes one off.
    for (const Mover& m : gameMovers) {
        map->AddRef(m.x, m.y, obj_npc);
        bare.Move(-1, -1, m.x, m.y);
    }

    // The result of Mps2Map is not looked at: movers start on the map, and a step that would leave
    // it must report non-zero, so no move follows it.
    const auto gameStep = [map](Mover& m) {
        int32_t r, cx, cy, dx, dy;
        map->Mps2Map(m.x, m.y, r, cx, cy, dx, dy);
        return map->TestBarrierMin(r, cx, cy, dx, dy, m.sx, m.sy);
    };
    const auto gameMove = [map](Mover& m) {
        // The right shift rounds down, also for negative steps: -7241 >> 10 is -8, not -7. As the
        // start is a whole pixel, the landing pixel lies in the very cell the test looked at: from
        // offset 0 the test reaches 32768 - 7241 = 25527 in the cell to the left, which is pixel
        // 24, and 32 - 8 is 24 too.
        const int32_t nx = m.x + (m.sx >> 10), ny = m.y + (m.sy >> 10);
        map->DecRef(m.x, m.y, obj_npc);
        map->AddRef(nx, ny, obj_npc);
        m.x = nx;
        m.y = ny;
    };
    const auto bareStep = [&bare](Mover& m) {
        int32_t r, cx, cy, dx, dy;
        // The cast keeps both returns of the lambda at one type; a plain 255 would be an int and
        // the return type could not be deduced.
        if (!bare.Split(m.x, m.y, r, cx, cy, dx, dy)) return static_cast<uint8_t>(255);
        return bare.Step(r, cx, cy, dx, dy, m.sx, m.sy);
    };
    const auto bareMove = [&bare](Mover& m) {
        const int32_t nx = m.x + (m.sx >> 10), ny = m.y + (m.sy >> 10);
        bare.Move(m.x, m.y, nx, ny);
        m.x = nx;
        m.y = ny;
    };

    double gameSeconds = 0, bareSeconds = 0;
    uint32_t gameFree = 0, bareFree = 0;
    // Both passes run back to back in each iteration, so a change in the machine's speed touches
    // both and largely cancels out of the ratio.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        gameFree += Pass(gameMovers, gameStep, gameMove);
        const auto t1 = Clock::now();
        bareFree += Pass(bareMovers, bareStep, bareMove);
        const auto t2 = Clock::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the map's share is reported as the iteration time; the bare pass would otherwise be
        // counted in. This needs the UseManualTime of the registration.
        state.SetIterationTime(g);
    }
    // A ratio means nothing if the two sides did different work. One differing answer sends a
    // mover another way, which tends to show in these totals.
    if (gameFree != bareFree) state.SkipWithError("the map and the bare arithmetic disagree");
    // Counted apart from the timed loop, after the loop has brought the map to its steady state.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(Pass(gameMovers, gameStep, gameMove));
    // The right side of an assignment is evaluated first, so the counter is read before the key
    // string and its map entry can allocate.
    state.counters["allocations_in_100_passes"] = static_cast<double>(g_allocations.load() - before);
    state.counters["steps_per_pass"] = kMovers;
    state.counters["ratio_vs_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_MapStepTests)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the target search ----

struct PlainNpc {
    bool active;
    uint32_t id;
    int32_t kind, camp, pkFlag, pkValue, fight, type, doing, x, y;
};

// The search over plain structs: the same passes, skips, relation rules for the own character
// and distances as the world owner's.
struct PlainSearch {
    std::array<PlainNpc, NpcDef::MAX_NPC> npcs{};
    // Borrowed from the shell and not owned, so the shell must outlive the search.
    const MainCoreShell::RelationTable* table = nullptr;
    int32_t own = 0;
    int32_t ownFlag = 2;
    // An aim of 0 stands for no aim. The benchmark leaves all three as they are, so the two aim
    // rules of Relation are tested but do not match.
    int32_t exerciseAim = 0, enmityAim = 0, enmityState = enumPK_ENMITY_STATE_CLOSE;

    // The order of the rules decides the answer. A matching aim makes an enemy before anything
    // else is asked, then the player, fight and partner rules may rule the pair out, and only what
    // is left reaches the camp table. ownFlag belongs to the own character, so a must be that one.
    int32_t Relation(const PlainNpc& a, const PlainNpc& b) const {
        if (exerciseAim > 0 && static_cast<uint32_t>(exerciseAim) == b.id) return relation_enemy;
        if (enmityState == enumPK_ENMITY_STATE_PKING && enmityAim > 0 && static_cast<uint32_t>(enmityAim) == b.id)
            return relation_enemy;
        if (b.kind == kind_player) {
            if (ownFlag == 0 || (ownFlag == 1 && b.pkFlag == 0)) return relation_none;
            if (a.pkValue == 10 && b.pkValue != 10) return relation_none;
            if (a.fight == 0 || b.fight == 0) return relation_none;
        }
        if (b.kind != kind_player && b.kind != kind_dialoger && a.fight == 0) return relation_none;
        if (b.kind == kind_partner) return relation_none;
        if (b.type == 3 && a.camp == b.camp) return relation_none;
        // The four values index the table directly, so anything outside the enums has to stop
        // here.
        if (a.kind < 0 || a.kind >= kind_num || b.kind < 0 || b.kind >= kind_num || a.camp < 0 || a.camp >= camp_num ||
            b.camp < 0 || b.camp >= camp_num)
            return relation_none;
        return (*table)[static_cast<size_t>(a.kind)][static_cast<size_t>(b.kind)][static_cast<size_t>(a.camp)]
                       [static_cast<size_t>(b.camp)];
    }
    // Returns the slot of the nearest character whose relation is in the mask, or -1. With players
    // set, a second pass looks at players alone and may replace the first result, so a player in
    // range wins over a nearer other character: with one of those at 50 and a player at 400, the
    // first pass picks 50 and the second 400. If no player fits, the first result stays.
    int32_t Search(int32_t mask, int32_t range, bool proviso, bool players) const {
        const PlainNpc& p = npcs[static_cast<size_t>(own)];
        int32_t best = -1;
        for (int pass = 0; pass < (players ? 2 : 1); ++pass) {
            // One above the range, so a distance equal to the range still passes the strict test
            // below; 64 bits keep the addition from overflowing. The bound starts afresh in each
            // pass, or a near non-player would shut out the players.
            int64_t bound = static_cast<int64_t>(range) + 1;
            for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i) {
                const PlainNpc& it = npcs[static_cast<size_t>(i)];
                if (!it.active || i == own) continue;
                if (pass == 1 && it.kind != kind_player) continue;
                if (proviso && (it.doing == do_death || it.doing == do_revive)) continue;
                if ((mask & Relation(p, it)) == 0) continue;
                const int32_t d = GameMath::g_GetDistance(p.x, p.y, it.x, it.y);
                // The strict comparison gives a tie to the lowest slot, which must match the map's
                // owner for the found objects to agree.
                if (d < bound) {
                    best = i;
                    bound = d;
                }
            }
        }
        return best;
    }
};

void BM_SearchNpcAt(benchmark::State& state) {
    platform::Log::SetEcho(false);
    WorldBench bench;
    bench.MakeMap(kRegions, kRegions);
    PlainSearch plain;
    plain.table = &bench.shell->m_aNrRelationTable;
    bench.player->m_ppkPK.m_nNormalPKFlag = plain.ownFlag;
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 3877u + 29573u; };
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i) {
        // The whole pool stands within 1200 x 1200 pixels, so a search range of 600 takes in a
        // good share of it and leaves the rest out.
        const int32_t x = 2000 + static_cast<int32_t>(next() % 1200);
        const int32_t y = 4000 + static_cast<int32_t>(next() % 1200);
        platform::GameObject* go = bench.shell->AddNpc(0, x, y);
        Npc* n = go->GetComponent<Npc>();
        const uint32_t r = next();
        n->m_uID = 1000u + static_cast<uint32_t>(i);
        // 7 is tested before 11, so a draw of 77 makes a player. About one in seven are players,
        // and the rest are mostly normal characters.
        n->m_nkKind = static_cast<EN_NPCKIND>(r % 7 == 0 ? kind_player : r % 11 == 0 ? kind_dialoger : kind_normal);
        n->m_ncaCurrentCamp = static_cast<EN_NPCCAMP>((r >> 4) % camp_num);
        n->m_nPKFlag = static_cast<int32_t>((r >> 8) % 3);
        // With a fight mode of 0 Relation would rule out players and normal characters alike, and
        // the search would have next to nothing to compare.
        n->m_nFightMode = 1;
        n->m_ncDoing = (r >> 12) % 9 == 0 ? do_death : do_stand;
        // Slot 0 becomes the searcher, as PlainSearch::own expects. This has to come before the
        // copy below, which must take over the final kind and camp.
        if (i == 0) {
            bench.player->m_goNpc = go;
            n->m_nkKind = kind_player;
            n->m_ncaCurrentCamp = camp_justice;
        }
        plain.npcs[static_cast<size_t>(i)] = {true,
                                              n->m_uID,
                                              n->m_nkKind,
                                              n->m_ncaCurrentCamp,
                                              n->m_nPKFlag,
                                              n->m_nPKValue,
                                              n->m_nFightMode,
                                              n->m_nTypeNpc,
                                              n->m_ncDoing,
                                              x,
                                              y};
    }

    double gameSeconds = 0, plainSeconds = 0;
    bool agree = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        platform::GameObject* found = bench.shell->SearchNpcAt(relation_enemy, 600, true, true);
        benchmark::DoNotOptimize(found);
        const auto t1 = Clock::now();
        const int32_t slot = plain.Search(relation_enemy, 600, true, true);
        benchmark::DoNotOptimize(slot);
        const auto t2 = Clock::now();
        // The plain search gives a slot and the shell an object, so the slot is looked up in the
        // shell's pool; a slot of -1 must go with no object.
        agree = agree && (slot < 0 ? !found : found == bench.shell->m_aGoNpc[static_cast<size_t>(slot)].Get());
        const double g = std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += g;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(g);
    }
    if (!agree) state.SkipWithError("the world owner and the plain search disagree");
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(bench.shell->SearchNpcAt(relation_enemy, 600, true, true));
    state.counters["allocations_in_100_searches"] = static_cast<double>(g_allocations.load() - before);
    state.counters["ratio_vs_bare"] = plainSeconds > 0 ? gameSeconds / plainSeconds : 0;
}
BENCHMARK(BM_SearchNpcAt)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
