/*
 * Keeps the player's items in rooms of cells, each cell pairing an item object with its icon, and
 * carries the effects of worn items over to the player's NPC. Create finds the player, the shell
 * and the panels, which the later calls rely on; Add, Remove and ExchangeItemSelect then change
 * the cells. Whatever enters or leaves a worn place goes through Equip and UnEquip, which count
 * the supporting pieces, apply or remove attributes, pass the change on to neighbouring places and
 * update the gold sets. That count depends on what is worn at that moment and on
 * m_bKickAllMacatric, so the order of the steps matters throughout. The searches by id, object or
 * icon share one walk over the rooms.
 */
#include "items/ItemList.h"

#include <string>

#include "core/GameMath.h"
#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "items/Item.h"
#include "items/ItemDef.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "ui/UiHanhTrangDef.h"
#include "ui/UiNhanVatDef.h"
#include "ui/UiRuongChuaDef.h"
#include "ui/UiTTSDVatPhamDef.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MainPlayerDef.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;

namespace {

// Row p names the two places that the item worn at place p supports; InfectionNextEquip reads it.
// It must stay the exact reverse of kActivedEquip: row 0 here names 4 and 7, and rows 4 and 7
// there both name 0. Row 10 names only itself.
constexpr ItemList::ActiveTable kActiveEquip = {
    {{4, 7}, {3, 0}, {1, 6}, {7, 4}, {5, 9}, {2, 8}, {0, 3}, {5, 9}, {6, 1}, {2, 8}, {10, 10}}};
// Row p names the two places whose items support the item worn at p; CountEnhance reads it. Row 0
// names 1 and 6, so the item at place 0 can gain at most two from its partners.
constexpr ItemList::ActiveTable kActivedEquip = {
    {{1, 6}, {8, 2}, {9, 5}, {6, 1}, {3, 0}, {4, 7}, {2, 8}, {3, 0}, {5, 9}, {4, 7}, {10, 10}}};

// The place of each equipment detail type; a ring also fits the second ring place.
constexpr std::array<int32_t, equip_detailnum> kEquipPlace = {
    itempart_weapon, itempart_weapon, itempart_body, itempart_ring1,   itempart_amulet, itempart_foot,
    itempart_belt,   itempart_head,   itempart_cuff, itempart_pendant, itempart_horse};

bool IsPlace(int32_t nPlace) { return nPlace >= 0 && nPlace < itempart_num; }

// The caller must have checked the place with IsPlace: a negative number would turn into a huge
// index.
size_t PlaceIndex(int32_t nPlace) { return static_cast<size_t>(nPlace); }

// Passes null through, so callers can hand over an empty cell and test only the result.
Item* ItemOf(const GameObject* go) { return go ? go->GetComponent<Item>() : nullptr; }

Item* ItemOf(const ST_PlayerItemRoom& cell) { return ItemOf(cell.goItem.Get()); }

struct ST_GridShape {
    int32_t nWidth;
    int32_t nHeight;
};

// A grid position inside a room of nCount cells; its cell index when it is one.
bool GridIndex(ST_GridShape shape, int32_t nCount, int32_t nX, int32_t nY, size_t& uIndex) {
    // The column is checked against the width by itself, since a column too large would otherwise
    // land in the next row. With a width of 6, column 2 of row 3 is cell 2 + 3 * 6 = 20, while
    // column 8 of row 2 would give the same 20 and is refused here.
    if (nX < 0 || nX >= shape.nWidth || nY < 0 || nY >= shape.nHeight) return false;
    const int64_t nIndex = int64_t{nX} + int64_t{nY} * shape.nWidth;
    // The room may hold fewer cells than width times height, so the index is checked against the
    // real count too. uIndex is written only on success.
    if (nIndex >= nCount) return false;
    uIndex = static_cast<size_t>(nIndex);
    return true;
}

// The reverse of GridIndex: with a width of 6, cell 20 gives column 20 % 6 = 2 and row 20 / 6 = 3.
// The width must be that of the room the index came from.
ST_ItemPos GridPos(int32_t nPlace, size_t uIndex, int32_t nWidth) {
    const int32_t nIndex = static_cast<int32_t>(uIndex);
    return {nPlace, nIndex % nWidth, nIndex / nWidth};
}

// The first empty cell in index order, or -1.
int32_t FirstEmpty(std::span<const ST_PlayerItemRoom> room) {
    // Only the item decides whether a cell is empty; an icon left without an item does not fill
    // it.
    for (size_t i = 0; i < room.size(); ++i)
        if (!room[i].goItem) return static_cast<int32_t>(i);
    return -1;
}

// A panel that was not found counts as closed.
bool IsActive(const platform::Ref<GameObject>& go) { return go && go->ActiveSelf(); }

// Takes the cell's item and icon, leaving it empty.
ST_PlayerItemRoom TakeOut(ST_PlayerItemRoom& cell) {
    // Copied before the clearing, because cell is a reference to the room itself. Item and icon
    // leave together and nothing is destroyed.
    ST_PlayerItemRoom taken = cell;
    cell = {};
    return taken;
}

}  // namespace

