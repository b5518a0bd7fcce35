/*
 * Fills an Item from the game tables: a generator method turns the type and level it is given into
 * a row index, copies the row into the item's common attributes and sets its attribute slots.
 * Equipment then gets magic attributes, drawn from the shared random generator after it has been
 * seeded with the item's own seed, so the number and order of draws decide the result. Create
 * looks up the data hub, and LoadGameDataStart must run once the tables are loaded, because it
 * gathers the gold sets and sorts the magic rows into candidate lists. The flags of worn gold
 * pieces are kept here beside the sets, and the tooltip reads both. A generator that finds no row
 * logs the failure and returns false, by which time parts of the item have already been reset.
 */
#include "items/ItemGenerator.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "items/Item.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

using platform::Log;
using MDD = MainDataDef;

namespace {

using EquipmentTable = MDD::ST_ItemEquipmentData GameTables::*;
using MagicRow = MDD::ST_MemberItemMagicAttribData;

// The equipment table of each detail type, in EN_EQUIPDETAILTYPE order.
constexpr std::array<EquipmentTable, equip_detailnum> kEquipmentTables = {
    &GameTables::m_stItemMeleeWeaponData, &GameTables::m_stItemRangeWeaponData, &GameTables::m_stItemArmorData,
    &GameTables::m_stItemRingData,        &GameTables::m_stItemAmuletData,      &GameTables::m_stItemBootData,
    &GameTables::m_stItemBeltData,        &GameTables::m_stItemHelmData,        &GameTables::m_stItemCuffData,
    &GameTables::m_stItemPendantData,     &GameTables::m_stItemHorseData,
};

// Kept in EN_EQUIPDETAILTYPE order, like the equipment tables above. A new detail type needs an
// entry in both arrays: a missing initializer still compiles and leaves a null member pointer.
constexpr std::array<int32_t MagicRow::*, equip_detailnum> kDropRates = {
    &MagicRow::nDropRate0, &MagicRow::nDropRate1, &MagicRow::nDropRate2,  &MagicRow::nDropRate3,
    &MagicRow::nDropRate4, &MagicRow::nDropRate5, &MagicRow::nDropRate6,  &MagicRow::nDropRate7,
    &MagicRow::nDropRate8, &MagicRow::nDropRate9, &MagicRow::nDropRate10,
};

// nType must already lie in 0 to 10, since the array access is unchecked. The generators test it
// before they call, and BuildMagicCandidates loops over just that range.
int32_t DropRate(const MagicRow& row, int32_t nType) { return row.*kDropRates[static_cast<size_t>(nType)]; }

struct ST_GoldColumns {
    int32_t MDD::ST_MemberItemEquipmentData::*nType;
    int32_t MDD::ST_MemberItemEquipmentData::*nMin;
    int32_t MDD::ST_MemberItemEquipmentData::*nMax;
};

using EquipRow = MDD::ST_MemberItemEquipmentData;
// One entry for each magic slot, so GenMagicAttribGold can walk the row's separate type, minimum
// and maximum columns with the slot index.
constexpr std::array<ST_GoldColumns, ItemDef::NUM_MAGIC_ATTRIB> kGoldColumns = {{
    {&EquipRow::nPG0Type, &EquipRow::nPG0RMin, &EquipRow::nPG0RMax},
    {&EquipRow::nPG1Type, &EquipRow::nPG1RMin, &EquipRow::nPG1RMax},
    {&EquipRow::nPG2Type, &EquipRow::nPG2RMin, &EquipRow::nPG2RMax},
    {&EquipRow::nPG3Type, &EquipRow::nPG3RMin, &EquipRow::nPG3RMax},
    {&EquipRow::nPG4Type, &EquipRow::nPG4RMin, &EquipRow::nPG4RMax},
    {&EquipRow::nPG5Type, &EquipRow::nPG5RMin, &EquipRow::nPG5RMax},
}};

// An empty socket of a pink item: the slot shows that it can still take an attribute.
constexpr int32_t kPinkSocketFirst = 2070000;
constexpr int32_t kPinkSocketLast = 2079999;
// Pink codes below this name no attribute kind and end the item's pink attributes.
constexpr int32_t kPinkCodeFirst = 10000;

// Empties the tail after a generator has stopped early, so no slot keeps an older value. With
// nFirst equal to the size it does nothing.
void ClearFrom(ItemGenerator::MagicSlots& slots, size_t nFirst) {
    for (size_t i = nFirst; i < slots.size(); ++i) slots[i] = {};
}

// Removes what an earlier generation may have left in the same Item. It leaves m_kgpGeneratorParam
// alone on purpose of order: GenMedicine and GenEquipment read the seed from there right after
// this call.
void ResetGenerated(Item& item) {
    item.m_kspSpecialParam = {};
    item.m_nPriceShop = item.m_nPriceGold = item.m_nPriceTL = item.m_nPriceVD = item.m_nPoitAbrate = 0;
    item.m_nItemLevel = 0;
}

void ClearSlots(Item& item) {
    item.m_knaAryBaseAttrib = {};
    item.m_knaAryRequireAttrib = {};
    item.m_knaAryMagicAttrib = {};
}

// The levels as the magic generators read them: six entries, zeros past a shorter list.
std::array<int32_t, 6> SixLevels(std::span<const int32_t> aNMALevel) {
    // Taking the smaller of the two sizes also covers a list longer than six, whose extra entries
    // are ignored.
    std::array<int32_t, 6> levels{};
    std::copy_n(aNMALevel.begin(), std::min(aNMALevel.size(), levels.size()), levels.begin());
    return levels;
}

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// number. With a size of 0 no index passes, which is how the callers refuse a request when there
// is no data.
bool Within(int64_t nIndex, size_t nSize) { return nIndex >= 0 && static_cast<uint64_t>(nIndex) < nSize; }

}  // namespace

