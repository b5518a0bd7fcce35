#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/GameDef.h"
#include "items/ItemListDef.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Item;
class MainCoreShell;
class MainPlayer;
class Npc;

// The own character's item rooms: the eleven equipment places, the bag, the storage chest,
// the quick-use column and the rooms the client only keeps empty, with the three moneys. The
// server owns the items; the list mirrors what it announces (Add, Remove) and applies the
// moves it confirms (ExchangeItemSelect). The player's taps only ask which move or use to
// request. Every stored item has its icon in its room's container, made, moved and destroyed
// together with it.
//
// The equipment half keeps the own character carrying exactly what its usable worn items
// give: their base and visible magic attributes and as many hidden magic attributes as each
// place's enhancement count, all three while a gold set is worn complete.
//
// A plain object of the own player, made by its creation and reset with it; no per-step work,
// main thread only.
class ItemList {
public:
    using Room = std::span<ST_PlayerItemRoom>;

    void Create();
    // Destroys every stored item and icon and zeroes the moneys; the character keeps what it
    // carries, since the own player resets it on its side.
    void CreateAgain();

    // --- Rooms.
    // True when stored, and for the places the client accepts without keeping anything; false
    // for a refused object, place, position or occupied cell.
    bool Add(platform::GameObject* goItemAdd, int32_t nPlace, int32_t nX, int32_t nY);
    // Takes the item off the character when it is worn, then destroys it and its icon. True
    // also when no room held it.
    bool Remove(platform::GameObject* goItemRemove);
    // The own player's full synchronisation keeps the rooms as they are.
    void RemoveAll() {}
    platform::GameObject* SearchID(uint32_t uID) const;
    // Whether some room holds the object: the item messages destroy the objects nobody holds.
    bool HoldsItem(const platform::GameObject* goItem) const;
    platform::GameObject* FindItemByUiItem(const platform::GameObject* goUiItem) const;
    // The place code of the room holding the icon, or -1.
    int32_t FindPlaceItemByUiItem(const platform::GameObject* goUiItem) const;
    // The move a second tap on a selected icon asks for; false when it asks for none.
    bool GetMoveItemSelectPosByUiItem(const platform::GameObject* goUiItem, ST_ItemPos& ipSrcPos,
                                      ST_ItemPos& ipDesPos) const;
    // What a tap on a quick-use icon uses: the quick-use item's id, from a bag cell holding
    // the same kind when there is one. The outputs stay as they are for any other icon.
    void GetItemImmediacyUseByUiItem(const platform::GameObject* goUiItem, uint32_t& uId, ST_ItemPos& ipSrcPos) const;
    // A move the server has confirmed; whatever cannot be applied changes nothing.
    void ExchangeItemSelect(ST_ItemPos ipSrcPos, ST_ItemPos ipDesPos);
    // A negative value keeps its money.
    void SetMoney(int32_t nMoney1, int32_t nMoney2, int32_t nMoney3);

    // --- Equipment.
    static int32_t GetEquipPlace(int32_t nType);
    static bool Fit(const platform::GameObject* goItemFit, int32_t nPlace);
    bool EnoughAttrib(const ST_KMagicAttrib& kmaAttrib) const;
    bool CanEquip(const platform::GameObject* goItemEquip, int32_t nPlace) const;
    // Puts the item on a place (-1: its own place) without asking its requirements: the
    // server has placed it. The caller empties the place first.
    bool Equip(platform::GameObject* goItemEquip, int32_t nPlace);
    // nPos 0 or less: the first place holding the object. The place's icon is the caller's.
    bool UnEquip(platform::GameObject* goItemUnEquip, int32_t nPos);
    int32_t GetEquipEnhance(int32_t nPlace) const;
    // The count with the partner places' items taken whatever their state, for the riding
    // switch.
    int32_t GetEquipEnhanceP(int32_t nPlace) const;
    int32_t GetActiveAttribNum(const platform::GameObject* goItemActive) const;
    void InfectionNextEquip(int32_t nEquipPlace, bool bEquip);
    void ActiveEquipItemGoldInGroup(platform::GameObject* goItemAvtive, bool bActive);
    platform::GameObject* GetEquipment(int32_t nIdx) const;
    // The weapon's detail type (0 melee, 1 range), -1 for no weapon or a worn-out one.
    int32_t GetWeaponType() const;
    // The weapon's particular type, worn out or not; -1 for no weapon.
    int32_t GetWeaponParticular() const;
    void GetWeaponDamage(int32_t& nMin, int32_t& nMax) const;