// Empties the cells without destroying what they refer to, unlike CreateAgain. A player, shell or
// panel that cannot be found is logged and leaves its reference empty; the other methods test for
// that.
void ItemList::Create() {
    m_pirHand = {};
    m_pirBackHand = {};
    for (Room room : {Room(m_pirEquipItem), Room(m_pirPGBoxItem), Room(m_pirEquipment), Room(m_pirRepository),
                      Room(m_pirTrade), Room(m_pirTradeback), Room(m_pirTrade1), Room(m_pirImmediacy),
                      Room(m_pirCheckbox), Room(m_pirBuyshop), Room(m_pirRpnew)})
        for (ST_PlayerItemRoom& cell : room) cell = {};
    m_aNActiveEquip = kActiveEquip;
    m_aNActivedEquip = kActivedEquip;
    m_bKickAllMacatric = false;
    m_nMoneyEquipment = m_nMoneyRepository = m_nMoneyTrade = 0;

    // Dropped before the early returns below, so that a second call that finds less does not keep
    // references from the first.
    m_scMainPlayer.Reset();
    m_scMainCoreShell.Reset();
    for (platform::Ref<GameObject>* ref : {&m_goUiHanhTrang, &m_goUiNhanVat, &m_goUiRuongChua, &m_goUiHTChuaDo,
                                           &m_goUiNVTrangBi, &m_goUiRCChuaDo, &m_goUiTTSDVPChuaDo})
        ref->Reset();
    platform::World* world = platform::World::Current();
    if (!world) return;
    // A missing player does not stop the set-up. Until there is one, OwnNpc gives null, and Equip,
    // UnEquip and CanEquip refuse.
    if (GameObject* goMainPlayer = world->FindWithTag("MainPlayer"); !goMainPlayer)
        Log::Write("Loi ItemList Create goMainPlayer == null");
    else if (m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>(); !m_scMainPlayer)
        Log::Write("Loi ItemList Create m_scMainPlayer == null");
    if (GameObject* goMainCoreShell = world->FindWithTag("MainCoreShell"); !goMainCoreShell)
        Log::Write("Loi ItemList Create goMainCoreShell == null");
    else if (m_scMainCoreShell = goMainCoreShell->GetComponent<MainCoreShell>(); !m_scMainCoreShell)
        Log::Write("Loi ItemList Create m_scMainCoreShell == null");
    // Without the main UI no panel is set, Container gives null for every place, and items are
    // kept without icons.
    GameObject* goMainUi = world->FindWithTag("MainUi");
    if (!goMainUi) {
        Log::Write("Loi ItemList Create goMainUi == null");
        return;
    }

    // Direct children only, hidden ones too: the panels are hidden until the player opens them.
    auto child = [](const GameObject* parent, std::string_view name) -> GameObject* {
        // Taking a null parent lets the calls be nested for the deeper panel below: if one level
        // is missing, the levels under it come out null too.
        if (!parent) return nullptr;
        for (GameObject* c : parent->Children())
            if (c->Name() == name) return c;
        return nullptr;
    };
    // A missing UiGame gets no message of its own; the check after the loop reports it, since all
    // seven panels are then empty.
    if (GameObject* goUiGame = child(goMainUi, "UiGame")) {
        for (GameObject* panel : goUiGame->Children()) {
            if (panel->Name() == "UiHanhTrang") {
                m_goUiHanhTrang = panel;
                m_goUiHTChuaDo = child(panel, "UiHTChuaDo");
            } else if (panel->Name() == "UiNhanVat") {
                m_goUiNhanVat = panel;
                m_goUiNVTrangBi = child(panel, "UiNVTrangBi");
            } else if (panel->Name() == "UiRuongChua") {
                m_goUiRuongChua = panel;
                m_goUiRCChuaDo = child(panel, "UiRCChuaDo");
            } else if (panel->Name() == "UiTrungTam") {
                m_goUiTTSDVPChuaDo = child(child(child(panel, "UiTTSuDung"), "UiTTSDVatPham"), "UiTTSDVPChuaDo");
            }
        }
    }
    if (!m_goUiHanhTrang || !m_goUiNhanVat || !m_goUiRuongChua || !m_goUiHTChuaDo || !m_goUiNVTrangBi ||
        !m_goUiRCChuaDo || !m_goUiTTSDVPChuaDo)
        Log::Write(
            "Loi ItemList Create m_goUiHanhTrang == null || m_goUiNhanVat == null || m_goUiRuongChua == null || "
            "m_goUiHTChuaDo == null || m_goUiNVTrangBi == null || m_goUiRCChuaDo == null || "
            "m_goUiTTSDVPChuaDo == null");
}

// Empties the list for reuse and destroys the item objects and icons. The player, shell and panels
// found by Create stay, and so do the two support tables.
void ItemList::CreateAgain() {
    DestroyCell(m_pirHand);
    DestroyCell(m_pirBackHand);
    for (Room room : {Room(m_pirEquipItem), Room(m_pirPGBoxItem), Room(m_pirEquipment), Room(m_pirRepository),
                      Room(m_pirTrade), Room(m_pirTradeback), Room(m_pirTrade1), Room(m_pirImmediacy),
                      Room(m_pirCheckbox), Room(m_pirBuyshop), Room(m_pirRpnew)})
        for (ST_PlayerItemRoom& cell : room) DestroyCell(cell);
    m_bKickAllMacatric = false;
    m_nMoneyEquipment = m_nMoneyRepository = m_nMoneyTrade = 0;
    // The worn items went without being taken off, so their set pieces would stay marked
    // worn: the next character would find a set complete that it does not wear.
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->m_igItemGen.ClearActiveEquipItemGold();
}

// ---------------------------------------------------------------------------------------------
// Cells, icons and searches

template <class Fn> bool ItemList::ForEachSearchedRoom(Fn&& fn) const {
    // Calls fn room by room until one call returns true, so the order here decides which match
    // wins. m_pirBackHand and m_pirTradeback are not walked, so no search finds what lies there.
    // The const_cast lets const searches share the walk and still return a cell that Remove can
    // empty.
    auto& self = const_cast<ItemList&>(*this);
    return fn(pos_hand, Room(&self.m_pirHand, 1)) || fn(pos_equip, Room(self.m_pirEquipItem)) ||
           fn(pos_pgbox, Room(self.m_pirPGBoxItem)) || fn(pos_equiproom, Room(self.m_pirEquipment)) ||
           fn(pos_repositoryroom, Room(self.m_pirRepository)) || fn(pos_traderoom, Room(self.m_pirTrade)) ||
           fn(pos_trade1, Room(self.m_pirTrade1)) || fn(pos_immediacy, Room(self.m_pirImmediacy)) ||
           fn(pos_checkbox, Room(self.m_pirCheckbox)) || fn(pos_buyshop, Room(self.m_pirBuyshop)) ||
           fn(pos_rpnew, Room(self.m_pirRpnew));
}

// Compares the object itself, not its id. When nothing is found, or goItem is null, pCell stays
// null, and callers must test it before using the place or index. The cell pointer leads into the
// room, so it shows whatever the cell holds later.
ItemList::ST_FoundCell ItemList::FindCell(const GameObject* goItem) const {
    ST_FoundCell found;
    if (!goItem) return found;
    ForEachSearchedRoom([&](int32_t nPlace, Room room) {
        for (size_t i = 0; i < room.size(); ++i) {
            if (room[i].goItem.Get() != goItem) continue;
            found = {nPlace, i, &room[i]};
            return true;
        }
        return false;
    });
    return found;
}

ItemList::ST_FoundCell ItemList::FindIcon(const GameObject* goUiItem) const {
    ST_FoundCell found;
    if (!goUiItem) return found;
    ForEachSearchedRoom([&](int32_t nPlace, Room room) {
        for (size_t i = 0; i < room.size(); ++i) {
            // An icon counts only while its cell has an item. Add can leave an icon on a worn
            // place whose item was refused, and a click on that one finds nothing.
            if (!room[i].goItem || room[i].goUiItem.Get() != goUiItem) continue;
            found = {nPlace, i, &room[i]};
            return true;
        }
        return false;
    });
    return found;
}

