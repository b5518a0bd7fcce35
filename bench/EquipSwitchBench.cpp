// The gold-set switch with all eleven equipment places worn: taking one piece of a complete
// set off and putting it on again, so that every usable worn item comes off with its old
// counts and goes on again with its new ones, twice a round. Against a bare loop in the same
// run that hands every attribute triple of the eleven items, taken off and put on, straight
// to the attribute modifier (as many calls as the switch can make, or more); and a count of
// the allocations a round makes (must be 0).
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "items/Item.h"
#include "items/ItemList.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using benchsupport::g_allocations;

namespace {

using namespace platform;
using MDD = MainDataDef;

// The detail type worn on each place 0..10.
constexpr std::array<int32_t, itempart_num> kDetailOnPlace = {
    equip_helm,   equip_armor, equip_belt, equip_meleeweapon, equip_boots, equip_cuff,
    equip_amulet, equip_ring,  equip_ring, equip_pendant,     equip_horse};
constexpr std::array<int32_t, 5> kIds = {magic_armordefense_v, magic_attackrating_v, magic_lifemax_v, magic_manamax_v,
                                         magic_fireres_p};

struct Wearer {
    World world;
    MainCoreShell* shell = nullptr;
    MainPlayer* player = nullptr;
    Npc* npc = nullptr;
    std::array<GameObject*, itempart_num> worn{};
    std::vector<ST_KMagicAttrib> triples;  // the baseline's: every slot of the eleven items
    int64_t nSink = 0;

    Wearer() {
        auto tagged = [&](const char* tag) {
            GameObject* o = world.CreateObject(tag);
            o->SetTag(tag);
            return o;
        };
        MainData* data = tagged("MainData")->AddComponent<MainData>();
        shell = tagged("MainCoreShell")->AddComponent<MainCoreShell>();
        player = tagged("MainPlayer")->AddComponent<MainPlayer>();
        GameObject* goNpc = tagged("Npc");
        npc = goNpc->AddComponent<Npc>();
        npc->m_oatSeries = series_metal;
        npc->m_bRideHorse = true;
        player->m_goNpc = goNpc;
        // The modifier finds the own player when the world owner is made; here it comes after.
        shell->m_namNpcAttribModify.Create();
        player->m_ilItemList.Create();

        // One gold set of the ten kinds (the two rings are one piece).
        std::array<MDD::ST_ItemEquipmentData*, equip_detailnum> tables = {
            &data->m_stItemMeleeWeaponData, &data->m_stItemRangeWeaponData, &data->m_stItemArmorData,
            &data->m_stItemRingData,        &data->m_stItemAmuletData,      &data->m_stItemBootData,
            &data->m_stItemBeltData,        &data->m_stItemHelmData,        &data->m_stItemCuffData,
            &data->m_stItemPendantData,     &data->m_stItemHorseData};
        for (int32_t nDetail = 0; nDetail < equip_detailnum; ++nDetail) {
            if (nDetail == equip_rangeweapon) continue;
            MDD::ST_MemberItemEquipmentData row;
            row.strName = "piece" + std::to_string(nDetail);
            row.nDetailType = nDetail;
            row.nItemType = 1;
            row.nItemGroup = 1;
            tables[static_cast<size_t>(nDetail)]->aStMemberItemEquipmentData.push_back(row);
        }
        shell->m_igItemGen.LoadGameDataStart();

        for (int32_t p = 0; p < itempart_num; ++p) {
            Item* item = world.CreateObject("Item")->AddComponent<Item>();
            item->m_kcaCommonAttrib.nItemGenre = item_equip;
            item->m_kcaCommonAttrib.nDetailType = kDetailOnPlace[static_cast<size_t>(p)];
            item->m_kcaCommonAttrib.nSeries = p % 5;
            item->m_nCurrentDur = -1;
            item->m_kspSpecialParam.uItemType = 1;
            item->m_kspSpecialParam.uItemGroup = 1;
            for (size_t i = 0; i < item->m_knaAryBaseAttrib.size(); ++i)
                item->m_knaAryBaseAttrib[i] = {kIds[i % kIds.size()], {static_cast<int32_t>(i) + p, 0, 0}};
            for (size_t i = 0; i < item->m_knaAryMagicAttrib.size(); ++i)
                item->m_knaAryMagicAttrib[i] = {kIds[(i + 2) % kIds.size()], {static_cast<int32_t>(i) * 3 + p, 1, 2}};
            for (const auto& slot : item->m_knaAryBaseAttrib) triples.push_back(slot);
            for (const auto& slot : item->m_knaAryMagicAttrib) triples.push_back(slot);
            worn[static_cast<size_t>(p)] = item->gameObject();
            player->m_ilItemList.Equip(item->gameObject(), p);
        }
    }

    // The pendant off (the set falls apart) and on again (it is whole again).
    void SwitchRound() {
        ItemList& l = player->m_ilItemList;
        l.UnEquip(worn[itempart_pendant], itempart_pendant);
        l.Equip(worn[itempart_pendant], itempart_pendant);
        nSink += npc->m_nCurrentDefend;
    }

    // The same two switches as bare calls: every triple off, then on, twice.
    void BareRound() {
        NpcAttribModify& modify = shell->m_namNpcAttribModify;
        GameObject* goNpc = npc->gameObject();
        for (int k = 0; k < 2; ++k) {
            for (const ST_KMagicAttrib& a : triples)
                modify.ModifyAttrib(
                    goNpc, {a.nAttribType, {Wrap32Neg(a.nValue[0]), Wrap32Neg(a.nValue[1]), Wrap32Neg(a.nValue[2])}});
            for (const ST_KMagicAttrib& a : triples) modify.ModifyAttrib(goNpc, a);
        }
        nSink += npc->m_nCurrentDefend;
    }
};

void BM_GoldSetSwitch(benchmark::State& state) {
    Wearer w;
    if (!w.player->m_ilItemList.m_bKickAllMacatric) {
        state.SkipWithError("the set is not complete");
        return;
    }
    // Timed in alternation with the baseline; the best of several rounds of each is compared,
    // so a burst of machine noise does not decide the ratio.
    using Clock = std::chrono::steady_clock;
    double bare = 1e30, sw = 1e30;
    for (int sample = 0; sample < 15; ++sample) {
        constexpr int ROUNDS = 200;
        auto t0 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            w.BareRound();
            benchmark::ClobberMemory();
        }
        auto t1 = Clock::now();
        for (int r = 0; r < ROUNDS; ++r) {
            w.SwitchRound();
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        bare = std::min(bare, std::chrono::duration<double>(t1 - t0).count());
        sw = std::min(sw, std::chrono::duration<double>(t2 - t1).count());
    }
    for (auto _ : state) w.SwitchRound();
    // Counted outside the timing loop, which may allocate for its own bookkeeping.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) w.SwitchRound();
    const uint64_t allocations = g_allocations.load() - before;
    benchmark::DoNotOptimize(w.nSink);

    state.counters["places_worn"] = itempart_num;
    state.counters["ratio_vs_bare_loop"] = bare > 0 ? sw / bare : 0;
    state.counters["allocations_per_round"] = static_cast<double>(allocations) / 1000.0;
}
BENCHMARK(BM_GoldSetSwitch);

void BM_BareAttribTriples(benchmark::State& state) {
    Wearer w;
    for (auto _ : state) w.BareRound();
    benchmark::DoNotOptimize(w.nSink);
    state.counters["triples_each_way"] = static_cast<double>(w.triples.size());
}
BENCHMARK(BM_BareAttribTriples);

}  // namespace

BENCHMARK_MAIN();
