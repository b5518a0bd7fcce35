#pragma once

#include <array>
#include <cstdint>

#include "core/GameDef.h"
#include "platform/GameObject.h"

// The own character's item rooms. So far only the equipment places and what the casting
// rules ask of the weapon place; the rooms, their moves and the equip rules come with the
// items.
class ItemList {
public:
    // The weapon's detail type (0 melee, 1 range), -1 for no weapon or a worn-out one.
    int32_t GetWeaponType() const;
    // The weapon's particular type, worn out or not; -1 for no weapon.
    int32_t GetWeaponParticular() const;

    std::array<ST_PlayerItemRoom, itempart_num> m_pirEquipItem{};
};