    ST_PlayerItemRoom m_pirHand;
    ST_PlayerItemRoom m_pirBackHand;
    std::array<ST_PlayerItemRoom, itempart_num> m_pirEquipItem{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_PGBOX_ITEM> m_pirPGBoxItem{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_EQUIPMENT_ITEM> m_pirEquipment{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_REPOSITORY_ITEM> m_pirRepository{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_TRADE_ITEM> m_pirTrade{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_EQUIPMENT_ITEM> m_pirTradeback{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_TRADE1_ITEM> m_pirTrade1{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_IMMEDIACY_ITEM> m_pirImmediacy{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_CHECKBOX_ITEM> m_pirCheckbox{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_BUYSHOP_ITEM> m_pirBuyshop{};
    std::array<ST_PlayerItemRoom, GameDef::MAX_RPNEW_ITEM> m_pirRpnew{};

    using ActiveTable = std::array<std::array<int32_t, ItemListDef::MAX_ITEM_ACTIVE>, itempart_num>;
    ActiveTable m_aNActiveEquip{};
    ActiveTable m_aNActivedEquip{};

    bool m_bKickAllMacatric = false;
    int32_t m_nMoneyEquipment = 0;
    int32_t m_nMoneyRepository = 0;
    int32_t m_nMoneyTrade = 0;

    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

    platform::Ref<platform::GameObject> m_goUiHanhTrang;
    platform::Ref<platform::GameObject> m_goUiNhanVat;
    platform::Ref<platform::GameObject> m_goUiRuongChua;
    platform::Ref<platform::GameObject> m_goUiHTChuaDo;
    platform::Ref<platform::GameObject> m_goUiNVTrangBi;
    platform::Ref<platform::GameObject> m_goUiRCChuaDo;
    platform::Ref<platform::GameObject> m_goUiTTSDVPChuaDo;

private:
    struct ST_FoundCell {
        int32_t nPlace = -1;
        size_t uIndex = 0;
        ST_PlayerItemRoom* pCell = nullptr;
    };
    // Calls fn(place code, room) over the searched rooms in their order until it answers true.
    template <class Fn> bool ForEachSearchedRoom(Fn&& fn) const;
    ST_FoundCell FindCell(const platform::GameObject* goItem) const;
    ST_FoundCell FindIcon(const platform::GameObject* goUiItem) const;

    Npc* OwnNpc() const;
    Item* ItemOn(int32_t nPlace) const;
    bool IsUsable(int32_t nPlace, const Item& item) const;
    int32_t CountEnhance(int32_t nPlace, bool bPartnersUsable) const;
    void RefreshWeaponDamage();

    platform::GameObject* Container(int32_t nPlace) const;
    // Parents the icon to its room's container at the cell's position.
    void PlaceIcon(platform::GameObject* goUiItem, int32_t nPlace, size_t uIndex) const;
    // The cell takes the icon; an icon it held without an item goes.
    static void TakeIcon(ST_PlayerItemRoom& cell, platform::GameObject* goUiItem);
    void MakeIcon(ST_PlayerItemRoom& cell, const Item& item, int32_t nPlace, size_t uIndex) const;
    void ParentToPlayer(platform::GameObject* goItem) const;
    static void DestroyCell(ST_PlayerItemRoom& cell);
};
