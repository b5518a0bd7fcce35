/*
 * Keeps the own character's attributes, experience and points as the server sends them, and works
 * out from them the values its Npc fights with. SyncCurPlayer lays down the full set of base
 * values, and s2cGetCurAttribute then changes one attribute at a time. UpdataCurData rebuilds the
 * current values from the base ones and lets equipment and states add to them again, partly
 * through the ChangeCur methods. Growth per point and resistances come from a table row chosen by
 * the series. The GetEcho methods only read all this, to show attack and damage for the skill in
 * the first bar slot.
 */
#include "world/MainPlayer.h"

#include <array>
#include <charconv>
#include <string_view>

#include "core/MagicAttribDef.h"
#include "core/MainNetAgent.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "items/Item.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTSDCayKy.h"
#include "world/MainCoreShell.h"
#include "world/Npc.h"

using MPD = MainPlayerDef;
using Growth = MainDataDef::ST_MemberMainPlayerLevelAddData;

namespace {

// A damage record the recomputation starts again from: no attribute, no values.
void ClearDamage(ST_KMagicAttrib& kma) { kma = ST_KMagicAttrib{}; }

// Multiplies before dividing, so a small percentage is not lost: 20 percent of 250 is 5000 / 100 =
// 50. The product has to stay within 32 bits, which at 100 percent means values up to about 21
// million.
int32_t Percent(int32_t nValue, int32_t nPercent) { return Div32(Wrap32Mul(nValue, nPercent), 100); }

}  // namespace

void MainPlayer::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainPlayer>("MainPlayer");
    AddSceneReferences<MainPlayer>(type);
}

// The scene references must be filled by now, as the player-kill state takes two of them here. The
// item list waits for Start.
void MainPlayer::Create() {
    m_goNpc.Reset();
    m_ppkPK.Create(m_scMainCoreShell.Get(), m_scMainNetAgent.Get());
    ResetValues();
    CheckSceneReferences(*this, "MainPlayer");
}

// The own player lives through every scene load, as the map changes under it. Its item list
// looks for its partners only now: the world owner and the interface come after the own
// player in the first scene.
void MainPlayer::Start() {
    GetWorld().DontDestroyOnLoad(gameObject());
    m_ilItemList.Create();
}

// Goes back to having no own character, for use after Create. The player-kill state and the item
// list have their own way back, so the partners given to them earlier are not handed over again.
void MainPlayer::CreateAgain() {
    m_goNpc.Reset();
    m_ilItemList.CreateAgain();
    m_ppkPK.CreateAgain();
    ResetValues();
}

// Clears the player's own numbers and chosen objects. It leaves m_goNpc and the item list alone,
// so Create and CreateAgain deal with those themselves. A new per-character field belongs here, or
// it would carry over into the next character.
void MainPlayer::ResetValues() {
    m_goPeaple.Reset();
    m_goObject.Reset();
    m_nAttributePoint = m_nSkillPoint = 0;
    m_nStrength = m_nDexterity = m_nVitality = m_nEngergy = m_nLucky = 0;
    m_nCurStrength = m_nCurDexterity = m_nCurVitality = m_nCurEngergy = m_nCurLucky = 0;
    m_nExp = 0;
    m_nTask139 = m_nTask191 = m_nTask192 = m_nTask193 = 0;
    m_nSendMoveFrames = GameDef::defMAX_PLAYER_SEND_MOVE_FRAME;
    m_nRunStatus = m_nWorldStat = m_nSectStat = 0;
    m_bUpdateNpcPostInNewMapFromServer = false;
}

// Looks the component up anew on each call and gives null while no object is named or when the
// object has no Npc. Callers have to test the result, and should not keep it beyond the call.
Npc* MainPlayer::OwnNpc() const {
    platform::GameObject* go = m_goNpc.Get();
    return go ? go->GetComponent<Npc>() : nullptr;
}

// ---- the server's values ----

