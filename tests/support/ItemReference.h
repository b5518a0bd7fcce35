/*
 * Rebuilds one item from a seed and the game tables into a plain record that can be compared field
 * by field with a generated item. Medicine and Equipment both clear the record, seed the shared
 * random generator and look up a table row; Equipment then rolls base values and hands the magic
 * slots to Gold, Pink or Normal according to the row's item type. Pink and Normal go slot by slot
 * through a candidate list refilled for each slot. The number and order of random calls is part of
 * the result, since each call continues from the seed the previous one left.
 */
#pragma once

// A second, plain reading of equipment and medicine generation over plain records: every
// magic slot scans the whole magic-attribute table for its candidates, as the rules read
// word for word. It shares nothing with the generator but the random generator and the
// tables, so the benchmark measures the generator against it and the cross-check and the
// fuzz target hold the two to the same items and the same final seed.

#include "core/GameMath.h"
#include "core/Wrap32.h"
#include "data/GameTables.h"
#include "data/MainDataDef.h"
#include "items/Item.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace testsupport::reference {

struct ST_Slot {
    // Holds an attribute type for base and required slots; Normal and Pink put the row's
    // nMAPropKind here.
    int32_t nId = 0;
    std::array<int32_t, 3> nValue{};
    bool operator==(const ST_Slot&) const = default;
};

// Equality covers every field, so whatever a path does not write has to stay zero. A type other
// than 1 or 2, for instance, leaves nItemLevel at 0.
struct ST_PlainItem {
    // Also false when Pink or Normal finds the magic table empty, although base and required slots
    // are filled by then.
    bool bOk = false;
    int32_t nSeries = 0;
    int32_t nItemLevel = 0;
    int32_t nItemType = 0;
    std::array<int32_t, 6> aLevels{};
    std::array<ST_Slot, 7> aBase{};
    std::array<ST_Slot, 6> aReq{};
    std::array<ST_Slot, 6> aMagic{};
    bool operator==(const ST_PlainItem&) const = default;
};

// The same view of a generated item, for comparing the two.
inline ST_PlainItem FromItem(const Item& item, bool bOk) {
    // The caller passes bOk in because it is not read from the item.
    ST_PlainItem out;
    out.bOk = bOk;
    out.nSeries = item.m_kcaCommonAttrib.nSeries;
    out.nItemLevel = item.m_nItemLevel;
    out.nItemType = item.m_kspSpecialParam.uItemType;
    out.aLevels = item.m_kgpGeneratorParam.nGeneratorLevel;
    // The destination's size sets the loop, so the source needs at least as many entries.
    auto copy = [](const auto& from, auto& to) {
        for (size_t i = 0; i < to.size(); ++i) to[i] = {from[i].nAttribType, from[i].nValue};
    };
    copy(item.m_knaAryBaseAttrib, out.aBase);
    copy(item.m_knaAryRequireAttrib, out.aReq);
    copy(item.m_knaAryMagicAttrib, out.aMagic);
    return out;
}

class PlainGenerator {
public:
    // Only a reference to the tables is kept, so they must outlive the generator. Neither list can
    // exceed the magic table's row count, so reserving that many avoids reallocation while
    // generating.
    explicit PlainGenerator(const GameTables& tables) : m_tables(tables) {
        m_vCandidates.reserve(tables.m_stItemMagicAttribData.aStMemberItemMagicAttribData.size());
        m_vSurvivors.reserve(tables.m_stItemMagicAttribData.aStMemberItemMagicAttribData.size());
    }

    // Each nDetail owns five consecutive rows: nDetail 2 at nLevel 3 reads row 2 * 5 + 3 - 1 = 12.
    // An index outside the table leaves the record cleared with bOk false, but the seed has
    // already been set. No random number is drawn.
    void Medicine(uint32_t uSeed, int32_t nDetail, int32_t nLevel, ST_PlainItem& out) {
        out = {};
        GameMath::g_RandomSeed(uSeed);
        const auto& rows = m_tables.m_stItemPotionData.aStMemberItemMedicineData;
        const int32_t i = Wrap32Sub(Wrap32Add(Wrap32Mul(nDetail, 5), nLevel), 1);
        if (i < 0 || static_cast<size_t>(i) >= rows.size()) return;
        const auto& row = rows[static_cast<size_t>(i)];
        out.bOk = true;
        out.nSeries = row.nSeries;
        out.aBase[0] = {row.nA0Attrib, {row.nA0Value, row.nA0Time, 0}};
        out.aBase[1] = {row.nA1Attrib, {row.nA1Value, row.nA1Time, 0}};
    }

