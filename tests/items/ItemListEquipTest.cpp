// The equipment half of the own character's item list: places and fit, requirements, the
// enhancement counts from the generating cycle, the hidden attributes the partner places
// switch, the gold sets, the weapon queries, the reset, and a random run of adds, moves,
// removals and riding switches after which the character carries exactly what its usable
// worn items give.

#include "core/GameMath.h"
#include "items/ItemListWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

using namespace testsupport;
using platform::GameObject;

namespace {

// Each helper puts its amount in the first of the three values. The five ids end up in five
// different totals of ST_Carried, so a wrong total tells which slot was counted or missed.
constexpr ST_KMagicAttrib Def(int32_t v) { return {magic_armordefense_v, {v, 0, 0}}; }
constexpr ST_KMagicAttrib Rating(int32_t v) { return {magic_attackrating_v, {v, 0, 0}}; }
constexpr ST_KMagicAttrib Life(int32_t v) { return {magic_lifemax_v, {v, 0, 0}}; }
constexpr ST_KMagicAttrib Mana(int32_t v) { return {magic_manamax_v, {v, 0, 0}}; }
constexpr ST_KMagicAttrib Fire(int32_t v) { return {magic_fireres_p, {v, 0, 0}}; }

// Magic slots with the three hidden ones told apart: hidden attribute n adds 10^n to the
// fire resistance, the visible ones add to the mana.
const std::vector<ST_KMagicAttrib> kTellingSlots = {Mana(1), Fire(10), Mana(2), Fire(100), Mana(4), Fire(1000)};

// Every test gets a new world, so the own character, the worn flags and the gold sets start over.
// Tests reach the list through L() and compare what the character carries before and after a
// change.
class Equipment : public ::testing::Test {
protected:
    ItemList& L() { return w.list(); }
    // Puts a new item straight on its place and hands it back, so that a test can remove it later.
    // The checks are EXPECT because ASSERT does not compile in a function that returns a value.
    GameObject* Worn(const ST_ItemSpec& spec, int32_t nPlace) {
        GameObject* go = w.MakeGo(spec);
        EXPECT_TRUE(L().Add(go, pos_equip, nPlace, 0));
        EXPECT_EQ(L().GetEquipment(nPlace), go);
        return go;
    }
    // Inside the fixture's tests this member hides the free Fire(int32_t), so those tests take
    // their fire attributes from kTellingSlots, which is built outside the class.
    int32_t Fire() const { return w.npc->m_nCurrentFireResist; }
    ItemListWorld w;
};

TEST_F(Equipment, PlacesAndFit) {
    // Indexed by detail type. Types 0 and 1, the two weapon kinds, share place 3. The ring's entry
    // is 7, its first place, and the second ring place is known to Fit alone.
    const int32_t places[] = {3, 3, 1, 7, 6, 4, 2, 0, 5, 9, 10};
    for (int32_t t = 0; t < equip_detailnum; ++t) {
        EXPECT_EQ(ItemList::GetEquipPlace(t), places[t]) << t;
        GameObject* go = w.MakeGo({.nDetail = t});
        // Runs one step past each end of the eleven places 0..10, so -1 and 11 have to be refused
        // for every kind of item.
        for (int32_t p = -1; p <= 11; ++p)
            EXPECT_EQ(ItemList::Fit(go, p), p == places[t] || (t == equip_ring && p == itempart_ring2))
                << t << "@" << p;
    }
    // A detail type just outside the table or at the ends of the integer range gives place -1, and
    // such an item fits nowhere, not even on place 0.
    for (int32_t t : {-1, 11, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(ItemList::GetEquipPlace(t), -1);
        EXPECT_FALSE(ItemList::Fit(w.MakeGo({.nDetail = t}), itempart_head));
    }
    EXPECT_FALSE(ItemList::Fit(nullptr, itempart_head));
}

// The four attributes differ by one each, so reading the wrong one shows up: strength 20 must fail
// a requirement of 21, although dexterity would meet it.
TEST_F(Equipment, Requirements) {
    w.player().m_nCurStrength = 20;
    w.player().m_nCurDexterity = 21;
    w.player().m_nCurVitality = 22;
    w.player().m_nCurEngergy = 23;
    w.npc->m_nLevel = 30;
    w.npc->m_oatSeries = series_fire;
    w.npc->m_nSex = 1;
    struct Case {
        int32_t nId, nValue;
        bool bWant;
    };
    // Attributes and level are minimums, and an equal value is enough. Series and sex must match
    // exactly: series 2 fails for a character of series 3, and sex 0 fails for sex 1. The sect
    // requirement and ids that are no requirement pass whatever their value.
    const Case cases[] = {
        {magic_requirestr, 20, true},   {magic_requirestr, 21, false},
        {magic_requiredex, 21, true},   {magic_requiredex, 22, false},
        {magic_requirevit, 22, true},   {magic_requirevit, 23, false},
        {magic_requireeng, 23, true},   {magic_requireeng, 24, false},
        {magic_requirelevel, 30, true}, {magic_requirelevel, 31, false},
        {magic_requireseries, 3, true}, {magic_requireseries, 2, false},
        {magic_requiresex, 1, true},    {magic_requiresex, 0, false},
        {magic_requiresex, 2, false},   {magic_requiremenpai, INT32_MAX, true},
        {0, INT32_MAX, true},           {magic_durability_v, 99, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(L().EnoughAttrib({c.nId, {c.nValue, 0, 0}}), c.bWant) << c.nId << " " << c.nValue;
        // The tested requirement stands third, behind an id 0 and a sect requirement. Both pass
        // and neither ends the list, so CanEquip has to read on to reach it.
        GameObject* go = w.MakeGo(
            {.nDetail = equip_helm, .aReq = {{0, {}}, {magic_requiremenpai, {5, 0, 0}}, {c.nId, {c.nValue, 0, 0}}}});
        EXPECT_EQ(L().CanEquip(go, itempart_head), c.bWant) << c.nId << " " << c.nValue;
        // Place -1 leaves out the test of the place and still checks the genre and the
        // requirements, as the potion further down shows.
        EXPECT_EQ(L().CanEquip(go, -1), c.bWant) << c.nId << " " << c.nValue;
    }
    // The requirements end at the first empty one.
    GameObject* go = w.MakeGo(
        {.nDetail = equip_helm, .aReq = {{MagicAttribDef::INVALID_ATTRIB, {}}, {magic_requirestr, {99, 0, 0}}}});
    // The strength of 99 behind the invalid id would refuse this character with strength 20, so
    // passing proves that reading stopped before it.
    EXPECT_TRUE(L().CanEquip(go, itempart_head));
    EXPECT_FALSE(L().CanEquip(go, itempart_body));
    EXPECT_FALSE(L().CanEquip(w.MakeGo({.nGenre = item_medicine}), -1));
    EXPECT_FALSE(L().CanEquip(nullptr, -1));
    // Without an own character only the four attributes of the own player are known.
    w.player().m_goNpc.Reset();
    // A level of 0 would suit any character of level 30. It fails here because there is no
    // character to ask, and for the same reason the helm without requirements cannot be worn
    // below.
    EXPECT_FALSE(L().EnoughAttrib({magic_requirelevel, {0, 0, 0}}));
    EXPECT_FALSE(L().EnoughAttrib({magic_requiresex, {0, 0, 0}}));
    EXPECT_TRUE(L().EnoughAttrib({magic_requirestr, {20, 0, 0}}));
    EXPECT_FALSE(L().CanEquip(w.MakeGo({.nDetail = equip_helm}), itempart_head));
}

TEST_F(Equipment, CountsFollowTheGeneratingCycle) {
    // A metal character: metal generates water.
    GameObject* helm = Worn({.nDetail = equip_helm, .nSeries = series_water}, itempart_head);
    // The 1 comes from the character alone. Each usable partner whose series generates the item's
    // series adds one more, which is how the metal amulet later brings the helm to 2.
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 1);
    Worn({.nDetail = equip_armor, .nSeries = series_earth}, itempart_body);
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 1) << "earth generates metal, not water";
    GameObject* amulet = Worn({.nDetail = equip_amulet, .nSeries = series_metal}, itempart_amulet);
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 2);
    // Asked by item instead of by place: the answer is the count of the place where the item is
    // worn, and 0 for an item that is not worn.
    EXPECT_EQ(L().GetActiveAttribNum(helm), 2);
    EXPECT_EQ(L().GetActiveAttribNum(amulet), L().GetEquipEnhance(itempart_amulet));
    EXPECT_EQ(L().GetActiveAttribNum(w.MakeGo({})), 0);

