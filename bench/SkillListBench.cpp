// One fixed step's skill-list traffic of a full map: 256 pooled characters, each with 79
// skills, each asking its list around one cast of a skill at a random slot (may it cast, its
// current level, the record at that level, the two cast-time stores). Against a bare loop of
// the same scans over plain arrays of 79 records in the same run; and a count of the
// allocations a step makes (must be 0).
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>
#include <vector>

#include "data/MainDataDef.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "skills/SkillList.h"
#include "skills/SkillManager.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

using benchsupport::g_allocations;

namespace {

using namespace platform;

constexpr int32_t NPC = 256;
constexpr int32_t SKILLS = SkillListDef::MAX_NPCSKILL - 1;
constexpr int32_t LEVELS = 10;
constexpr size_t STEPS = 64;  // the random slots repeat after this many steps

// The pooled character as far as its skill action goes: it owns its list and asks it around
// each cast, as the character's own step does.
struct PooledNpc : Component {
    uint32_t m_uID = 0;
    SkillList m_slSkillList;
    void Create() override { m_slSkillList.Create(gameObject()); }

    uint32_t CastTraffic(int32_t nSkillID, uint32_t uTick, const SkillManager& sm) {
        uint32_t uCan = m_slSkillList.CanCast(nSkillID, uTick) ? 1u : 0u;
        const Skill* skill = sm.GetSkill(nSkillID, m_slSkillList.GetCurrentLevel(nSkillID));
        m_slSkillList.SetBeginCastTime(nSkillID, uTick);
        m_slSkillList.SetNextCastTime(nSkillID, uTick + static_cast<uint32_t>(skill ? skill->GetDelayPerCast() : 0));
        return uCan;
    }
};

// The baseline's records: the slot's seven fields, with nothing around them.
struct BareSlot {
    int32_t SkillId = 0, SkillLevel = 0, MaxTimes = 0, RemainTimes = 0;
    uint32_t NextCastTime = 0;
    int32_t CurrentSkillLevel = 0;
    uint32_t BeginCastTime = 0;
};
using BareList = std::array<BareSlot, SkillListDef::MAX_NPCSKILL>;

int32_t BareFind(const BareList& list, int32_t nSkillID) {
    if (nSkillID == 0) return 0;
    for (int32_t s = 1; s < SkillListDef::MAX_NPCSKILL; ++s)
        if (list[static_cast<size_t>(s)].SkillId == nSkillID) return s;
    return 0;
}

uint32_t BareTraffic(BareList& list, int32_t nSkillID, uint32_t uTick, const SkillManager& sm) {
    int32_t s = BareFind(list, nSkillID);
    const uint32_t uCan =
        s && list[static_cast<size_t>(s)].CurrentSkillLevel >= 1 && list[static_cast<size_t>(s)].NextCastTime <= uTick;
    s = BareFind(list, nSkillID);
    const Skill* skill = sm.GetSkill(nSkillID, s ? list[static_cast<size_t>(s)].CurrentSkillLevel : 0);
    if ((s = BareFind(list, nSkillID))) list[static_cast<size_t>(s)].BeginCastTime = uTick;
    if ((s = BareFind(list, nSkillID)))
        list[static_cast<size_t>(s)].NextCastTime = uTick + static_cast<uint32_t>(skill ? skill->GetDelayPerCast() : 0);
    return uCan;
}

struct Map {
    World world;
    MainCoreShell* shell = nullptr;
    std::vector<PooledNpc*> pool;
    std::vector<BareList> bare;
    std::vector<std::array<int32_t, NPC>> ids;  // per step, per character: the skill at a random slot
    uint32_t uTick = 0;
    size_t uStep = 0;
    uint32_t uSink = 0;