// Only these four places are drawn by this class; for the rest null tells MakeIcon and PlaceIcon
// to do nothing.
GameObject* ItemList::Container(int32_t nPlace) const {
    switch (nPlace) {
        case pos_equip:
            return m_goUiNVTrangBi.Get();
        case pos_equiproom:
            return m_goUiHTChuaDo.Get();
        case pos_repositoryroom:
            return m_goUiRCChuaDo.Get();
        case pos_immediacy:
            return m_goUiTTSDVPChuaDo.Get();
        default:
            return nullptr;
    }
}

void ItemList::PlaceIcon(GameObject* goUiItem, int32_t nPlace, size_t uIndex) const {
    GameObject* container = Container(nPlace);
    if (!goUiItem || !container) return;
    // The parent comes first, because the scale and position set afterwards are local to it.
    goUiItem->SetParent(container, false);
    goUiItem->SetLocalScale({1, 1, 1});
    const int32_t i = static_cast<int32_t>(uIndex);
    int32_t nX = 0;
    int32_t nY = 0;
    switch (nPlace) {
        case pos_equip:
            // With no position listed for the place, the icon stays where it is inside its new
            // parent.
            if (uIndex >= UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_X.size() ||
                uIndex >= UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_Y.size())
                return;
            nX = UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_X[uIndex];
            nY = UiNhanVatDef::POSITION_NHANVAT_TRANGBI_ITEM_Y[uIndex];
            break;
        case pos_equiproom: {
            using D = UiHanhTrangDef;
            // The cell index is split into column and row as in GridPos. Rows are subtracted
            // below, so a later row has a smaller Y.
            const int32_t x = i % GameDef::EQUIPMENT_ROOM_WIDTH, y = i / GameDef::EQUIPMENT_ROOM_WIDTH;
            nX = D::POSITION_HANHTRANG_CHUADO_ITEM_START_X + x * D::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_X;
            nY = D::POSITION_HANHTRANG_CHUADO_ITEM_START_Y - y * D::DISTANCE_HANHTRANG_CHUADO_ITEM_NEXT_Y;
            break;
        }
        case pos_repositoryroom: {
            using D = UiRuongChuaDef;
            const int32_t x = i % GameDef::REPOSITORY_ROOM_WIDTH, y = i / GameDef::REPOSITORY_ROOM_WIDTH;
            nX = D::POSITION_RUONGCHUA_CHUADO_ITEM_START_X + x * D::DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_X;
            nY = D::POSITION_RUONGCHUA_CHUADO_ITEM_START_Y - y * D::DISTANCE_RUONGCHUA_CHUADO_ITEM_NEXT_Y;
            break;
        }
        case pos_immediacy: {
            using D = UiTTSDVatPhamDef;
            // The axes are swapped against the bag and the chest: the column moves the icon along
            // Y and the row along X. Column 2 of row 0 therefore sits at the start X and two steps
            // below the start Y.
            const int32_t x = i % GameDef::IMMEDIACY_ROOM_WIDTH, y = i / GameDef::IMMEDIACY_ROOM_WIDTH;
            nX = D::POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_X +
                 y * D::DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_X;
            nY = D::POSITION_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_START_Y -
                 x * D::DISTANCE_TRUNGTAM_SUDUNG_VATPHAM_CHUADO_ITEM_NEXT_Y;
            break;
        }
        default:
            return;
    }
    goUiItem->SetLocalPosition({static_cast<float>(nX), static_cast<float>(nY), 0});
}

// Gives the cell a new icon and destroys the one it had, which would otherwise stay on the panel
// with no cell pointing to it. The test for the same object keeps an icon from being destroyed
// when it is set again.
void ItemList::TakeIcon(ST_PlayerItemRoom& cell, GameObject* goUiItem) {
    if (GameObject* old = cell.goUiItem.Get(); old && old != goUiItem) old->GetWorld().Destroy(old);
    cell.goUiItem = goUiItem;
}

void ItemList::MakeIcon(ST_PlayerItemRoom& cell, const Item& item, int32_t nPlace, size_t uIndex) const {
    GameObject* container = Container(nPlace);
    if (!container) return;
    const std::string strFolder(UiHanhTrangDef::RS_PREFAB_HANHTRANG_CHUADO_FOLDER);
    const auto icon = platform::Resources::LoadTemplate(
        strFolder + std::string(UiHanhTrangDef::RS_PREFAB_HANHTRANG_VATPHAM_GAMEOBJECT));
    // Leaving here or just below keeps whatever icon the cell already had; the old one goes only
    // once the new one exists.
    if (!icon) return;
    platform::World& world = container->GetWorld();
    GameObject* goUiItem = world.Instantiate(*icon, platform::Vec3{});
    if (!goUiItem) return;
    // The cell gets the icon before the picture is loaded, so an item whose picture fails still
    // has an icon that can be clicked and moved.
    TakeIcon(cell, goUiItem);
    PlaceIcon(goUiItem, nPlace, uIndex);

    // The picture's name comes from the tables; the loader refuses one that would leave the
    // resource folder, and the item then simply shows no picture.
    const auto picture = platform::Resources::LoadTemplate(
        strFolder + GameMath::ConvertByteToString(item.m_kcaCommonAttrib.szImageName));
    if (!picture) return;
    GameObject* goPicture = world.Instantiate(*picture, platform::Vec3{});
    if (!goPicture) return;
    // The picture hangs under the icon, so PlaceIcon has only the icon to move.
    goPicture->SetParent(goUiItem, false);
    goPicture->SetLocalScale({1, 1, 1});
    goPicture->SetLocalPosition({0, 0, 0});
}

void ItemList::ParentToPlayer(GameObject* goItem) const {
    if (MainPlayer* player = m_scMainPlayer.Get(); player && goItem) goItem->SetParent(player->gameObject());
}

// Ends the life of both objects and clears the cell, so no reference to them stays in the room. It
// does not take off worn attributes; Remove calls UnEquip first for that.
void ItemList::DestroyCell(ST_PlayerItemRoom& cell) {
    if (GameObject* go = cell.goItem.Get()) go->GetWorld().Destroy(go);
    if (GameObject* go = cell.goUiItem.Get()) go->GetWorld().Destroy(go);
    cell = {};
}

// ---------------------------------------------------------------------------------------------
// Rooms