    // No series: nothing counts it, and it raises nothing.
    GameObject* cuff = Worn({.nDetail = equip_cuff, .nSeries = -1}, itempart_cuff);
    EXPECT_EQ(L().GetEquipEnhance(itempart_cuff), 0);
    ASSERT_TRUE(L().Remove(amulet));
    // The amulet without a series sits on the same partner place as the metal one did, so the helm
    // falls back from 2 to the 1 that the character gives.
    Worn({.nDetail = equip_amulet, .nSeries = -1}, itempart_amulet);
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 1);
    (void)cuff;

    // The horse counts by the character's series alone, ridden or not.
    Worn({.nDetail = equip_horse, .nSeries = series_water}, itempart_horse);
    EXPECT_EQ(L().GetEquipEnhance(itempart_horse), 1);
    EXPECT_EQ(L().GetEquipEnhanceP(itempart_horse), 1);
    // The series is changed directly on the character, with no call to the list. The count follows
    // because it is worked out when asked for; wood generates fire, not water.
    w.npc->m_oatSeries = series_wood;
    EXPECT_EQ(L().GetEquipEnhance(itempart_horse), 0);

    for (int32_t p : {-1, 11, INT32_MIN}) {
        EXPECT_EQ(L().GetEquipEnhance(p), 0);
        EXPECT_EQ(L().GetEquipEnhanceP(p), 0);
        EXPECT_EQ(L().GetEquipment(p), nullptr);
    }
    w.player().m_goNpc.Reset();
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 0);
}