void MainPlayer::SyncCurPlayer(const ST_CURPLAYER_SYNC& cpsCurPlayer) {
    // Items held from before go first, so none of them stays under the new character's values.
    m_ilItemList.RemoveAll();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // Without a shell there is no own character. The player's own fields are still filled below,
    // while the steps that write to the Npc are passed over.
    m_goNpc = shell ? shell->SearchNpcID(cpsCurPlayer.m_dwID) : nullptr;
    Npc* npc = OwnNpc();
    if (npc) {
        npc->m_nkKind = kind_player;
        npc->m_nLevel = cpsCurPlayer.m_btLevel;
        npc->m_nSex = cpsCurPlayer.m_btSex;
        // Series and level have to be on the Npc before SetBaseResistData, which picks its table
        // row by the series and scales it by the level.
        npc->m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(cpsCurPlayer.m_btSeries);
    }
    m_nAttributePoint = cpsCurPlayer.m_wAttributePoint;
    m_nSkillPoint = cpsCurPlayer.m_wSkillPoint;
    // Base and current start out equal; what items and states add comes later through the current
    // value alone.
    m_nStrength = m_nCurStrength = cpsCurPlayer.m_wStrength;
    m_nDexterity = m_nCurDexterity = cpsCurPlayer.m_wDexterity;
    m_nVitality = m_nCurVitality = cpsCurPlayer.m_wVitality;
    m_nEngergy = m_nCurEngergy = cpsCurPlayer.m_wEngergy;
    m_nLucky = m_nCurLucky = cpsCurPlayer.m_wLucky;
    // These three read the attributes stored just above: the damage takes the current strength,
    // the rating and the defence take the base dexterity.
    SetFirstDamage();
    SetBaseAttackRating();
    SetBaseDefence();
    // Stored directly and not through s2cSetExp, so taking over a character shows no gain line.
    m_nExp = cpsCurPlayer.m_nExp;
    m_nWorldStat = cpsCurPlayer.m_wWorldStat;
    m_nSectStat = cpsCurPlayer.m_wSectStat;
    m_ilItemList.SetMoney(cpsCurPlayer.m_nMoney1, cpsCurPlayer.m_nMoney2, 0);
    if (npc) {
        npc->m_nLifeMax = cpsCurPlayer.m_wLifeMax;
        npc->m_nManaMax = cpsCurPlayer.m_wManaMax;
        npc->m_nStaminaMax = cpsCurPlayer.m_wStaminaMax;
        npc->m_nLifeReplenish = MPD::PLAYER_LIFE_REPLENISH;
        npc->m_nManaReplenish = MPD::PLAYER_MANA_REPLENISH;
        npc->m_nStaminaGain = MPD::PLAYER_STAMINA_GAIN;
        npc->m_nStaminaLoss = MPD::PLAYER_STAMINA_LOSS;
    }
    SetBaseResistData();
    SetBaseSpeedAndRadius();
    // Comes after the maxima, resistances and speeds, so that it finds the complete set of base
    // values.
    if (npc) npc->RestoreNpcBaseInfo();
    m_nRunStatus = 1;
}

// Takes one changed attribute with the points left to spend. The usual path is to store the new
// base, bring the Npc's base values up to date and then rebuild the current ones. An attribute not
// listed here changes only the points left.
void MainPlayer::s2cGetCurAttribute(const ST_PLAYER_ATTRIBUTE_SYNC& pasAttribute) {
    m_nAttributePoint = pasAttribute.m_nLeavePoint;
    Npc* npc = OwnNpc();
    switch (pasAttribute.m_btAttribute) {
        case ATTRIBUTE_STRENGTH:
            m_nStrength = pasAttribute.m_nBasePoint;
            m_nCurStrength = pasAttribute.m_nCurPoint;
            UpdataCurData();
            // UpdataCurData sets the current strength back to the base and adds the equipment
            // again, so the damage is worked out after it.
            SetNpcPhysicsDamage();
            break;
        case ATTRIBUTE_DEXTERITY:
            m_nDexterity = pasAttribute.m_nBasePoint;
            // Base rating and defence are renewed before UpdataCurData, which starts the current
            // ones from them. In the other order the current values would still follow the old
            // dexterity.
            SetNpcAttackRating();
            SetNpcDefence();
            UpdataCurData();
            SetNpcPhysicsDamage();
            break;
        case ATTRIBUTE_VITALITY: {
            // The message carries the total, while the Npc's maximum grows by a difference.
            // Vitality going from 30 to 35 at 4 life a point adds 5 * 4 = 20. The same total sent
            // twice gives 0 and adds nothing, and a lower one takes life off.
            const int32_t d = Wrap32Sub(pasAttribute.m_nBasePoint, m_nVitality);
            m_nVitality = pasAttribute.m_nBasePoint;
            if (npc) {
                npc->AddBaseLifeMax(Wrap32Mul(d, GetLifePerVitality(npc->m_oatSeries)));
                npc->AddBaseStaminaMax(Wrap32Mul(d, GetStaminaPerVitality(npc->m_oatSeries)));
            }
            UpdataCurData();
            break;
        }
        case ATTRIBUTE_ENGERGY: {
            // Must be taken before m_nEngergy is overwritten on the next line, or the difference
            // would be 0 and the mana would not grow.
            const int32_t d = Wrap32Sub(pasAttribute.m_nBasePoint, m_nEngergy);
            m_nEngergy = pasAttribute.m_nBasePoint;
            if (npc) npc->AddBaseManaMax(Wrap32Mul(d, GetManaPerEnergy(npc->m_oatSeries)));
            UpdataCurData();
            break;
        }
        default:
            break;
    }
}