// Drops the old sets, flags and hub reference first, so a failed lookup leaves nothing stale
// behind. A missing hub is only logged, as LoadGameDataStart looks for it again.
void ItemGenerator::Create() {
    lEigrEquipItemGoldGroup.clear();
    aBEquipItemGoldGroup.clear();
    m_scMainData.Reset();
    platform::World* world = platform::World::Current();
    platform::GameObject* goMainData = world ? world->FindWithTag("MainData") : nullptr;
    if (!goMainData) {
        Log::Write("Loi ItemGenerator Create goMainData == null");
        return;
    }
    m_scMainData = goMainData->GetComponent<MainData>();
    if (!m_scMainData) Log::Write("Loi ItemGenerator Create m_scMainData == null");
}

// Null while no data hub has been found, so callers check the result before they touch a table.
const MainData* ItemGenerator::Data() const { return m_scMainData.Get(); }

void ItemGenerator::LoadGameDataStart() {
    // The data hub's object may not have been active yet when the world owner was made; by
    // the time the tables have loaded it is.
    if (!m_scMainData)
        if (platform::World* world = platform::World::Current())
            if (platform::GameObject* goMainData = world->FindWithTag("MainData"))
                m_scMainData = goMainData->GetComponent<MainData>();

    // Cleared again because a second load would otherwise find the old sets and add to them.
    lEigrEquipItemGoldGroup.clear();
    const MainData* data = Data();
    for (EquipmentTable table : kEquipmentTables) {
        if (!data) {
            Log::Write("Loi ItemGenerator LoadGameData stItemEquipmentData.aStMemberItemEquipmentData == null");
            continue;
        }
        for (const EquipRow& row : (data->*table).aStMemberItemEquipmentData) {
            // Only rows of special kind 1 with a positive set number belong to a gold set; other
            // rows are passed over.
            if (row.nItemType != 1 || row.nItemGroup <= 0) continue;
            auto group = std::find_if(lEigrEquipItemGoldGroup.begin(), lEigrEquipItemGoldGroup.end(),
                                      [&row](const ST_EQUIP_ITEM_GOLD_GROUP& g) { return g.nGroup == row.nItemGroup; });
            if (group == lEigrEquipItemGoldGroup.end()) {
                // push_back may move the vector's storage and invalidate the iterator found above,
                // so the loop goes on to the next row without using it again.
                lEigrEquipItemGoldGroup.push_back(
                    {row.nItemGroup, {{row.nDetailType, row.nParticularType, row.strName}}});
                continue;
            }
            auto& members = group->lEigigEquipItemGoldInGroup;
            // The ten level rows of one piece make one member, named by the first of them.
            const bool bKnown =
                std::any_of(members.begin(), members.end(), [&row](const ST_EQUIP_ITEM_GOLD_IN_GROUP& m) {
                    return m.nDetailType == row.nDetailType && m.nParticularType == row.nParticularType;
                });
            // Detail type and particular type together identify a piece. Ten rows with the pair 2
            // and 5 leave one member in the set, so one flag stands for the piece at any level.
            if (!bKnown) members.push_back({row.nDetailType, row.nParticularType, row.strName});
        }
    }
    // The flags mirror the sets: the same outer index picks the set and the same inner index the
    // member. They must be rebuilt whenever the sets are, and they start as false, so worn pieces
    // have to be reported again after a load.
    aBEquipItemGoldGroup.assign(lEigrEquipItemGoldGroup.size(), {});
    for (size_t g = 0; g < lEigrEquipItemGoldGroup.size(); ++g)
        aBEquipItemGoldGroup[g].assign(lEigrEquipItemGoldGroup[g].lEigigEquipItemGoldInGroup.size(), false);

    BuildMagicCandidates();
}