TEST_F(Equipment, ABrokenPartnerRaisesNothingForTheCountButCountsForItself) {
    // Head's partners are body (1) and amulet (6); a broken body raises nothing, the
    // usability test of the riding switch's count does not look.
    Worn({.nDetail = equip_helm, .nSeries = series_water}, itempart_head);
    Worn({.nDetail = equip_armor, .nSeries = series_metal, .nDur = 0}, itempart_body);
    // The metal character gives 1. The metal armor would give a second one, but with durability 0
    // it is left out here, while GetEquipEnhanceP counts it and arrives at 2.
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 1);
    EXPECT_EQ(L().GetEquipEnhanceP(itempart_head), 2);
    // Metal is generated by earth. Neither the metal character nor the water helm raises the
    // armor, so its count is 0 whether or not it is broken.
    EXPECT_EQ(L().GetEquipEnhance(itempart_body), 0);
}

TEST_F(Equipment, ItemsCarryWhatTheirCountSaysAndNothingWhileUnusable) {
    // A copy of the character's totals with nothing worn. The expected values are built on it, so
    // the test does not depend on what the character starts with.
    const ST_Carried base = CarriedOf(*w.npc);
    // A water helm: count 1, so its first hidden attribute counts.
    GameObject* helm = Worn(
        {.nDetail = equip_helm, .nSeries = series_water, .aBase = {Def(3)}, .aMagic = kTellingSlots}, itempart_head);
    // The three visible slots give mana 1 + 2 + 4 = 7 at any count. Count 1 switches on the first
    // hidden slot, fire 10, and leaves 100 and 1000 off.
    ST_Carried want = base;
    want.nDefend += 3;
    want.nManaMax += 7;
    want.nFireRes += 10;
    EXPECT_EQ(CarriedOf(*w.npc), want);

    // A broken helm keeps its place and carries nothing; durability -1 counts.
    ASSERT_TRUE(L().Remove(helm));
    EXPECT_EQ(CarriedOf(*w.npc), base);
    Worn({.nDetail = equip_helm, .nSeries = series_water, .nDur = 0, .aBase = {Def(3)}}, itempart_head);
    EXPECT_EQ(CarriedOf(*w.npc), base);
    // Metal does not generate wood, so this armor has count 0. Its base attribute counts in full
    // all the same, since the count governs the hidden magic slots alone.
    Worn({.nDetail = equip_armor, .nSeries = series_wood, .nDur = -1, .aBase = {Def(4)}}, itempart_body);
    want = base;
    want.nDefend += 4;
    EXPECT_EQ(CarriedOf(*w.npc), want);

    // The horse counts only while ridden.
    Worn({.nDetail = equip_horse, .nSeries = series_wood, .aBase = {Life(50)}}, itempart_horse);
    EXPECT_EQ(CarriedOf(*w.npc), want);
}

