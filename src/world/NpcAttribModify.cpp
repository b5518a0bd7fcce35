/*
 * Applies one attribute change to a character's current values through a table of handlers indexed
 * by attribute type. Create fills the table and finds the own player, so it has to run before
 * ModifyAttrib. A handler adds value 0 of the attribute to a field, and taking an effect off is
 * the same call with the amount negated. Percent changes of rating, life and mana are therefore
 * taken from the base value, which these handlers leave alone. Strength, dexterity, vitality and
 * energy go to the player component instead and work for the own character alone.
 */
#include "world/NpcAttribModify.h"

#include <cstdlib>

#include "core/Wrap32.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;

namespace {

// Null both for no object and for an object without the component; the handlers answer either with
// false.
Npc* NpcOf(GameObject* goNpc) { return goNpc ? goNpc->GetComponent<Npc>() : nullptr; }

// Signed: a negative amount takes away what the positive one gave.
int32_t Amount(const ST_KMagicAttrib& kmaData) { return kmaData.nValue[0]; }

// A percent of a base value, the product taken whole and truncated toward zero, so that the
// same amount negated gives exactly the opposite change.
int32_t Percent(int32_t nBase, int32_t nPercent) {
    // The 64-bit product matters for large bases: 30,000,000 at 100 percent passes through
    // 3,000,000,000, beyond 32 bits. With base 150, 15 percent gives 22 and -15 percent gives -22;
    // rounding down would give -23 and leave the field one short after removal.
    const int64_t v = static_cast<int64_t>(nBase) * nPercent / 100;
    return Wrap32(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Uses Wrap32Add because overflow of a plain signed addition is undefined in C++.
void Add(int32_t& nField, int32_t nAmount) { nField = Wrap32Add(nField, nAmount); }

// Moves values 0 and 2 by the same amount, so their distance stays, and leaves value 1 alone: {5,
// 0, 9} plus 3 becomes {8, 0, 12}.
void PlainDamage(ST_KMagicAttrib& kmaDamage, int32_t nAmount) {
    Add(kmaDamage.nValue[0], nAmount);
    Add(kmaDamage.nValue[2], nAmount);
}

// Poison shows as a fixed interval and count while any of it is on.
void PoisonDamage(ST_KMagicAttrib& kmaDamage, int32_t nAmount) {
    // Value 0 alone accumulates. Once it falls to 0 or below, all values are cleared, so a
    // negative sum is not carried into the next addition.
    Add(kmaDamage.nValue[0], nAmount);
    if (kmaDamage.nValue[0] <= 0) {
        kmaDamage.nValue = {};
        return;
    }
    kmaDamage.nValue[1] = 60;
    kmaDamage.nValue[2] = 10;
}

// The slowing time comes from the last amount applied, not from the sum: a removal leaves 0.
void ColdDamage(ST_KMagicAttrib& kmaDamage, int32_t nAmount, int32_t nLadder) {
    // On an empty entry, amount 10 with ladder 18 gives {10, 18, 10}. A further 5 with ladder 9
    // gives {15, 9, 15}, and taking that 5 off gives {10, 0, 10}. If either end falls to 0 or
    // below, the whole entry is cleared.
    Add(kmaDamage.nValue[0], nAmount);
    Add(kmaDamage.nValue[2], nAmount);
    if (kmaDamage.nValue[0] <= 0 || kmaDamage.nValue[2] <= 0) kmaDamage.nValue = {};
    else kmaDamage.nValue[1] = nLadder;
}

}  // namespace

void NpcAttribModify::Create() {
    // Types not registered below stay null, which ModifyAttrib takes as nothing to do.
    m_fcProcessFunc.fill(nullptr);
    // A new attribute needs its entry here as well as a handler. Several ids may share one: both
    // defence ids lead to ArmorDefenseV, and the two attack rating enhancements lead to the plain
    // attack rating handlers.
    const auto set = [this](EN_MAGIC_ATTRIB id, ProcessFunc fc) { m_fcProcessFunc[static_cast<size_t>(id)] = fc; };
    set(magic_armordefense_v, &NpcAttribModify::ArmorDefenseV);
    set(magic_attackrating_v, &NpcAttribModify::AttackRatingV);
    set(magic_attackrating_p, &NpcAttribModify::AttackRatingP);
    set(magic_lifemax_v, &NpcAttribModify::LifeMaxV);
    set(magic_lifemax_p, &NpcAttribModify::LifeMaxP);
    set(magic_manamax_v, &NpcAttribModify::ManaMaxV);
    set(magic_manamax_p, &NpcAttribModify::ManaMaxP);
    set(magic_strength_v, &NpcAttribModify::StrengthV);
    set(magic_dexterity_v, &NpcAttribModify::DexterityV);
    set(magic_vitality_v, &NpcAttribModify::VitalityV);
    set(magic_energy_v, &NpcAttribModify::EnergyV);
    set(magic_poisonres_p, &NpcAttribModify::PoisonresP);
    set(magic_fireres_p, &NpcAttribModify::FireresP);
    set(magic_lightingres_p, &NpcAttribModify::LightingresP);
    set(magic_physicsres_p, &NpcAttribModify::PhysicsresP);
    set(magic_coldres_p, &NpcAttribModify::ColdresP);
    set(magic_allres_p, &NpcAttribModify::AllresP);
    set(magic_addphysicsdamage_v, &NpcAttribModify::AddPhysicsDamageV);
    set(magic_addfiredamage_v, &NpcAttribModify::AddFireDamageV);
    set(magic_addcolddamage_v, &NpcAttribModify::AddColdDamageV);
    set(magic_addlightingdamage_v, &NpcAttribModify::AddLightingDamageV);
    set(magic_addpoisondamage_v, &NpcAttribModify::AddPoisonDamageV);
    set(magic_addphysicsdamage_p, &NpcAttribModify::AddPhysicsDamageP);
    set(magic_metalskill_v, &NpcAttribModify::MetalSkillV);
    set(magic_woodskill_v, &NpcAttribModify::WoodSkillV);
    set(magic_waterskill_v, &NpcAttribModify::WaterSkillV);
    set(magic_fireskill_v, &NpcAttribModify::FireSkillV);
    set(magic_earthskill_v, &NpcAttribModify::EarthSkillV);
    set(magic_adddefense_v, &NpcAttribModify::ArmorDefenseV);
    set(magic_coldenhance_p, &NpcAttribModify::ColdEnhanceP);
    set(magic_fireenhance_p, &NpcAttribModify::FireEnhanceP);
    set(magic_lightingenhance_p, &NpcAttribModify::LightingEnhanceP);
    set(magic_poisonenhance_p, &NpcAttribModify::PoisonEnhanceP);
    set(magic_attackratingenhance_v, &NpcAttribModify::AttackRatingV);
    set(magic_attackratingenhance_p, &NpcAttribModify::AttackRatingP);

    // Looked up after the table is filled, so a missing player stops just the handlers that go
    // through OwnPlayerOf.
    m_scMainPlayer.Reset();
    const platform::World* world = platform::World::Current();
    GameObject* goMainPlayer = world ? world->FindWithTag("MainPlayer") : nullptr;
    if (!goMainPlayer) {
        Log::Write("Loi NpcAttribModify Create goMainPlayer == null");
        return;
    }
    m_scMainPlayer = goMainPlayer->GetComponent<MainPlayer>();
    if (!m_scMainPlayer) Log::Write("Loi NpcAttribModify Create m_scMainPlayer == null");
}

void NpcAttribModify::ModifyAttrib(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    // The type is used as an index, so it is checked against both ends first. A null character or
    // a type out of range is ignored without a log line.
    if (!goNpc || kmaData.nAttribType < 0 || kmaData.nAttribType >= MAX_PROCESS_FUNC) return;
    // The handler's result is dropped here: the caller does not learn whether anything changed.
    if (const ProcessFunc fc = m_fcProcessFunc[static_cast<size_t>(kmaData.nAttribType)]) (this->*fc)(goNpc, kmaData);
}

// Asks for the player kind and for the very object the player component names. Other players and
// monsters get null, and so their strength, dexterity, vitality and energy changes are refused.
MainPlayer* NpcAttribModify::OwnPlayerOf(GameObject* goNpc) const {
    const Npc* npc = NpcOf(goNpc);
    MainPlayer* player = m_scMainPlayer.Get();
    if (!npc || !player || npc->m_nkKind != kind_player || player->m_goNpc.Get() != goNpc) return nullptr;
    return player;
}

// Each step covers a range of amounts with its upper bound included: 30 gives 18 and 31 gives 27.
// Anything above 93 gives 54, while zero and negative amounts give 0.
int32_t NpcAttribModify::ColdLadder(int32_t nAmount) {
    if (nAmount <= 0) return 0;
    if (nAmount <= 9) return 9;
    if (nAmount <= 30) return 18;
    if (nAmount <= 51) return 27;
    if (nAmount <= 72) return 36;
    // 48 where the steps of 9 would give 45: the server's table says so.
    if (nAmount <= 93) return 48;
    return 54;
}

int32_t NpcAttribModify::WaterLadder(int32_t nAmount) {
    if (nAmount <= 0) return 0;
    if (nAmount >= 135) return 64;
    // Bands are 9 wide and each adds 4: amount 10 is band 1 and gives 8, amount 71 is band 7 and
    // gives 32. The last band before the cap is 14, for 126 to 134, and gives 60.
    const int32_t nBand = nAmount / 9;
    // The ninth band gives 18, not 36: the server's table says so.
    if (nBand == 8) return 18;
    return 4 * (nBand + 1);
}

// ---- the handlers ----

#define NPC_OR_FALSE         \
    Npc* npc = NpcOf(goNpc); \
    if (!npc) return false;  \
    const int32_t A = Amount(kmaData)

bool NpcAttribModify::ArmorDefenseV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    // The macro declares npc and A for the lines below and leaves with false when the object has
    // no character component.
    NPC_OR_FALSE;
    Add(npc->m_nCurrentDefend, A);
    return true;
}

bool NpcAttribModify::AttackRatingV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentAttackRating, A);
    return true;
}