// ---- gold sets ----

const ST_EQUIP_ITEM_GOLD_GROUP& ItemGenerator::GetEquipItemGoldGroup(int32_t nGroup,
                                                                     const std::vector<bool>*& aBActive) const {
    // Static, so that the returned reference and the pointer in aBActive stay valid for an unknown
    // set. For a known set both point into this object's vectors and last only until Create or
    // LoadGameDataStart rebuilds them.
    static const ST_EQUIP_ITEM_GOLD_GROUP kNoGroup;
    static const std::vector<bool> kNoFlags;
    aBActive = &kNoFlags;
    if (nGroup < 1) return kNoGroup;
    for (size_t g = 0; g < lEigrEquipItemGoldGroup.size(); ++g) {
        if (lEigrEquipItemGoldGroup[g].nGroup != nGroup) continue;
        aBActive = &aBEquipItemGoldGroup[g];
        return lEigrEquipItemGoldGroup[g];
    }
    return kNoGroup;
}

// True when at least one set has all its flags raised. all_of is also true for an empty list, but
// a set is created together with its first member, so its flag list has at least one entry. With
// no sets the answer is false.
bool ItemGenerator::IsFullItemGoldInGroup() const {
    return std::any_of(aBEquipItemGoldGroup.begin(), aBEquipItemGoldGroup.end(), [](const std::vector<bool>& flags) {
        return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
    });
}

// A piece is found by detail and particular type within its set, whatever its level. A set or
// piece that is not known changes nothing, and as members are unique within a set, at most one of
// its flags is written.
void ItemGenerator::SetActiveEquipItemGoldInGroup(int32_t nGroup, int32_t nDetailType, int32_t nParticularType,
                                                  bool bActive) {
    for (size_t g = 0; g < lEigrEquipItemGoldGroup.size(); ++g) {
        if (lEigrEquipItemGoldGroup[g].nGroup != nGroup) continue;
        const auto& members = lEigrEquipItemGoldGroup[g].lEigigEquipItemGoldInGroup;
        for (size_t m = 0; m < members.size(); ++m)
            if (members[m].nDetailType == nDetailType && members[m].nParticularType == nParticularType)
                aBEquipItemGoldGroup[g][m] = bActive;
    }
}

// Lowers the flags but keeps the lists at their sizes, which must go on matching the sets.
void ItemGenerator::ClearActiveEquipItemGold() {
    for (std::vector<bool>& flags : aBEquipItemGoldGroup) std::fill(flags.begin(), flags.end(), false);
}

// ---- generators by genre ----

bool ItemGenerator::GenTownPortal(Item& item) const {
    // A town portal involves no draw, so seed, luck, version and levels are all zeroed. This
    // happens before the table is checked: a refused call still leaves them cleared, while the
    // common attributes keep their former content.
    ResetGenerated(item);
    item.m_kgpGeneratorParam.nLuck = 0;
    item.m_kgpGeneratorParam.nVersion = 0;
    item.m_kgpGeneratorParam.uRandomSeed = 0;
    item.m_kgpGeneratorParam.nGeneratorLevel = {};
    const MainData* data = Data();
    if (!data || data->m_stItemTownPortalData.aStMemberItemTownPortalData.empty()) {
        Log::Write(
            "Loi ItemGenerator GenTownPortal "
            "m_scMainData.m_stItemTownPortalData.aStMemberItemTownPortalData.Length <= 0");
        return false;
    }
    // Only the first row of the table is used, which is why the method takes no type or level and
    // sets the level to 1 itself.
    const MDD::ST_MemberItemTownPortalData& row = data->m_stItemTownPortalData.aStMemberItemTownPortalData[0];
    ST_KItemCommonAttrib& common = item.m_kcaCommonAttrib;
    common.nItemGenre = row.nItemGenre;
    common.nPrice = row.nPrice;
    common.nDetailType = 0;
    common.nParticularType = 0;
    common.bStack = false;
    common.nLevel = 1;
    common.nSeries = -1;
    GameMath::ConvertStringToByte(row.strName, common.szItemName);
    GameMath::ConvertStringToByte(row.strImageName, common.szImageName);
    GameMath::ConvertStringToByte(row.strIntro, common.szIntro);
    ClearSlots(item);
    return true;
}