TEST_F(Equipment, APartnerSwitchesTheNextHiddenAttribute) {
    // A water cuff (place 5) counts 1 from the metal character; a metal ring on place 7
    // (one of the cuff's partners) raises it to 2, and its second hidden attribute goes on.
    Worn({.nDetail = equip_cuff, .nSeries = series_water, .aMagic = kTellingSlots}, itempart_cuff);
    // Taken with the cuff already worn, so it includes the first hidden attribute of 10. The ring
    // then has to add exactly 100, and taking it off has to remove exactly 100.
    const int32_t nOneHidden = Fire();
    GameObject* ring = Worn({.nDetail = equip_ring, .nSeries = series_metal}, itempart_ring1);
    EXPECT_EQ(L().GetEquipEnhance(itempart_cuff), 2);
    EXPECT_EQ(Fire(), nOneHidden + 100);
    ASSERT_TRUE(L().UnEquip(ring, itempart_ring1));
    EXPECT_EQ(Fire(), nOneHidden);
    EXPECT_EQ(L().GetEquipEnhance(itempart_cuff), 1);
    EXPECT_FALSE(L().UnEquip(ring, itempart_ring1)) << "no longer on the place";
}

TEST_F(Equipment, GoldSetsCompleteAndFallApart) {
    // A member is named by detail type and particular type, so the worn ring and amulet need
    // particular type 4 besides their group number to count for the set.
    w.GoldSet(1, {{equip_ring, 4}, {equip_amulet, 4}});
    const ST_Carried base = CarriedOf(*w.npc);
    // Wood pieces on a metal character, no partner raising them: count 0 each.
    GameObject* ring = Worn({.nDetail = equip_ring,
                             .nSeries = series_wood,
                             .nParticular = 4,
                             .aMagic = kTellingSlots,
                             .nItemType = 1,
                             .nItemGroup = 1},
                            itempart_ring1);
    // The helm belongs to no set. It is worn to show that a complete set raises the count of every
    // worn item and not just of its own pieces.
    Worn({.nDetail = equip_helm, .nSeries = series_wood, .aMagic = {Rating(1), Rating(10)}}, itempart_head);
    EXPECT_EQ(Fire(), base.nFireRes);
    EXPECT_FALSE(L().m_bKickAllMacatric);

    GameObject* amulet = Worn({.nDetail = equip_amulet,
                               .nSeries = series_wood,
                               .nParticular = 4,
                               .aMagic = {Mana(0), Life(5), Mana(0), Life(50), Mana(0), Life(500)},
                               .nItemType = 1,
                               .nItemGroup = 1},
                              itempart_amulet);
    EXPECT_TRUE(L().m_bKickAllMacatric);
    EXPECT_EQ(L().GetEquipEnhance(itempart_head), 3);
    // At count 3 all hidden slots are on. The ring gives mana 7 and fire 10 + 100 + 1000 = 1110,
    // the amulet life 5 + 50 + 500 = 555, and the helm rating 1 + 10 = 11.
    ST_Carried full = base;
    full.nManaMax += 7;
    full.nFireRes += 1110;
    full.nLifeMax += 555;
    full.nRating += 11;
    EXPECT_EQ(CarriedOf(*w.npc), full);

    ASSERT_TRUE(L().Remove(amulet));
    EXPECT_FALSE(L().m_bKickAllMacatric);
    // With the set broken, the ring and the helm are back at count 0 and lose their hidden
    // attributes although neither was touched. The visible mana 7 and rating 1 stay.
    ST_Carried ringAndHelm = base;
    ringAndHelm.nManaMax += 7;
    ringAndHelm.nRating += 1;
    EXPECT_EQ(CarriedOf(*w.npc), ringAndHelm);
    (void)ring;
}

TEST_F(Equipment, ASecondCopyKeepsTheMemberWorn) {
    w.GoldSet(2, {{equip_ring, 1}, {equip_belt, 1}});
    const ST_ItemSpec ring{.nDetail = equip_ring, .nParticular = 1, .nItemType = 1, .nItemGroup = 2};
    GameObject* first = Worn(ring, itempart_ring1);
    Worn(ring, itempart_ring2);
    Worn({.nDetail = equip_belt, .nParticular = 1, .nItemType = 1, .nItemGroup = 2}, itempart_belt);
    EXPECT_TRUE(L().m_bKickAllMacatric);
    // Both rings stand for the same member. Removing one must leave the member's flag on while the
    // other is still worn, or the set would fall apart too early.
    ASSERT_TRUE(L().Remove(first));
    EXPECT_TRUE(L().m_bKickAllMacatric);
    EXPECT_TRUE(w.gen().IsFullItemGoldInGroup());
}