void MainPlayer::s2cSetExp(int32_t nExp) {
    // Far-apart values overflow a 32-bit difference.
    const int64_t nOld = m_nExp;
    // The new value is kept even when no line is shown; the old one lives on in nOld for the
    // comparison.
    m_nExp = nExp;
    if (nExp == nOld) return;
    const bool bGain = nExp > nOld;
    // Going from 500 to 350 gives 150 with the minus head, so the number itself is not negative.
    // The largest difference has 10 digits and the head 13 characters, which fits the 40 of the
    // buffer.
    const int64_t nDiff = bGain ? nExp - nOld : nOld - nExp;
    constexpr std::string_view kGain = "Kinh nghi\xd6m +";
    constexpr std::string_view kLoss = "Kinh nghi\xd6m -";
    std::array<char, 40> aLine{};
    const std::string_view strHead = bGain ? kGain : kLoss;
    strHead.copy(aLine.data(), strHead.size());
    // to_chars writes no terminating zero, so the end of the text is taken from result.ptr.
    const auto result = std::to_chars(aLine.data() + strHead.size(), aLine.data() + aLine.size(), nDiff);
    if (UiTTCVNhanDuoc* ticker = m_scUiTTCVNhanDuoc.Get())
        ticker->ThemThongTinNhanDuoc(std::string_view(aLine.data(), static_cast<size_t>(result.ptr - aLine.data())));
}

// ---- derived values ----

void MainPlayer::SetFirstDamage() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    // The added 1 keeps a character with little strength from having no damage: below one full
    // STRENGTH_SET_DAMAGE_VALUE the quotient is 0 and the result 1. Slot 0 of the record is the
    // minimum and slot 2 the maximum, here the same.
    const int32_t nDamage = Wrap32Add(Div32(m_nCurStrength, MPD::STRENGTH_SET_DAMAGE_VALUE), 1);
    npc->m_kmaPhysicsDamage.nValue = {nDamage, 0, nDamage};
    for (ST_KMagicAttrib* kma :
         {&npc->m_kmaCurrentPhysicsDamage2, &npc->m_kmaCurrentFireDamage, &npc->m_kmaCurrentFireDamage2,
          &npc->m_kmaCurrentColdDamage, &npc->m_kmaCurrentColdDamage2, &npc->m_kmaCurrentLightDamage,
          &npc->m_kmaCurrentLightDamage2, &npc->m_kmaCurrentPoisonDamage, &npc->m_kmaCurrentPoisonDamage2})
        kma->nValue = {0, 0, 0};
}

// The rating and the defence follow the base dexterity: what items and states add comes on top
// of them through the current values.
void MainPlayer::SetBaseAttackRating() {
    // A dexterity of 20 gives 80 - 28 = 52; below 7 the rating is negative. SetNpcAttackRating
    // holds the same formula and has to change together with this one.
    if (Npc* npc = OwnNpc()) npc->m_nAttackRating = Wrap32Sub(Wrap32Mul(m_nDexterity, 4), 28);
}

// One point of defence for every four of dexterity, so 20 gives 5. SetNpcDefence repeats the
// formula.
void MainPlayer::SetBaseDefence() {
    if (Npc* npc = OwnNpc()) npc->m_nDefend = Div32(m_nDexterity, 4);
}

// Used when dexterity changes later on: the value goes through the Npc's own setter, where
// SetBaseAttackRating writes the field directly during the full sync.
void MainPlayer::SetNpcAttackRating() {
    if (Npc* npc = OwnNpc()) npc->SetBaseAttackRating(Wrap32Sub(Wrap32Mul(m_nDexterity, 4), 28));
}