bool ItemGenerator::GenQuest(int32_t nDetailType, Item& item, int32_t nVersion, std::span<const int32_t> aNMALevel,
                             int32_t nSeriesReq) const {
    ResetGenerated(item);
    const std::array<int32_t, 6> levels = SixLevels(aNMALevel);
    item.m_kgpGeneratorParam.nLuck = 0;
    item.m_kgpGeneratorParam.uRandomSeed = 0;
    item.m_kgpGeneratorParam.nGeneratorLevel = {};
    item.m_kgpGeneratorParam.nVersion = nVersion;
    const MainData* data = Data();
    // Missing data counts as a table of no rows, so Within refuses it and data is not dereferenced
    // below.
    const size_t rows = data ? data->m_stItemQuestKeyData.aStMemberItemQuestData.size() : 0;
    if (!Within(nDetailType, rows)) {
        Log::Write(
            "Loi ItemGenerator GenQuest nDetailType < 0 || nDetailType >= "
            "m_scMainData.m_stItemQuestKeyData.aStMemberItemQuestData.Length");
        return false;
    }
    // The nDetailType passed in is a row number of the quest table, while the item's own detail
    // type is read from the row and may differ from it.
    const MDD::ST_MemberItemQuestData& row =
        data->m_stItemQuestKeyData.aStMemberItemQuestData[static_cast<size_t>(nDetailType)];
    ST_KItemCommonAttrib& common = item.m_kcaCommonAttrib;
    common.nItemGenre = row.nItemGenre;
    common.nDetailType = row.nDetailType;
    common.bStack = row.nStack != 0;
    common.nPrice = row.nPrice;
    common.nLevel = row.nLevel;
    common.nParticularType = 0;
    common.nSeries = -1;
    GameMath::ConvertStringToByte(row.strName, common.szItemName);
    GameMath::ConvertStringToByte(row.strImageName, common.szImageName);
    GameMath::ConvertStringToByte(row.strIntro, common.szIntro);
    ClearSlots(item);
    // Level 2 is a quest item bound to the series the server gives with it.
    if (row.nLevel == 2) {
        // Replaces the -1 set above. The levels are stored only in this case; for other quest
        // items they stay at the zeros written at the start.
        common.nSeries = nSeriesReq;
        item.m_kgpGeneratorParam.nGeneratorLevel = levels;
    }
    return true;
}

bool ItemGenerator::GenMedicine(int32_t nDetailType, int32_t nLevel, Item& item) const {
    // The caller must have put the seed into m_kgpGeneratorParam beforehand; the reset does not
    // touch it.
    ResetGenerated(item);
    // Seeded though nothing draws: the draws after it continue from the item's seed, as the
    // server's do.
    GameMath::g_RandomSeed(item.m_kgpGeneratorParam.uRandomSeed);
    const MainData* data = Data();
    const size_t rows = data ? data->m_stItemPotionData.aStMemberItemMedicineData.size() : 0;
    // Five level rows per detail type, with levels counted from 1: detail type 2 at level 3 gives
    // 2 * 5 + 3 - 1 = 12. Detail type 0 at level 0 gives -1, which Within refuses.
    const int32_t i = Wrap32Sub(Wrap32Add(Wrap32Mul(nDetailType, 5), nLevel), 1);
    if (!Within(i, rows)) {
        Log::Write(
            "Loi ItemGenerator GenMedicine i < 0 || i >= "
            "m_scMainData.m_stItemPotionData.aStMemberItemMedicineData.Length");
        return false;
    }
    const MDD::ST_MemberItemMedicineData& row =
        data->m_stItemPotionData.aStMemberItemMedicineData[static_cast<size_t>(i)];
    ST_KItemCommonAttrib& common = item.m_kcaCommonAttrib;
    common.nItemGenre = row.nItemGenre;
    common.nDetailType = row.nDetailType;
    common.nParticularType = row.nParticularType;
    common.bStack = row.nStack != 0;
    common.nPrice = row.nPrice;
    common.nLevel = row.nLevel;
    common.nSeries = row.nSeries;
    GameMath::ConvertStringToByte(row.strName, common.szItemName);
    GameMath::ConvertStringToByte(row.strImageName, common.szImageName);
    GameMath::ConvertStringToByte(row.strIntro, common.szIntro);
    ClearSlots(item);
    // A potion uses two base slots, each holding the value first and the time second. ClearSlots
    // has to come before these lines, or it would wipe them; it also leaves the remaining slots
    // empty.
    item.m_knaAryBaseAttrib[0] = {row.nA0Attrib, {row.nA0Value, row.nA0Time, 0}};
    item.m_knaAryBaseAttrib[1] = {row.nA1Attrib, {row.nA1Value, row.nA1Time, 0}};
    return true;
}