    Map() {
        auto tagged = [&](const char* tag, GameObject* parent = nullptr) {
            GameObject* o = world.CreateObject(tag, parent);
            o->SetTag(tag);
            return o;
        };
        GameObject* goShell = tagged("MainCoreShell");
        shell = goShell->AddComponent<MainCoreShell>();
        tagged("MainPlayer")->AddComponent<MainPlayer>();
        GameObject* goGame = world.CreateObject("UiGame", tagged("MainUi"));
        world.CreateObject("UiKNDanhSach", world.CreateObject("UiKyNang", goGame));
        world.CreateObject("UiTTSDCayKy", world.CreateObject("UiTTSuDung", world.CreateObject("UiTrungTam", goGame)));

        MainDataDef::ST_SkillData table;
        for (int32_t id = 1; id <= SKILLS; ++id) {
            MainDataDef::ST_MemberSkillsData row;
            row.nId = id;
            row.nSkillStyle = SkillDef::SKILL_SS_CreateNpc;
            for (int32_t level = 1; level <= LEVELS; ++level) {
                MainDataDef::ST_MemberChildDataByLevel block;
                block.nLevel = level;
                block.nMinTimePerCast = 9 + level;
                row.aStMemberChildDataByLevel.push_back(block);
            }
            table.aStMemberSkillsData.push_back(std::move(row));
        }
        shell->LoadGameDataStart(table, {});

        std::mt19937 random(42);
        std::vector<int32_t> order(SKILLS);
        std::iota(order.begin(), order.end(), 1);
        bare.resize(NPC);
        for (int32_t c = 0; c < NPC; ++c) {
            GameObject* o = world.CreateObject("Npc", goShell);
            o->SetTag("Npc");
            PooledNpc* npc = o->AddComponent<PooledNpc>();
            npc->m_uID = static_cast<uint32_t>(c + 1);
            std::shuffle(order.begin(), order.end(), random);
            for (int32_t id : order) {
                const int32_t level = 1 + (id + c) % LEVELS;
                const int32_t s = npc->m_slSkillList.Add(id, level, 0, 0);
                BareSlot& slot = bare[static_cast<size_t>(c)][static_cast<size_t>(s)];
                slot.SkillId = id;
                slot.SkillLevel = slot.CurrentSkillLevel = level;
            }
            pool.push_back(npc);
        }
        std::uniform_int_distribution<int32_t> slot(1, SKILLS);
        ids.resize(STEPS);
        for (auto& step : ids)
            for (size_t c = 0; c < pool.size(); ++c)
                step[c] = pool[c]->m_slSkillList.m_aNsSkills[static_cast<size_t>(slot(random))].SkillId;
    }

    void ListStep() {
        const SkillManager& sm = shell->m_smSkillManager;
        const auto& step = ids[uStep++ % STEPS];
        ++uTick;
        for (size_t c = 0; c < pool.size(); ++c) uSink += pool[c]->CastTraffic(step[c], uTick, sm);
    }

    void BareStep() {
        const SkillManager& sm = shell->m_smSkillManager;
        const auto& step = ids[uStep++ % STEPS];
        ++uTick;
        for (size_t c = 0; c < bare.size(); ++c) uSink += BareTraffic(bare[c], step[c], uTick, sm);
    }
};

void BM_SkillListStep(benchmark::State& state) {
    Map map;
    // Timed in alternation with the baseline; the best of several rounds of each is compared,
    // so a burst of machine noise does not decide the ratio.
    using Clock = std::chrono::steady_clock;
    double bare = 1e30, lists = 1e30;
    for (int sample = 0; sample < 15; ++sample) {
        constexpr int ROUNDS = 200;
        auto t0 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            map.BareStep();
            benchmark::ClobberMemory();
        }
        auto t1 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            map.ListStep();
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        lists = std::min(lists, std::chrono::duration<double>(t2 - t1).count());
    }
    for (auto _ : state) map.ListStep();
    // Counted outside the timing loop, which may allocate for its own bookkeeping.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) map.ListStep();
    const uint64_t allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(map.uSink);

    state.counters["characters"] = NPC;
    state.counters["skills_each"] = SKILLS;
    state.counters["ratio_vs_bare_loop"] = bare > 0 ? lists / bare : 0;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / 1000.0;
}
BENCHMARK(BM_SkillListStep);

void BM_BareSkillArrays(benchmark::State& state) {
    Map map;
    for (auto _ : state) map.BareStep();
    benchmark::DoNotOptimize(map.uSink);
    state.counters["characters"] = NPC;
}
BENCHMARK(BM_BareSkillArrays);

}  // namespace

BENCHMARK_MAIN();