void MainPlayer::SetNpcDefence() {
    if (Npc* npc = OwnNpc()) npc->SetBaseDefence(Div32(m_nDexterity, 4));
}

// Reads series and level from the Npc, so both must be set first. The resistances depend on them,
// while their upper limits are the same constants for all series.
void MainPlayer::SetBaseResistData() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    const int32_t s = npc->m_oatSeries;
    const int32_t l = npc->m_nLevel;
    npc->m_nFireResist = GetFireResist(s, l);
    npc->m_nColdResist = GetColdResist(s, l);
    npc->m_nPoisonResist = GetPoisonResist(s, l);
    npc->m_nLightResist = GetLightResist(s, l);
    npc->m_nPhysicsResist = GetPhysicsResist(s, l);
    npc->m_nFireResistMax = MPD::BASE_FIRE_RESIST_MAX;
    npc->m_nColdResistMax = MPD::BASE_COLD_RESIST_MAX;
    npc->m_nPoisonResistMax = MPD::BASE_POISON_RESIST_MAX;
    npc->m_nLightResistMax = MPD::BASE_LIGHT_RESIST_MAX;
    npc->m_nPhysicsResistMax = MPD::BASE_PHYSICS_RESIST_MAX;
}

void MainPlayer::SetBaseSpeedAndRadius() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    npc->m_nWalkSpeed = MPD::BASE_WALK_SPEED;
    npc->m_nRunSpeed = MPD::BASE_RUN_SPEED;
    npc->m_nAttackSpeed = MPD::BASE_ATTACK_SPEED;
    npc->m_nCastSpeed = MPD::BASE_CAST_SPEED;
    npc->m_nVisionRadius = MPD::BASE_VISION_RADIUS;
    npc->m_nHitRecover = MPD::BASE_HIT_RECOVER;
}

// Rebuilds everything from the base instead of taking old bonuses off one by one. An item adding
// 10 to a base life of 100 therefore gives 110 however often this runs. The order matters: copy
// the base, clear what has no base, set the attributes back, then let equipment and states add. A
// new current value needs its reset here, or its bonuses pile up.
void MainPlayer::UpdataCurData() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    npc->m_nCurrentLifeMax = npc->m_nLifeMax;
    npc->m_nCurrentManaMax = npc->m_nManaMax;
    npc->m_nCurrentStaminaMax = npc->m_nStaminaMax;
    npc->m_nCurrentAttackRating = npc->m_nAttackRating;
    npc->m_nCurrentAttackSpeed = npc->m_nAttackSpeed;
    npc->m_nCurrentCastSpeed = npc->m_nCastSpeed;
    npc->m_nCurrentJumpSpeed = npc->m_nJumpSpeed;
    npc->m_nCurrentRunSpeed = npc->m_nRunSpeed;
    npc->m_nCurrentWalkSpeed = npc->m_nWalkSpeed;
    npc->m_nCurrentVisionRadius = npc->m_nVisionRadius;
    npc->m_nCurrentDefend = npc->m_nDefend;
    npc->m_nCurrentFireResist = npc->m_nFireResist;
    npc->m_nCurrentColdResist = npc->m_nColdResist;
    npc->m_nCurrentPoisonResist = npc->m_nPoisonResist;
    npc->m_nCurrentLightResist = npc->m_nLightResist;
    npc->m_nCurrentPhysicsResist = npc->m_nPhysicsResist;
    npc->m_nCurrentFireResistMax = npc->m_nFireResistMax;
    npc->m_nCurrentColdResistMax = npc->m_nColdResistMax;
    npc->m_nCurrentPoisonResistMax = npc->m_nPoisonResistMax;
    npc->m_nCurrentLightResistMax = npc->m_nLightResistMax;
    npc->m_nCurrentPhysicsResistMax = npc->m_nPhysicsResistMax;

    // m_kmaPhysicsDamage is not among these, as it comes from weapon and attribute through
    // SetNpcPhysicsDamage. ClearDamage also drops the attribute type, where SetFirstDamage zeroes
    // only the values.
    for (ST_KMagicAttrib* kma :
         {&npc->m_kmaCurrentFireDamage, &npc->m_kmaCurrentColdDamage, &npc->m_kmaCurrentLightDamage,
          &npc->m_kmaCurrentPoisonDamage, &npc->m_kmaCurrentPhysicsDamage2, &npc->m_kmaCurrentFireDamage2,
          &npc->m_kmaCurrentColdDamage2, &npc->m_kmaCurrentLightDamage2, &npc->m_kmaCurrentPoisonDamage2})
        ClearDamage(*kma);
    npc->m_nCurrentFireEnhance = npc->m_nCurrentColdEnhance = 0;
    npc->m_nCurrentLightEnhance = npc->m_nCurrentPoisonEnhance = 0;
    npc->m_nCurrentHandEnhance = npc->m_nCurrentRangeEnhance = 0;
    npc->m_aNCurrentMeleeEnhance.fill(0);
    npc->m_nCurrentPiercePercent = 0;
    npc->m_nCurrentAddPhysicsDamage = 0;
    npc->m_bCurrentSlowMissle = false;
    // Extra skill levels are bonuses too, and start again from none.
    npc->m_slSkillList.m_aNCurrentListSkillAddLevel.fill(0);

    // Has to come before ReCalcEquip and ReCalcState, as attribute bonuses are added onto these
    // current values; set afterwards, it would wipe them out.
    m_nCurStrength = m_nStrength;
    m_nCurDexterity = m_nDexterity;
    m_nCurVitality = m_nVitality;
    m_nCurEngergy = m_nEngergy;
    m_nCurLucky = m_nLucky;
    ReCalcEquip();
    ReCalcState();
}