// Needs the seed in the item's generator parameters before the call. The row supplies the common
// part through SetAttribCBR, then its special kind selects the gold, pink or ordinary magic
// generator, and the finished slots are handed to SetAttribMA.
bool ItemGenerator::GenEquipment(int32_t nDetailType, int32_t nParticularType, int32_t nSeriesReq, int32_t nLevel,
                                 std::span<const int32_t> aNMALevel, int32_t nLucky, Item& item) {
    ResetGenerated(item);
    // Seeded before the row is checked: a refused row leaves the generator at the item's seed.
    GameMath::g_RandomSeed(item.m_kgpGeneratorParam.uRandomSeed);
    std::copy_n(aNMALevel.begin(), std::min(aNMALevel.size(), item.m_kgpGeneratorParam.nGeneratorLevel.size()),
                item.m_kgpGeneratorParam.nGeneratorLevel.begin());

    const MainData* data = Data();
    // Stays null when there is no data or the detail type is outside 0 to 10, so those cases and a
    // bad row index share one refusal below.
    const std::vector<EquipRow>* rows = nullptr;
    if (data && nDetailType >= 0 && nDetailType < equip_detailnum)
        rows = &(data->*kEquipmentTables[static_cast<size_t>(nDetailType)]).aStMemberItemEquipmentData;
    // Ten level rows per particular type; a level past ten reaches into the next type's rows,
    // as it does on the server.
    const int32_t nIdx = Wrap32Sub(Wrap32Add(Wrap32Mul(nParticularType, 10), nLevel), 1);
    if (!rows || !Within(nIdx, rows->size())) {
        Log::Write(
            "Loi ItemGenerator GenEquipment nIdx < 0 || nIdx >= stItemEquipmentData.aStMemberItemEquipmentData.Length");
        return false;
    }
    const EquipRow& row = (*rows)[static_cast<size_t>(nIdx)];
    // Must come before the branch on uItemType: ResetGenerated has set that field to 0, and within
    // this method only this call can fill it from the row.
    item.SetAttribCBR(row);
    item.m_kcaCommonAttrib.nSeries = nSeriesReq;
    // An empty list asks for no magic attributes and still counts as success. It ends here for
    // gold and pink rows too, so the steps below that take their series or item level from the row
    // do not run.
    if (aNMALevel.empty()) return true;

    MagicSlots slots{};
    bool bResult = true;
    const std::array<int32_t, 6> levels = SixLevels(aNMALevel);
    if (item.m_kspSpecialParam.uItemType == 1) {
        GenMagicAttribGold(row, slots);
        // A gold piece has its series fixed by the row, which overrides the requested one set
        // above.
        item.m_kcaCommonAttrib.nSeries = row.nItemSeries;
        item.m_nItemLevel = row.nItemLevel;
    } else if (item.m_kspSpecialParam.uItemType == 2) {
        bResult = GenMagicAttribPink(nDetailType, levels, nSeriesReq, slots);
        item.m_nItemLevel = row.nItemLevel;
    } else {
        bResult = GenMagicAttrib(nDetailType, levels, nSeriesReq, nLucky, slots);
    }
    // Only a missing or empty magic table gets here. The common attributes are already filled by
    // then, so a false result does not mean an untouched item.
    if (!bResult) return false;
    item.SetAttribMA(&slots);
    return true;
}

// ---- magic attributes ----

const std::vector<MagicRow>* ItemGenerator::MagicRows() {
    // The candidate lists hold row numbers, which mean something only for the table they were
    // built from. A changed address or row count shows that the table was replaced, and the lists
    // are rebuilt before they are used. Null means there is no data.
    const MainData* data = Data();
    if (!data) return nullptr;
    const std::vector<MagicRow>& rows = data->m_stItemMagicAttribData.aStMemberItemMagicAttribData;
    if (rows.data() != m_pMagicRowsBuilt || rows.size() != m_uMagicRowsBuilt) BuildMagicCandidates();
    return &rows;
}