    void Equipment(uint32_t uSeed, int32_t nDetail, int32_t nParticular, int32_t nSeries, int32_t nLevel,
                   std::span<const int32_t> levels, int32_t nLucky, ST_PlainItem& out) {
        out = {};
        GameMath::g_RandomSeed(uSeed);
        // Copied before any check, so a failed call still reports the levels it was given; places
        // beyond the span stay 0.
        for (size_t i = 0; i < std::min<size_t>(6, levels.size()); ++i) out.aLevels[i] = levels[i];
        // The order gives nDetail its meaning, 0 to 10. The same number later selects the
        // drop-rate column of the magic table.
        const MainDataDef::ST_ItemEquipmentData* const tables[] = {
            &m_tables.m_stItemMeleeWeaponData, &m_tables.m_stItemRangeWeaponData, &m_tables.m_stItemArmorData,
            &m_tables.m_stItemRingData,        &m_tables.m_stItemAmuletData,      &m_tables.m_stItemBootData,
            &m_tables.m_stItemBeltData,        &m_tables.m_stItemHelmData,        &m_tables.m_stItemCuffData,
            &m_tables.m_stItemPendantData,     &m_tables.m_stItemHorseData};
        if (nDetail < 0 || nDetail > 10) return;
        const auto& rows = tables[nDetail]->aStMemberItemEquipmentData;
        // Ten rows per nParticular: 3 at nLevel 4 gives row 33. Overflow wraps in 32 bits first,
        // and the wrapped result is then range-checked.
        const int64_t idx = Wrap32Sub(Wrap32Add(Wrap32Mul(nParticular, 10), nLevel), 1);
        if (idx < 0 || idx >= static_cast<int64_t>(rows.size())) return;
        const auto& row = rows[static_cast<size_t>(idx)];
        const int32_t base[7][3] = {
            {row.nPB0Type, row.nPB0RMin, row.nPB0RMax}, {row.nPB1Type, row.nPB1RMin, row.nPB1RMax},
            {row.nPB2Type, row.nPB2RMin, row.nPB2RMax}, {row.nPB3Type, row.nPB3RMin, row.nPB3RMax},
            {row.nPB4Type, row.nPB4RMin, row.nPB4RMax}, {row.nPB5Type, row.nPB5RMin, row.nPB5RMax},
            {row.nPB6Type, row.nPB6RMin, row.nPB6RMax}};
        // All seven rolls are made in order, whatever the slot's type, because the magic rolls
        // continue from the seed they leave.
        for (size_t i = 0; i < 7; ++i)
            out.aBase[i] = {base[i][0], {GameMath::GetRandomNumber(base[i][1], base[i][2]), 0, 0}};
        const int32_t req[6][2] = {{row.nPR0Type, row.nPR0Para}, {row.nPR1Type, row.nPR1Para},
                                   {row.nPR2Type, row.nPR2Para}, {row.nPR3Type, row.nPR3Para},
                                   {row.nPR4Type, row.nPR4Para}, {row.nPR5Type, row.nPR5Para}};
        for (size_t i = 0; i < 6; ++i) out.aReq[i] = {req[i][0], {req[i][1], 0, 0}};
        out.nItemType = row.nItemType;
        out.nSeries = nSeries;
        out.bOk = true;
        // An empty span means no magic at all, even for type 1, and still counts as success. A
        // span of zeros differs: Gold ignores the levels and fills its slots anyway.
        if (levels.empty()) return;
        std::array<int32_t, 6> lv{};
        std::copy_n(levels.begin(), std::min<size_t>(6, levels.size()), lv.begin());
        if (row.nItemType == 1) {
            // Gold takes its attributes from the equipment row itself, and the row's series
            // replaces the one asked for.
            Gold(row, out.aMagic);
            out.nSeries = row.nItemSeries;
            out.nItemLevel = row.nItemLevel;
        } else if (row.nItemType == 2) {
            out.bOk = Pink(nDetail, lv, nSeries, out.aMagic);
            out.nItemLevel = row.nItemLevel;
        } else {
            out.bOk = Normal(nDetail, lv, nSeries, nLucky, out.aMagic);
        }
    }

private:
    using Row = MainDataDef::ST_MemberItemMagicAttribData;

