// The attribute modifier: what each handled id adds to which current values of a character,
// the percent handlers, the cold, water and poison rules, the weapon classes, the stat
// handlers of the own player, the base setters, and an item's attributes going on a
// character through it and coming off again.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/MagicAttribDef.h"
#include "core/Wrap32.h"
#include "items/Item.h"
#include "platform/Log.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/NpcAttribModify.h"

using platform::LogCapture;
using testsupport::CharacterWorld;

namespace {

using Values = std::map<std::string, int32_t>;

// Every value a handler may change, by a short name.
Values Snapshot(const Npc& n, const MainPlayer& p) {
    // Names as keys let a failed comparison print which values moved, rather than positions in a
    // list.
    Values v = {{"defend", n.m_nCurrentDefend},
                {"rating", n.m_nCurrentAttackRating},
                {"lifemax", n.m_nCurrentLifeMax},
                {"manamax", n.m_nCurrentManaMax},
                {"fireres", n.m_nCurrentFireResist},
                {"coldres", n.m_nCurrentColdResist},
                {"lightres", n.m_nCurrentLightResist},
                {"poisonres", n.m_nCurrentPoisonResist},
                {"physres", n.m_nCurrentPhysicsResist},
                {"addphys", n.m_nCurrentAddPhysicsDamage},
                {"fireenh", n.m_nCurrentFireEnhance},
                {"coldenh", n.m_nCurrentColdEnhance},
                {"lightenh", n.m_nCurrentLightEnhance},
                {"poisonenh", n.m_nCurrentPoisonEnhance},
                {"range", n.m_nCurrentRangeEnhance},
                {"hand", n.m_nCurrentHandEnhance},
                {"str", p.m_nCurStrength},
                {"dex", p.m_nCurDexterity},
                {"vit", p.m_nCurVitality},
                {"eng", p.m_nCurEngergy}};
    for (size_t i = 0; i < n.m_aNCurrentMeleeEnhance.size(); ++i)
        v["melee" + std::to_string(i)] = n.m_aNCurrentMeleeEnhance[i];
    const std::pair<const char*, const ST_KMagicAttrib*> damages[] = {
        {"fire", &n.m_kmaCurrentFireDamage},      {"cold", &n.m_kmaCurrentColdDamage},
        {"light", &n.m_kmaCurrentLightDamage},    {"poison", &n.m_kmaCurrentPoisonDamage},
        {"phys2", &n.m_kmaCurrentPhysicsDamage2}, {"fire2", &n.m_kmaCurrentFireDamage2},
        {"cold2", &n.m_kmaCurrentColdDamage2},    {"light2", &n.m_kmaCurrentLightDamage2},
        {"poison2", &n.m_kmaCurrentPoisonDamage2}};
    // The last digit of a key is the index inside the record, so "cold1" is value 1 of cold, while
    // "phys20" is value 0 of phys2. "fire2" is value 2 of fire; the record named fire2 appears
    // only as fire20 to fire22.
    for (const auto& [name, d] : damages)
        for (size_t k = 0; k < 3; ++k) v[std::string(name) + std::to_string(k)] = d->nValue[k];
    return v;
}

// The values that differ from before, as after - before.
Values Changes(const Values& before, const Values& after) {
    Values d;
    // Both snapshots hold the same names, so at() finds each one; a name missing from the first
    // would throw.
    for (const auto& [name, v] : after)
        if (v != before.at(name)) d[name] = v - before.at(name);
    return d;
}

// An own player character with bases that make the percents visible.
struct ModifierWorld {
    // Only the bases are set and the current values stay as they were, which is enough because the
    // tests compare differences. Bases of 200, 1000 and 500 turn 7, 15 and 10 percent into 14, 150
    // and 50. Without the player kind the stat handlers would refuse this character.
    ModifierWorld() {
        npc = w.AddOwn(100, 100);
        npc->m_nkKind = kind_player;
        npc->m_nAttackRating = 200;
        npc->m_nLifeMax = 1000;
        npc->m_nManaMax = 500;
    }
    Values Now() const { return Snapshot(*npc, *w.bench.player); }
    // The three numbers become values 0, 1 and 2 of the attribute: the amount, one that stays 0 in
    // these tests, and the weapon class for the physical percent.
    void Apply(int32_t id, int32_t a, int32_t v1 = 0, int32_t v2 = 0) { npc->ModifyAttrib(nullptr, {id, {a, v1, v2}}); }
    CharacterWorld w;
    Npc* npc = nullptr;
};

}  // namespace