bool NpcAttribModify::AttackRatingP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // Taken from the base rating, so percents do not compound: with base 100, two changes of 10
    // percent give 120, not 121, and they can come off in any order.
    Add(npc->m_nCurrentAttackRating, Percent(npc->m_nAttackRating, A));
    return true;
}

bool NpcAttribModify::LifeMaxV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // Moves the maximum alone; the current life is not raised with it or cut down to it.
    Add(npc->m_nCurrentLifeMax, A);
    return true;
}

bool NpcAttribModify::LifeMaxP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentLifeMax, Percent(npc->m_nLifeMax, A));
    return true;
}

bool NpcAttribModify::ManaMaxV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentManaMax, A);
    return true;
}

bool NpcAttribModify::ManaMaxP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The share is of the base maximum, so flat mana bonuses already in the current maximum do not
    // enlarge it.
    Add(npc->m_nCurrentManaMax, Percent(npc->m_nManaMax, A));
    return true;
}

bool NpcAttribModify::StrengthV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    MainPlayer* player = OwnPlayerOf(goNpc);
    if (!player) return false;
    // The amount goes to the player component, and no field of the character is written here.
    player->ChangeCurStrength(Amount(kmaData));
    return true;
}

bool NpcAttribModify::DexterityV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    MainPlayer* player = OwnPlayerOf(goNpc);
    if (!player) return false;
    player->ChangeCurDexterity(Amount(kmaData));
    return true;
}