// Only adds, so it relies on UpdataCurData having reset the current values just before; called
// alone it would count each worn piece a second time.
void MainPlayer::ReCalcEquip() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    for (int32_t nPlace = 0; nPlace < itempart_num; ++nPlace) {
        const platform::GameObject* go = m_ilItemList.m_pirEquipItem[static_cast<size_t>(nPlace)].goItem.Get();
        const Item* item = go ? go->GetComponent<Item>() : nullptr;
        // An empty place, or an object without an Item, is passed over.
        if (!item) continue;
        // Worn-out pieces count for nothing; the horse only while ridden; jewels always.
        if (nPlace <= itempart_cuff && item->GetDurability() == 0) continue;
        if (nPlace == itempart_horse && !npc->m_bRideHorse) continue;
        item->ApplyMagicAttribToNPC(*npc, m_ilItemList.GetEquipEnhance(nPlace));
    }
}

void MainPlayer::ReCalcState() {
    if (Npc* npc = OwnNpc()) npc->ReCalcStateEffect();
}

// Starts from the weapon's range each time and not from the last result, so repeated calls do not
// add up. Type 0 takes its bonus from the current strength and type 1 from the current dexterity;
// other types keep the weapon's range. A weapon of 20 to 30 with a bonus of 5 gives 25 to 35.
void MainPlayer::SetNpcPhysicsDamage() {
    Npc* npc = OwnNpc();
    if (!npc) return;
    int32_t nMin = 0, nMax = 0;
    m_ilItemList.GetWeaponDamage(nMin, nMax);
    switch (m_ilItemList.GetWeaponType()) {
        case 0: {
            const int32_t nAdd = Div32(m_nCurStrength, MPD::STRENGTH_SET_DAMAGE_VALUE);
            nMin = Wrap32Add(nMin, nAdd);
            nMax = Wrap32Add(nMax, nAdd);
            break;
        }
        case 1: {
            const int32_t nAdd = Div32(m_nCurDexterity, MPD::DEXTERITY_SET_DAMAGE_VALUE);
            nMin = Wrap32Add(nMin, nAdd);
            nMax = Wrap32Add(nMax, nAdd);
            break;
        }
        default:
            break;
    }
    npc->SetPhysicsDamage(nMin, nMax);
}

void MainPlayer::ChangeCurStrength(int32_t nStrength) {
    m_nCurStrength = Wrap32Add(m_nCurStrength, nStrength);
    SetNpcPhysicsDamage();
}