bool ItemList::Add(GameObject* goItemAdd, int32_t nPlace, int32_t nX, int32_t nY) {
    const Item* item = ItemOf(goItemAdd);
    if (!item) return false;
    switch (nPlace) {
        case pos_equip: {
            // For a worn place nX is the place number and nY is not used. An occupied place is
            // refused, because Equip would overwrite the item without taking off its attributes.
            if (!IsPlace(nX) || m_pirEquipItem[PlaceIndex(nX)].goItem) return false;
            Equip(goItemAdd, nX);
            ST_PlayerItemRoom& cell = m_pirEquipItem[PlaceIndex(nX)];
            // Equip can refuse the item, for instance when it does not fit the place or there is
            // no NPC, so the cell is asked whether it took it. The true returned below does not
            // tell the two cases apart.
            if (cell.goItem.Get() == goItemAdd) ParentToPlayer(goItemAdd);
            // The icon comes whether or not the item fitted: the server has put it there.
            MakeIcon(cell, *item, nPlace, PlaceIndex(nX));
            return true;
        }
        case pos_equiproom:
        case pos_repositoryroom:
        case pos_immediacy: {
            // Room and shape are chosen by the same tests and must stay paired, since GridIndex
            // uses the width of one and the size of the other.
            Room room = nPlace == pos_equiproom        ? Room(m_pirEquipment)
                        : nPlace == pos_repositoryroom ? Room(m_pirRepository)
                                                       : Room(m_pirImmediacy);
            const ST_GridShape shape =
                nPlace == pos_equiproom ? ST_GridShape{GameDef::EQUIPMENT_ROOM_WIDTH, GameDef::EQUIPMENT_ROOM_HEIGHT}
                : nPlace == pos_repositoryroom
                    ? ST_GridShape{GameDef::REPOSITORY_ROOM_WIDTH, GameDef::REPOSITORY_ROOM_HEIGHT}
                    : ST_GridShape{GameDef::IMMEDIACY_ROOM_WIDTH, GameDef::IMMEDIACY_ROOM_HEIGHT};
            size_t uIndex = 0;
            // On false the list holds nothing and the object is still the caller's.
            if (!GridIndex(shape, static_cast<int32_t>(room.size()), nX, nY, uIndex) || room[uIndex].goItem)
                return false;
            room[uIndex].goItem = goItemAdd;
            ParentToPlayer(goItemAdd);
            MakeIcon(room[uIndex], *item, nPlace, uIndex);
            return true;
        }
        case pos_hand:
        case pos_trade1:
        case pos_checkbox:
        case pos_pgbox:
        case pos_buyshop:
        case pos_rpnew:
            // Rooms the client keeps empty: the server may name them, the list keeps nothing.
            return true;
        default:
            return false;
    }
}

// Returns false only for null. An object that no searched room holds gives true and is left alone,
// not destroyed.
bool ItemList::Remove(GameObject* goItemRemove) {
    if (!goItemRemove) return false;
    const ST_FoundCell found = FindCell(goItemRemove);
    if (!found.pCell) return true;
    // Taking it off empties the place; the object and icon still go.
    if (found.nPlace == pos_equip) UnEquip(goItemRemove, static_cast<int32_t>(found.uIndex));
    // UnEquip has cleared the item reference, and DestroyCell destroys only what the cell refers
    // to, so the object is put back first. For other rooms this changes nothing.
    found.pCell->goItem = goItemRemove;
    DestroyCell(*found.pCell);
    return true;
}

// An id of 0 is never looked up. If two cells carried the same id, the first in the order of
// ForEachSearchedRoom would win.
GameObject* ItemList::SearchID(uint32_t uID) const {
    if (uID == 0) return nullptr;
    GameObject* goFound = nullptr;
    ForEachSearchedRoom([&](int32_t, Room room) {
        for (const ST_PlayerItemRoom& cell : room) {
            const Item* item = ItemOf(cell);
            if (!item || item->m_uID != uID) continue;
            goFound = cell.goItem.Get();
            return true;
        }
        return false;
    });
    return goFound;
}

bool ItemList::HoldsItem(const GameObject* goItem) const { return FindCell(goItem).pCell != nullptr; }

GameObject* ItemList::FindItemByUiItem(const GameObject* goUiItem) const {
    const ST_FoundCell found = FindIcon(goUiItem);
    return found.pCell ? found.pCell->goItem.Get() : nullptr;
}

int32_t ItemList::FindPlaceItemByUiItem(const GameObject* goUiItem) const {
    const ST_FoundCell found = FindIcon(goUiItem);
    return found.pCell ? found.nPlace : -1;
}

// Works out where a selected item would go, without moving anything; ExchangeItemSelect makes the
// move. ipSrcPos may already be written when the result is false, so the positions count only on
// true.
bool ItemList::GetMoveItemSelectPosByUiItem(const GameObject* goUiItem, ST_ItemPos& ipSrcPos,
                                            ST_ItemPos& ipDesPos) const {
    const ST_FoundCell found = FindIcon(goUiItem);
    if (!found.pCell) return false;
    auto firstEmptyBag = [this, &ipDesPos] {
        const int32_t nEmpty = FirstEmpty(m_pirEquipment);
        if (nEmpty < 0) return false;
        ipDesPos = GridPos(pos_equiproom, static_cast<size_t>(nEmpty), GameDef::EQUIPMENT_ROOM_WIDTH);
        return true;
    };
    switch (found.nPlace) {
        case pos_equip:
            if (!IsActive(m_goUiNhanVat)) return false;
            ipSrcPos = {pos_equip, static_cast<int32_t>(found.uIndex), 0};
            return firstEmptyBag();
        case pos_equiproom: {
            if (!IsActive(m_goUiHanhTrang)) return false;
            ipSrcPos = GridPos(pos_equiproom, found.uIndex, GameDef::EQUIPMENT_ROOM_WIDTH);
            // An open chest comes before the item's kind: even equipment and potions from the bag
            // then go to the chest, and a full chest means no move.
            if (IsActive(m_goUiRuongChua)) {
                const int32_t nEmpty = FirstEmpty(m_pirRepository);
                if (nEmpty < 0) return false;
                ipDesPos = GridPos(pos_repositoryroom, static_cast<size_t>(nEmpty), GameDef::REPOSITORY_ROOM_WIDTH);
                return true;
            }
            const Item* item = ItemOf(*found.pCell);
            if (!item) return false;
            switch (item->GetGenre()) {
                case item_equip: {
                    int32_t nPlace = GetEquipPlace(item->GetDetailType());
                    if (nPlace < 0) return false;
                    // A second ring goes to the free ring place. With both places taken the answer
                    // stays the first one, whose ring ExchangeItemSelect then swaps out.
                    if (nPlace == itempart_ring1 && m_pirEquipItem[itempart_ring1].goItem &&
                        !m_pirEquipItem[itempart_ring2].goItem)
                        nPlace = itempart_ring2;
                    ipDesPos = {pos_equip, nPlace, 0};
                    return true;
                }
                case item_medicine:
                    // These cells must agree with what ExchangeItemSelect allows: detail type 0 in
                    // cell 0, types 1 and 2 in cell 1, portal and task items in cell 2. A potion
                    // of another type gets no proposal, though it can be moved there by naming a
                    // cell.
                    if (item->GetDetailType() == 0) {
                        ipDesPos = {pos_immediacy, 0, 0};
                        return true;
                    }
                    if (item->GetDetailType() == 1 || item->GetDetailType() == 2) {
                        ipDesPos = {pos_immediacy, 1, 0};
                        return true;
                    }
                    return false;
                case item_task:
                case item_townportal:
                    ipDesPos = {pos_immediacy, 2, 0};
                    return true;
                default:
                    return false;
            }
        }
        case pos_repositoryroom:
            if (!IsActive(m_goUiRuongChua)) return false;
            ipSrcPos = GridPos(pos_repositoryroom, found.uIndex, GameDef::REPOSITORY_ROOM_WIDTH);
            return firstEmptyBag();
        default:
            return false;
    }
}