    // No range check here: t must be 0 to 10, which Normal and Pink test before they call
    // Candidates.
    static int32_t Rate(const Row& r, int32_t t) {
        const int32_t rates[11] = {r.nDropRate0, r.nDropRate1, r.nDropRate2, r.nDropRate3, r.nDropRate4, r.nDropRate5,
                                   r.nDropRate6, r.nDropRate7, r.nDropRate8, r.nDropRate9, r.nDropRate10};
        return rates[t];
    }

    // Every row of the table, in order, that slot i may take up to the given level.
    void Candidates(size_t i, int32_t nType, int32_t nSeries, int32_t nLevel) {
        m_vCandidates.clear();
        const auto& rows = m_tables.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
        for (size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            // Slots 0, 2 and 4 take rows with nPos 1; slots 1, 3 and 5 take rows with nPos 0.
            if (row.nPos != (i % 2 == 0 ? 1 : 0)) continue;
            if (Rate(row, nType) == 0) continue;
            // A class of -1 fits every series.
            if (row.nClass != -1 && row.nClass != nSeries) continue;
            if (row.nLevel > nLevel) continue;
            m_vCandidates.push_back(r);
        }
    }

    bool Normal(int32_t nType, const std::array<int32_t, 6>& lv, int32_t nSeries, int32_t nLucky,
                std::array<ST_Slot, 6>& slots) {
        const auto& rows = m_tables.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
        if (rows.empty()) return false;
        // Luck shrinks the roll: nLucky 10 gives 200 / 100 + 1 = 3, so a draw of 60 becomes 20 and
        // passes any rate above 20. A negative nLucky such as -5 would give 0, which is why the
        // loop returns before dividing.
        const int32_t divisor = Div32(Wrap32Mul(nLucky, 20), 100) + 1;
        std::array<size_t, 6> chosen{};
        for (size_t i = 0; i < 6; ++i) {
            // The first unusable level ends the item, not just the slot: levels 5, 0, 7 fill slot
            // 0 only. The result is still a success.
            if (lv[i] == 0 || lv[i] < 0 || lv[i] > 10 || nType < 0 || nType >= 11 || nSeries < 0 || nSeries >= 5)
                return true;
            Candidates(i, nType, nSeries, lv[i]);
            if (m_vCandidates.empty() || nLucky < 0) return true;
            // One roll serves all candidates of the slot, and it is spent even if none survives.
            const int32_t roll = Div32(GameMath::GetRandomNumber(0, 99), divisor);
            m_vSurvivors.clear();
            for (size_t r : m_vCandidates) {
                bool used = false, kind = false;
                // Every earlier slot has a chosen row, since a slot that gets none returns. Kind 0
                // never clashes, so several such rows may share an item.
                for (size_t k = 0; k < i; ++k) {
                    used = used || chosen[k] == r;
                    kind = kind ||
                           (rows[chosen[k]].nMAPropKind != 0 && rows[chosen[k]].nMAPropKind == rows[r].nMAPropKind);
                }
                if (!used && roll < Rate(rows[r], nType) && !kind) m_vSurvivors.push_back(r);
            }
            if (m_vSurvivors.empty()) return true;
            const size_t pick = m_vSurvivors[static_cast<size_t>(
                GameMath::GetRandomNumber(0, static_cast<int32_t>(m_vSurvivors.size()) - 1))];
            chosen[i] = pick;
            const Row& row = rows[pick];
            slots[i].nId = row.nMAPropKind;
            slots[i].nValue[0] = GameMath::GetRandomNumber(row.nMAR0Min, row.nMAR0Max);
            slots[i].nValue[1] = GameMath::GetRandomNumber(row.nMAR1Min, row.nMAR1Max);
            slots[i].nValue[2] = GameMath::GetRandomNumber(row.nMAR2Min, row.nMAR2Max);
        }
        return true;
    }