// Adds only what the change brings, so the fixed 28 of the base rating does not appear again: 8
// more dexterity add 32 rating and 2 defence. Each change is divided on its own, so two changes of
// 2 add no defence where one of 4 adds 1.
void MainPlayer::ChangeCurDexterity(int32_t nDexterity) {
    Npc* npc = OwnNpc();
    if (!npc) return;
    m_nCurDexterity = Wrap32Add(m_nCurDexterity, nDexterity);
    npc->m_nCurrentAttackRating = Wrap32Add(npc->m_nCurrentAttackRating, Wrap32Mul(nDexterity, 4));
    npc->m_nCurrentDefend = Wrap32Add(npc->m_nCurrentDefend, Div32(nDexterity, 4));
    SetNpcPhysicsDamage();
}

// Uses the growth per point of the Npc's series, as the base vitality does, but raises the current
// maxima. A negative change takes the same amounts off again.
void MainPlayer::ChangeCurVitality(int32_t nVitality) {
    Npc* npc = OwnNpc();
    if (!npc) return;
    m_nCurVitality = Wrap32Add(m_nCurVitality, nVitality);
    npc->AddCurLifeMax(Wrap32Mul(nVitality, GetLifePerVitality(npc->m_oatSeries)));
    npc->AddCurStaminaMax(Wrap32Mul(nVitality, GetStaminaPerVitality(npc->m_oatSeries)));
}

void MainPlayer::ChangeCurEngergy(int32_t nEngergy) {
    Npc* npc = OwnNpc();
    if (!npc) return;
    m_nCurEngergy = Wrap32Add(m_nCurEngergy, nEngergy);
    npc->AddCurManaMax(Wrap32Mul(nEngergy, GetManaPerEnergy(npc->m_oatSeries)));
}

// ---- the growth table ----

const Growth* MainPlayer::GrowthRow(int32_t nSeries) const {
    const MainData* data = m_scMainData.Get();
    // The range test comes before the cast below, where a negative series would turn into a huge
    // index.
    if (!data || nSeries < series_metal || nSeries > series_earth) return nullptr;
    const auto& rows = data->m_stMainPlayerLevelAddData.aStMemberMainPlayerLevelAddData;
    // The loaded table may hold fewer rows than there are series; a missing row gives null, which
    // the getters turn into 0.
    return static_cast<size_t>(nSeries) < rows.size() ? &rows[static_cast<size_t>(nSeries)] : nullptr;
}

int32_t MainPlayer::GetLifePerVitality(int32_t nSeries) const {
    const Growth* row = GrowthRow(nSeries);
    return row ? row->nLifePerVitality : 0;
}

int32_t MainPlayer::GetStaminaPerVitality(int32_t nSeries) const {
    const Growth* row = GrowthRow(nSeries);
    return row ? row->nStaminaPerVitality : 0;
}

int32_t MainPlayer::GetManaPerEnergy(int32_t nSeries) const {
    const Growth* row = GrowthRow(nSeries);
    return row ? row->nManaPerEnergy : 0;
}

// The column chosen by pPerLevel holds the value reached at MAX_LEVEL, which is scaled down by
// level: 50 in the table gives 50 at MAX_LEVEL and 25 at half of it. A level outside 1 to
// MAX_LEVEL gives 0 and is not clamped.
int32_t MainPlayer::Resist(int32_t nSeries, int32_t nLevel, int32_t Growth::*pPerLevel) const {
    const Growth* row = GrowthRow(nSeries);
    if (!row || nLevel <= 0 || nLevel > MPD::MAX_LEVEL) return 0;
    return Div32(Wrap32Mul(nLevel, row->*pPerLevel), MPD::MAX_LEVEL);
}

int32_t MainPlayer::GetFireResist(int32_t nSeries, int32_t nLevel) const {
    return Resist(nSeries, nLevel, &Growth::nFireResistPerLevel);
}
int32_t MainPlayer::GetColdResist(int32_t nSeries, int32_t nLevel) const {
    return Resist(nSeries, nLevel, &Growth::nColdResistPerLevel);
}
int32_t MainPlayer::GetPoisonResist(int32_t nSeries, int32_t nLevel) const {
    return Resist(nSeries, nLevel, &Growth::nPoisonResistPerLevel);
}
int32_t MainPlayer::GetLightResist(int32_t nSeries, int32_t nLevel) const {
    return Resist(nSeries, nLevel, &Growth::nLightResistPerLevel);
}
int32_t MainPlayer::GetPhysicsResist(int32_t nSeries, int32_t nLevel) const {
    return Resist(nSeries, nLevel, &Growth::nPhysicsResistPerLevel);
}

// ---- what the character sheet shows ----

