#pragma once

#include <array>
#include <cstdint>

#include "core/GameDef.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class MainPlayer;

// The own character's item rooms. So far the equipment places, the money and what the
// casting rules and the own character's values ask of the worn items; the rooms, their moves
// and the equip rules come with the items.
class ItemList {
public:
    // Finds the own player, whose strength sets the bare-hand damage.
    void Create();
    void CreateAgain();
    // The own character's full synchronisation asks for it first; the rooms keep their items.
    void RemoveAll() {}
    // A negative amount leaves that money as it is.
    void SetMoney(int32_t nMoney1, int32_t nMoney2, int32_t nMoney3);

    // The weapon's detail type (0 melee, 1 range), -1 for no weapon or a worn-out one.
    int32_t GetWeaponType() const;
    // The weapon's particular type, worn out or not; -1 for no weapon.
    int32_t GetWeaponParticular() const;
    // The worn weapon's damage range; bare hands give current strength / 5 + 1 for both.
    void GetWeaponDamage(int32_t& nMin, int32_t& nMax) const;
    // How many hidden magic lines of the item on a place are switched on. Until the equip
    // rules come, none are.
    int32_t GetEquipEnhance(int32_t nPlace) const;
    // The move a tap on an item's interface object asks for; no move until the rooms come.
    bool GetMoveItemSelectPosByUiItem(platform::GameObject* goUiItem, ST_ItemPos& ipSrcPos, ST_ItemPos& ipDesPos) const;

    std::array<ST_PlayerItemRoom, itempart_num> m_pirEquipItem{};
    int32_t m_nMoneyEquipment = 0;
    int32_t m_nMoneyRepository = 0;
    int32_t m_nMoneyTrade = 0;
    platform::Ref<MainPlayer> m_scMainPlayer;
};
