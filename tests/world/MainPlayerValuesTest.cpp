// The own character's values: what the server's synchronisation and attribute updates set,
// the derived base values and the recomputation of the current ones from base, worn items and
// states, the experience lines, and the attack rating and damage range the character sheet
// shows for the skill on quick slot 0.

#include "world/OwnCharacterWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/MagicAttribDef.h"
#include "skills/SkillDef.h"

using testsupport::OwnCharacterWorld;
using testsupport::SkillRowOf;
using SD = SkillDef;

namespace {

ST_PLAYER_ATTRIBUTE_SYNC Attribute(uint8_t btAttribute, int32_t nBase, int32_t nCur, int32_t nLeave) {
    ST_PLAYER_ATTRIBUTE_SYNC a;
    a.ProtocolType = s2c_playersyncattribute;
    a.m_btAttribute = btAttribute;
    a.m_nBasePoint = nBase;
    a.m_nCurPoint = nCur;
    a.m_nLeavePoint = nLeave;
    return a;
}

// Gives the lower and upper bound, which are values 0 and 2 of the attribute; value 1 is not part
// of the range.
std::pair<int32_t, int32_t> Damage(const Npc* npc) {
    return {npc->m_kmaPhysicsDamage.nValue[0], npc->m_kmaPhysicsDamage.nValue[2]};
}

}  // namespace

TEST(MainPlayerSync, TakesTheServersValuesAndDerivesTheBaseOnes) {
    OwnCharacterWorld w;
    Npc* own = w.Add(500, 500);
    // The id has to match the one in the record below, as that is how the synchronisation finds
    // the own character.
    own->m_uID = 1000;
    // A life of 1 and a target are set beforehand, so that the full life and the empty target
    // afterwards must come from the synchronisation.
    own->m_nCurrentLife = 1;
    own->m_goPeople = w.Add(600, 600)->gameObject();
    ST_CURPLAYER_SYNC s = OwnCharacterWorld::SyncRecord(1000, 23, 30);
    s.m_btSex = 1;
    s.m_btSeries = 2;
    s.m_wAttributePoint = 7;
    s.m_wSkillPoint = 3;
    s.m_nExp = 12345;
    // The largest 16-bit value must arrive as 65535 and not as -1 in the wider field.
    s.m_wWorldStat = 0xFFFF;
    s.m_wSectStat = 9;
    s.m_nMoney1 = 500;
    s.m_nMoney2 = -1;
    // This is set before the record comes, because its second amount of -1 must leave it alone.
    w.player->m_ilItemList.m_nMoneyRepository = 77;
    w.player->SyncCurPlayer(s);

    ASSERT_EQ(w.player->m_goNpc.Get(), own->gameObject());
    EXPECT_EQ(own->m_nkKind, kind_player);
    EXPECT_EQ(own->m_nLevel, 10);
    EXPECT_EQ(own->m_nSex, 1);
    EXPECT_EQ(own->m_oatSeries, series_water);
    EXPECT_EQ(w.player->m_nAttributePoint, 7);
    EXPECT_EQ(w.player->m_nSkillPoint, 3);
    EXPECT_EQ(w.player->m_nCurStrength, 23);
    EXPECT_EQ(w.player->m_nCurDexterity, 30);
    EXPECT_EQ(w.player->m_nExp, 12345);
    EXPECT_EQ(w.player->m_nWorldStat, 0xFFFF);
    EXPECT_EQ(w.player->m_nSectStat, 9);
    EXPECT_EQ(w.player->m_ilItemList.m_nMoneyEquipment, 500);
    EXPECT_EQ(w.player->m_ilItemList.m_nMoneyRepository, 77);  // a negative amount keeps it
    EXPECT_EQ(w.player->m_nRunStatus, 1);
    // Strength 23 and dexterity 30: damage 5..5, rating 92, defence 7.
    EXPECT_EQ(Damage(own), std::make_pair(5, 5));
    EXPECT_EQ(own->m_kmaPhysicsDamage.nValue[1], 0);
    EXPECT_EQ(own->m_nAttackRating, 92);
    EXPECT_EQ(own->m_nCurrentAttackRating, 92);
    EXPECT_EQ(own->m_nDefend, 7);
    // The base values filled in, and life, mana and stamina full.
    EXPECT_EQ(own->m_nCurrentLife, 200);
    EXPECT_EQ(own->m_nCurrentMana, 150);
    EXPECT_EQ(own->m_nCurrentStamina, 120);
    EXPECT_EQ(own->m_nStaminaLoss, 4);
    EXPECT_EQ(own->m_nWalkSpeed, 5);
    EXPECT_EQ(own->m_nRunSpeed, 10);
    EXPECT_EQ(own->m_nVisionRadius, 120);
    EXPECT_EQ(own->m_nHitRecover, 0);
    // The growth is multiplied by the level before the whole-number division: 320 / 200 gives 1
    // here, and 720 / 200 gives 3 for the physical resist. Dividing first would give 0 for both.
    EXPECT_EQ(own->m_nFireResist, 10 * 32 / 200);
    EXPECT_EQ(own->m_nPhysicsResist, 10 * 72 / 200);
    EXPECT_EQ(own->m_nCurrentColdResistMax, 75);
    EXPECT_FALSE(own->m_goPeople);
    // Without a usable weapon the range stays, as no type adds to it.
    w.player->SetNpcPhysicsDamage();
    EXPECT_EQ(Damage(own), std::make_pair(5, 5));
}

