// Drives 20 characters on a small map with walls from arbitrary bytes: pending commands of
// every kind with any destination, the server's immediate actions (hurts with any frame count
// and knock-back point, deaths, revives, stands), changes of the speeds and frame counts the
// tables and the server give, and fixed steps of the world, as a hostile server would. No
// crash, hang or sanitizer report, and after every step each active character is counted
// exactly once on the character grid, in the cell of its own position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "FuzzFeed.h"
#include "app/GameTypes.h"
#include "platform/Log.h"
#include "world/CharacterWorld.h"
#include "world/MapWorld.h"

namespace {

using testsupport::CharacterWorld;

constexpr int32_t kCharacters = 20;
constexpr int32_t kMapW = 2;
constexpr int32_t kMapH = 2;

using Feed = FuzzFeed;

void Check(bool ok) {
    if (!ok) std::abort();
}

CharacterWorld& World() {
    static CharacterWorld* world = [] {
        platform::Log::SetEcho(false);
        return new CharacterWorld(kMapW, kMapH);
    }();
    return *world;
}

// The grid against the characters: each active one counted once in its own cell.
void CheckGrid(CharacterWorld& w, std::vector<int32_t>& expected) {
    std::fill(expected.begin(), expected.end(), 0);
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i) {
        const Npc* npc = w.bench.shell->ActiveNpcAt(i);
        if (!npc) continue;
        int32_t r, x, y, dx, dy;
        w.map->Mps2Map(npc->m_nMpsX, npc->m_nMpsY, r, x, y, dx, dy);
        Check(r >= 0);
        ++expected[static_cast<size_t>(y + 32 * (x + 16 * r))];
    }
    Check(expected == w.map->m_aNMapNpcRef);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CharacterWorld& w = World();
    MapWorld& map = *w.map;
    w.bench.shell->RemoveAllNpc();
    w.bench.player->m_goNpc.Reset();
    map.m_uCurrentTime = 0;
    Feed feed(std::span<const uint8_t>(data, size));

    // Walls of any kind and type on up to 64 cells.
    std::fill(map.m_aNMapBarrier.begin(), map.m_aNMapBarrier.end(), 0);
    const int nWalls = feed.Byte() % 65;
    for (int i = 0; i < nWalls; ++i) {
        const uint32_t cell = static_cast<uint32_t>(feed.Byte()) << 8 | feed.Byte();
        map.m_aNMapBarrier[cell % map.m_aNMapBarrier.size()] = feed.Byte();
    }

    std::vector<Npc*> npcs;
    for (int32_t i = 0; i < kCharacters; ++i) {
        const int32_t info = (feed.Byte() & 3) == 0 ? static_cast<int32_t>(0xFFFF0001u) : 0x7FFF0000;
        Npc* npc = w.Add(feed.Value(0, kMapW * 512), feed.Value(0, kMapH * 1024), info);
        if (!npc) continue;
        npc->m_nkKind = static_cast<EN_NPCKIND>(feed.Byte() % kind_num);
        npcs.push_back(npc);
    }
    if (!npcs.empty() && (feed.Byte() & 1)) w.bench.player->m_goNpc = npcs[0]->gameObject();

    static std::vector<int32_t> expected;
    expected.assign(map.m_aNMapNpcRef.size(), 0);
    CheckGrid(w, expected);
    for (int op = 0; op < 512 && !feed.Empty(); ++op) {
        const uint8_t kind = feed.Byte();
        Npc* npc = npcs.empty() ? nullptr : npcs[feed.Byte() % npcs.size()];
        // A character the world has removed is no longer reachable by the server's messages.
        if (npc && !npc->gameObject()->ActiveSelf()) npc = nullptr;
        switch (kind % 10) {
            case 0:
            case 1:
            case 2:
                w.Step();
                CheckGrid(w, expected);
                break;
            case 3:
                if (npc)
                    npc->SendCommand(static_cast<EN_NPCCMD>(feed.Byte() % 24), feed.Value(-64, kMapW * 512 + 128),
                                     feed.Value(-64, kMapH * 1024 + 128), feed.Int(), feed.Int(), feed.Int(),
                                     feed.Int(), nullptr);
                break;
            case 4:
                if (npc)
                    npc->ProcNetCommand(do_hurt, feed.Value(-4, 40), feed.Value(-600, kMapW * 512 + 1200),
                                        feed.Value(-600, kMapH * 1024 + 1200));
                break;
            case 5:
                if (npc) npc->ProcNetCommand(do_death, feed.Int(), feed.Int(), feed.Int());
                break;
            case 6:
                if (npc) npc->ProcNetCommand((feed.Byte() & 1) ? do_revive : do_stand, 0, 0, 0);
                break;
            case 7:
                if (npc) {
                    npc->m_nCurrentWalkSpeed = feed.Value(-2, 48);
                    npc->m_nCurrentRunSpeed = feed.Value(-2, 48);
                }
                break;
            case 8:
                if (npc) {
                    npc->m_nDeathFrame = feed.Value(-2, 24);
                    npc->m_nStandFrame = feed.Value(-2, 24);
                    npc->m_nWalkFrame = feed.Value(-2, 24);
                    npc->m_nRunFrame = feed.Value(-2, 24);
                }
                break;
            default:
                if (npc) {
                    npc->m_nFightMode = feed.Byte() & 1;
                    npc->m_nHeight = feed.Int();
                    npc->m_nDir = feed.Byte() % 64;
                }
                break;
        }
    }
    w.Step();
    CheckGrid(w, expected);
    return 0;
}