const Skill* MainPlayer::EchoSkill() const {
    const Npc* npc = OwnNpc();
    const UiTTSDCayKy* bar = m_scUiTTSDCayKy.Get();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // The sheet follows the first slot of the skill bar. With any partner lacking there is no
    // skill, and both GetEcho methods then show 0.
    if (!npc || !bar || !shell || bar->m_aUSkillId.empty()) return nullptr;
    const uint32_t uId = bar->m_aUSkillId[0];
    // Tested while still unsigned, so a huge id cannot become a negative one in the cast.
    if (uId == 0 || uId > static_cast<uint32_t>(SkillDef::MAX_SKILL)) return nullptr;
    const int32_t nId = static_cast<int32_t>(uId);
    const int32_t nLevel = npc->m_slSkillList.GetCurrentLevel(nId);
    if (nLevel < 1 || nLevel >= SkillDef::MAX_SKILLLEVEL) return nullptr;
    const Skill* skill = shell->m_smSkillManager.GetSkill(nId, nLevel);
    // Both end styles are included; a skill of a style outside them has no attack or damage to
    // show.
    if (!skill || skill->GetSkillStyle() < SkillDef::SKILL_SS_Missles ||
        skill->GetSkillStyle() > SkillDef::SKILL_SS_PassivityNpcState)
        return nullptr;
    return skill;
}

// Stays 0 for a skill that does not use the attack rating.
void MainPlayer::GetEchoAttack(int32_t& nAttack) const {
    nAttack = 0;
    const Skill* skill = EchoSkill();
    const Npc* npc = OwnNpc();
    if (!skill || !npc || !skill->IsUseAR()) return;
    nAttack = npc->m_nCurrentAttackRating;
    for (const ST_KMagicAttrib& e : skill->GetDamageAttribs()) {
        if (e.nAttribType != magic_attackrating_p) continue;
        // The skill's percentage is taken from the base rating and added to the current one: base
        // 200, current 260 and 30 percent give 260 + 60 = 320. Only the first such attribute
        // counts.
        nAttack = Wrap32Add(nAttack, Percent(npc->m_nAttackRating, e.nValue[0]));
        break;
    }
}