TEST(MainPlayerSync, WithoutTheOwnCharacterOnlyThePlayersOwnValuesChange) {
    OwnCharacterWorld w;
    Npc* other = w.Add(500, 500);
    // The id differs from the 1000 in the record, so no character matches and this one must keep
    // its kind.
    other->m_uID = 5;
    w.player->SyncCurPlayer(OwnCharacterWorld::SyncRecord(1000, 23, 30));
    EXPECT_FALSE(w.player->m_goNpc);
    EXPECT_EQ(w.player->m_nStrength, 23);
    EXPECT_EQ(w.player->m_nRunStatus, 1);
    EXPECT_EQ(other->m_nkKind, kind_normal);
    // The results start at -1 to show that both methods write 0 when there is no own character,
    // instead of leaving the caller's variables as they were.
    int32_t nAttack = -1, nMin = -1, nMax = -1;
    w.player->GetEchoAttack(nAttack);
    w.player->GetEchoDamage(nMin, nMax);
    EXPECT_EQ(std::vector<int32_t>({nAttack, nMin, nMax}), std::vector<int32_t>({0, 0, 0}));
    // Without a character a dexterity change is dropped and the value stays 30, whereas a strength
    // change is still stored: 23 + 5 = 28.
    w.player->ChangeCurDexterity(5);
    EXPECT_EQ(w.player->m_nCurDexterity, 30);
    w.player->ChangeCurStrength(5);
    EXPECT_EQ(w.player->m_nCurStrength, 28);
}

TEST(MainPlayerSync, AWeaponAddsStrengthOrDexterityByItsType) {
    struct Case {
        const char* name;
        int32_t nDetailType;
        int32_t nDurability;
        std::pair<int32_t, int32_t> want;
    };
    // Type 0 adds a fifth of the strength, 23 / 5 = 4, and type 1 a fifth of the dexterity, 30 / 5
    // = 6, to both ends of 10..20. Durability -1 counts as usable. At 0 the weapon is ignored and
    // the bare-handed 5..5 comes back.
    const Case cases[] = {
        {"melee", 0, -1, {14, 24}},
        {"range", 1, 5, {16, 26}},
        {"worn out", 0, 0, {5, 5}},
        {"another type", 7, -1, {10, 20}},
    };
    for (const Case& c : cases) {
        OwnCharacterWorld w;
        Npc* own = w.SyncOwn(500, 500, 23, 30);
        Item* weapon = w.Wear(itempart_weapon, c.nDetailType, c.nDurability);
        // The first entry gives the lower bound of the weapon's damage and the second the upper
        // one.
        weapon->m_knaAryBaseAttrib[0].nValue[0] = 10;
        weapon->m_knaAryBaseAttrib[1].nValue[0] = 20;
        w.player->SetNpcDamageAttrib();
        EXPECT_EQ(Damage(own), c.want) << c.name;
    }
}

