// The generator's candidate lists against the plain reading that scans the whole magic table
// for every slot: over tables full of awkward rows (every slot parity, series, level and
// drop rate, repeated kinds, wrapping ranges) and items with any values a message can carry,
// both must build the same item and leave the same seed.

#include "core/GameMath.h"
#include "items/Item.h"
#include "support/ItemReference.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace testsupport;

namespace {

// The cross-check builds each random item twice, once with the generator under test and once with
// the plain reference, and demands equal contents and an equal random seed afterwards. Draw
// supplies every random choice from one engine with a fixed seed, first for the tables and then
// for each item, so adding or moving a draw changes all cases that follow. Its Of method picks
// evenly from a list, which makes a repeated value more likely. Range may return an end below its
// start or one that has wrapped.
class Draw {
public:
    explicit Draw(uint32_t seed) : m_rng(seed) {}
    int32_t In(int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(m_rng); }
    template <class T> T Of(std::initializer_list<T> values) {
        return values.begin()[In(0, static_cast<int32_t>(values.size()) - 1)];
    }
    ST_Range Range() {
        const int32_t a = Of({0, 1, -50, 100, INT_MIN, INT_MAX - 3});
        // The end is added with 32-bit wrapping, so a start of INT_MAX - 3 plus 9 gives INT_MIN +
        // 5 without signed overflow, and adding -1 or -20 gives a reversed range.
        return {a, Wrap32Add(a, Of({-1, 0, 1, 9, -20, 120, INT_MAX}))};
    }

private:
    std::mt19937 m_rng;
};

void FillTables(MainData& data, Draw& d) {
    auto& magic = data.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
    for (int32_t r = 0; r < 400; ++r) {
        const ST_Range a = d.Range(), b = d.Range(), c = d.Range();
        // The order in which the arguments draw is left to the compiler, so tables may differ
        // between builds; both generators still read the same finished rows.
        auto row = MagicRow(d.Of({0, 1, 1, 2}), d.In(-1, 5), d.In(-1, 11), d.In(0, 24), {a, b, c}, 0);
        for (size_t t = 0; t < 11; ++t) row.*DropRateColumn(t) = d.Of({0, 0, 1, 30, 60, 100, -5});
        magic.push_back(row);
    }
    // A few pink kinds with rows at every level, so that pink codes find their rows.
    for (int32_t kind = 120; kind < 124; ++kind)
        for (int32_t level = 1; level <= 10; ++level)
            magic.push_back(MagicRow(d.In(0, 1), -1, level, kind, {d.Range(), d.Range(), d.Range()}));

    MDD::ST_ItemEquipmentData* tables[] = {&data.m_stItemMeleeWeaponData, &data.m_stItemArmorData,
                                           &data.m_stItemRingData};
    for (MDD::ST_ItemEquipmentData* table : tables) {
        for (int32_t r = 0; r < 40; ++r) {
            // The 40 rows cover four groups of ten levels: row 27 gets 2 and 8. The test also asks
            // for a particular of 4 and for levels 0 and 11, which have no row here.
            auto row = EquipRow(0, r / 10, r % 10 + 1);
            for (size_t i = 0; i < 7; ++i) SetBase(row, i, d.In(-1, 40), d.Range());
            for (size_t i = 0; i < 6; ++i) SetRequirement(row, i, d.In(-1, 40), d.In(-5, 99));
            for (size_t i = 0; i < 6; ++i) SetGold(row, i, d.Of({0, -1, 1, 126, 1005, 1999, 2000, 90}), d.Range());
            row.nItemType = d.Of({0, 0, 1, 2, 2, 3});
            row.nItemGroup = d.In(-1, 3);
            row.nItemSeries = d.In(0, 4);
            row.nItemLevel = d.In(0, 9);
            table->aStMemberItemEquipmentData.push_back(row);
        }
    }
    for (int32_t r = 0; r < 12; ++r) {
        MDD::ST_MemberItemMedicineData row;
        row.nSeries = r;
        // The row number is written into the attribute and, negated, into the value, so an item
        // built from the wrong row cannot match.
        row.nA0Attrib = r;
        row.nA1Value = -r;
        data.m_stItemPotionData.aStMemberItemMedicineData.push_back(row);
    }
}

// One shape is chosen for all six slots: small levels, values around the edges, or, in half of the
// draws, seven-digit codes mixed with malformed ones. A code is the kind times 10000 plus a
// remainder, so kind 122 with 453 is 1220453, and 120 to 123 match the rows added for them.
std::array<int32_t, 6> Levels(Draw& d) {
    std::array<int32_t, 6> levels{};
    const int32_t shape = d.In(0, 3);
    for (int32_t& l : levels) {
        if (shape == 0) l = d.In(0, 10);
        else if (shape == 1) l = d.Of({0, 1, 5, 10, 11, -1});
        else
            l = d.Of({0, 1230543, 1209900, 1210000, 1220453, 1235555, 2070000, 2079999, 9999, 1990000, -3,
                      d.In(120, 123) * 10000 + d.In(0, 9999)});
    }
    return levels;
}

TEST(ItemGeneratorCrossCheck, CandidateListsMakeTheItemsOfTheWholeTableScan) {
    Draw d(20240611);
    ItemWorld w;
    // The tables must be complete before Load and before the reference is built on the same data,
    // as both sides have to see identical rows.
    FillTables(*w.data, d);
    w.Load();
    reference::PlainGenerator plain(*w.data);
    for (int32_t n = 0; n < 20000; ++n) {
        const bool bMedicine = d.In(0, 9) == 0;
        const uint32_t uSeed = static_cast<uint32_t>(d.In(INT_MIN, INT_MAX));
        const int32_t nDetail = d.Of({0, 0, 2, 3, 3, 11, -1, 1});
        const int32_t nParticular = d.In(0, 4), nLevel = d.In(0, 11), nSeries = d.In(-1, 5);
        const int32_t nLuck = d.Of({0, 3, 5, 9, 10, 255, -1});
        const std::array<int32_t, 6> levels = Levels(d);
        // One call in eight passes an empty span in place of six levels. Otherwise the span points
        // into the local array, which lives until the end of the iteration.
        const std::span<const int32_t> given = d.In(0, 7) == 0 ? std::span<const int32_t>() : levels;

        Item& item = w.NewItem(uSeed);
        reference::ST_PlainItem want;
        bool bOk = false;
        if (bMedicine) {
            bOk = w.Gen().GenMedicine(nDetail, nLevel, item);
            // The seed is read before the reference runs, because both generators work on the same
            // global random state and the second would overwrite it.
            const uint32_t uAfter = GameMath::g_GetRandomSeed();
            plain.Medicine(uSeed, nDetail, nLevel, want);
            ASSERT_EQ(uAfter, GameMath::g_GetRandomSeed()) << n;
        } else {
            bOk = w.Gen().GenEquipment(nDetail, nParticular, nSeries, nLevel, given, nLuck, item);
            const uint32_t uAfter = GameMath::g_GetRandomSeed();
            plain.Equipment(uSeed, nDetail, nParticular, nSeries, nLevel, given, nLuck, want);
            ASSERT_EQ(uAfter, GameMath::g_GetRandomSeed()) << n;
        }
        // The generator's success flag goes into the comparison too, so both sides must also agree
        // on which requests fail.
        ASSERT_EQ(reference::FromItem(item, bOk), want) << n;
        w.world.Destroy(item.gameObject());
        if (n % 256 == 0) w.world.EndOfFrame();
    }
}

}  // namespace