TEST(NpcAttribModify, EveryHandledIdChangesItsValuesAndTheNegationTakesThemBack) {
    struct Case {
        int32_t id;
        int32_t a, v2;
        Values want;
    };
    // Dexterity also gives 4 attack rating a point, 7 * 4 = 28, and one defence for 4 points, 7 /
    // 4 = 1. Cold and water take their time from the ladders tested below, 9 and 4 for an amount
    // of 7. Poison uses a fixed time of 60 and interval of 10, whatever the amount.
    const Case cases[] = {
        {magic_armordefense_v, 7, 0, {{"defend", 7}}},
        {magic_adddefense_v, 7, 0, {{"defend", 7}}},
        {magic_attackrating_v, 7, 0, {{"rating", 7}}},
        {magic_attackratingenhance_v, 7, 0, {{"rating", 7}}},
        {magic_attackrating_p, 7, 0, {{"rating", 14}}},
        {magic_attackratingenhance_p, 7, 0, {{"rating", 14}}},
        {magic_lifemax_v, 7, 0, {{"lifemax", 7}}},
        {magic_lifemax_p, 15, 0, {{"lifemax", 150}}},
        {magic_manamax_v, 7, 0, {{"manamax", 7}}},
        {magic_manamax_p, 10, 0, {{"manamax", 50}}},
        {magic_strength_v, 7, 0, {{"str", 7}}},
        {magic_dexterity_v, 7, 0, {{"defend", 1}, {"dex", 7}, {"rating", 28}}},
        {magic_vitality_v, 7, 0, {{"vit", 7}}},
        {magic_energy_v, 7, 0, {{"eng", 7}}},
        {magic_poisonres_p, 7, 0, {{"poisonres", 7}}},
        {magic_fireres_p, 7, 0, {{"fireres", 7}}},
        {magic_lightingres_p, 7, 0, {{"lightres", 7}}},
        {magic_physicsres_p, 7, 0, {{"physres", 7}}},
        {magic_coldres_p, 7, 0, {{"coldres", 7}}},
        {magic_allres_p, 7, 0, {{"fireres", 7}, {"coldres", 7}, {"lightres", 7}, {"poisonres", 7}, {"physres", 7}}},
        {magic_addphysicsdamage_v, 7, 0, {{"addphys", 7}}},
        {magic_addfiredamage_v, 7, 0, {{"fire0", 7}, {"fire2", 7}}},
        {magic_addcolddamage_v, 7, 0, {{"cold0", 7}, {"cold1", 9}, {"cold2", 7}}},
        {magic_addlightingdamage_v, 7, 0, {{"light0", 7}, {"light2", 7}}},
        {magic_addpoisondamage_v, 7, 0, {{"poison0", 7}, {"poison1", 60}, {"poison2", 10}}},
        {magic_addphysicsdamage_p, 7, 2, {{"melee2", 7}}},
        {magic_metalskill_v, 7, 0, {{"phys20", 7}, {"phys22", 7}}},
        {magic_woodskill_v, 7, 0, {{"poison20", 7}, {"poison21", 60}, {"poison22", 10}}},
        {magic_waterskill_v, 7, 0, {{"cold20", 7}, {"cold21", 4}, {"cold22", 7}}},
        {magic_fireskill_v, 7, 0, {{"fire20", 7}, {"fire22", 7}}},
        {magic_earthskill_v, 7, 0, {{"light20", 7}, {"light22", 7}}},
        {magic_coldenhance_p, 7, 0, {{"coldenh", 7}}},
        {magic_fireenhance_p, 7, 0, {{"fireenh", 7}}},
        {magic_lightingenhance_p, 7, 0, {{"lightenh", 7}}},
        {magic_poisonenhance_p, 7, 0, {{"poisonenh", 7}}},
        // No handler: nothing at all, the marker 208 and ids outside the table included.
        {-1, 7, 0, {}},
        {0, 7, 0, {}},
        {magic_weapondamagemin_v, 7, 0, {}},
        {magic_life_v, 7, 0, {}},
        {magic_slowmissle_b, 7, 0, {}},
        {magic_itempinknomagic, 7, 0, {}},
        {magic_pass_new_end, 7, 0, {}},
        {INT_MAX, 7, 0, {}},
    };
    // One character serves all cases. This works because each case has to return to its starting
    // values, which is checked before the next begins.
    ModifierWorld m;
    for (const Case& c : cases) {
        const Values start = m.Now();
        m.Apply(c.id, c.a, 0, c.v2);
        EXPECT_EQ(Changes(start, m.Now()), c.want) << c.id;
        // The class is negated together with the amount, as when an item comes off, and -2 must
        // still select melee2.
        m.Apply(c.id, -c.a, 0, -c.v2);
        EXPECT_EQ(Changes(start, m.Now()), Values{}) << c.id << " taken off";
    }
    // A missing object changes nothing and says nothing.
    LogCapture log;
    // Called on the modifier itself, since a missing object has no character to go through.
    m.w.bench.shell->m_namNpcAttribModify.ModifyAttrib(nullptr, {magic_armordefense_v, {7, 0, 0}});
    EXPECT_TRUE(log.Lines().empty());
}