TEST(MainPlayerSync, ResistsGrowWithTheLevelUpTo200) {
    OwnCharacterWorld w;
    struct Case {
        int32_t nSeries, nLevel, want;
    };
    // Full growth is reached at level 200, and level 201 gives 0 instead of staying at 30. Level 1
    // gives 0 by rounding, as 30 / 200 is below one. Series outside 0 to 4 give 0 too, so they
    // never index the table.
    for (const Case& c : {Case{0, 200, 30}, Case{0, 201, 0}, Case{0, 1, 0}, Case{0, 0, 0}, Case{0, -5, 0},
                          Case{4, 100, 17}, Case{5, 100, 0}, Case{-1, 100, 0}})
        EXPECT_EQ(w.player->GetFireResist(c.nSeries, c.nLevel), c.want) << c.nSeries << " " << c.nLevel;
    // The expected numbers all differ, so a getter that read another resist's column or another
    // series' row would show up.
    EXPECT_EQ(w.player->GetColdResist(1, 200), 41);
    EXPECT_EQ(w.player->GetPoisonResist(2, 200), 52);
    EXPECT_EQ(w.player->GetLightResist(3, 200), 63);
    EXPECT_EQ(w.player->GetPhysicsResist(4, 200), 74);
    EXPECT_EQ(w.player->GetLifePerVitality(5), 0);
    EXPECT_EQ(w.player->GetManaPerEnergy(4), 6);
    // Growth values from the table are the server's: a product past 32 bits wraps.
    w.bench.data->m_stMainPlayerLevelAddData.aStMemberMainPlayerLevelAddData[0].nFireResistPerLevel = INT_MAX;
    // INT_MAX * 200 wraps to -200 in 32 bits, and -200 / 200 is -1.
    EXPECT_EQ(w.player->GetFireResist(0, 200), -1);
}

TEST(MainPlayerSync, ExperienceChangesGoToTheTicker) {
    OwnCharacterWorld w;
    const auto shown = [&] { return std::vector<std::string>{w.lines[0]->text, w.lines[1]->text}; };
    w.player->s2cSetExp(100);
    // The second line is emptied so that the text found there next can only come from the
    // following change.
    w.lines[1]->text.clear();
    w.player->s2cSetExp(250);
    EXPECT_EQ(shown()[1], "Kinh nghi\xd6m +150");
    w.player->s2cSetExp(240);
    // In this run the messages take turns on the two lines: +150 went to the second, -10 goes to
    // the first.
    EXPECT_EQ(shown()[0], "Kinh nghi\xd6m -10");
    // An unchanged value writes no message, so both lines keep their texts.
    w.player->s2cSetExp(240);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Kinh nghi\xd6m -10", "Kinh nghi\xd6m +150"}));
    EXPECT_EQ(w.player->m_nExp, 240);
    // Far-apart values: the difference does not fit 32 bits.
    w.player->s2cSetExp(INT_MIN);
    w.player->s2cSetExp(INT_MAX);
    // INT_MAX - INT_MIN is 4294967295, so the difference has to be formed in more than 32 bits.
    EXPECT_EQ(shown()[0], "Kinh nghi\xd6m +4294967295");
}

TEST(MainPlayerAttribute, VitalityAndEnergyRaiseTheMaximaBeforeTheRecomputation) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500);
    // Five points more than the starting 20 raise life by 10 each, from 200 to 250, and stamina by
    // 3 each, from 120 to 135. The current life maximum follows because the recomputation starts
    // from the raised base.
    w.player->s2cGetCurAttribute(Attribute(ATTRIBUTE_VITALITY, 25, 0, 4));
    EXPECT_EQ(w.player->m_nAttributePoint, 4);
    EXPECT_EQ(w.player->m_nVitality, 25);
    EXPECT_EQ(own->m_nLifeMax, 250);
    EXPECT_EQ(own->m_nCurrentLifeMax, 250);
    EXPECT_EQ(own->m_nStaminaMax, 135);
    // Mana moves by 2 for each point, so a drop from 15 to 10 lowers it from 150 to 140.
    w.player->s2cGetCurAttribute(Attribute(ATTRIBUTE_ENGERGY, 10, 0, 3));
    EXPECT_EQ(own->m_nManaMax, 140);
    EXPECT_EQ(own->m_nCurrentManaMax, 140);
    // An unknown attribute only takes the points left.
    w.player->s2cGetCurAttribute(Attribute(9, 99, 99, 2));
    EXPECT_EQ(w.player->m_nAttributePoint, 2);
    EXPECT_EQ(own->m_nLifeMax, 250);
}