TEST_F(Equipment, ABrokenGoldPieceStillMarksItsMember) {
    w.GoldSet(3, {{equip_helm, 0}, {equip_belt, 0}});
    Worn({.nDetail = equip_helm, .nDur = 0, .nItemType = 1, .nItemGroup = 3}, itempart_head);
    Worn({.nDetail = equip_belt, .nItemType = 1, .nItemGroup = 3}, itempart_belt);
    // Being worn is what marks a member. The broken helm gives the character nothing itself, yet
    // it completes the set for the other items.
    EXPECT_TRUE(L().m_bKickAllMacatric);
}

TEST_F(Equipment, ResetEmptiesTheRoomsAndClearsTheWornFlags) {
    w.GoldSet(1, {{equip_ring, 0}, {equip_amulet, 0}});
    GameObject* ring =
        Worn({.nDetail = equip_ring, .aBase = {Def(2)}, .nItemType = 1, .nItemGroup = 1}, itempart_ring1);
    GameObject* amulet = Worn({.nDetail = equip_amulet, .nItemType = 1, .nItemGroup = 1}, itempart_amulet);
    GameObject* potion = w.MakeGo({.nGenre = item_medicine});
    ASSERT_TRUE(L().Add(potion, pos_immediacy, 0, 0));
    // An item on an immediacy place has an icon object of its own beside the item's object, so the
    // reset has two objects to destroy there.
    GameObject* potionIcon = L().m_pirImmediacy[0].goUiItem.Get();
    L().SetMoney(10, 20, 30);
    ASSERT_TRUE(w.gen().IsFullItemGoldInGroup());
    const ST_Carried carried = CarriedOf(*w.npc);

    L().CreateAgain();
    EXPECT_FALSE(w.gen().IsFullItemGoldInGroup());
    EXPECT_FALSE(L().m_bKickAllMacatric);
    // Destruction is only queued at this point, which is why the old pointers can still be asked.
    for (GameObject* go : {ring, amulet, potion, potionIcon}) EXPECT_TRUE(go->IsDestroyQueued());
    EXPECT_EQ(L().GetEquipment(itempart_ring1), nullptr);
    EXPECT_EQ(L().m_pirImmediacy[0].goUiItem.Get(), nullptr);
    EXPECT_EQ(ItemListWorld::LiveChildren(w.goEquip), 0u);
    EXPECT_EQ(L().m_nMoneyEquipment + L().m_nMoneyRepository + L().m_nMoneyTrade, 0);
    EXPECT_EQ(CarriedOf(*w.npc), carried) << "the character is the own player's to reset";
    EXPECT_EQ(L().m_aNActiveEquip[itempart_head][0], 4);
    EXPECT_TRUE(L().m_goUiHTChuaDo);
}

TEST_F(Equipment, MoneyKeepsWhatIsNegative) {
    L().SetMoney(1, 2, 3);
    // Each amount is judged by itself: -1 keeps the earlier 1, while 500 and 0 are stored. Zero is
    // a real amount and does not mean "no change".
    L().SetMoney(-1, 500, 0);
    EXPECT_EQ(L().m_nMoneyEquipment, 1);
    EXPECT_EQ(L().m_nMoneyRepository, 500);
    EXPECT_EQ(L().m_nMoneyTrade, 0);
    L().SetMoney(INT32_MIN, -1, -5);
    EXPECT_EQ(L().m_nMoneyEquipment, 1);
    EXPECT_EQ(L().m_nMoneyRepository, 500);
}