// Sums up a range from three sources: the skill's own attributes, the bonus records for magic
// skills inside the loop, and those for physical skills once after it.
void MainPlayer::GetEchoDamage(int32_t& nMin, int32_t& nMax) const {
    nMin = nMax = 0;
    const Skill* skill = EchoSkill();
    const Npc* npc = OwnNpc();
    if (!skill || !npc) return;
    const bool bMagic = skill->IsSkillMagic();
    const bool bPhysical = skill->IsSkillPhysical();
    const int32_t nId = static_cast<int32_t>(skill->GetSkillId());
    const auto& aAddDame = npc->m_slSkillList.m_aNCurrentListSkillAddDame;
    // Skill ids start at 1 and the table at 0, so skill 1 reads slot 0. An id outside the table
    // gets no bonus.
    const int32_t nAddDame = nId >= 1 && nId <= 500 ? aAddDame[static_cast<size_t>(nId - 1)] : 0;
    // The skill's bonus as a whole percentage: 20 gives 120, which scales the skill's own values
    // below.
    const int32_t P = Wrap32Add(100, nAddDame);
    const ST_KMagicAttrib& kmaBase = npc->m_kmaPhysicsDamage;
    const int32_t nBmin = Wrap32Add(kmaBase.nValue[0], npc->m_nCurrentAddPhysicsDamage);
    const int32_t nBmax = Wrap32Add(kmaBase.nValue[2], npc->m_nCurrentAddPhysicsDamage);
    const auto add = [&](int32_t a, int32_t b) {
        nMin = Wrap32Add(nMin, a);
        nMax = Wrap32Add(nMax, b);
    };
    const auto addRange = [&](const ST_KMagicAttrib& kma) { add(kma.nValue[0], kma.nValue[2]); };
    // Poison hits over time: its per-hit amount times its count, spread over its interval.
    const auto poisonOf = [](const ST_KMagicAttrib& kma) {
        const int32_t c = Wrap32Mul(kma.nValue[1], kma.nValue[0]);
        // An interval of 0 must not be divided by; the whole amount counts then.
        return kma.nValue[2] > 0 ? Div32(c, kma.nValue[2]) : c;
    };
    // Raises a value by a percentage of itself: 40 with 25 gives 50.
    const auto enhanced = [](int32_t v, int32_t nEnhance) { return Wrap32Add(v, Percent(v, nEnhance)); };
    const int32_t F = npc->m_nCurrentFireEnhance;

    for (const ST_KMagicAttrib& e : skill->GetDamageAttribs()) {
        const int32_t x = e.nValue[0], y = e.nValue[1], z = e.nValue[2];
        const int32_t a = Percent(x, P), b = Percent(z, P);
        switch (e.nAttribType) {
            case magic_physicsenhance_p: {
                // The skill's percentage comes on top of the full base damage. With x = 50 and P =
                // 120, a is 60 and k is 160, so a base of 20 counts as 32.
                const int32_t k = Wrap32Add(a, 100);
                add(Percent(nBmin, k), Percent(nBmax, k));
                // The hand bonus stays for a weapon that is neither type 0 nor type 1. For type 0
                // the bonus depends on the kind of weapon, and a kind outside the table gives 0,
                // not the hand bonus.
                int32_t E = npc->m_nCurrentHandEnhance;
                const int32_t nType = m_ilItemList.GetWeaponType();
                if (nType == 0) {
                    const int32_t nParticular = m_ilItemList.GetWeaponParticular();
                    E = nParticular >= 0 && nParticular < GameDef::MAX_MELEE_WEAPON
                            ? npc->m_aNCurrentMeleeEnhance[static_cast<size_t>(nParticular)]
                            : 0;
                } else if (nType == 1) {
                    E = npc->m_nCurrentRangeEnhance;
                }
                // The weapon bonus is a share of the base damage and is not multiplied by the
                // skill's: 10 percent of 20 to 40 adds 2 and 4.
                add(Percent(E, nBmin), Percent(E, nBmax));
                break;
            }
            case magic_physicsdamage_v:
                add(a, b);
                if (bMagic) addRange(npc->m_kmaCurrentPhysicsDamage2);
                break;
            case magic_colddamage_v:
                add(a, b);
                if (bMagic) addRange(npc->m_kmaCurrentColdDamage2);
                break;
            case magic_firedamage_v:
                add(enhanced(a, F), enhanced(b, F));
                if (bMagic)
                    add(enhanced(npc->m_kmaCurrentFireDamage2.nValue[0], F),
                        enhanced(npc->m_kmaCurrentFireDamage2.nValue[2], F));
                break;
            case magic_lightingdamage_v:
                // The light bonus lifts only the minimum towards the maximum: 10 to 50 with 25
                // percent becomes 20 to 50.
                add(Wrap32Add(a, Percent(npc->m_nCurrentLightEnhance, Wrap32Sub(b, a))), b);
                if (bMagic) addRange(npc->m_kmaCurrentLightDamage2);
                break;
            case magic_poisondamage_v: {
                // The poison bonus shortens the interval z instead of raising the amount. With x =
                // 10, y = 20, z = 5 and P = 100, no bonus gives 200 / 5 = 40, while a bonus of 60
                // leaves 200, so 200 / 2 = 100.
                const int32_t nLeft = Wrap32Mul(Wrap32Sub(100, npc->m_nCurrentPoisonEnhance), z);
                // Below 100 the divisor nLeft / 100 would be 0, so the amount is then taken
                // undivided.
                const int32_t g = nLeft < 100 ? Wrap32Mul(Wrap32Mul(x, P), y)
                                              : Wrap32Mul(Div32(Wrap32Mul(y, x), Div32(nLeft, 100)), P);
                add(Div32(g, 100), Div32(g, 100));
                if (bMagic) {
                    const int32_t c = poisonOf(npc->m_kmaCurrentPoisonDamage2);
                    add(c, c);
                }
                break;
            }
            case magic_magicdamage_v:
                add(a, b);
                break;
            default:
                break;
        }
    }
    // Outside the loop, so these records count once, whatever attributes the skill has. Only the
    // fire part is raised by its bonus here.
    if (bPhysical) {
        addRange(npc->m_kmaCurrentColdDamage);
        add(enhanced(npc->m_kmaCurrentFireDamage.nValue[0], F), enhanced(npc->m_kmaCurrentFireDamage.nValue[2], F));
        addRange(npc->m_kmaCurrentLightDamage);
        const int32_t c = poisonOf(npc->m_kmaCurrentPoisonDamage);
        add(c, c);
    }
}