// The share is cut towards zero, so 10 and -10 percent of 333 give 33 and -33 and cancel. Rounding
// down would give -34 for the second and leave the maximum one lower after each item. The product
// needs 64 bits: 300 percent of INT_MAX is 0x17FFFFFFD, and its low 32 bits are the 0x7FFFFFFD
// expected here.
TEST(NpcAttribModify, PercentsOfTheBaseTruncateAndComeOffExactly) {
    struct Case {
        int32_t base, a, add;
    };
    ModifierWorld m;
    for (const Case c : {Case{333, 10, 33}, Case{1000, 15, 150}, Case{333, -10, -33}, Case{-333, 10, -33},
                         Case{INT_MAX, 100, INT_MAX}, Case{INT_MAX, 300, static_cast<int32_t>(0x7FFFFFFDu)}}) {
        // Only the base changes; the current maximum carries on from the case before, so the
        // checks work with differences.
        m.npc->m_nLifeMax = c.base;
        const int32_t start = m.npc->m_nCurrentLifeMax;
        m.Apply(magic_lifemax_p, c.a);
        // Adding INT_MAX can pass the end of int32. A plain subtraction could then overflow, while
        // the wrapping one still gives back the amount added.
        EXPECT_EQ(Wrap32Sub(m.npc->m_nCurrentLifeMax, start), c.add) << c.base << " " << c.a;
        m.Apply(magic_lifemax_p, -c.a);
        EXPECT_EQ(m.npc->m_nCurrentLifeMax, start) << c.base << " " << c.a;
    }
}

TEST(NpcAttribModify, TheColdAndWaterLaddersByBand) {
    struct Case {
        int32_t a, cold, water;
    };
    // The amounts sit on either side of the band edges, so a comparison off by one fails: cold
    // goes from 18 at 30 to 27 at 31, water from 4 at 8 to 8 at 9. Amounts of 0 or less give 0,
    // and the top band is open upwards.
    const Case cases[] = {
        {INT_MIN, 0, 0}, {0, 0, 0},     {1, 9, 4},     {8, 9, 4},         {9, 9, 8},    {10, 18, 8},
        {17, 18, 8},     {18, 18, 12},  {30, 18, 16},  {31, 27, 16},      {51, 27, 24}, {52, 36, 24},
        {71, 36, 32},    {72, 36, 18},  {73, 48, 18},  {80, 48, 18},      {81, 48, 40}, {93, 48, 44},
        {94, 54, 44},    {134, 54, 60}, {135, 54, 64}, {INT_MAX, 54, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NpcAttribModify::ColdLadder(c.a), c.cold) << c.a;
        EXPECT_EQ(NpcAttribModify::WaterLadder(c.a), c.water) << c.a;
    }
}