TEST_F(Equipment, WeaponQueriesAndDamage) {
    int32_t nMin = 0;
    int32_t nMax = 0;
    w.player().m_nCurStrength = 23;
    EXPECT_EQ(L().GetWeaponType(), -1);
    EXPECT_EQ(L().GetWeaponParticular(), -1);
    L().GetWeaponDamage(nMin, nMax);
    EXPECT_EQ(std::pair(nMin, nMax), std::pair(5, 5));

    struct Case {
        std::vector<ST_KMagicAttrib> aBase, aMagic;
        int32_t nDur;
        int32_t nWantMin, nWantMax;
    };
    // The first two base slots are read by position, whatever their id, as minimum and maximum.
    // Flat bonuses are added before the percentage: 10 + 2 + 1 = 13, and 13 x 50 / 100 = 6 after
    // truncation; 20 + 4 = 24 becomes 12. In the wrapping case the minimum INT32_MAX + 1 becomes
    // INT32_MIN and ends at 0, and the maximum ends at -100 / 100 = -1.
    const Case cases[] = {
        {{{0, {10, 0, 0}}, {0, {20, 0, 0}}}, {{magic_weapondamageenhance_p, {50, 0, 0}}}, 5, 15, 30},
        // Hidden slots count too, switched on or not.
        {{{0, {10, 0, 0}}, {0, {20, 0, 0}}},
         {{0, {}},
          {magic_weapondamagemin_v, {2, 0, 0}},
          {magic_weapondamagemax_v, {4, 0, 0}},
          {magic_weapondamageenhance_p, {-50, 0, 0}},
          {magic_weapondamagemin_v, {1, 0, 0}}},
         -1,
         6,
         12},
        {{{0, {-7, 0, 0}}, {0, {7, 0, 0}}}, {}, 3, -7, 7},
        // The game's numbers wrap at 32 bits: 100 x INT32_MIN is 0, 100 x INT32_MAX is -100.
        {{{0, {INT32_MAX, 0, 0}}, {0, {INT32_MAX, 0, 0}}}, {{magic_weapondamagemin_v, {1, 0, 0}}}, 1, 0, -1},
        // A broken weapon: bare hands.
        {{{0, {10, 0, 0}}, {0, {20, 0, 0}}}, {}, 0, 5, 5},
    };
    for (const Case& c : cases) {
        GameObject* sword =
            Worn({.nDetail = equip_rangeweapon, .nDur = c.nDur, .nParticular = 2, .aBase = c.aBase, .aMagic = c.aMagic},
                 itempart_weapon);
        L().GetWeaponDamage(nMin, nMax);
        EXPECT_EQ(std::pair(nMin, nMax), std::pair(c.nWantMin, c.nWantMax)) << c.nDur;
        // A broken weapon reports type -1, like bare hands, but its particular type is still
        // reported. The two queries differ in this, and callers must not take one for the other.
        EXPECT_EQ(L().GetWeaponType(), c.nDur == 0 ? -1 : equip_rangeweapon);
        EXPECT_EQ(L().GetWeaponParticular(), 2);
        // Frees the weapon place for the next case, since Worn expects its Add to succeed.
        ASSERT_TRUE(L().Remove(sword));
    }
}

TEST_F(Equipment, TheWeaponSetsTheCharactersDamage) {
    w.player().m_nCurStrength = 23;
    w.player().m_nCurDexterity = 17;
    GameObject* bow =
        Worn({.nDetail = equip_rangeweapon, .aBase = {{0, {10, 0, 0}}, {0, {20, 0, 0}}}}, itempart_weapon);
    // Value 0 holds the minimum and value 2 the maximum. With these attributes the bow adds 3 to
    // both ends (10 to 13, 20 to 23) and the melee weapon below adds 4, so the two kinds take
    // different bonuses.
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[0], 13);
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[2], 23);
    ASSERT_TRUE(L().Remove(bow));
    // Removing the weapon has to recompute the damage for bare hands; otherwise the bow's 13 and
    // 23 would stay on the character.
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[0], 5);
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[2], 5);
    Worn({.nDetail = equip_meleeweapon, .aBase = {{0, {10, 0, 0}}, {0, {20, 0, 0}}}}, itempart_weapon);
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[0], 14);
    EXPECT_EQ(w.npc->m_kmaPhysicsDamage.nValue[2], 24);
}