void ItemList::GetItemImmediacyUseByUiItem(const GameObject* goUiItem, uint32_t& uId, ST_ItemPos& ipSrcPos) const {
    if (!goUiItem) return;
    // Only the quick-use room is searched, so an icon from elsewhere leaves both outputs as they
    // were.
    for (size_t i = 0; i < m_pirImmediacy.size(); ++i) {
        const ST_PlayerItemRoom& cell = m_pirImmediacy[i];
        if (!cell.goItem || cell.goUiItem.Get() != goUiItem) continue;
        const Item* item = ItemOf(cell);
        if (!item) return;
        uId = item->m_uID;
        ipSrcPos = GridPos(pos_immediacy, i, GameDef::IMMEDIACY_ROOM_WIDTH);
        // The same kind of potion in the bag goes first, so the quick-use cell stays filled.
        for (size_t j = 0; j < m_pirEquipment.size(); ++j) {
            const Item* other = ItemOf(m_pirEquipment[j]);
            // The same kind means the same genre and detail type; the level is not compared. The
            // first match in bag order is taken.
            if (!other || other->GetGenre() != item->GetGenre() || other->GetDetailType() != item->GetDetailType())
                continue;
            ipSrcPos = GridPos(pos_equiproom, j, GameDef::EQUIPMENT_ROOM_WIDTH);
            break;
        }
        return;
    }
}

// Moves one item with its icon, or does nothing and gives no sign of it. Allowed are chest to bag,
// worn place to bag, and bag to quick-use cell, chest or worn place; every other pair is dropped.
// Positions are checked before they are used as indexes.
void ItemList::ExchangeItemSelect(ST_ItemPos ipSrcPos, ST_ItemPos ipDesPos) {
    constexpr ST_GridShape kBag{GameDef::EQUIPMENT_ROOM_WIDTH, GameDef::EQUIPMENT_ROOM_HEIGHT};
    constexpr ST_GridShape kChest{GameDef::REPOSITORY_ROOM_WIDTH, GameDef::REPOSITORY_ROOM_HEIGHT};
    constexpr ST_GridShape kQuick{GameDef::IMMEDIACY_ROOM_WIDTH, GameDef::IMMEDIACY_ROOM_HEIGHT};
    size_t uSrc = 0;
    size_t uDes = 0;

    if (ipSrcPos.nPlace == pos_repositoryroom) {
        if (ipDesPos.nPlace != pos_equiproom ||
            !GridIndex(kChest, GameDef::MAX_REPOSITORY_ITEM, ipSrcPos.nX, ipSrcPos.nY, uSrc) ||
            !GridIndex(kBag, GameDef::MAX_EQUIPMENT_ITEM, ipDesPos.nX, ipDesPos.nY, uDes))
            return;
        ST_PlayerItemRoom& src = m_pirRepository[uSrc];
        ST_PlayerItemRoom& des = m_pirEquipment[uDes];
        // Between chest and bag there is no swapping: the target cell must be empty.
        if (!src.goItem || des.goItem) return;
        des = TakeOut(src);
        PlaceIcon(des.goUiItem.Get(), pos_equiproom, uDes);
        return;
    }

    if (ipSrcPos.nPlace == pos_equip) {
        if (!IsPlace(ipSrcPos.nX) || ipDesPos.nPlace != pos_equiproom ||
            !GridIndex(kBag, GameDef::MAX_EQUIPMENT_ITEM, ipDesPos.nX, ipDesPos.nY, uDes))
            return;
        ST_PlayerItemRoom& place = m_pirEquipItem[PlaceIndex(ipSrcPos.nX)];
        // Held apart from the cell because UnEquip clears the cell's reference, and the object is
        // needed afterwards. The icon is saved for the same reason.
        GameObject* goWorn = place.goItem.Get();
        if (!goWorn) return;
        GameObject* goWornIcon = place.goUiItem.Get();
        // Must run while the item is still in its place, since UnEquip looks for it there and
        // counts its support from there.
        UnEquip(goWorn, ipSrcPos.nX);
        place.goUiItem.Reset();
        ST_PlayerItemRoom& des = m_pirEquipment[uDes];
        // A taken bag cell undoes the move: the item is put on again by Equip, which does not ask
        // the requirements, and gets its icon back.
        if (des.goItem) {
            Equip(goWorn, ipSrcPos.nX);
            place.goUiItem = goWornIcon;
            return;
        }
        des = {goWorn, goWornIcon};
        PlaceIcon(goWornIcon, pos_equiproom, uDes);
        return;
    }

    // From here on the source is a bag cell. A quick-use cell as source ends here, so its item
    // leaves only when a swap below pushes it out.
    if (ipSrcPos.nPlace != pos_equiproom ||
        !GridIndex(kBag, GameDef::MAX_EQUIPMENT_ITEM, ipSrcPos.nX, ipSrcPos.nY, uSrc))
        return;
    ST_PlayerItemRoom& src = m_pirEquipment[uSrc];
    if (!src.goItem) return;

    switch (ipDesPos.nPlace) {
        case pos_immediacy: {
            if (!GridIndex(kQuick, GameDef::MAX_IMMEDIACY_ITEM, ipDesPos.nX, ipDesPos.nY, uDes)) return;
            const Item* item = ItemOf(src);
            if (!item) return;
            // Each quick-use cell holds its own kind: red potions, blue ones, then the portal
            // and task items; other potions may go anywhere.
            bool bAllowed = false;
            if (item->GetGenre() == item_medicine) {
                const int32_t nDetail = item->GetDetailType();
                // Type 1 may go to cell 1 but not to cell 0; type 3 may go to any of the cells.
                // Genres other than potions, task items and portals stay refused.
                bAllowed = nDetail == 0 ? uDes == 0 : nDetail == 1 || nDetail == 2 ? uDes == 1 : true;
            } else if (item->GetGenre() == item_task || item->GetGenre() == item_townportal) {
                bAllowed = uDes == 2;
            }
            if (!bAllowed) return;
            // The source is emptied first, so that an item already in the quick-use cell can take
            // exactly that bag cell.
            ST_PlayerItemRoom moved = TakeOut(src);
            ST_PlayerItemRoom& des = m_pirImmediacy[uDes];
            if (des.goItem) {
                src = TakeOut(des);
                PlaceIcon(src.goUiItem.Get(), pos_equiproom, uSrc);
            }
            des = moved;
            PlaceIcon(des.goUiItem.Get(), pos_immediacy, uDes);
            return;
        }
        case pos_repositoryroom: {
            if (!GridIndex(kChest, GameDef::MAX_REPOSITORY_ITEM, ipDesPos.nX, ipDesPos.nY, uDes)) return;
            ST_PlayerItemRoom& des = m_pirRepository[uDes];
            if (des.goItem) return;
            des = TakeOut(src);
            PlaceIcon(des.goUiItem.Get(), pos_repositoryroom, uDes);
            return;
        }
        case pos_equip: {
            if (!IsPlace(ipDesPos.nX)) return;
            const int32_t x = ipDesPos.nX;
            ST_PlayerItemRoom& place = m_pirEquipItem[PlaceIndex(x)];
            // Taken out of the bag before the place is touched, which frees the bag cell for the
            // worn item. Each refusal below must put it back into src, or the list would lose it.
            ST_PlayerItemRoom moved = TakeOut(src);
            GameObject* goMoved = moved.goItem.Get();
            if (GameObject* goWorn = place.goItem.Get()) {
                GameObject* goWornIcon = place.goUiItem.Get();
                // What the worn item gave is gone before CanEquip is asked, so a new item that
                // needs strength supplied by the old one can be refused.
                UnEquip(goWorn, x);
                place.goUiItem.Reset();
                // The requirements are asked with the worn item off, as the server asks them.
                if (CanEquip(goMoved, x)) {
                    // CanEquip has already tested the NPC, the genre and the place that Equip
                    // tests, so the result is not looked at.
                    Equip(goMoved, x);
                    place.goUiItem = moved.goUiItem;
                    src = {goWorn, goWornIcon};
                    PlaceIcon(moved.goUiItem.Get(), pos_equip, PlaceIndex(x));
                    PlaceIcon(goWornIcon, pos_equiproom, uSrc);
                } else {
                    // The new item was refused, so both return to where they were, each with its
                    // own icon; neither icon was moved, so none needs placing.
                    Equip(goWorn, x);
                    place.goUiItem = goWornIcon;
                    src = moved;
                }
                return;
            }
            if (CanEquip(goMoved, x)) {
                Equip(goMoved, x);
                // TakeIcon rather than a plain assignment, because a place without an item may
                // still show an icon made by Add when Equip refused.
                TakeIcon(place, moved.goUiItem.Get());
                PlaceIcon(moved.goUiItem.Get(), pos_equip, PlaceIndex(x));
            } else {
                src = moved;
            }
            return;
        }
        default:
            return;
    }
}

