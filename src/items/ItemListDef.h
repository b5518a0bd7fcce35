#pragma once

#include <cstdint>

// Constants of the own character's item lists. Never instantiated. Item positions are the
// shared ST_ItemPos of the core.
class ItemListDef {
public:
    ItemListDef() = delete;

    // Equipment places that can switch on the hidden magic attributes of one place.
    static constexpr int32_t MAX_ITEM_ACTIVE = 2;
};