// Sorts the magic rows into lists by slot parity, detail type and series, so a generator scans
// only rows that can fit its slot. Rows go in by ascending table index, and that order matters:
// the random pick is a position in the filtered list, so another order would give other attributes
// for the same seed.
void ItemGenerator::BuildMagicCandidates() {
    for (std::vector<int32_t>& list : m_aVMagicCandidates) list.clear();
    // Forgotten before the data check, so a build without data leaves empty lists that are not
    // taken for a finished build.
    m_pMagicRowsBuilt = nullptr;
    m_uMagicRowsBuilt = 0;
    const MainData* data = Data();
    if (!data) return;
    const std::vector<MagicRow>& rows = data->m_stItemMagicAttribData.aStMemberItemMagicAttribData;
    for (size_t r = 0; r < rows.size(); ++r) {
        const MagicRow& row = rows[r];
        if (row.nPos != 0 && row.nPos != 1) continue;
        // Rows with nPos 1 serve slots 0, 2 and 4, the visible ones of the tooltip; rows with nPos
        // 0 serve slots 1, 3 and 5.
        const size_t nParity = row.nPos == 1 ? 0 : 1;
        for (int32_t t = 0; t < equip_detailnum; ++t) {
            // A rate of 0 keeps the row out for this detail type altogether, for pink items as
            // well, although their generator makes no drop roll.
            if (DropRate(row, t) == 0) continue;
            // Class -1 fits any series, so such a row enters the list of each one. The list index
            // for parity 1, type 2 and series 3 is (1 * 11 + 2) * series_num + 3, and
            // MagicCandidates must use the same formula.
            for (int32_t s = 0; s < series_num; ++s)
                if (row.nClass == -1 || row.nClass == s)
                    m_aVMagicCandidates[(nParity * equip_detailnum + static_cast<size_t>(t)) * series_num +
                                        static_cast<size_t>(s)]
                        .push_back(static_cast<int32_t>(r));
        }
    }
    // The scratch buffer gets the length of the longest list, so GenMagicAttrib can write its
    // survivors by index without a bounds check or an allocation.
    size_t longest = 0;
    for (const std::vector<int32_t>& list : m_aVMagicCandidates) longest = std::max(longest, list.size());
    m_vMagicSurvivors.assign(longest, 0);
    m_pMagicRowsBuilt = rows.data();
    m_uMagicRowsBuilt = rows.size();
}

// Type and series must be in range, which both generators check first. The span views a member
// list and is valid until the next rebuild.
std::span<const int32_t> ItemGenerator::MagicCandidates(size_t nSlot, int32_t nType, int32_t nSeries) const {
    return m_aVMagicCandidates[((nSlot % 2) * equip_detailnum + static_cast<size_t>(nType)) * series_num +
                               static_cast<size_t>(nSeries)];
}

