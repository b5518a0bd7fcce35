#pragma once

#include <span>

#include "handlers/MessageDef.h"

// Items: the own character's items and money, their moves, trade, shops, the storage chest and
// the boxes that ask for an item.
class ItemMessages {
public:
    ItemMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