bool NpcAttribModify::VitalityV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    MainPlayer* player = OwnPlayerOf(goNpc);
    if (!player) return false;
    player->ChangeCurVitality(Amount(kmaData));
    return true;
}

bool NpcAttribModify::EnergyV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    MainPlayer* player = OwnPlayerOf(goNpc);
    if (!player) return false;
    player->ChangeCurEngergy(Amount(kmaData));
    return true;
}

bool NpcAttribModify::PoisonresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The sum is not held to the resistance maximum here, nor is it kept from going below 0. The
    // same holds for the other resistances.
    Add(npc->m_nCurrentPoisonResist, A);
    return true;
}

bool NpcAttribModify::FireresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentFireResist, A);
    return true;
}

bool NpcAttribModify::LightingresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentLightResist, A);
    return true;
}

bool NpcAttribModify::PhysicsresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentPhysicsResist, A);
    return true;
}

bool NpcAttribModify::ColdresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentColdResist, A);
    return true;
}

bool NpcAttribModify::AllresP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // Writes the same five fields as the single resistance handlers, so both kinds of bonus add up
    // and can be removed separately.
    for (int32_t* f : {&npc->m_nCurrentFireResist, &npc->m_nCurrentColdResist, &npc->m_nCurrentLightResist,
                       &npc->m_nCurrentPoisonResist, &npc->m_nCurrentPhysicsResist})
        Add(*f, A);
    return true;
}

