// Item generation from full-size tables: a mix of normal items with six magic levels, pink
// items, gold pieces and potions rebuilt into item records, in items per second. The
// baseline makes the same items by the plain reading that scans the whole 2,000-row magic
// table for every slot, over plain records, in the same iterations; `speedup_vs_table_scan`
// is its time over the generator's. Both must build the same items. `allocations_per_item`
// counts what one pass of the generator allocates once the records exist (must be 0).
#include "common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/GameMath.h"
#include "platform/Log.h"
#include "support/ItemReference.h"
#include "support/ItemWorld.h"

using benchsupport::g_allocations;

namespace {

using namespace testsupport;

// The scan reads the whole magic table for each slot, so this count sets the cost of the baseline
// and with it the reported speedup.
constexpr int32_t kMagicRows = 2000;
constexpr int32_t kParticulars = 10;
constexpr int32_t kItems = 1024;

// Kinds 1..150 on visible and hidden rows of every level; a row drops on three detail types.
void FillTables(MainData& data) {
    auto& magic = data.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
    for (int32_t r = 0; r < kMagicRows; ++r) {
        // Two rows in five take class -1; the others take 0 to 4, since r % 7 gives 0 to 6 and 5
        // and 6 fold back to 0 and 1.
        const int32_t nClass = r % 5 < 2 ? -1 : r % 7 % 5;
        auto row = MagicRow(r % 2, nClass, r % 10 + 1, r % 150 + 1, {{{r % 50, r % 50 + 40}, {0, r % 9}, {-5, 5}}}, 0);
        // The offsets 0, 4 and 7 stay distinct modulo 11, so a row always gets three different
        // drop columns: r = 10 fills 10, 3 and 6. The rates run from 20 to 100.
        for (int32_t t : {r % 11, (r + 4) % 11, (r + 7) % 11})
            row.*DropRateColumn(static_cast<size_t>(t)) = 20 + r % 81;
        magic.push_back(row);
    }
    // The position in this array is the detail type handed to EquipRow and used by the messages,
    // so the order matters.
    MDD::ST_ItemEquipmentData* tables[] = {
        &data.m_stItemMeleeWeaponData, &data.m_stItemRangeWeaponData, &data.m_stItemArmorData, &data.m_stItemRingData,
        &data.m_stItemAmuletData,      &data.m_stItemBootData,        &data.m_stItemBeltData,  &data.m_stItemHelmData,
        &data.m_stItemCuffData,        &data.m_stItemPendantData,     &data.m_stItemHorseData};
    for (int32_t t = 0; t < 11; ++t) {
        // Each table gets 100 rows, ten levels for each particular type: r = 73 is particular type
        // 7 at level 8, a pink row.
        for (int32_t r = 0; r < kParticulars * 10; ++r) {
            auto row = EquipRow(t, r / 10, r % 10 + 1, "Trang bi cap " + std::to_string(r));
            row.strIntro = "Mot trang bi rat tot cho nguoi choi";
            for (size_t i = 0; i < 7; ++i) SetBase(row, i, 28 + static_cast<int32_t>(i), {r, r + 20});
            for (size_t i = 0; i < 6; ++i) SetRequirement(row, i, 32 + static_cast<int32_t>(i), r);
            // Particular types 0..5 normal, 6..7 pink, 8..9 gold pieces of set (particular - 7).
            row.nItemType = r / 10 < 6 ? 0 : r / 10 < 8 ? 2 : 1;
            // Only the gold rows get a positive group: r = 80..89 gives 1 and r = 90..99 gives 2.
            row.nItemGroup = r / 10 - 7;
            row.nItemLevel = r % 10 + 1;
            for (size_t i = 0; i < 6; ++i)
                SetGold(row, i, i == 1 ? 1000 + r : 60 + static_cast<int32_t>(i), {1, 10 + static_cast<int32_t>(i)});
            tables[t]->aStMemberItemEquipmentData.push_back(row);
        }
    }
    for (int32_t r = 0; r < 25; ++r) {
        MDD::ST_MemberItemMedicineData row;
        row.strName = "Thuoc " + std::to_string(r);
        row.nA0Attrib = 1;
        row.nA0Value = r;
        data.m_stItemPotionData.aStMemberItemMedicineData.push_back(row);
    }
}

// The input of one item, read by both generators. A potion uses only the seed, the detail type and
// the level; what aLevels holds depends on the kind of equipment.
struct ST_Message {
    bool bMedicine = false;
    uint32_t uSeed = 0;
    int32_t nDetail = 0, nParticular = 0, nSeries = 0, nLevel = 0, nLuck = 0;
    std::array<int32_t, 6> aLevels{};
};

// Four in ten normal items, two pink, two gold, two potions.
std::vector<ST_Message> Messages() {
    std::vector<ST_Message> out;
    for (int32_t n = 0; n < kItems; ++n) {
        ST_Message m;
        // Unsigned multiplication wraps modulo 2^32, and the odd factor keeps the seeds distinct
        // and the same on every run: n = 2 gives 1013904226.
        m.uSeed = static_cast<uint32_t>(n) * 2654435761u;
        m.nDetail = n % 11;
        m.nSeries = n % 5;
        // The level and the kind both follow n % 10, so normal items have levels 1 to 4, pink 5
        // and 6, and gold 7 and 8. The detail type runs modulo 11 and so still meets every kind.
        m.nLevel = n % 10 + 1;
        m.nLuck = n % 13;
        switch (n % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                m.nParticular = n % 6;
                // Consecutive levels, one per slot: n = 12 gives 3, 4, 5, 6, 7, 8.
                for (size_t i = 0; i < 6; ++i)
                    m.aLevels[i] = static_cast<int32_t>((static_cast<size_t>(n) + i) % 10) + 1;
                break;
            case 4:
            case 5:
                m.nParticular = 6 + n % 2;
                // Pink slots carry packed numbers whose lower parts never carry into the next: n =
                // 14, i = 1 gives 51 * 10000 + 14 * 100 + 4 * 10 = 511440. The last two slots are
                // the same for every pink item.
                for (size_t i = 0; i < 6; ++i)
                    m.aLevels[i] =
                        i < 4 ? (static_cast<int32_t>(i) * 37 + n) % 150 * 10000 + (n % 100) * 100 + n % 10 * 10
                              : 2070000;
                break;
            case 6:
            case 7:
                m.nParticular = 8 + n % 2;
                m.aLevels = {1, 1, 1, 1, 1, 1};
                break;
            // Remainders 8 and 9 replace the equipment detail type and level set above: n = 18
            // asks for detail 3, level 4.
            default:
                m.bMedicine = true;
                m.nDetail = n % 5;
                m.nLevel = n % 5 + 1;
                break;
        }
        out.push_back(m);
    }
    return out;
}

using Clock = std::chrono::steady_clock;

void BM_ItemGenerate(benchmark::State& state) {
    platform::Log::SetEcho(false);
    ItemWorld w;
    FillTables(*w.data);
    w.Load();
    const std::vector<ST_Message> messages = Messages();
    std::vector<Item*> items;
    // The records are made once and rebuilt in place by every pass, which keeps their creation out
    // of the timing and the allocation count.
    for (const ST_Message& m : messages) items.push_back(&w.NewItem(m.uSeed));
    reference::PlainGenerator plain(*w.data);
    std::vector<reference::ST_PlainItem> plainItems(messages.size());

    auto generate = [&] {
        for (size_t i = 0; i < messages.size(); ++i) {
            const ST_Message& m = messages[i];
            Item& item = *items[i];
            // Set again on every pass, so that each rebuild starts from the message's seed
            // whatever the last pass left in the record.
            item.m_kgpGeneratorParam.uRandomSeed = m.uSeed;
            if (m.bMedicine) w.Gen().GenMedicine(m.nDetail, m.nLevel, item);
            else w.Gen().GenEquipment(m.nDetail, m.nParticular, m.nSeries, m.nLevel, m.aLevels, m.nLuck, item);
        }
    };
    auto scan = [&] {
        for (size_t i = 0; i < messages.size(); ++i) {
            const ST_Message& m = messages[i];
            if (m.bMedicine) plain.Medicine(m.uSeed, m.nDetail, m.nLevel, plainItems[i]);
            else
                plain.Equipment(m.uSeed, m.nDetail, m.nParticular, m.nSeries, m.nLevel, m.aLevels, m.nLuck,
                                plainItems[i]);
        }
    };

    // Both readings build the same items, or the figures compare nothing.
    generate();
    scan();
    size_t nMagic = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        reference::ST_PlainItem mine = reference::FromItem(*items[i], plainItems[i].bOk);
        // An error raised here, before the timed loop, makes that loop run no iterations.
        if (!(mine == plainItems[i])) state.SkipWithError("the generator and the table scan built different items");
        for (const auto& slot : plainItems[i].aMagic) nMagic += slot.nId != 0;
    }

    // Counted after the first pass has already filled the records, and outside the timed loop.
    const uint64_t before = g_allocations.load();
    generate();
    const uint64_t allocations = g_allocations.load() - before;

    double generateSeconds = 0, scanSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        generate();
        const auto t1 = Clock::now();
        // Run right after the generator in the same iteration, so both sides meet the same machine
        // conditions; its time enters only the speedup, not the reported iteration time.
        scan();
        const auto t2 = Clock::now();
        benchmark::ClobberMemory();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        generateSeconds += seconds;
        scanSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kItems);
    state.counters["magic_slots_per_item"] = static_cast<double>(nMagic) / kItems;
    // The guard covers a loop that ran no iterations, where both sums are still 0.
    state.counters["speedup_vs_table_scan"] = generateSeconds > 0 ? scanSeconds / generateSeconds : 0;
    state.counters["allocations_per_item"] = static_cast<double>(allocations) / kItems;
}
// Manual time is needed for SetIterationTime to count; otherwise the scan would be included in the
// item rate.
BENCHMARK(BM_ItemGenerate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