// A negative amount leaves that purse unchanged, while 0 is stored: (500, -1, 0) sets the bag to
// 500, keeps the chest and empties the trade amount.
void ItemList::SetMoney(int32_t nMoney1, int32_t nMoney2, int32_t nMoney3) {
    if (nMoney1 >= 0) m_nMoneyEquipment = nMoney1;
    if (nMoney2 >= 0) m_nMoneyRepository = nMoney2;
    if (nMoney3 >= 0) m_nMoneyTrade = nMoney3;
}

// ---------------------------------------------------------------------------------------------
// Equipment

Npc* ItemList::OwnNpc() const {
    // Looked up anew on each call rather than kept. It is null while the player or its NPC is
    // missing.
    const MainPlayer* player = m_scMainPlayer.Get();
    const GameObject* go = player ? player->m_goNpc.Get() : nullptr;
    return go ? go->GetComponent<Npc>() : nullptr;
}

// Null for an empty place and for a number that is no place, so callers need no range check of
// their own.
Item* ItemList::ItemOn(int32_t nPlace) const {
    return IsPlace(nPlace) ? ItemOf(m_pirEquipItem[PlaceIndex(nPlace)]) : nullptr;
}

bool ItemList::IsUsable(int32_t nPlace, const Item& item) const {
    // Depends on the numbering of the places: those from itempart_head to itempart_cuff stop
    // working at durability 0. Only 0 counts as broken; a negative value still works.
    if (nPlace >= itempart_head && nPlace <= itempart_cuff) return item.m_nCurrentDur != 0;
    if (nPlace == itempart_horse) {
        const Npc* npc = OwnNpc();
        // A horse's attributes count only while the NPC rides. Equip applies and UnEquip removes
        // only what is usable at that moment, so a change of riding or durability in between must
        // be matched by applying or removing the attributes then.
        return npc && npc->m_bRideHorse;
    }
    return IsPlace(nPlace);
}

// Detail types 0 and 1 share the weapon place. A ring gives only the first ring place; the second
// is added by Fit. An unknown type gives -1.
int32_t ItemList::GetEquipPlace(int32_t nType) {
    return nType >= 0 && nType < equip_detailnum ? kEquipPlace[static_cast<size_t>(nType)] : -1;
}

bool ItemList::Fit(const GameObject* goItemFit, int32_t nPlace) {
    const Item* item = ItemOf(goItemFit);
    if (!item) return false;
    const int32_t nOwn = GetEquipPlace(item->GetDetailType());
    if (nOwn < 0) return false;
    return nPlace == nOwn || (nOwn == itempart_ring1 && nPlace == itempart_ring2);
}

bool ItemList::EnoughAttrib(const ST_KMagicAttrib& kmaAttrib) const {
    const MainPlayer* player = m_scMainPlayer.Get();
    // Strength, dexterity, vitality, energy and level are minimums, while series and sex must be
    // equal. These fail when the player or NPC they are read from is missing.
    const int32_t v = kmaAttrib.nValue[0];
    switch (kmaAttrib.nAttribType) {
        case magic_requirestr:
            return player && player->m_nCurStrength >= v;
        case magic_requiredex:
            return player && player->m_nCurDexterity >= v;
        case magic_requirevit:
            return player && player->m_nCurVitality >= v;
        case magic_requireeng:
            return player && player->m_nCurEngergy >= v;
        case magic_requirelevel: {
            const Npc* npc = OwnNpc();
            return npc && npc->m_nLevel >= v;
        }
        case magic_requireseries: {
            const Npc* npc = OwnNpc();
            return npc && npc->m_oatSeries == v;
        }
        case magic_requiresex: {
            const Npc* npc = OwnNpc();
            return npc && npc->m_nSex == v;
        }
        default:
            // An attribute that is not a known requirement never blocks an item.
            return true;
    }
}