// Fills the slots in order until a level of 0, a bad argument or a lack of fitting rows stops it;
// that is still success, with the later slots left empty. A filled slot makes its draws in a fixed
// order: drop roll, pick, then three values. Adding, removing or moving a draw changes everything
// the seed yields after it.
bool ItemGenerator::GenMagicAttrib(int32_t nType, const std::array<int32_t, 6>& aNMALevel, int32_t nSeriesReq,
                                   int32_t nLucky, MagicSlots& slots) {
    const std::vector<MagicRow>* table = MagicRows();
    if (!table || table->empty()) {
        Log::Write(
            "Loi ItemGenerator GenMagicAttrib "
            "m_scMainData.m_stItemMagicAttribData.aStMemberItemMagicAttribData.Length <= 0");
        return false;
    }
    const std::vector<MagicRow>& rows = *table;
    // Luck shrinks the roll, so more rows pass their drop rate: 0..4 divides by 1, 5..9 by 2.
    const int32_t nDivisor = Wrap32Add(Div32(Wrap32Mul(nLucky, 20), 100), 1);
    std::array<int32_t, ItemDef::NUM_MAGIC_ATTRIB> aChosen{};
    std::array<int32_t, ItemDef::NUM_MAGIC_ATTRIB> aChosenKind{};
    size_t i = 0;
    for (; i < slots.size(); ++i) {
        const int32_t nLevel = aNMALevel[i];
        if (nLevel == 0) break;
        if (nLevel < 0 || nLevel > 10) {
            Log::Write("Loi ItemGenerator GenMagicAttrib aNMALevel[i] < 0 || aNMALevel[i] > 10");
            break;
        }
        if (nType < 0 || nType >= equip_detailnum) {
            Log::Write("Loi ItemGenerator GenMagicAttrib nType < 0 || nType >= 11");
            break;
        }
        if (nSeriesReq < 0 || nSeriesReq >= series_num) {
            Log::Write("Loi ItemGenerator GenMagicAttrib nSeriesReq < 0 || nSeriesReq >= 5");
            break;
        }
        const std::span<const int32_t> candidates = MagicCandidates(i, nType, nSeriesReq);
        auto fits = [&](int32_t r) { return rows[static_cast<size_t>(r)].nLevel <= nLevel; };
        // This test comes before the roll, so a slot without any row of low enough level ends the
        // item without using a draw.
        if (std::none_of(candidates.begin(), candidates.end(), fits)) break;
        if (nLucky < 0) {
            Log::Write("Loi ItemGenerator GenMagicAttrib nLucky < 0");
            break;
        }
        // With luck 5 the divisor is 5 * 20 / 100 + 1 = 2, so a draw of 79 becomes 39 and passes a
        // drop rate of 40. With luck 0 the same draw stays 79 and needs a rate of at least 80.
        const int32_t nRoll = Div32(GameMath::GetRandomNumber(0, 99), nDivisor);
        for (size_t k = 0; k < i; ++k)
            if (aChosenKind[k] == 0)
                Log::Write("Loi ItemGenerator GenMagicAttrib mimadMagicAttrTable[k].nMAPropKind == 0");
        size_t nSurvivors = 0;
        for (int32_t r : candidates) {
            const MagicRow& row = rows[static_cast<size_t>(r)];
            if (row.nLevel > nLevel || nRoll >= DropRate(row, nType)) continue;
            // A row fills one slot of an item, and a kind chosen earlier is not chosen again;
            // an earlier row of kind 0 blocks nothing.
            bool bTaken = false;
            for (size_t k = 0; k < i && !bTaken; ++k)
                bTaken = aChosen[k] == r || (aChosenKind[k] != 0 && aChosenKind[k] == row.nMAPropKind);
            if (!bTaken) m_vMagicSurvivors[nSurvivors++] = r;
        }
        // Here the roll has already been drawn, unlike at the earlier exits.
        if (nSurvivors == 0) break;
        const int32_t nPick = GameMath::GetRandomNumber(0, static_cast<int32_t>(nSurvivors) - 1);
        const int32_t r = m_vMagicSurvivors[static_cast<size_t>(nPick)];
        const MagicRow& row = rows[static_cast<size_t>(r)];
        aChosen[i] = r;
        aChosenKind[i] = row.nMAPropKind;
        slots[i].nAttribType = row.nMAPropKind;
        // Separate statements fix the order of the three draws. As arguments of a single function
        // call they could be evaluated in any order.
        slots[i].nValue[0] = GameMath::GetRandomNumber(row.nMAR0Min, row.nMAR0Max);
        slots[i].nValue[1] = GameMath::GetRandomNumber(row.nMAR1Min, row.nMAR1Max);
        slots[i].nValue[2] = GameMath::GetRandomNumber(row.nMAR2Min, row.nMAR2Max);
    }
    ClearFrom(slots, i);
    return true;
}