    // Each code packs three numbers: 1154537 gives kind 115, quality 45 + 1 = 46 and level 3 + 1 =
    // 4; the last digit is ignored.
    bool Pink(int32_t nType, const std::array<int32_t, 6>& codes, int32_t nSeries, std::array<ST_Slot, 6>& slots) {
        const auto& rows = m_tables.m_stItemMagicAttribData.aStMemberItemMagicAttribData;
        if (rows.empty()) return false;
        std::array<size_t, 6> used{};
        size_t nUsed = 0;
        bool socket = false;
        for (size_t a = 0; a < 6; ++a) {
            const int32_t c = codes[a];
            if (c <= 0 || nType < 0 || nType >= 11 || nSeries < 0 || nSeries >= 5 || c < 10000) return true;
            // These codes need no table row and make no draw. Once one has appeared, only more of
            // the same may follow; any other code ends the list.
            if (c >= 2070000 && c <= 2079999) {
                slots[a] = {207, {0, 0, 0}};
                socket = true;
                continue;
            }
            if (socket) return true;
            const int32_t kind = c / 10000, level = c % 100 / 10 + 1, quality = c % 10000 / 100 + 1;
            // The cap passed is the whole code, so the level proper is matched in the loop below.
            Candidates(a, nType, nSeries, c);
            if (m_vCandidates.empty()) return true;
            // The first exact level wins at once; otherwise the last lower row in table order
            // stands. With level 4 wanted and rows of level 1, 3, 2, the row of level 2 is taken.
            int64_t pick = -1;
            for (size_t r : m_vCandidates) {
                const auto usedEnd = used.begin() + static_cast<std::ptrdiff_t>(nUsed);
                if (std::find(used.begin(), usedEnd, r) != usedEnd || rows[r].nMAPropKind != kind) continue;
                if (rows[r].nLevel == level) {
                    pick = static_cast<int64_t>(r);
                    break;
                }
                if (rows[r].nLevel <= level - 1) pick = static_cast<int64_t>(r);
            }
            if (pick < 0) return true;
            // Counted apart from the slot number, because the 207 slots add no row.
            used[nUsed++] = static_cast<size_t>(pick);
            const Row& row = rows[static_cast<size_t>(pick)];
            const int32_t range[3][2] = {
                {row.nMAR0Min, row.nMAR0Max}, {row.nMAR1Min, row.nMAR1Max}, {row.nMAR2Min, row.nMAR2Max}};
            slots[a].nId = row.nMAPropKind;
            for (size_t k = 0; k < 3; ++k) {
                const int32_t q = GameMath::GetRandomNumber(1, 100);
                // Splits the range by quality: 10 to 130 at quality 50 gives 120 * 60 / 120 = 60.
                // A q above 50 then rolls 10 to 70, any other q 70 to 130, so higher quality
                // favours the upper part.
                const int32_t span = Div32(Wrap32Mul(Wrap32Sub(range[k][1], range[k][0]), quality + 10), 120);
                slots[a].nValue[k] = q > quality ? GameMath::GetRandomNumber(range[k][0], Wrap32Add(range[k][0], span))
                                                 : GameMath::GetRandomNumber(Wrap32Add(range[k][0], span), range[k][1]);
            }
        }
        return true;
    }

    // A group below 1 gives no attributes, and the first type below 1 ends the list.
    static void Gold(const MainDataDef::ST_MemberItemEquipmentData& row, std::array<ST_Slot, 6>& slots) {
        if (row.nItemGroup < 1) return;
        const int32_t gold[6][3] = {
            {row.nPG0Type, row.nPG0RMin, row.nPG0RMax}, {row.nPG1Type, row.nPG1RMin, row.nPG1RMax},
            {row.nPG2Type, row.nPG2RMin, row.nPG2RMax}, {row.nPG3Type, row.nPG3RMin, row.nPG3RMax},
            {row.nPG4Type, row.nPG4RMin, row.nPG4RMax}, {row.nPG5Type, row.nPG5RMin, row.nPG5RMax}};
        for (size_t i = 0; i < 6; ++i) {
            const int32_t type = gold[i][0];
            if (type < 1) return;
            const int32_t value = GameMath::GetRandomNumber(gold[i][1], gold[i][2]);
            // Types 1000 to 1999 become id 204 with the remainder as third value: 1015 gives 204
            // with 15.
            if (type >= 1000 && type <= 1999) slots[i] = {204, {value, -1, type % 1000}};
            else slots[i] = {type, {value, -1, type == 126 ? 6 : 0}};
        }
    }

    const GameTables& m_tables;
    // Both lists hold row indices into the magic table and are cleared for each slot, so one
    // generator cannot serve two calls at once.
    std::vector<size_t> m_vCandidates;
    std::vector<size_t> m_vSurvivors;
};

}  // namespace testsupport::reference