// What the own character's recomputation builds: the base values with every usable worn item
// applied at its place's count.
ST_Carried Rebuilt(ItemListWorld& w, const ST_Carried& base) {
    // Works from the base on every call and keeps nothing between calls, so an attribute that the
    // list adds twice or forgets to take off shows up as a difference.
    ST_Carried c = base;
    for (int32_t p = 0; p < itempart_num; ++p) {
        const GameObject* go = w.list().GetEquipment(p);
        const Item* item = go ? go->GetComponent<Item>() : nullptr;
        if (!item) continue;
        // Durability matters for the places up to the cuff only. The horse depends on riding, and
        // the remaining places, such as rings and amulet, are usable as soon as something is worn
        // there.
        const bool bUsable = p <= itempart_cuff    ? item->m_nCurrentDur != 0
                             : p == itempart_horse ? w.npc->m_bRideHorse
                                                   : true;
        if (!bUsable) continue;
        // The count worked out here from the cycle, the partners and the set flag.
        int32_t n = 3;
        // A complete set gives 3 outright, whatever the series are. Without it the character and
        // each usable partner add one, with the generating series as first argument and the item's
        // as second.
        if (!w.list().m_bKickAllMacatric) {
            n = GameMath::g_IsAccrue(w.npc->m_oatSeries, item->GetSeries()) ? 1 : 0;
            for (int32_t q : w.list().m_aNActivedEquip[static_cast<size_t>(p)]) {
                const GameObject* gq = w.list().GetEquipment(q);
                const Item* partner = gq ? gq->GetComponent<Item>() : nullptr;
                if (!partner) continue;
                const bool bPartnerUsable = q <= itempart_cuff    ? partner->m_nCurrentDur != 0
                                            : q == itempart_horse ? w.npc->m_bRideHorse
                                                                  : true;
                if (bPartnerUsable && GameMath::g_IsAccrue(partner->GetSeries(), item->GetSeries())) ++n;
            }
        }
        // Compares the list's own count with the one worked out here, so each step of the run also
        // checks the count of every usable worn item, even when the totals happen to agree.
        EXPECT_EQ(w.list().GetEquipEnhance(p), n) << p;
        for (const ST_KMagicAttrib& a : item->m_knaAryBaseAttrib) AddCarried(c, a);
        // Even slots are visible and count at any n. Odd slot i is hidden attribute i / 2, counted
        // from 0: with n = 2, slots 1 and 3 are on and slot 5 is off.
        for (size_t i = 0; i < item->m_knaAryMagicAttrib.size(); ++i)
            if (i % 2 == 0 || static_cast<int32_t>(i / 2) < n) AddCarried(c, item->m_knaAryMagicAttrib[i]);
    }
    return c;
}

