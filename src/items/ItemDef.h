#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameDef.h"

// Constants of the items. Never instantiated.
class ItemDef {
public:
    ItemDef() = delete;

    // The world owner makes every item from this template: the folder, then the name.
    static constexpr std::string_view RS_PREFAB_ITEM_FOLDER = "Prefab/Item/";
    static constexpr std::string_view RS_PREFAB_ITEM_GAMEOBJECT = "Item";

    static constexpr int32_t NUM_BASE_ATTRIB = 7;
    static constexpr int32_t NUM_REQUIRE_ATTRIB = 6;
    static constexpr int32_t NUM_MAGIC_ATTRIB = 6;
};

// The genre picks the generator, and the colour of the name in the tooltip.
enum EN_ITEMGENRE : int32_t {
    item_equip = 0,
    item_medicine = 1,
    item_mine = 2,
    item_materials = 3,
    item_task = 4,
    item_townportal = 5,
    item_number = 6,
};

// The kind of an equipment item: its equipment table, its place and its drop-rate column of
// the magic-attribute table.
enum EN_EQUIPDETAILTYPE : int32_t {
    equip_meleeweapon = 0,
    equip_rangeweapon = 1,
    equip_armor = 2,
    equip_ring = 3,
    equip_amulet = 4,
    equip_boots = 5,
    equip_belt = 6,
    equip_helm = 7,
    equip_cuff = 8,
    equip_pendant = 9,
    equip_horse = 10,
    equip_detailnum = 11,
};

// One attribute slot of an item. It is handed to the character's attribute modifier as it
// stands, so it is the shared attribute record itself: id 0 is an empty slot, INVALID_ATTRIB
// a slot that applying skips.
using ST_KItemNormalAttrib = ST_KMagicAttrib;

struct ST_KItemCommonAttrib {
    int32_t nItemGenre = 0;
    // Equipment: an EN_EQUIPDETAILTYPE; other genres: the row's own detail value.
    int32_t nDetailType = 0;
    int32_t nParticularType = 0;
    int32_t nObjIdx = 0;
    bool bStack = false;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nPrice = 0;
    int32_t nLevel = 0;
    int32_t nSeries = 0;  // 0..4, -1 for none
    // 8-bit texts with their closing zero byte, as long as the table's text makes them.
    std::vector<uint8_t> szItemName;
    std::vector<uint8_t> szImageName;
    std::vector<uint8_t> szIntro;
    int32_t nNpcImage = 0;
};

// What the server sends to rebuild the item.
struct ST_KItemGeneratorParam {
    uint32_t uRandomSeed = 0;
    // Equipment and series-bound quest items: the six magic levels as sent (for a pink item
    // its pink attribute codes); zeros for the rest.
    std::array<int32_t, 6> nGeneratorLevel{};
    // 2 marks an insured item; above 2 it carries the unlock time the tooltip shows.
    int32_t nVersion = 0;
    int32_t nLuck = 0;
};

struct ST_KItemSpecialParam {
    int32_t uItemType = 0;  // 0 normal, 1 piece of a gold set, 2 pink
    int32_t uItemGroup = 0;  // the gold set number
    int32_t uItemGroupCount = 0;
};