TEST(MainPlayerAttribute, StrengthAndDexterityAreRecomputedWithTheWornItems) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500, 23, 30);
    Item* ring = w.Wear(itempart_ring1);
    // The ring adds 5 strength and 8 dexterity, which must show in the current values but not in
    // the base ones.
    ring->m_knaAryBaseAttrib[0] = {magic_strength_v, {5, 0, 0}};
    ring->m_knaAryBaseAttrib[1] = {magic_dexterity_v, {8, 0, 0}};
    // The current value the server gives is replaced by base plus items.
    w.player->s2cGetCurAttribute(Attribute(ATTRIBUTE_STRENGTH, 30, 99, 0));
    EXPECT_EQ(w.player->m_nStrength, 30);
    EXPECT_EQ(w.player->m_nCurStrength, 35);
    // The bare-handed damage is a quarter of the current strength, 35 / 4 = 8, so the ring counts;
    // the base 30 alone would give 7.
    EXPECT_EQ(Damage(own), std::make_pair(8, 8));
    w.player->s2cGetCurAttribute(Attribute(ATTRIBUTE_DEXTERITY, 40, 0, 0));
    EXPECT_EQ(w.player->m_nCurDexterity, 48);
    // The base rating and defence follow the base dexterity, the item's points come on top.
    EXPECT_EQ(own->m_nAttackRating, 132);
    // Each of the ring's 8 points is worth 4 rating, hence 32 on top of the base. Defence gets a
    // quarter of the points, 8 / 4 = 2.
    EXPECT_EQ(own->m_nCurrentAttackRating, 132 + 32);
    EXPECT_EQ(own->m_nDefend, 10);
    EXPECT_EQ(own->m_nCurrentDefend, 12);
}

TEST(MainPlayerAttribute, TheRecomputationCountsOnlyUsableItems) {
    struct Case {
        const char* name;
        int32_t nPlace;
        int32_t nDurability;
        bool bRide;
        int32_t want;  // added to the life maximum
    };
    // Durability 0 rules out the helm but not the amulet, and -1 means that the item never wears
    // out. The horse counts only while it is ridden.
    const Case cases[] = {
        {"helm", itempart_head, 5, false, 50},
        {"worn-out helm", itempart_head, 0, false, 0},
        {"indestructible cuff", itempart_cuff, -1, false, 50},
        {"worn-out amulet", itempart_amulet, 0, false, 50},
        {"horse, not ridden", itempart_horse, 5, false, 0},
        {"horse, ridden", itempart_horse, 5, true, 50},
    };
    for (const Case& c : cases) {
        OwnCharacterWorld w;
        Npc* own = w.SyncOwn(500, 500);
        own->m_bRideHorse = c.bRide;
        w.Wear(c.nPlace, 0, c.nDurability)->m_knaAryBaseAttrib[0] = {magic_lifemax_v, {50, 0, 0}};
        // These leftovers stand for earlier bonuses. The recomputation must clear them before it
        // adds the items, or the bonuses would pile up with each call.
        own->m_nCurrentFireEnhance = 30;
        own->m_aNCurrentMeleeEnhance[2] = 4;
        own->m_slSkillList.m_aNCurrentListSkillAddLevel[7] = 2;
        w.player->UpdataCurData();
        EXPECT_EQ(own->m_nCurrentLifeMax, 200 + c.want) << c.name;
        // A higher maximum does not heal: the life stays at 200 even where the maximum becomes
        // 250.
        EXPECT_EQ(own->m_nCurrentLife, 200) << c.name << ": the current life stays";
        EXPECT_EQ(own->m_nCurrentFireEnhance, 0) << c.name;
        EXPECT_EQ(own->m_aNCurrentMeleeEnhance[2], 0) << c.name;
        EXPECT_EQ(own->m_slSkillList.m_aNCurrentListSkillAddLevel[7], 0) << c.name;
    }
}

TEST(MainPlayerAttribute, AnAttributeChangeMovesWhatDerivesFromIt) {
    OwnCharacterWorld w;
    Npc* own = w.SyncOwn(500, 500, 23, 30);
    w.player->ChangeCurDexterity(8);
    EXPECT_EQ(own->m_nCurrentAttackRating, 92 + 32);
    EXPECT_EQ(own->m_nCurrentDefend, 7 + 2);
    // Taking the 8 points away must undo exactly what adding them did, as bonuses are removed by a
    // change with the opposite sign.
    w.player->ChangeCurDexterity(-8);
    EXPECT_EQ(own->m_nCurrentAttackRating, 92);
    EXPECT_EQ(own->m_nCurrentDefend, 7);
    w.player->ChangeCurVitality(2);
    EXPECT_EQ(own->m_nCurrentLifeMax, 220);
    EXPECT_EQ(own->m_nCurrentStaminaMax, 126);
    w.player->ChangeCurEngergy(-5);
    EXPECT_EQ(own->m_nCurrentManaMax, 140);
    w.player->ChangeCurStrength(7);
    // Strength 23 + 7 = 30 gives 30 / 4 = 7 at both ends of the range.
    EXPECT_EQ(Damage(own), std::make_pair(7, 7));
}