TEST(EquipmentRun, TheCharacterCarriesWhatItsUsableItemsGive) {
    for (uint32_t uSeed = 1; uSeed <= 40; ++uSeed) {
        ItemListWorld w;
        ItemList& l = w.list();
        // Forty seeds over five series give each character series eight runs.
        w.npc->m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(uSeed % 5);
        w.GoldSet(1, {{equip_ring, 9}, {equip_boots, 9}});
        std::mt19937 rng(uSeed);
        // Draws by remainder from mt19937, whose sequence the standard fixes, so a seed replays
        // the same run on every platform. An added, dropped or reordered pick changes everything
        // that follows it.
        auto pick = [&rng](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
        // Taken before anything is worn. Every later comparison starts from this same state, so an
        // error made in an early step cannot be absorbed by a later one.
        const ST_Carried base = CarriedOf(*w.npc);

        // A small pool of items: every equipment kind, some broken or indestructible from the
        // start, every series and none, two pieces of the gold set.
        std::vector<ST_ItemSpec> specs;
        std::vector<GameObject*> pool;
        for (int32_t i = 0; i < 20; ++i) {
            // The first eleven items cover each detail type once, and the others are drawn. Items
            // 11 and 12 become the ring and boots of the set, and the kind drawn for them is not
            // used.
            const int32_t nDetail = i < 11 ? i : pick(equip_detailnum);
            const bool bGold = i == 11 || i == 12;
            const int32_t durs[] = {0, -1, 7, 7};
            // The series runs from -1, meaning none, to 4. Specs and pool share their index, so an
            // item that was removed can be made again from its own spec.
            specs.push_back({.nDetail = bGold ? (i == 11 ? equip_ring : equip_boots) : nDetail,
                             .nSeries = pick(6) - 1,
                             .nDur = durs[pick(4)],
                             .uID = static_cast<uint32_t>(i + 1),
                             .nParticular = bGold ? 9 : 0,
                             .aBase = {Def(1 + i), {0, {3, 0, 0}}},
                             .aMagic = {Rating(i), Fire(1), Life(2 * i), Fire(10), Mana(i), Fire(100)},
                             .nItemType = bGold ? 1 : 0,
                             .nItemGroup = bGold ? 1 : 0});
            pool.push_back(w.MakeGo(specs.back()));
        }
        for (int32_t step = 0; step < 150; ++step) {
            const size_t k = static_cast<size_t>(pick(static_cast<int32_t>(pool.size())));
            GameObject* go = pool[k];
            std::string what;
            switch (pick(5)) {
                case 0: {
                    what = "add";
                    // An item already in the list is not added a second time; the step then
                    // changes nothing and is still checked.
                    if (l.HoldsItem(go)) break;
                    // Mostly where the item belongs, as the server places worn items.
                    const int32_t nOwn = ItemList::GetEquipPlace(go->GetComponent<Item>()->GetDetailType());
                    const int32_t nWhere = pick(10);
                    // Six of ten adds go to the item's own place, a ring to either of its two, one
                    // goes to a random place and three go to the bag. The results are ignored on
                    // purpose: a refused add must leave the totals as they were.
                    if (nWhere < 6) l.Add(go, pos_equip, nOwn == itempart_ring1 ? itempart_ring1 + pick(2) : nOwn, 0);
                    else if (nWhere < 7) l.Add(go, pos_equip, pick(11), 0);
                    else l.Add(go, pos_equiproom, pick(5), pick(4));
                    break;
                }
                case 1: {
                    what = "to equipment";
                    const int32_t i = pick(GameDef::MAX_EQUIPMENT_ITEM);
                    const GameObject* moved = l.m_pirEquipment[static_cast<size_t>(i)].goItem.Get();
                    const int32_t nOwn =
                        moved ? ItemList::GetEquipPlace(moved->GetComponent<Item>()->GetDetailType()) : -1;
                    // An item goes to its own place four times out of five, otherwise to any of
                    // the eleven. An empty cell has nOwn -1 and takes a random place, without
                    // drawing the pick(5).
                    const int32_t nTo =
                        nOwn >= 0 && pick(5) > 0 ? nOwn + (nOwn == itempart_ring1 ? pick(2) : 0) : pick(11);
                    l.ExchangeItemSelect({pos_equiproom, i % 5, i / 5}, {pos_equip, nTo, 0});
                    break;
                }
                case 2: {
                    what = "to bag";
                    const int32_t i = pick(GameDef::MAX_EQUIPMENT_ITEM);
                    // The flat bag index i becomes column i % 5 and row i / 5, so i = 7 is column
                    // 2, row 1. Either end may be empty or taken.
                    l.ExchangeItemSelect({pos_equip, pick(11), 0}, {pos_equiproom, i % 5, i / 5});
                    break;
                }
                case 3:
                    what = "remove";
                    if (l.HoldsItem(go)) {
                        l.Remove(go);
                        // The server sends the item again later, as a new object.
                        pool[k] = w.MakeGo(specs[k]);
                    }
                    break;
                default: {
                    // Mounting and dismounting, as the own character's sync does it.
                    what = "ride";
                    // Without a horse the flag still flips, so a horse put on later counts at once
                    // or not at all, depending on the flag.
                    GameObject* horse = l.GetEquipment(itempart_horse);
                    const Item* item = horse ? horse->GetComponent<Item>() : nullptr;
                    const bool bRide = !w.npc->m_bRideHorse;
                    // The attributes come off while the character still counts as riding and go on
                    // after the flag is set. Both use the same count function, so what is taken
                    // off equals what was put on.
                    if (item && !bRide) item->RemoveMagicAttribFromNPC(*w.npc, l.GetEquipEnhanceP(itempart_horse));
                    w.npc->m_bRideHorse = bRide;
                    if (item && bRide) item->ApplyMagicAttribToNPC(*w.npc, l.GetEquipEnhanceP(itempart_horse));
                    break;
                }
            }
            // ASSERT ends the run at the first difference, because the later steps would only
            // repeat it. Seed, step and action in the message are enough to replay the failure.
            ASSERT_EQ(CarriedOf(*w.npc), Rebuilt(w, base)) << "seed " << uSeed << " step " << step << " " << what;
        }
    }
}

}  // namespace