bool NpcAttribModify::AddPhysicsDamageV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // Kept in a field of its own, apart from the physics damage ranges.
    Add(npc->m_nCurrentAddPhysicsDamage, A);
    return true;
}

bool NpcAttribModify::AddFireDamageV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PlainDamage(npc->m_kmaCurrentFireDamage, A);
    return true;
}

bool NpcAttribModify::AddColdDamageV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The ladder gets this change's amount, not the new total, so two additions of 10 leave the
    // time at 18 rather than the 27 that 40 in one piece would give.
    ColdDamage(npc->m_kmaCurrentColdDamage, A, ColdLadder(A));
    return true;
}

bool NpcAttribModify::AddLightingDamageV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PlainDamage(npc->m_kmaCurrentLightDamage, A);
    return true;
}

bool NpcAttribModify::AddPoisonDamageV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PoisonDamage(npc->m_kmaCurrentPoisonDamage, A);
    return true;
}

bool NpcAttribModify::AddPhysicsDamageP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The class is the size of value 2, its sign carrying nothing; the most negative value
    // has no size in 32 bits and so names no class.
    const int64_t w = std::llabs(static_cast<int64_t>(kmaData.nValue[2]));
    // M divides the classes: below it a number picks one melee entry, M means melee, hand and
    // range together, M + 1 range, M + 2 all melee entries, and M + 3 hand. Anything higher
    // changes nothing, yet the handler still returns true.
    constexpr int64_t M = GameDef::MAX_MELEE_WEAPON;
    if (w < M) {
        // The test above keeps the index inside the array; -3 and 3 reach the same entry.
        Add(npc->m_aNCurrentMeleeEnhance[static_cast<size_t>(w)], A);
    } else if (w == M) {
        for (int32_t& e : npc->m_aNCurrentMeleeEnhance) Add(e, A);
        Add(npc->m_nCurrentHandEnhance, A);
        Add(npc->m_nCurrentRangeEnhance, A);
    } else if (w == M + 1) {
        Add(npc->m_nCurrentRangeEnhance, A);
    } else if (w == M + 2) {
        for (int32_t& e : npc->m_aNCurrentMeleeEnhance) Add(e, A);
    } else if (w == M + 3) {
        Add(npc->m_nCurrentHandEnhance, A);
    }
    return true;
}

bool NpcAttribModify::MetalSkillV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The five series handlers write the second set of damage fields, apart from the set the
    // added-damage handlers use: metal goes to physics, wood to poison, water to cold, fire to
    // fire and earth to light.
    PlainDamage(npc->m_kmaCurrentPhysicsDamage2, A);
    return true;
}

bool NpcAttribModify::WoodSkillV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PoisonDamage(npc->m_kmaCurrentPoisonDamage2, A);
    return true;
}

bool NpcAttribModify::WaterSkillV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // Shares ColdDamage with AddColdDamageV but has its own ladder: amount 20 gives a time of 12
    // here and 18 there.
    ColdDamage(npc->m_kmaCurrentColdDamage2, A, WaterLadder(A));
    return true;
}

bool NpcAttribModify::FireSkillV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PlainDamage(npc->m_kmaCurrentFireDamage2, A);
    return true;
}

bool NpcAttribModify::EarthSkillV(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    PlainDamage(npc->m_kmaCurrentLightDamage2, A);
    return true;
}

bool NpcAttribModify::ColdEnhanceP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    // The percent is stored as points, without a base value: 10 and then 5 leave 15. The other
    // three enhancements below work alike.
    Add(npc->m_nCurrentColdEnhance, A);
    return true;
}

bool NpcAttribModify::FireEnhanceP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentFireEnhance, A);
    return true;
}

bool NpcAttribModify::LightingEnhanceP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentLightEnhance, A);
    return true;
}

bool NpcAttribModify::PoisonEnhanceP(GameObject* goNpc, const ST_KMagicAttrib& kmaData) {
    NPC_OR_FALSE;
    Add(npc->m_nCurrentPoisonEnhance, A);
    return true;
}

#undef NPC_OR_FALSE