// Poison and cold are no exact inverses: the last amount decides the time, any sum at or
// below 0 clears the record.
TEST(NpcAttribModify, ColdAndPoisonSequences) {
    using V = std::array<int32_t, 3>;
    ModifierWorld m;
    // A reference, so the checks below see the record as it is after each call and not a copy from
    // the start.
    const ST_KMagicAttrib& cold = m.npc->m_kmaCurrentColdDamage;
    m.Apply(magic_addcolddamage_v, 50);
    EXPECT_EQ(cold.nValue, (V{50, 27, 50}));
    m.Apply(magic_addcolddamage_v, 20);
    // The amounts add up to 70, but the time is the one for the last amount alone: 20 gives 18,
    // where 70 would give 36.
    EXPECT_EQ(cold.nValue, (V{70, 18, 70}));
    m.Apply(magic_addcolddamage_v, -20);
    // An amount below 0 has time 0 on the ladder. With 50 left over the record stays, but its time
    // is gone.
    EXPECT_EQ(cold.nValue, (V{50, 0, 50}));
    m.Apply(magic_addcolddamage_v, -60);
    // 50 - 60 is -10. The record is set to zeros instead of keeping a negative amount.
    EXPECT_EQ(cold.nValue, (V{0, 0, 0})) << "below 0 clears it";
    m.Apply(magic_addcolddamage_v, 80);
    EXPECT_EQ(cold.nValue[1], 48);

    const ST_KMagicAttrib& water = m.npc->m_kmaCurrentColdDamage2;
    m.Apply(magic_waterskill_v, 75);
    EXPECT_EQ(water.nValue, (V{75, 18, 75}));
    // The sum is exactly 0, which clears the record too, so the next amount starts from nothing
    // and ends at 81 rather than 156.
    m.Apply(magic_waterskill_v, -75);
    m.Apply(magic_waterskill_v, 81);
    EXPECT_EQ(water.nValue, (V{81, 40, 81}));

    const ST_KMagicAttrib& poison = m.npc->m_kmaCurrentPoisonDamage;
    m.Apply(magic_addpoisondamage_v, 5);
    EXPECT_EQ(poison.nValue, (V{5, 60, 10}));
    m.Apply(magic_addpoisondamage_v, -5);
    EXPECT_EQ(poison.nValue, (V{0, 0, 0}));
    m.Apply(magic_addpoisondamage_v, 5);
    m.Apply(magic_addpoisondamage_v, 3);
    // The amounts add up, but time and interval are set afresh and do not become 120 and 20.
    EXPECT_EQ(poison.nValue, (V{8, 60, 10}));
    m.Apply(magic_addpoisondamage_v, -9);
    // 8 - 9 is -1, below 0, so time and interval are cleared with the amount.
    EXPECT_EQ(poison.nValue, (V{0, 0, 0}));
}

// The class is taken without its sign: 0 to 5 pick one melee value, 6 all melee values with hand
// and range, 7 range, 8 all melee values and 9 hand. From 10 on nothing changes. INT_MIN has no
// positive counterpart in int32, so dropping its sign needs care to end up outside the classes as
// well.
TEST(NpcAttribModify, WeaponClassesOfThePhysicalPercent) {
    struct Case {
        int32_t w;
        std::vector<std::string> grown;
    };
    const std::vector<std::string> allMelee = {"melee0", "melee1", "melee2", "melee3", "melee4", "melee5"};
    std::vector<std::string> everything = allMelee;
    everything.insert(everything.end(), {"hand", "range"});
    const Case cases[] = {
        {0, {"melee0"}}, {5, {"melee5"}}, {-3, {"melee3"}}, {6, everything}, {-6, everything}, {7, {"range"}},
        {-7, {"range"}}, {8, allMelee},   {9, {"hand"}},    {10, {}},        {INT_MIN, {}},    {INT_MAX, {}},
    };
    ModifierWorld m;
    for (const Case& c : cases) {
        const Values start = m.Now();
        m.Apply(magic_addphysicsdamage_p, 3, 0, c.w);
        Values want;
        for (const std::string& name : c.grown) want[name] = 3;
        EXPECT_EQ(Changes(start, m.Now()), want) << c.w;
        // Only the amount is negated here and the class keeps its sign, so removal must work with
        // either sign of the class.
        m.Apply(magic_addphysicsdamage_p, -3, 0, c.w);
        EXPECT_EQ(Changes(start, m.Now()), Values{}) << c.w;
    }
}

