#pragma once

// Characters in the world of the first scene: the world bench with a map built from barrier
// bytes (walls where the test puts them), a few rows of the character settings and the player
// action tables, and steps run as the frame loop runs them.

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "data/MainData.h"
#include "support/WorldBench.h"
#include "world/Npc.h"

namespace testsupport {

// A wall of the whole cell, of the ordinary kind.
constexpr int32_t WALL = 0x01;

// The cell index of the pixel (x, y) on a map of `w` regions across from region (0, 0).
inline size_t CellOf(int32_t x, int32_t y, int32_t w) {
    const int32_t r = x / 512 + w * (y / 1024);
    return static_cast<size_t>((y % 1024) / 32 + 32 * ((x % 512) / 32 + 16 * r));
}

class CharacterWorld {
public:
    // A map of w x h regions from region (0, 0) with walls on the given cells, each named by
    // a pixel inside it.
    explicit CharacterWorld(int32_t w = 2, int32_t h = 2, const std::vector<std::pair<int32_t, int32_t>>& walls = {},
                            const std::function<void(const std::filesystem::path&)>& prepare = {})
        : bench(prepare) {
        std::set<size_t> cells;
        for (auto [x, y] : walls) cells.insert(CellOf(x, y, w));
        map = bench.MakeMap(BarrierFile(1, 0, 0, w - 1, h - 1, [&](size_t i) { return cells.count(i) ? WALL : 0; }));
    }

    Npc* Add(int32_t x, int32_t y, int32_t nSettingInfo = 0) {
        platform::GameObject* go = bench.shell->AddNpc(nSettingInfo, x, y);
        return go ? go->GetComponent<Npc>() : nullptr;
    }
    Npc* AddOwn(int32_t x, int32_t y) {
        Npc* npc = Add(x, y);
        if (npc) bench.player->m_goNpc = npc->gameObject();
        return npc;
    }
    // One fixed step of the world: every character, the map tick and the rest.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) bench.world.RunFixedStep();
    }
    int32_t Count(int32_t x, int32_t y) const { return map->GetRef(x, y, obj_npc); }
    bool Active(const Npc* npc) const { return npc->gameObject()->ActiveSelf(); }

    // Settings rows: row i as given.
    void SettingsRows(std::vector<MainDataDef::ST_MemberNpcNormalSettingsData> rows) {
        bench.data->m_stNpcNormalSettingsData.aStMemberNpcNormalSettingsData = std::move(rows);
    }

    WorldBench bench;
    MapWorld* map = nullptr;
};

}  // namespace testsupport
