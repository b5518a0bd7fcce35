// The own character's item rooms: what Add stores by place and position, removal, the id and
// icon searches, the icon positions and pictures, the move and use requests a tap asks for,
// and the moves the server confirms, each pair of rooms with its swaps and refusals.

#include "items/ItemListDef.h"
#include "platform/Log.h"
#include "items/ItemListWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace testsupport;
using platform::GameObject;
using platform::LogCapture;

namespace {

// Tests what the rooms hold after single calls to Add and Remove, and whether the searches agree
// with it. Items are made by the helpers, stored through Add and then checked from both sides: the
// list's own cells, and the icon objects under the panel containers. The tests also follow
// ownership, since a stored item is reparented and a removed one is queued for destruction, while
// a refused one is left alone.
class ItemRooms : public ::testing::Test {
protected:
    ItemList& L() { return w.list(); }
    GameObject* Helm(uint32_t uID = 0) { return w.MakeGo({.nDetail = equip_helm, .uID = uID}); }
    GameObject* Potion(int32_t nDetail, uint32_t uID = 0) {
        return w.MakeGo({.nGenre = item_medicine, .nDetail = nDetail, .uID = uID});
    }
    ItemListWorld w;
};

TEST_F(ItemRooms, AddByPlaceAndPosition) {
    struct Case {
        int32_t nPlace, nX, nY;
        bool bWant;
        // The cell that then holds the item; none when nothing is stored.
        ST_PlayerItemRoom* pCell;
    };
    ItemList& l = L();
    // The rows share one list and earlier items stay in place, so each accepted row needs a cell
    // of its own. Cells are numbered y * 5 + x in bag and chest: {4, 3} is 19 and {2, 1} is 7. {5,
    // 0} is refused although index 5 exists. The quick-use row stores a helm, so Add does not
    // apply the kind check that a confirmed move makes there.
    const Case cases[] = {
        {pos_equiproom, 0, 0, true, &l.m_pirEquipment[0]},
        {pos_equiproom, 4, 3, true, &l.m_pirEquipment[19]},
        {pos_equiproom, 2, 1, true, &l.m_pirEquipment[7]},
        {pos_equiproom, 5, 0, false, nullptr},
        {pos_equiproom, 0, 4, false, nullptr},
        {pos_equiproom, -1, 0, false, nullptr},
        {pos_equiproom, 0, -1, false, nullptr},
        {pos_equiproom, INT32_MAX, INT32_MAX, false, nullptr},
        {pos_repositoryroom, 4, 3, true, &l.m_pirRepository[19]},
        {pos_repositoryroom, 0, 4, false, nullptr},
        {pos_immediacy, 2, 0, true, &l.m_pirImmediacy[2]},
        {pos_immediacy, 3, 0, false, nullptr},
        {pos_immediacy, 0, 1, false, nullptr},
        {pos_equip, itempart_head, 0, true, &l.m_pirEquipItem[itempart_head]},
        {pos_equip, 11, 0, false, nullptr},
        {pos_equip, -1, 0, false, nullptr},
        // The trade room and unknown places are refused; the rooms the client keeps empty
        // accept and keep nothing.
        {pos_traderoom, 0, 0, false, nullptr},
        {0, 0, 0, false, nullptr},
        {12, 0, 0, false, nullptr},
        {255, 0, 0, false, nullptr},
        {-1, 0, 0, false, nullptr},
        {pos_hand, 0, 0, true, nullptr},
        {pos_trade1, 0, 0, true, nullptr},
        {pos_checkbox, 0, 0, true, nullptr},
        {pos_pgbox, 0, 0, true, nullptr},
        {pos_buyshop, 0, 0, true, nullptr},
        {pos_rpnew, 0, 0, true, nullptr},
    };
    uint32_t uID = 100;
    for (const Case& c : cases) {
        // Each row gets a new id, starting at 101, so SearchID cannot be satisfied by an item from
        // an earlier row.
        GameObject* go = Helm(++uID);
        EXPECT_EQ(l.Add(go, c.nPlace, c.nX, c.nY), c.bWant) << c.nPlace << " " << c.nX << "," << c.nY;
        EXPECT_EQ(l.SearchID(uID), c.pCell ? go : nullptr) << c.nPlace << " " << c.nX << "," << c.nY;
        EXPECT_EQ(l.HoldsItem(go), c.pCell != nullptr);
        // Branches on the cell and not on bWant, because some places answer true and still store
        // nothing. A true answer from Add is therefore no proof that the list took the item over.
        if (c.pCell) {
            EXPECT_EQ(c.pCell->goItem.Get(), go);
            EXPECT_TRUE(ItemListWorld::Alive(c.pCell->goUiItem.Get()));
            EXPECT_EQ(go->Parent(), w.player().gameObject()) << "stored items live under the own player";
        } else {
            EXPECT_EQ(go->Parent(), nullptr) << "an item not kept is left where it was made";
        }
        // Holds for refused items too: Add does not dispose of what it turns down, so the caller
        // still has it.
        EXPECT_FALSE(go->IsDestroyQueued());
    }
}

TEST_F(ItemRooms, AddRefusesAnOccupiedCellAndObjectsWithoutAnItem) {
    ItemList& l = L();
    GameObject* first = Helm(1);
    GameObject* second = Helm(2);
    ASSERT_TRUE(l.Add(first, pos_equiproom, 1, 1));
    // Remembered to show that the refused second Add leaves the existing icon in place and does
    // not rebuild it; cell {1, 1} is index 6.
    GameObject* icon = l.m_pirEquipment[6].goUiItem.Get();
    EXPECT_FALSE(l.Add(second, pos_equiproom, 1, 1));
    EXPECT_EQ(l.m_pirEquipment[6].goItem.Get(), first);
    EXPECT_EQ(l.m_pirEquipment[6].goUiItem.Get(), icon);
    // A refused Add must not leave a stray icon behind in the container.
    EXPECT_EQ(ItemListWorld::LiveChildren(w.goBag), 1u);
    EXPECT_FALSE(second->IsDestroyQueued());

    ASSERT_TRUE(l.Add(Helm(3), pos_equip, itempart_head, 0));
    EXPECT_FALSE(l.Add(Helm(4), pos_equip, itempart_head, 0));

    EXPECT_FALSE(l.Add(nullptr, pos_equiproom, 0, 0));
    // An object without an item component is refused just like null, and cell 0 stays empty after
    // both.
    EXPECT_FALSE(l.Add(w.iw.world.CreateObject("bare"), pos_equiproom, 0, 0));
    EXPECT_EQ(l.m_pirEquipment[0].goItem.Get(), nullptr);
}

TEST_F(ItemRooms, AnItemThePlaceRefusesLeavesAnIconWithoutAnItem) {
    ItemList& l = L();
    GameObject* ring = w.MakeGo({.nDetail = equip_ring, .uID = 7});
    // The answer is true although the ring is not kept: Add draws the icon, but the weapon place
    // does not accept the item.
    EXPECT_TRUE(l.Add(ring, pos_equip, itempart_weapon, 0));
    // A reference, so the checks after the second Add read the cell's new contents.
    const ST_PlayerItemRoom& weapon = l.m_pirEquipItem[itempart_weapon];
    EXPECT_EQ(weapon.goItem.Get(), nullptr);
    GameObject* icon = weapon.goUiItem.Get();
    ASSERT_TRUE(ItemListWorld::Alive(icon));
    EXPECT_EQ(l.FindItemByUiItem(icon), nullptr);
    // The place search also needs an item in the cell; an icon alone yields -1.
    EXPECT_EQ(l.FindPlaceItemByUiItem(icon), -1);
    EXPECT_EQ(l.SearchID(7), nullptr);

    // The next item for the place takes it with an icon of its own; the old one goes.
    GameObject* sword = w.MakeGo({.nDetail = equip_meleeweapon, .uID = 8});
    // Whether a cell is occupied depends on its item and not its icon, so the leftover icon does
    // not block the sword.
    EXPECT_TRUE(l.Add(sword, pos_equip, itempart_weapon, 0));
    EXPECT_EQ(weapon.goItem.Get(), sword);
    EXPECT_NE(weapon.goUiItem.Get(), icon);
    EXPECT_TRUE(icon->IsDestroyQueued());
    EXPECT_EQ(ItemListWorld::LiveChildren(w.goEquip), 1u);
}

TEST_F(ItemRooms, RemoveTakesOffDestroysAndAnswersTrueForWhatNobodyHolds) {
    ItemList& l = L();
    // Taken before the helm is worn, to show that Remove undoes the 7 points that Add applied.
    const int32_t nDefend = w.npc->m_nCurrentDefend;
    GameObject* helm = w.MakeGo({.nDetail = equip_helm, .uID = 5, .aBase = {{magic_armordefense_v, {7, 0, 0}}}});
    GameObject* potion = Potion(0, 6);
    ASSERT_TRUE(l.Add(helm, pos_equip, itempart_head, 0));
    ASSERT_TRUE(l.Add(potion, pos_immediacy, 0, 0));
    EXPECT_EQ(w.npc->m_nCurrentDefend, nDefend + 7);
    // Saved now because Remove clears the cell. Destruction is only queued, so the object can
    // still be inspected afterwards.
    GameObject* helmIcon = l.m_pirEquipItem[itempart_head].goUiItem.Get();

    EXPECT_TRUE(l.Remove(helm));
    EXPECT_EQ(w.npc->m_nCurrentDefend, nDefend);
    EXPECT_TRUE(helm->IsDestroyQueued());
    EXPECT_TRUE(helmIcon->IsDestroyQueued());
    EXPECT_EQ(l.m_pirEquipItem[itempart_head].goItem.Get(), nullptr);
    EXPECT_EQ(l.m_pirEquipItem[itempart_head].goUiItem.Get(), nullptr);
    EXPECT_EQ(l.SearchID(5), nullptr);
    EXPECT_EQ(l.SearchID(6), potion);

    GameObject* stranger = Helm(9);
    // True here means that the list does not hold the item, not that it destroyed it. Null is the
    // case that answers false.
    EXPECT_TRUE(l.Remove(stranger));
    EXPECT_FALSE(stranger->IsDestroyQueued());
    EXPECT_FALSE(l.Remove(nullptr));
    EXPECT_EQ(l.SearchID(6), potion);
}

TEST_F(ItemRooms, SearchIdNeverMatchesZero) {
    ItemList& l = L();
    ASSERT_TRUE(l.Add(Helm(0), pos_equiproom, 0, 0));
    // Zero finds nothing even though an item with id 0 is stored, so such items can be reached by
    // icon or cell but not by id.
    EXPECT_EQ(l.SearchID(0), nullptr);
    GameObject* potion = Potion(1, UINT32_MAX);
    ASSERT_TRUE(l.Add(potion, pos_repositoryroom, 3, 2));
    EXPECT_EQ(l.SearchID(UINT32_MAX), potion);
}

TEST_F(ItemRooms, IconSearchesGiveTheItemAndItsPlaceCode) {
    ItemList& l = L();
    struct Case {
        int32_t nPlace, nX, nY;
    };
    for (const Case& c : {Case{pos_equip, itempart_head, 0}, Case{pos_equiproom, 3, 2}, Case{pos_repositoryroom, 0, 3},
                          Case{pos_immediacy, 1, 0}}) {
        // The helms all share id 0, so the lookups below must work by icon and cannot lean on ids.
        GameObject* go = c.nPlace == pos_immediacy ? Potion(1) : Helm();
        ASSERT_TRUE(l.Add(go, c.nPlace, c.nX, c.nY));
        GameObject* icon = ItemListWorld::IconOf(l, go);
        ASSERT_NE(icon, nullptr) << c.nPlace;
        EXPECT_EQ(l.FindItemByUiItem(icon), go);
        EXPECT_EQ(l.FindPlaceItemByUiItem(icon), c.nPlace);
    }
    GameObject* other = w.iw.world.CreateObject("other");
    EXPECT_EQ(l.FindItemByUiItem(other), nullptr);
    EXPECT_EQ(l.FindPlaceItemByUiItem(other), -1);
    EXPECT_EQ(l.FindPlaceItemByUiItem(nullptr), -1);
}

TEST_F(ItemRooms, IconsSitInTheirContainersWithThePicture) {
    ItemList& l = L();
    struct Case {
        int32_t nPlace, nX, nY;
        GameObject* container;
        float fX, fY;
    };
    // Bag and chest cells are 60 apart: bag {4, 3} is -357 + 240 = -117 and 93 - 180 = -87.
    // Quick-use cells run upwards in steps of 55, so cell 2 is 285 + 110 = 395. Worn places each
    // have their own coordinates.
    const Case cases[] = {
        {pos_equiproom, 4, 3, w.goBag, -117, -87},
        {pos_equiproom, 0, 0, w.goBag, -357, 93},
        {pos_repositoryroom, 0, 0, w.goChest, 131, 128},
        {pos_repositoryroom, 1, 1, w.goChest, 191, 68},
        {pos_immediacy, 2, 0, w.goQuick, -29, 395},
        {pos_immediacy, 0, 0, w.goQuick, -29, 285},
        {pos_equip, itempart_horse, 0, w.goEquip, 406, -191},
        {pos_equip, itempart_weapon, 0, w.goEquip, 475, -72},
    };
    for (const Case& c : cases) {
        // The horse and weapon places need an item of their kind; a refused one would not be
        // stored, and IconOf would have no cell to find it in.
        const int32_t nDetail = c.nPlace == pos_equip && c.nX == itempart_horse    ? equip_horse
                                : c.nPlace == pos_equip && c.nX == itempart_weapon ? equip_meleeweapon
                                                                                   : equip_helm;
        GameObject* go = w.MakeGo({.nDetail = nDetail, .uID = 1});
        ASSERT_TRUE(l.Add(go, c.nPlace, c.nX, c.nY));
        GameObject* icon = ItemListWorld::IconOf(l, go);
        ASSERT_NE(icon, nullptr) << c.nPlace;
        EXPECT_EQ(icon->Name(), "UiHTCDVatPham");
        EXPECT_EQ(icon->Parent(), c.container);
        EXPECT_EQ(icon->LocalPosition(), (platform::Vec3{c.fX, c.fY, 0})) << c.nPlace << " " << c.nX;
        EXPECT_EQ(icon->LocalScale(), (platform::Vec3{1, 1, 1}));
        ASSERT_EQ(icon->ChildCount(), 1u);
        GameObject* picture = icon->Child(0);
        EXPECT_EQ(picture->Name(), "Pic");
        EXPECT_EQ(picture->LocalPosition(), (platform::Vec3{0, 0, 0}));
        EXPECT_EQ(picture->LocalScale(), (platform::Vec3{1, 1, 1}));
    }
}

TEST_F(ItemRooms, APictureNameOutsideTheFolderShowsNoPicture) {
    ItemList& l = L();
    // A picture that cannot be shown affects only the icon's child: the item is still stored, gets
    // an icon and can be found by its id.
    for (const char* name : {"../../../../Item/Item", "/etc/passwd", "NoSuchPicture", ""}) {
        LogCapture log;
        GameObject* go = w.MakeGo({.nDetail = equip_helm, .uID = 3, .strImage = name});
        ASSERT_TRUE(l.Add(go, pos_equiproom, 0, 0)) << name;
        GameObject* icon = l.m_pirEquipment[0].goUiItem.Get();
        ASSERT_TRUE(ItemListWorld::Alive(icon)) << name;
        EXPECT_EQ(icon->ChildCount(), 0u) << name;
        EXPECT_EQ(l.SearchID(3), go);
        // Empties cell {0, 0} so that the next name can use it with the same id.
        ASSERT_TRUE(l.Remove(go));
    }
}

}  // namespace