TEST(NpcAttribModify, StatHandlersServeTheOwnPlayerAlone) {
    ModifierWorld m;
    // One character is no player and the other is a player but not the own one. Both have to be
    // refused, because the stats live in the one MainPlayer object and would otherwise grow from
    // somebody else's items.
    Npc* monster = m.w.Add(200, 200);
    Npc* other = m.w.Add(300, 300);
    other->m_nkKind = kind_player;
    const MainPlayer& player = *m.w.bench.player;
    NpcAttribModify& modifier = m.w.bench.shell->m_namNpcAttribModify;
    for (int32_t id : {magic_strength_v, magic_dexterity_v, magic_vitality_v, magic_energy_v}) {
        const ST_KMagicAttrib attrib{id, {5, 0, 0}};
        // The direct calls show the false reply, and the two ModifyAttrib calls below take the
        // normal route. The totals of the own player must stay 0 after both.
        EXPECT_FALSE(modifier.StrengthV(monster->gameObject(), attrib));
        EXPECT_FALSE(modifier.DexterityV(other->gameObject(), attrib));
        monster->ModifyAttrib(nullptr, attrib);
        other->ModifyAttrib(nullptr, attrib);
    }
    EXPECT_EQ(Snapshot(*m.npc, player).at("str"), 0);
    EXPECT_EQ((std::array{player.m_nCurStrength, player.m_nCurDexterity, player.m_nCurVitality, player.m_nCurEngergy}),
              (std::array{0, 0, 0, 0}));
    // The own character counts only as a player.
    m.npc->m_nkKind = kind_normal;
    EXPECT_FALSE(modifier.VitalityV(m.npc->gameObject(), {magic_vitality_v, {5, 0, 0}}));
    m.npc->m_nkKind = kind_player;
    // The same object is accepted once its kind is player again, so the refusal above came from
    // the kind alone. The 5 checked next stems from this call only.
    EXPECT_TRUE(modifier.EnergyV(m.npc->gameObject(), {magic_energy_v, {5, 0, 0}}));
    EXPECT_EQ(player.m_nCurEngergy, 5);
    EXPECT_FALSE(modifier.ArmorDefenseV(nullptr, {magic_armordefense_v, {5, 0, 0}}));
}

TEST(NpcAttribModify, CreateNamesAMissingOwnPlayerAndItsStatHandlersRefuse) {
    struct Case {
        const char* name;
        bool object, component;
        const char* line;
    };
    for (const Case& c : {Case{"no object", false, false, "Loi NpcAttribModify Create goMainPlayer == null"},
                          Case{"no component", true, false, "Loi NpcAttribModify Create m_scMainPlayer == null"}}) {
        platform::World world;
        if (c.object) world.CreateObject("MainPlayer")->SetTag("MainPlayer");
        LogCapture log;
        // The modifier stands alone, outside a shell, so Create is called by hand to look up the
        // own player in the world of this case.
        NpcAttribModify modifier;
        modifier.Create();
        // The whole log is compared: without the object, the missing component must not be
        // reported as well.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.name;
        EXPECT_FALSE(modifier.m_scMainPlayer) << c.name;
        platform::GameObject* go = world.CreateObject("Npc");
        Npc* npc = go->AddComponent<Npc>();
        npc->m_nkKind = kind_player;
        // The character is of the player kind, so the refusal comes from the missing own player.
        EXPECT_FALSE(modifier.StrengthV(go, {magic_strength_v, {1, 0, 0}})) << c.name;
        // Handlers that work on the character alone do not need the own player and keep working.
        EXPECT_TRUE(modifier.ArmorDefenseV(go, {magic_armordefense_v, {1, 0, 0}})) << c.name;
        EXPECT_EQ(modifier.m_fcProcessFunc[magic_armordefense_v], &NpcAttribModify::ArmorDefenseV);
        // Create fills the handler table even when the lookup fails. 35 is also the number of
        // handled ids in the first test's table, so a new handler needs a case there and a new
        // count here.
        EXPECT_EQ(std::count_if(modifier.m_fcProcessFunc.begin(), modifier.m_fcProcessFunc.end(),
                                [](NpcAttribModify::ProcessFunc f) { return f != nullptr; }),
                  35);
    }
}

