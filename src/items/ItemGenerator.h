#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/MainDataDef.h"
#include "items/ItemDef.h"
#include "items/ItemGeneratorDef.h"
#include "platform/Ref.h"

class Item;
class MainData;

// Rebuilds every item the server announces from the game tables and the server's seed. The
// server builds the same item from the same seed, so the number, order and ranges of the
// draws here are part of the protocol: each generator seeds the one global generator (where
// it draws at all) and nothing else may draw until its last draw. The world owner keeps the
// one generator; it also keeps the gold sets, with a worn flag per piece that the equipment
// logic sets.
//
// Magic levels are given as a span: empty means the item came without any.
class ItemGenerator {
public:
    using MagicSlots = std::array<ST_KItemNormalAttrib, ItemDef::NUM_MAGIC_ATTRIB>;

    void Create();
    // Once the game tables have loaded: the gold sets with their worn flags, and the
    // candidate lists of the magic-attribute table.
    void LoadGameDataStart();

    // The set numbered nGroup and, through aBActive, its live worn flags; for a number no
    // set has (0 and below included) an empty set and no flags.
    const ST_EQUIP_ITEM_GOLD_GROUP& GetEquipItemGoldGroup(int32_t nGroup, const std::vector<bool>*& aBActive) const;
    // True while every piece of at least one set is worn.
    bool IsFullItemGoldInGroup() const;
    void SetActiveEquipItemGoldInGroup(int32_t nGroup, int32_t nDetailType, int32_t nParticularType, bool bActive);
    // Every piece of every set not worn, as for a character that wears nothing.
    void ClearActiveEquipItemGold();

    bool GenTownPortal(Item& item) const;
    bool GenQuest(int32_t nDetailType, Item& item, int32_t nVersion, std::span<const int32_t> aNMALevel,
                  int32_t nSeriesReq) const;
    bool GenMedicine(int32_t nDetailType, int32_t nLevel, Item& item) const;
    bool GenEquipment(int32_t nDetailType, int32_t nParticularType, int32_t nSeriesReq, int32_t nLevel,
                      std::span<const int32_t> aNMALevel, int32_t nLucky, Item& item);

    // The magic generators fill the slots the equipment generator made empty, continuing the
    // draws after the seven base draws. False only for an empty magic-attribute table.
    bool GenMagicAttrib(int32_t nType, const std::array<int32_t, 6>& aNMALevel, int32_t nSeriesReq, int32_t nLucky,
                        MagicSlots& slots);
    bool GenMagicAttribPink(int32_t nType, const std::array<int32_t, 6>& aNMALevel, int32_t nSeriesReq,
                            MagicSlots& slots);
    bool GenMagicAttribGold(const MainDataDef::ST_MemberItemEquipmentData& row, MagicSlots& slots) const;

private:
    const MainData* Data() const;
    const std::vector<MainDataDef::ST_MemberItemMagicAttribData>* MagicRows();
    void BuildMagicCandidates();
    std::span<const int32_t> MagicCandidates(size_t nSlot, int32_t nType, int32_t nSeries) const;

    std::vector<ST_EQUIP_ITEM_GOLD_GROUP> lEigrEquipItemGoldGroup;
    std::vector<std::vector<bool>> aBEquipItemGoldGroup;
    platform::Ref<MainData> m_scMainData;

    // Rows of the magic-attribute table that a slot may take, made once per table: by slot
    // parity (even slots take visible rows), detail type and series (rows of that series and
    // of every series), each in row order, so a slot reads only its own candidates. They are
    // remade when the table is not the one they were made from.
    std::array<std::vector<int32_t>, 2 * equip_detailnum * series_num> m_aVMagicCandidates;
    const MainDataDef::ST_MemberItemMagicAttribData* m_pMagicRowsBuilt = nullptr;
    size_t m_uMagicRowsBuilt = 0;
    // The survivors of one slot's luck roll; as long as the longest candidate list.
    std::vector<int32_t> m_vMagicSurvivors;
};
