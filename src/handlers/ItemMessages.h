#pragma once

#include <cstdint>
#include <span>

#include "handlers/MessageDef.h"

class MainNetAgent;

// Items: the own character's items and money, their moves, trade, shops, the storage chest and
// the boxes that ask for an item.
class ItemMessages {
public:
    ItemMessages() = delete;

    static std::span<const ST_MessageRow> Rows();

    static bool s2cSyncItem(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cRemoveItem(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cOpenStoreBox(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerMoveItemSelect(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
};