bool ItemList::CanEquip(const GameObject* goItemEquip, int32_t nPlace) const {
    const Item* item = ItemOf(goItemEquip);
    if (!item || !OwnNpc() || item->GetGenre() != item_equip) return false;
    // A place of -1 means that no place is asked about, and only the genre and the requirements
    // count.
    if (nPlace != -1 && !Fit(goItemEquip, nPlace)) return false;
    // The end comes from GetRequirement, which must give INVALID_ATTRIB after the last entry. An
    // item without requirements passes at n = 0.
    for (int32_t n = 0;; ++n) {
        const ST_KMagicAttrib req = item->GetRequirement(n);
        if (req.nAttribType == MagicAttribDef::INVALID_ATTRIB) return true;
        if (!EnoughAttrib(req)) return false;
    }
}

// Puts the item on without asking its requirements; callers that care ask CanEquip first. A place
// of -1 means the item's own place. Neither the icon nor the object's parent is touched.
bool ItemList::Equip(GameObject* goItemEquip, int32_t nPlace) {
    const Item* item = ItemOf(goItemEquip);
    Npc* npc = OwnNpc();
    if (!item || !npc || item->GetGenre() != item_equip) return false;
    int32_t nTo = nPlace;
    if (nPlace == -1) {
        nTo = GetEquipPlace(item->GetDetailType());
    } else if (!Fit(goItemEquip, nPlace)) {
        return false;
    }
    if (!IsPlace(nTo)) return false;

    // Must come before the count, because CountEnhance reads the item from its place. An item
    // already there would be overwritten with its attributes still applied, so the place must be
    // empty.
    m_pirEquipItem[PlaceIndex(nTo)].goItem = goItemEquip;
    const int32_t n = GetEquipEnhance(nTo);
    if (IsUsable(nTo, *item)) {
        item->ApplyMagicAttribToNPC(*npc, n);
        InfectionNextEquip(nTo, true);
    }
    // A broken piece still counts towards its set: the set is what is worn, not what works.
    if (item->m_kspSpecialParam.uItemType == 1) ActiveEquipItemGoldInGroup(goItemEquip, true);
    // Comes last, once the weapon's own attributes and any change through a gold set are in place.
    if (nTo == itempart_weapon) RefreshWeaponDamage();
    return true;
}

// Takes off the attributes and clears the item reference; the icon stays in the cell for the
// caller to move or drop. On false nothing has changed.
bool ItemList::UnEquip(GameObject* goItemUnEquip, int32_t nPos) {
    const Item* item = ItemOf(goItemUnEquip);
    Npc* npc = OwnNpc();
    if (!item || !npc) return false;
    int32_t nFrom = -1;
    // A position above 0 must really hold this item. Place 0 cannot be told from "not given", so
    // it goes through the search, which finds the item there as well.
    if (nPos > 0) {
        if (!IsPlace(nPos) || m_pirEquipItem[PlaceIndex(nPos)].goItem.Get() != goItemUnEquip) return false;
        nFrom = nPos;
    } else {
        for (int32_t p = 0; p < itempart_num && nFrom < 0; ++p)
            if (m_pirEquipItem[PlaceIndex(p)].goItem.Get() == goItemUnEquip) nFrom = p;
        if (nFrom < 0) return false;
    }

    // Counted while the item is still worn, so the number matches the one it is applied with.
    // Neighbours are also updated before the reference is cleared, since InfectionNextEquip reads
    // the item from its place.
    const int32_t n = GetEquipEnhance(nFrom);
    if (IsUsable(nFrom, *item)) {
        item->RemoveMagicAttribFromNPC(*npc, n);
        InfectionNextEquip(nFrom, false);
    }
    // Cleared before the set is updated: if the set breaks, the worn items are removed and applied
    // again, and this one must no longer be among them.
    m_pirEquipItem[PlaceIndex(nFrom)].goItem.Reset();
    if (item->m_kspSpecialParam.uItemType == 1) ActiveEquipItemGoldInGroup(goItemUnEquip, false);
    if (nFrom == itempart_weapon) RefreshWeaponDamage();
    return true;
}

// Counts what supports the item at a place: one if the NPC's series does, and one for each
// supporting partner from kActivedEquip, so 0 to 3. With the NPC and one of two partners matching,
// the result is 2. An empty place gives 0.
int32_t ItemList::CountEnhance(int32_t nPlace, bool bPartnersUsable) const {
    const Item* item = ItemOn(nPlace);
    const Npc* npc = OwnNpc();
    if (!item || !npc) return 0;
    // A complete gold set gives the full count whatever the series are, which is the same 3 that
    // the NPC and both partners would reach.
    if (m_bKickAllMacatric) return 3;
    int32_t nCount = GameMath::g_IsAccrue(npc->m_oatSeries, item->GetSeries()) ? 1 : 0;
    for (int32_t q : m_aNActivedEquip[PlaceIndex(nPlace)]) {
        const Item* partner = ItemOn(q);
        if (!partner || (bPartnersUsable && !IsUsable(q, *partner))) continue;
        // The supporter comes first and the supported item second; InfectionNextEquip keeps the
        // same order.
        if (GameMath::g_IsAccrue(partner->GetSeries(), item->GetSeries())) ++nCount;
    }
    return nCount;
}

int32_t ItemList::GetEquipEnhance(int32_t nPlace) const { return CountEnhance(nPlace, true); }

// Differs from GetEquipEnhance in that broken partners, or a horse not ridden, count too. The
// attributes are applied with GetEquipEnhance.
int32_t ItemList::GetEquipEnhanceP(int32_t nPlace) const { return CountEnhance(nPlace, false); }

// The object must be worn; for one in the bag or elsewhere the answer is 0.
int32_t ItemList::GetActiveAttribNum(const GameObject* goItemActive) const {
    if (!goItemActive) return 0;
    for (int32_t p = 0; p < itempart_num; ++p)
        if (m_pirEquipItem[PlaceIndex(p)].goItem.Get() == goItemActive) return GetEquipEnhance(p);
    return 0;
}