TEST(NpcAttribModify, BaseSetters) {
    ModifierWorld m;
    Npc& n = *m.npc;
    // Base and current start equal, so the 50 added next is the only difference between them.
    n.m_nLifeMax = 100;
    n.m_nCurrentLifeMax = 100;
    m.Apply(magic_lifemax_v, 50);
    ASSERT_EQ(n.m_nCurrentLifeMax, 150);
    // The current maximum becomes the new base, dropping what the item added.
    n.AddBaseLifeMax(100);
    EXPECT_EQ((std::pair{n.m_nLifeMax, n.m_nCurrentLifeMax}), (std::pair{200, 200}));
    n.AddBaseManaMax(-20);
    // The base was 500. A negative amount lowers base and current together.
    EXPECT_EQ((std::pair{n.m_nManaMax, n.m_nCurrentManaMax}), (std::pair{480, 480}));
    n.AddBaseStaminaMax(INT_MAX);
    // The base of 100 plus INT_MAX passes the end of int32; the unsigned sum gives the expected
    // bit pattern without overflow.
    EXPECT_EQ(n.m_nStaminaMax, static_cast<int32_t>(100u + 0x7FFFFFFFu)) << "wraps";
    EXPECT_EQ(n.m_nCurrentStaminaMax, n.m_nStaminaMax);
    n.AddCurLifeMax(5);
    n.AddCurManaMax(6);
    n.AddCurStaminaMax(7);
    // The three AddCur calls raise the current maximum alone: life keeps its base of 200 and reads
    // 205, and mana goes from 480 to 486.
    EXPECT_EQ((std::array{n.m_nLifeMax, n.m_nCurrentLifeMax, n.m_nCurrentManaMax}), (std::array{200, 205, 486}));
    n.SetBaseAttackRating(321);
    n.SetBaseDefence(45);
    EXPECT_EQ((std::array{n.m_nAttackRating, n.m_nCurrentAttackRating, n.m_nDefend, n.m_nCurrentDefend}),
              (std::array{321, 321, 45, 45}));
    // Value 1 is set beforehand to show that SetPhysicsDamage writes values 0 and 2 and leaves the
    // middle one as it was.
    n.m_kmaPhysicsDamage.nValue[1] = 9;
    n.SetPhysicsDamage(3, 8);
    EXPECT_EQ(n.m_kmaPhysicsDamage.nValue, (std::array{3, 9, 8}));
}

// An item's attributes reach the character's values through its modifier entry, and its
// removal gives them back, hidden lines and percents included.
TEST(NpcAttribModify, AnItemOnTheCharacterAndOffAgain) {
    ModifierWorld m;
    Item* item = m.w.bench.world.CreateObject("Item")->AddComponent<Item>();
    // All base lines are first marked as unused, so only the two set below can have an effect.
    item->m_knaAryBaseAttrib.fill({MagicAttribDef::INVALID_ATTRIB, {}});
    // This id has no handler in the modifier, so it must not show up among the changes.
    item->m_knaAryBaseAttrib[0] = {magic_weapondamagemin_v, {5, 0, 0}};
    item->m_knaAryBaseAttrib[1] = {magic_armordefense_v, {12, 0, 0}};
    // The second, fourth and sixth lines are the hidden ones. With two active, fire resistance and
    // attack rating apply while the 99 mana does not. Class -7 sends the 4 to range, and 10
    // percent of the base of 1000 is 100.
    item->m_knaAryMagicAttrib = {{{magic_lifemax_p, {10, 0, 0}},
                                  {magic_fireres_p, {15, 0, 0}},
                                  {magic_addcolddamage_v, {20, 0, 0}},
                                  {magic_attackrating_v, {30, 0, 0}},
                                  {magic_addphysicsdamage_p, {4, 0, -7}},
                                  {magic_manamax_v, {99, 0, 0}}}};
    const Values start = m.Now();
    item->ApplyMagicAttribToNPC(*m.npc, 2);
    EXPECT_EQ(Changes(start, m.Now()), (Values{{"defend", 12},
                                               {"lifemax", 100},
                                               {"fireres", 15},
                                               {"cold0", 20},
                                               {"cold1", 18},
                                               {"cold2", 20},
                                               {"rating", 30},
                                               {"range", 4}}))
        << "the third hidden line stays off with two active";
    // The number of active hidden lines must be the one used when the item went on; with 3, the 99
    // mana that was not added would be taken away. The cold time goes as well, because the amount
    // returns to 0 and clears the record.
    item->RemoveMagicAttribFromNPC(*m.npc, 2);
    EXPECT_EQ(Changes(start, m.Now()), Values{});
}