// The six levels are codes here, each naming the kind, quality and level of one attribute, so the
// row is looked up and only the values are random. As in GenMagicAttrib, a code that cannot be
// served ends the list, the rest is cleared and the result is still true.
bool ItemGenerator::GenMagicAttribPink(int32_t nType, const std::array<int32_t, 6>& aNMALevel, int32_t nSeriesReq,
                                       MagicSlots& slots) {
    const std::vector<MagicRow>* table = MagicRows();
    if (!table || table->empty()) {
        Log::Write(
            "Loi ItemGenerator GenMagicAttribPink "
            "m_scMainData.m_stItemMagicAttribData.aStMemberItemMagicAttribData.Length <= 0");
        return false;
    }
    const std::vector<MagicRow>& rows = *table;
    std::array<int32_t, ItemDef::NUM_MAGIC_ATTRIB> aUsed{};
    size_t nUsed = 0;
    bool bSocket = false;
    size_t a = 0;
    for (; a < slots.size(); ++a) {
        const int32_t c = aNMALevel[a];
        if (c == 0) break;
        if (c < 0) {
            Log::Write("Loi ItemGenerator GenMagicAttribPink aNMALevel[i] < 0");
            break;
        }
        if (nType < 0 || nType >= equip_detailnum) {
            Log::Write("Loi ItemGenerator GenMagicAttribPink nType < 0 || nType >= 11");
            break;
        }
        if (nSeriesReq < 0 || nSeriesReq >= series_num) {
            Log::Write("Loi ItemGenerator GenMagicAttribPink nSeriesReq < 0 || nSeriesReq >= 5");
            break;
        }
        if (c < kPinkCodeFirst) break;
        if (c >= kPinkSocketFirst && c <= kPinkSocketLast) {
            // A socket uses up its slot but no draw and no table row.
            slots[a] = {magic_itempinknomagic, {0, 0, 0}};
            bSocket = true;
            continue;
        }
        // Once a socket has appeared only sockets may follow.
        if (bSocket) break;
        // The code 1234567 reads as kind 123, level 67 / 10 + 1 = 7 and quality 4567 / 100 + 1 =
        // 46. The last digit plays no part in these three.
        const int32_t nKind = c / 10000;
        const int32_t nLevel = (c % 100) / 10 + 1;
        const int32_t nQuality = std::clamp((c % 10000) / 100 + 1, 1, 100);

        // The candidates compare their level with the whole code, as the server's do.
        const std::span<const int32_t> candidates = MagicCandidates(a, nType, nSeriesReq);
        auto fits = [&](int32_t r) { return rows[static_cast<size_t>(r)].nLevel <= c; };
        if (std::none_of(candidates.begin(), candidates.end(), fits)) break;
        // The row of the code's kind at its exact level, else the last one below it.
        int32_t nChosen = -1;
        for (int32_t r : candidates) {
            const MagicRow& row = rows[static_cast<size_t>(r)];
            if (row.nLevel > c || row.nMAPropKind != nKind) continue;
            // Excludes rows and not kinds: a repeated code can still find another row of the same
            // kind. If levels 3 and 4 exist, two codes for level 4 take the level 4 row first and
            // the level 3 row second.
            if (std::find(aUsed.begin(), aUsed.begin() + static_cast<std::ptrdiff_t>(nUsed), r) !=
                aUsed.begin() + static_cast<std::ptrdiff_t>(nUsed))
                continue;
            if (row.nLevel == nLevel) {
                nChosen = r;
                break;
            }
            // Later rows overwrite earlier ones, so table order decides and not the highest level.
            // For level 5, rows of level 2, 4 and 7 in that order give the level 4 row; rows above
            // the wanted level are never taken.
            if (row.nLevel <= nLevel - 1) nChosen = r;
        }
        if (nChosen < 0) break;
        aUsed[nUsed++] = nChosen;
        const MagicRow& row = rows[static_cast<size_t>(nChosen)];
        const std::array<ST_KMINMAXPAIR, 3> ranges = {
            {{row.nMAR0Min, row.nMAR0Max}, {row.nMAR1Min, row.nMAR1Max}, {row.nMAR2Min, row.nMAR2Max}}};
        slots[a].nAttribType = row.nMAPropKind;
        for (size_t k = 0; k < ranges.size(); ++k) {
            const int32_t nMin = ranges[k].nMin;
            const int32_t nMax = ranges[k].nMax;
            // Drawn anew for each of the three values, so one may land in the upper part and
            // another in the lower. Together with the value itself that makes two calls per value
            // and six per slot.
            const int32_t q = GameMath::GetRandomNumber(1, 100);
            // A high quality makes the upper part of the range likely.
            const int32_t nSpan = Div32(Wrap32Mul(Wrap32Sub(nMax, nMin), nQuality + 10), 120);
            // With a range of 10 to 130 and quality 50, nSpan is 120 * 60 / 120 = 60 and the split
            // lies at 70. A q of 1 to 50 draws from 70 to 130, a higher one from 10 to 70. At
            // quality 100 the lower branch cannot be reached and the value comes from 120 to 130.
            slots[a].nValue[k] = q > nQuality ? GameMath::GetRandomNumber(nMin, Wrap32Add(nMin, nSpan))
                                              : GameMath::GetRandomNumber(Wrap32Add(nMin, nSpan), nMax);
        }
    }
    ClearFrom(slots, a);
    return true;
}

// Gold attributes are fixed by the row, and only their first value is drawn. A row without a set
// number gets no attributes and makes no draw.
bool ItemGenerator::GenMagicAttribGold(const EquipRow& row, MagicSlots& slots) const {
    size_t i = 0;
    if (row.nItemGroup >= 1) {
        for (; i < slots.size(); ++i) {
            const int32_t nType = row.*kGoldColumns[i].nType;
            // The first column without a type ends the list before its value is drawn, so columns
            // behind a gap are not read.
            if (nType < 1) break;
            // Type 1023 with a drawn value of 2 becomes magic_addskilllevel_v with the values 2,
            // -1 and 23. Outside 1000 to 1999 the type itself is the attribute id.
            const int32_t nValue = GameMath::GetRandomNumber(row.*kGoldColumns[i].nMin, row.*kGoldColumns[i].nMax);
            // Types 1000..1999 raise the level of skill (type mod 1000) of the wearer.
            if (nType >= 1000 && nType <= 1999) slots[i] = {magic_addskilllevel_v, {nValue, -1, nType % 1000}};
            else slots[i] = {nType, {nValue, -1, nType == magic_addphysicsdamage_p ? 6 : 0}};
        }
    }
    ClearFrom(slots, i);
    return true;
}