// Tells the items supported by this place that their support grew or shrank. The item must be in
// its place both when it goes on and when it comes off, so that the count is the same each time.
void ItemList::InfectionNextEquip(int32_t nEquipPlace, bool bEquip) {
    Npc* npc = OwnNpc();
    const Item* item = ItemOn(nEquipPlace);
    if (!npc || !item) return;
    for (int32_t q : m_aNActiveEquip[PlaceIndex(nEquipPlace)]) {
        const Item* partner = ItemOn(q);
        if (!partner || !IsUsable(q, *partner)) continue;
        // While a set is complete the counts stay at 3, so one piece more or less changes nothing
        // for its neighbours.
        if (!GameMath::g_IsAccrue(item->GetSeries(), partner->GetSeries()) || m_bKickAllMacatric) continue;
        // This count already includes the item at nEquipPlace. If place 4 had one supporter and a
        // matching item goes on at place 0, n is 2; when that item comes off, n is again 2,
        // because it is still in its place.
        const int32_t n = GetEquipEnhance(q);
        if (bEquip) partner->ApplyHiddenMagicAttribToNPC(*npc, n);
        else partner->RemoveHiddenMagicAttribFromNPC(*npc, n);
    }
}

// Records a set piece as worn or not and, when that completes or breaks a set, rebuilds the
// attributes of what is worn. Equip calls it after storing the item and UnEquip after clearing the
// place.
void ItemList::ActiveEquipItemGoldInGroup(GameObject* goItemAvtive, bool bActive) {
    Npc* npc = OwnNpc();
    const Item* item = ItemOf(goItemAvtive);
    MainCoreShell* shell = m_scMainCoreShell.Get();
    if (!npc || !item || !shell) return;
    ItemGenerator& gen = shell->m_igItemGen;
    const ST_KItemSpecialParam& special = item->m_kspSpecialParam;

    // A second worn copy of the same piece keeps the member worn.
    bool bOtherCopy = false;
    for (int32_t p = 0; p < itempart_num && !bOtherCopy; ++p) {
        const ST_PlayerItemRoom& cell = m_pirEquipItem[PlaceIndex(p)];
        const Item* other = ItemOf(cell);
        // The same group, detail type and particular type on a different object, such as one ring
        // in each ring place. Only a usable copy counts.
        bOtherCopy = other && cell.goItem.Get() != goItemAvtive && other->m_kspSpecialParam.uItemType == 1 &&
                     other->m_kspSpecialParam.uItemGroup == special.uItemGroup &&
                     other->GetDetailType() == item->GetDetailType() &&
                     other->GetParticular() == item->GetParticular() && IsUsable(p, *other);
    }
    if (!bOtherCopy)
        gen.SetActiveEquipItemGoldInGroup(special.uItemGroup, item->GetDetailType(), item->GetParticular(), bActive);

    const bool bFull = gen.IsFullItemGoldInGroup();
    // Full means that at least one set is complete, so completing a second set, or losing one of
    // two, ends here with nothing to rebuild.
    if (bFull == m_bKickAllMacatric) return;
    // The flag feeds GetEquipEnhance, so the attributes come off before it changes and go on again
    // after. An item applied with a count of 1 is removed with 1 and then applied with 3; flipping
    // the flag first would remove it with 3.
    for (int32_t p = 0; p < itempart_num; ++p)
        if (const Item* worn = ItemOn(p); worn && IsUsable(p, *worn))
            worn->RemoveMagicAttribFromNPC(*npc, GetEquipEnhance(p));
    m_bKickAllMacatric = bFull;
    for (int32_t p = 0; p < itempart_num; ++p)
        if (const Item* worn = ItemOn(p); worn && IsUsable(p, *worn))
            worn->ApplyMagicAttribToNPC(*npc, GetEquipEnhance(p));
}

GameObject* ItemList::GetEquipment(int32_t nIdx) const {
    return IsPlace(nIdx) ? m_pirEquipItem[PlaceIndex(nIdx)].goItem.Get() : nullptr;
}

int32_t ItemList::GetWeaponType() const {
    const Item* item = ItemOn(itempart_weapon);
    // A broken weapon counts as none here, while GetWeaponParticular below still reports it.
    if (!item || item->GetDurability() == 0) return -1;
    return item->GetDetailType();
}

int32_t ItemList::GetWeaponParticular() const {
    const Item* item = ItemOn(itempart_weapon);
    return item ? item->GetParticular() : -1;
}

void ItemList::GetWeaponDamage(int32_t& nMin, int32_t& nMax) const {
    const Item* item = ItemOn(itempart_weapon);
    if (!item || item->GetDurability() == 0) {
        const MainPlayer* player = m_scMainPlayer.Get();
        const int32_t nStrength = player ? player->m_nCurStrength : 0;
        // Without a working weapon the damage comes from strength alone, and both ends of the
        // range are equal. The added 1 keeps it above zero at strength 0.
        nMin = nMax = Wrap32Add(Div32(nStrength, MainPlayerDef::STRENGTH_SET_DAMAGE_VALUE), 1);
        return;
    }
    // Relies on the weapon's first base attribute being the minimum damage and the second the
    // maximum.
    const int32_t nBaseMin = item->m_knaAryBaseAttrib[0].nValue[0];
    const int32_t nBaseMax = item->m_knaAryBaseAttrib[1].nValue[0];
    int32_t nAddMin = 0;
    int32_t nAddMax = 0;
    int32_t nPercent = 0;
    // Every magic slot counts here, hidden ones too, whether they are switched on or not.
    for (const ST_KItemNormalAttrib& slot : item->m_knaAryMagicAttrib) {
        // Summed rather than assigned, since the same attribute may sit in more than one slot.
        if (slot.nAttribType == magic_weapondamagemin_v) nAddMin = Wrap32Add(nAddMin, slot.nValue[0]);
        if (slot.nAttribType == magic_weapondamagemax_v) nAddMax = Wrap32Add(nAddMax, slot.nValue[0]);
        if (slot.nAttribType == magic_weapondamageenhance_p) nPercent = Wrap32Add(nPercent, slot.nValue[0]);
    }
    const int32_t nFactor = Wrap32Add(nPercent, 100);
    // The added points are raised by the percentage together with the base. Base 10, added 5 and
    // 20 percent give 120 * 15 / 100 = 18. Dividing last keeps the percentage, as 120 / 100 alone
    // would be cut to 1.
    nMin = Div32(Wrap32Mul(nFactor, Wrap32Add(nBaseMin, nAddMin)), 100);
    nMax = Div32(Wrap32Mul(nFactor, Wrap32Add(nBaseMax, nAddMax)), 100);
}

// The list only tells the player that the weapon changed, so the place must already show its new
// content.
void ItemList::RefreshWeaponDamage() {
    if (MainPlayer* player = m_scMainPlayer.Get()) player->SetNpcDamageAttrib();
}