namespace {

// The list of added damage is indexed by the id minus one, so this skill uses entry 39 there.
constexpr int32_t kSheet = 40;

// A skill of quick slot 0 of the given style and damage entries, at levels 1..64.
std::vector<MainDataDef::ST_MemberSkillsData> SheetSkill(
    int32_t nStyle, const std::vector<MainDataDef::ST_MemberMagicAttribChildData>& entries, bool bUseAR = true,
    bool bMagic = false, bool bPhysical = false) {
    // The entries are captured by value and are the same whatever the level, so in the tests below
    // the level matters only for whether the skill is shown at all.
    return {SkillRowOf(
        kSheet, nStyle,
        [=](MainDataDef::ST_MemberSkillsData& r, MainDataDef::ST_MemberChildDataByLevel& l) {
            r.nUseAttackRate = bUseAR ? 1 : 0;
            r.nIsSkillMagic = bMagic ? 1 : 0;
            r.nIsSkillPhysical = bPhysical ? 1 : 0;
            l.aMmacdDamageAttribs = entries;
        },
        64)};
}

}  // namespace

TEST(MainPlayerSheet, TheDisplayedValuesStopAtAnEmptySlotLevel64AndStylesAbove3) {
    struct Case {
        const char* name;
        int32_t nStyle;
        uint32_t uSlot0;
        int32_t nLevel;
        bool bUseAR;
        int32_t wantAttack;
        std::pair<int32_t, int32_t> wantDamage;
    };
    // The rating adds the skill's percentage to the character's own: 92 * 50 / 100 = 46. A skill
    // that uses no attack rating shows 0 for it but keeps its damage. Level 63 is still shown and
    // level 64 is not.
    const Case cases[] = {
        {"shown", SD::SKILL_SS_Missles, kSheet, 1, true, 92 + 46, {10, 20}},
        {"passive style", SD::SKILL_SS_PassivityNpcState, kSheet, 63, true, 92 + 46, {10, 20}},
        {"no attack rating", SD::SKILL_SS_Melee, kSheet, 1, false, 0, {10, 20}},
        {"empty slot", SD::SKILL_SS_Missles, 0, 1, true, 0, {0, 0}},
        {"not learnt", SD::SKILL_SS_Missles, kSheet, 0, true, 0, {0, 0}},
        {"level 64", SD::SKILL_SS_Missles, kSheet, 64, true, 0, {0, 0}},
        {"style 4", SD::SKILL_SS_Missles + 4, kSheet, 1, true, 0, {0, 0}},
        {"id past the table", SD::SKILL_SS_Missles, 600, 1, true, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        OwnCharacterWorld w(
            SheetSkill(c.nStyle, {{magic_physicsdamage_v, 10, 0, 20}, {magic_attackrating_p, 50, 0, 0}}, c.bUseAR));
        Npc* own = w.SyncOwn(500, 500, 23, 30);
        // Level 0 stands for a skill that is not in the character's list, so Learn is skipped.
        if (c.nLevel > 0) OwnCharacterWorld::Learn(own, kSheet, c.nLevel);
        w.bar->m_aUSkillId[0] = c.uSlot0;
        // Starting at -1 tells a written 0 from a result that was never set.
        int32_t nAttack = -1, nMin = -1, nMax = -1;
        w.player->GetEchoAttack(nAttack);
        w.player->GetEchoDamage(nMin, nMax);
        EXPECT_EQ(nAttack, c.wantAttack) << c.name;
        EXPECT_EQ(std::make_pair(nMin, nMax), c.wantDamage) << c.name;
    }
}

TEST(MainPlayerSheet, EachDamageEntryAddsItsShare) {
    using Entry = MainDataDef::ST_MemberMagicAttribChildData;
    struct Case {
        const char* name;
        Entry e;
        std::function<void(Npc&)> set;
        bool bMagic, bPhysical;
        std::pair<int32_t, int32_t> want;
    };
    const auto none = [](Npc&) {};
    // Bare-handed damage is 5, so 50 percent gives 7 after rounding. The hand's 100 percent is
    // added to the 50, not multiplied with it: 5 * 250 / 100 = 12. Lightning enhancement raises
    // just the lower bound, from 10 to 15. Poison is 10 * 3 / 2 = 15 over time; with an interval
    // of 0 there is no division and it is 10 * 3 = 30.
    const Case cases[] = {
        {"physical enhance", {magic_physicsenhance_p, 50, 0, 0}, none, false, false, {7, 7}},
        {"physical enhance with the hand",
         {magic_physicsenhance_p, 50, 0, 0},
         [](Npc& n) { n.m_nCurrentHandEnhance = 100; },
         false,
         false,
         {12, 12}},
        {"physical", {magic_physicsdamage_v, 10, 0, 20}, none, false, false, {10, 20}},
        {"physical, magic adds the second",
         {magic_physicsdamage_v, 10, 0, 20},
         [](Npc& n) {
             // A magic skill adds the character's second set of damage values to the entry: 10 + 1
             // and 20 + 2.
             n.m_kmaCurrentPhysicsDamage2.nValue = {1, 0, 2};
         },
         true,
         false,
         {11, 22}},
        {"cold, magic",
         {magic_colddamage_v, 10, 0, 20},
         [](Npc& n) {
             n.m_kmaCurrentColdDamage2.nValue = {3, 0, 4};
         },
         true,
         false,
         {13, 24}},
        {"fire enhanced",
         {magic_firedamage_v, 10, 0, 20},
         [](Npc& n) { n.m_nCurrentFireEnhance = 50; },
         false,
         false,
         {15, 30}},
        {"fire, magic",
         {magic_firedamage_v, 10, 0, 20},
         [](Npc& n) {
             n.m_nCurrentFireEnhance = 50;
             // The second damage is added before the enhancement is applied: (10 + 4) * 150 / 100
             // = 21 and (20 + 8) * 150 / 100 = 42. The other order would give 19 and 38.
             n.m_kmaCurrentFireDamage2.nValue = {4, 0, 8};
         },
         true,
         false,
         {21, 42}},
        {"lightning enhanced",
         {magic_lightingdamage_v, 10, 0, 20},
         [](Npc& n) { n.m_nCurrentLightEnhance = 50; },
         false,
         false,
         {15, 20}},
        {"poison over time", {magic_poisondamage_v, 10, 3, 2}, none, false, false, {15, 15}},
        {"poison in one go", {magic_poisondamage_v, 10, 3, 0}, none, false, false, {30, 30}},
        {"poison, magic",
         {magic_poisondamage_v, 10, 3, 0},
         [](Npc& n) {
             // Each poison is worked out by itself and then summed: 4 * 6 / 8 = 3 is added to the
             // skill's own 30.
             n.m_kmaCurrentPoisonDamage2.nValue = {4, 6, 8};
         },
         true,
         false,
         {33, 33}},
        {"magic", {magic_magicdamage_v, 10, 0, 20}, none, false, false, {10, 20}},
        {"added damage percent",
         {magic_magicdamage_v, 10, 0, 20},
         [](Npc& n) { n.m_slSkillList.m_aNCurrentListSkillAddDame[kSheet - 1] = 50; },
         false,
         false,
         {15, 30}},
        {"physical skill adds the element damages",
         {0, 0, 0, 0},
         [](Npc& n) {
             n.m_kmaCurrentColdDamage.nValue = {1, 0, 2};
             n.m_kmaCurrentFireDamage.nValue = {10, 0, 20};
             // The 10 percent applies to the fire damage alone, turning 10..20 into 11..22, while
             // cold and lightning go in as they are.
             n.m_nCurrentFireEnhance = 10;
             n.m_kmaCurrentLightDamage.nValue = {3, 0, 4};
             // Poison with interval 0 gives 5 * 2 = 10 at both ends, so the sums are 25 and 38.
             n.m_kmaCurrentPoisonDamage.nValue = {5, 2, 0};
         },
         false,
         true,
         {1 + 11 + 3 + 10, 2 + 22 + 4 + 10}},
        {"another id", {magic_lifemax_v, 10, 0, 20}, none, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        OwnCharacterWorld w(SheetSkill(SD::SKILL_SS_Missles, {c.e}, true, c.bMagic, c.bPhysical));
        Npc* own = w.SyncOwn(500, 500, 23, 30);
        OwnCharacterWorld::Learn(own, kSheet);
        w.bar->m_aUSkillId[0] = kSheet;
        // The case's values go in last, because the recomputation sets enhancements back to 0 and
        // setting up the character afterwards could wipe them.
        c.set(*own);
        int32_t nMin = -1, nMax = -1;
        w.player->GetEchoDamage(nMin, nMax);
        EXPECT_EQ(std::make_pair(nMin, nMax), c.want) << c.name;
    }
}
