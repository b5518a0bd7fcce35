// The moves the player asks for and the ones the server confirms: the destination a second
// tap asks for by room, item and shown panels; what a quick-use tap uses; and every pair of
// rooms the confirmation moves between, with its swaps, refusals and bad positions.

#include "items/ItemListWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

using namespace testsupport;
using platform::GameObject;

// Checks which cell a tap asks for and what a confirmed move leaves behind. The request tests put
// items in with Stored and hand the icon they get back to Ask, often asking again after filling
// more cells or toggling a panel. The confirmation tests start from Filled instead, whose Layout
// turns the rooms into one string, so a move is judged by comparing whole layouts around
// ExchangeItemSelect. The stream operator lets a failed comparison show positions by place, x and
// y.
inline std::ostream& operator<<(std::ostream& os, const ST_ItemPos& p) {
    return os << "{" << p.nPlace << ", " << p.nX << ", " << p.nY << "}";
}

namespace {

// GoogleTest builds a new fixture for each test, so stored items and panel states do not carry
// over from one test to the next.
class ItemMoves : public ::testing::Test {
protected:
    ItemList& L() { return w.list(); }
    // The item's icon after storing it.
    GameObject* Stored(const ST_ItemSpec& spec, int32_t nPlace, int32_t nX, int32_t nY) {
        // The icon comes into being during Add, so it can be looked up only afterwards. A failed
        // Add is reported without stopping the test, because a fatal assertion cannot be used in a
        // function that returns a value.
        GameObject* go = w.MakeGo(spec);
        EXPECT_TRUE(L().Add(go, nPlace, nX, nY));
        return ItemListWorld::IconOf(L(), go);
    }
    // Folds the bool answer and the two output positions into one optional, so a test can compare
    // a refusal or a full source and destination pair in a single expectation.
    std::optional<std::pair<ST_ItemPos, ST_ItemPos>> Ask(const GameObject* icon) {
        // No expected position uses -9, so an output left unset by a true answer fails the
        // comparison instead of passing as cell 0.
        ST_ItemPos src{-9, -9, -9};
        ST_ItemPos des{-9, -9, -9};
        if (!L().GetMoveItemSelectPosByUiItem(icon, src, des)) return std::nullopt;
        return std::pair{src, des};
    }
    ItemListWorld w;
};

using Move = std::pair<ST_ItemPos, ST_ItemPos>;

// The source stays {2, 1} throughout while the ring places fill up. With ring1 free the request
// names ring1, and with ring1 worn it names ring2.
TEST_F(ItemMoves, ARingAsksForTheFirstFreeRingPlace) {
    GameObject* icon = Stored({.nDetail = equip_ring}, pos_equiproom, 2, 1);
    EXPECT_EQ(Ask(icon), (Move{{pos_equiproom, 2, 1}, {pos_equip, itempart_ring1, 0}}));
    Stored({.nDetail = equip_ring}, pos_equip, itempart_ring1, 0);
    EXPECT_EQ(Ask(icon), (Move{{pos_equiproom, 2, 1}, {pos_equip, itempart_ring2, 0}}));
    Stored({.nDetail = equip_ring}, pos_equip, itempart_ring2, 0);
    // With both ring places taken the request is not dropped: it falls back to ring1, which makes
    // it a request to swap with the ring worn there.
    EXPECT_EQ(Ask(icon), (Move{{pos_equiproom, 2, 1}, {pos_equip, itempart_ring1, 0}}));
}

// Covers how genre and detail choose the destination. Medicine of detail 0 asks for quick-use cell
// 0, details 1 and 2 share cell 1, and detail 4 asks for nothing. Task items and town portals ask
// for cell 2. These rows hold only while the chest is not shown, since a shown chest redirects bag
// items to itself.
TEST_F(ItemMoves, BagItemsAskForTheirPlaceByGenreAndDetail) {
    struct Case {
        int32_t nGenre, nDetail;
        // An empty optional means the list must answer false, as for equipment details 11 and -1,
        // which match no worn place.
        std::optional<ST_ItemPos> want;
    };
    const Case cases[] = {
        {item_medicine, 0, ST_ItemPos{pos_immediacy, 0, 0}},
        {item_medicine, 1, ST_ItemPos{pos_immediacy, 1, 0}},
        {item_medicine, 2, ST_ItemPos{pos_immediacy, 1, 0}},
        {item_medicine, 4, std::nullopt},
        {item_task, 3, ST_ItemPos{pos_immediacy, 2, 0}},
        {item_townportal, 0, ST_ItemPos{pos_immediacy, 2, 0}},
        {item_mine, 0, std::nullopt},
        {item_materials, 0, std::nullopt},
        {item_equip, equip_helm, ST_ItemPos{pos_equip, itempart_head, 0}},
        {item_equip, equip_rangeweapon, ST_ItemPos{pos_equip, itempart_weapon, 0}},
        {item_equip, equip_horse, ST_ItemPos{pos_equip, itempart_horse, 0}},
        {item_equip, 11, std::nullopt},
        {item_equip, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        GameObject* icon = Stored({.nGenre = c.nGenre, .nDetail = c.nDetail}, pos_equiproom, 4, 3);
        const auto asked = Ask(icon);
        // A fatal check, because a mismatch here would leave either the answer or the wanted
        // position without a value to compare.
        ASSERT_EQ(asked.has_value(), c.want.has_value()) << c.nGenre << "/" << c.nDetail;
        if (asked) {
            EXPECT_EQ(asked->first, (ST_ItemPos{pos_equiproom, 4, 3}));
            EXPECT_EQ(asked->second, *c.want) << c.nGenre << "/" << c.nDetail;
        }
        // Frees cell {4, 3} for the next row, as Add refuses an occupied cell. The assertion also
        // catches a failed icon lookup, because Remove answers false for null.
        ASSERT_TRUE(L().Remove(L().FindItemByUiItem(icon)));
    }
}

// One item per room is asked about under three panel states. The two extra belts block cell {0, 0}
// in bag and chest, so a destination there would show that occupied cells are not skipped.
TEST_F(ItemMoves, ThePanelsShownDecideTheRequest) {
    GameObject* worn = Stored({.nDetail = equip_helm}, pos_equip, itempart_head, 0);
    GameObject* bag = Stored({.nDetail = equip_boots}, pos_equiproom, 1, 0);
    GameObject* chest = Stored({.nDetail = equip_belt}, pos_repositoryroom, 2, 0);
    GameObject* quick = Stored({.nGenre = item_medicine, .nDetail = 0}, pos_immediacy, 0, 0);
    Stored({.nDetail = equip_belt}, pos_equiproom, 0, 0);
    Stored({.nDetail = equip_belt}, pos_repositoryroom, 0, 0);

    // Sheet and bag shown, chest hidden.
    w.goRuongChua->SetActive(false);
    // Bag cells 0 and 1 hold the belt and the boots, so the first free cell for the worn helm is
    // {2, 0}.
    EXPECT_EQ(Ask(worn), (Move{{pos_equip, itempart_head, 0}, {pos_equiproom, 2, 0}}));
    EXPECT_EQ(Ask(bag), (Move{{pos_equiproom, 1, 0}, {pos_equip, itempart_foot, 0}}));
    EXPECT_EQ(Ask(chest), std::nullopt);
    EXPECT_EQ(Ask(quick), std::nullopt);

    // With the chest shown a bag item goes to the chest, and a chest item to the bag.
    w.goRuongChua->SetActive(true);
    // The chest takes precedence over wearing: the same boots asked for the foot place a moment
    // ago. Chest cells 0 and 2 are filled, which leaves {1, 0} as the first free one.
    EXPECT_EQ(Ask(bag), (Move{{pos_equiproom, 1, 0}, {pos_repositoryroom, 1, 0}}));
    EXPECT_EQ(Ask(chest), (Move{{pos_repositoryroom, 2, 0}, {pos_equiproom, 2, 0}}));

    // The chest stays shown here, so an open chest alone is not enough for a worn or a bag item to
    // produce a request.
    w.goNhanVat->SetActive(false);
    w.goHanhTrang->SetActive(false);
    EXPECT_EQ(Ask(worn), std::nullopt);
    EXPECT_EQ(Ask(bag), std::nullopt);
    // An icon that belongs to no room and a null icon both get a plain refusal.
    EXPECT_EQ(Ask(w.iw.world.CreateObject("other")), std::nullopt);
    EXPECT_EQ(Ask(nullptr), std::nullopt);
}

// Fills the bag, then the chest, to show that a request needs a free cell at its destination and
// that no swap is proposed when there is none.
TEST_F(ItemMoves, AFullBagOrChestAsksForNothing) {
    w.goRuongChua->SetActive(true);
    GameObject* worn = Stored({.nDetail = equip_helm}, pos_equip, itempart_head, 0);
    GameObject* chest = Stored({.nDetail = equip_belt}, pos_repositoryroom, 0, 0);
    // Cells are filled row by row, five to a row: i = 7 gives x = 7 % 5 = 2 and y = 7 / 5 = 1.
    for (int32_t i = 0; i < GameDef::MAX_EQUIPMENT_ITEM; ++i)
        Stored({.nDetail = equip_belt}, pos_equiproom, i % 5, i / 5);
    EXPECT_EQ(Ask(worn), std::nullopt);
    EXPECT_EQ(Ask(chest), std::nullopt);
    // Starts at 1 because the chest item stored above already occupies cell 0.
    for (int32_t j = 1; j < GameDef::MAX_REPOSITORY_ITEM; ++j)
        Stored({.nDetail = equip_belt}, pos_repositoryroom, j % 5, j / 5);
    // A bag belt gets no request although no belt is worn: with the chest shown, a full chest does
    // not make the request fall back to the equipment.
    EXPECT_EQ(Ask(ItemListWorld::IconOf(L(), L().m_pirEquipment[0].goItem.Get())), std::nullopt);
}

// The id and the position can come from different items. The id remains that of the tapped
// quick-use item, while the position points at a matching bag item when one exists.
TEST_F(ItemMoves, AQuickUsePotionIsUsedFromTheBagFirst) {
    GameObject* quick = Stored({.nGenre = item_medicine, .nDetail = 1, .uID = 40}, pos_immediacy, 1, 0);
    uint32_t uId = 0;
    ST_ItemPos pos{};
    L().GetItemImmediacyUseByUiItem(quick, uId, pos);
    EXPECT_EQ(uId, 40u);
    EXPECT_EQ(pos, (ST_ItemPos{pos_immediacy, 1, 0}));

    // The first two bag items are near misses, one with another detail and one with another genre.
    // Items 43 and 44 both match, and the earlier cell {3, 2}, index 2 * 5 + 3 = 13, wins over
    // index 19.
    Stored({.nGenre = item_medicine, .nDetail = 2, .uID = 41}, pos_equiproom, 0, 0);
    Stored({.nGenre = item_equip, .nDetail = 1, .uID = 42}, pos_equiproom, 1, 0);
    Stored({.nGenre = item_medicine, .nDetail = 1, .uID = 43}, pos_equiproom, 3, 2);
    Stored({.nGenre = item_medicine, .nDetail = 1, .uID = 44}, pos_equiproom, 4, 3);
    L().GetItemImmediacyUseByUiItem(quick, uId, pos);
    EXPECT_EQ(uId, 40u);
    EXPECT_EQ(pos, (ST_ItemPos{pos_equiproom, 3, 2}));

    // Any other icon leaves the outputs alone.
    uId = 7;
    // Values no earlier call produced, so any write by the two calls below would be noticed. The
    // first of them passes the icon of a bag item, the second null.
    pos = {1, 2, 3};
    L().GetItemImmediacyUseByUiItem(ItemListWorld::IconOf(L(), L().m_pirEquipment[0].goItem.Get()), uId, pos);
    L().GetItemImmediacyUseByUiItem(nullptr, uId, pos);
    EXPECT_EQ(uId, 7u);
    EXPECT_EQ(pos, (ST_ItemPos{1, 2, 3}));
}

// The confirmed moves, over a fixed filling: what lies where after each, by item id.
class Filled {
public:
    Filled() {
        // Lies below the 60 that item 9 requires, so that helm can sit in the bag but is refused
        // when moved to the head place.
        w.player().m_nCurStrength = 50;
        Put({.nDetail = equip_helm, .uID = 1}, pos_equip, itempart_head, 0);
        Put({.nDetail = equip_helm, .uID = 2}, pos_equiproom, 0, 0);
        Put({.nDetail = equip_armor, .uID = 3}, pos_equiproom, 1, 0);
        Put({.nGenre = item_medicine, .nDetail = 0, .uID = 4}, pos_equiproom, 2, 0);
        Put({.nGenre = item_medicine, .nDetail = 2, .uID = 5}, pos_equiproom, 3, 0);
        Put({.nGenre = item_medicine, .nDetail = 4, .uID = 6}, pos_equiproom, 4, 0);
        Put({.nGenre = item_townportal, .nDetail = 0, .uID = 7}, pos_equiproom, 0, 1);
        Put({.nGenre = item_mine, .uID = 8}, pos_equiproom, 1, 1);
        Put({.nDetail = equip_helm, .uID = 9, .aReq = {{magic_requirestr, {60, 0, 0}}}}, pos_equiproom, 2, 1);
        // Has the same kind as bag item 4, so moving 4 onto this cell exercises a swap and not
        // just a placement.
        Put({.nGenre = item_medicine, .nDetail = 0, .uID = 10}, pos_immediacy, 0, 0);
        Put({.nDetail = equip_belt, .uID = 11}, pos_repositoryroom, 0, 0);
        Put({.nDetail = equip_belt, .uID = 12}, pos_repositoryroom, 1, 0);
    }
    void Put(const ST_ItemSpec& spec, int32_t nPlace, int32_t nX, int32_t nY) {
        EXPECT_TRUE(w.list().Add(w.MakeGo(spec), nPlace, nX, nY));
    }

    // "place:x,y=id" for every stored item, by room order; an icon that is not in its
    // item's room shows as "!".
    std::string Layout() {
        std::string out;
        // Turns a cell index back into x and y by the room's width: bag index 7 gives 7 % 5 = 2
        // and 7 / 5 = 1. The equipment room is one row of 11, so its y stays 0.
        auto room = [&](int32_t nPlace, ItemList::Room cells, int32_t nWidth, GameObject* container) {
            for (size_t i = 0; i < cells.size(); ++i) {
                const Item* item = cells[i].goItem ? cells[i].goItem->GetComponent<Item>() : nullptr;
                if (!item) continue;
                out += std::to_string(nPlace) + ":" + std::to_string(static_cast<int32_t>(i) % nWidth) + "," +
                       std::to_string(static_cast<int32_t>(i) / nWidth) + "=" + std::to_string(item->m_uID);
                const GameObject* icon = cells[i].goUiItem.Get();
                // No expected layout contains the mark, so every layout comparison also proves
                // that the icons moved to the right container along with their items.
                if (!icon || icon->Parent() != container) out += "!";
                out += " ";
            }
        };
        ItemList& l = w.list();
        room(pos_equip, l.m_pirEquipItem, 11, w.goEquip);
        room(pos_equiproom, l.m_pirEquipment, 5, w.goBag);
        room(pos_repositoryroom, l.m_pirRepository, 5, w.goChest);
        room(pos_immediacy, l.m_pirImmediacy, 3, w.goQuick);
        return out;
    }

    ItemListWorld w;
};

TEST(ConfirmedMoves, EveryPairOfRooms) {
    const std::string before = Filled().Layout();
    // Pins the starting layout first, because each row with an empty want is compared with it.
    ASSERT_EQ(before,
              "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 ");
    struct Case {
        ST_ItemPos src, des;
        std::string want;  // empty: nothing changes
    };
    // For a swap, take item 4 at bag {2, 0} going to quick-use {0, 0}: item 10 lands in the bag
    // cell and 4 in its place. Item 6, medicine of detail 4, is accepted in cells 0 and 2 here
    // although a tap finds no place for it. Among the bad positions, bag {5, 0} would work out to
    // index 5, the cell of item 7, so x must be checked against the width and not just the index
    // against the room size.
    const Case cases[] = {
        // Chest to bag: only onto an empty cell.
        {{pos_repositoryroom, 1, 0},
         {pos_equiproom, 4, 3},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 3:4,3=12 4:0,0=11 7:0,0=10 "},
        {{pos_repositoryroom, 1, 0}, {pos_equiproom, 0, 0}, ""},
        {{pos_repositoryroom, 1, 0}, {pos_repositoryroom, 4, 3}, ""},
        {{pos_repositoryroom, 1, 0}, {pos_immediacy, 2, 0}, ""},
        {{pos_repositoryroom, 1, 0}, {pos_equip, itempart_belt, 0}, ""},
        {{pos_repositoryroom, 3, 3}, {pos_equiproom, 4, 3}, ""},
        // Bag to chest: only onto an empty cell.
        {{pos_equiproom, 0, 0},
         {pos_repositoryroom, 2, 0},
         "2:0,0=1 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 4:2,0=2 7:0,0=10 "},
        {{pos_equiproom, 0, 0}, {pos_repositoryroom, 0, 0}, ""},
        // Bag to quick use: each kind to its cells; onto a filled cell the two swap.
        {{pos_equiproom, 2, 0},
         {pos_immediacy, 0, 0},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=10 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=4 "},
        {{pos_equiproom, 2, 0}, {pos_immediacy, 1, 0}, ""},
        {{pos_equiproom, 3, 0},
         {pos_immediacy, 1, 0},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 7:1,0=5 "},
        {{pos_equiproom, 3, 0}, {pos_immediacy, 2, 0}, ""},
        {{pos_equiproom, 4, 0},
         {pos_immediacy, 2, 0},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 7:2,0=6 "},
        {{pos_equiproom, 4, 0},
         {pos_immediacy, 0, 0},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=10 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=6 "},
        {{pos_equiproom, 0, 1},
         {pos_immediacy, 2, 0},
         "2:0,0=1 3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 7:2,0=7 "},
        {{pos_equiproom, 0, 1}, {pos_immediacy, 1, 0}, ""},
        {{pos_equiproom, 1, 1}, {pos_immediacy, 2, 0}, ""},
        {{pos_equiproom, 0, 0}, {pos_immediacy, 0, 0}, ""},
        {{pos_equiproom, 2, 0}, {pos_immediacy, 3, 0}, ""},
        // Bag to equipment: a swap with the worn item, a fresh place, and items the place
        // or the requirements refuse.
        {{pos_equiproom, 0, 0},
         {pos_equip, itempart_head, 0},
         "2:0,0=2 3:0,0=1 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 "},
        {{pos_equiproom, 1, 0},
         {pos_equip, itempart_body, 0},
         "2:0,0=1 2:1,0=3 3:0,0=2 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 4:0,0=11 4:1,0=12 7:0,0=10 "},
        {{pos_equiproom, 1, 0}, {pos_equip, itempart_head, 0}, ""},
        {{pos_equiproom, 2, 1}, {pos_equip, itempart_head, 0}, ""},
        {{pos_equiproom, 2, 0}, {pos_equip, itempart_head, 0}, ""},
        {{pos_equiproom, 0, 0}, {pos_equip, 11, 0}, ""},
        // Equipment to bag: only onto an empty cell.
        {{pos_equip, itempart_head, 0},
         {pos_equiproom, 3, 3},
         "3:0,0=2 3:1,0=3 3:2,0=4 3:3,0=5 3:4,0=6 3:0,1=7 3:1,1=8 3:2,1=9 3:3,3=1 4:0,0=11 4:1,0=12 7:0,0=10 "},
        {{pos_equip, itempart_head, 0}, {pos_equiproom, 0, 0}, ""},
        {{pos_equip, itempart_body, 0}, {pos_equiproom, 3, 3}, ""},
        {{pos_equip, itempart_head, 0}, {pos_repositoryroom, 3, 3}, ""},
        {{pos_equip, -1, 0}, {pos_equiproom, 3, 3}, ""},
        // Rooms nothing moves out of, and positions outside their rooms.
        {{pos_immediacy, 0, 0}, {pos_equiproom, 3, 3}, ""},
        {{pos_equiproom, 4, 4}, {pos_repositoryroom, 3, 3}, ""},
        {{pos_equiproom, 5, 0}, {pos_repositoryroom, 3, 3}, ""},
        {{pos_equiproom, 3, 3}, {pos_repositoryroom, 3, 3}, ""},
        {{pos_equiproom, 0, 0}, {pos_repositoryroom, 0, 4}, ""},
        {{pos_equiproom, INT32_MIN, 0}, {pos_repositoryroom, 3, 3}, ""},
        {{0, 0, 0}, {pos_equiproom, 3, 3}, ""},
        {{pos_traderoom, 0, 0}, {pos_equiproom, 3, 3}, ""},
        {{255, 0, 0}, {pos_equiproom, 3, 3}, ""},
        {{pos_equiproom, 0, 0}, {pos_traderoom, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        // A new filling per row keeps one move from changing the start of the next.
        Filled f;
        f.w.list().ExchangeItemSelect(c.src, c.des);
        EXPECT_EQ(f.Layout(), c.want.empty() ? before : c.want) << c.src << " -> " << c.des;
    }
}

// Follows the item pointers, icons and defence through a refused swap and then an accepted one,
// which the layout string alone could not show.
TEST(ConfirmedMoves, ARefusedSwapPutsTheWornItemBackOn) {
    // The worn helm carries defence; the bag helm asks for more strength than there is.
    Filled f;
    ItemListWorld& w = f.w;
    ItemList& l = w.list();
    GameObject* worn = w.MakeGo({.nDetail = equip_helm, .uID = 20, .aBase = {{magic_armordefense_v, {5, 0, 0}}}});
    // Empties the head place, since Add would refuse the new helm while item 1 is worn.
    ASSERT_TRUE(l.Remove(l.m_pirEquipItem[itempart_head].goItem.Get()));
    // Read with the head bare, so it is the base that the worn helm's 5 points are measured
    // against.
    const int32_t nDefend = w.npc->m_nCurrentDefend;
    ASSERT_TRUE(l.Add(worn, pos_equip, itempart_head, 0));
    GameObject* wornIcon = l.m_pirEquipItem[itempart_head].goUiItem.Get();
    // Index 7 is bag cell {2, 1}, 1 * 5 + 2, where the filling put item 9.
    GameObject* strong = l.m_pirEquipment[7].goItem.Get();
    GameObject* strongIcon = l.m_pirEquipment[7].goUiItem.Get();
    l.ExchangeItemSelect({pos_equiproom, 2, 1}, {pos_equip, itempart_head, 0});
    EXPECT_EQ(l.m_pirEquipItem[itempart_head].goItem.Get(), worn);
    EXPECT_EQ(l.m_pirEquipItem[itempart_head].goUiItem.Get(), wornIcon);
    EXPECT_EQ(l.m_pirEquipment[7].goItem.Get(), strong);
    EXPECT_EQ(l.m_pirEquipment[7].goUiItem.Get(), strongIcon);
    // Exactly 5 above the base: the refused attempt must neither lose the worn helm's bonus nor
    // apply it twice.
    EXPECT_EQ(w.npc->m_nCurrentDefend, nDefend + 5);
    EXPECT_EQ(wornIcon->LocalPosition(), (platform::Vec3{406, 44, 0}));
    EXPECT_EQ(strongIcon->Parent(), w.goBag);

    // With the strength there, the two swap and the defence goes with the worn helm.
    w.player().m_nCurStrength = 60;
    l.ExchangeItemSelect({pos_equiproom, 2, 1}, {pos_equip, itempart_head, 0});
    EXPECT_EQ(l.m_pirEquipItem[itempart_head].goItem.Get(), strong);
    EXPECT_EQ(l.m_pirEquipment[7].goItem.Get(), worn);
    // The stronger helm has no base attributes of its own, so the defence returns to the bare-head
    // value.
    EXPECT_EQ(w.npc->m_nCurrentDefend, nDefend);
    EXPECT_EQ(strongIcon->LocalPosition(), (platform::Vec3{406, 44, 0}));
    // Bag cells start at (-357, 93) and step 60 right per column and 60 down per row, so cell {2,
    // 1} lies at (-237, 33).
    EXPECT_EQ(wornIcon->LocalPosition(), (platform::Vec3{-357 + 2 * 60, 93 - 60, 0}));
}

}  // namespace
