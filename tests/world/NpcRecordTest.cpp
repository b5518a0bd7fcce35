// The character record: reuse against creation, loading from a template, the sprite action,
// placement with its draw order, culling, release, and the head display made at creation.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/SortingGroup.h"
#include "world/CharacterWorld.h"
#include "world/MapWorld.h"
#include "world/NpcRes.h"

using platform::LogCapture;
using testsupport::CharacterWorld;

namespace {

// Every field that creation and reuse give a value. A field left out of the reset keeps
// what the previous character left in its slot.
#define NPC_RESET_FIELDS(X)                                                                                                                            \
    X(m_uID)                                                                                                                                           \
    X(m_nNpcSettingIdx) X(m_nLevel) X(m_nSex) X(m_nkKind) X(m_oatSeries) X(m_ncaCamp) X(m_ncaCurrentCamp) X(                                           \
        m_bIsBoss) X(m_nStature) X(m_nTypeNpc) X(m_nMpsX) X(m_nMpsY) X(m_nHeight) X(m_nDesX) X(m_nDesY) X(m_nOriginX)                                  \
        X(m_nOriginY) X(m_nPrevX) X(m_nPrevY) X(m_goPeople) X(m_goObject) X(m_goDesGo) X(m_ncDoing) X(                                                 \
            m_caClientDoing) X(m_dfFrames) X(m_nLoopFrames) X(m_bProcessState) X(m_bProcessAI) X(m_bSleepActionNpcRes)                                 \
            X(m_ncdCommand) X(m_nSyncSignal) X(m_kmSyncPos) X(m_kmSyncPosNew) X(m_bExchangeServer) X(                                                  \
                m_bActivateFlag) X(m_bClientOnly) X(m_bRideHorse) X(m_nHelmType) X(m_nArmorType) X(m_nWeaponType)                                      \
                X(m_nHorseType) X(m_strNormalType) X(m_nStandFrame) X(m_nWalkFrame) X(m_nRunFrame) X(                                                  \
                    m_nAttackFrame) X(m_nDeathFrame) X(m_nCastFrame) X(m_nHurtFrame) X(m_nSitFrame) X(m_nJumpFrame)                                    \
                    X(m_nReviveFrame) X(m_nWalkSpeed) X(m_nRunSpeed) X(m_nJumpSpeed) X(m_nAttackSpeed) X(                                              \
                        m_nCastSpeed) X(m_nCurrentWalkSpeed) X(m_nCurrentRunSpeed) X(m_nCurrentJumpSpeed)                                              \
                        X(m_nCurrentAttackSpeed) X(m_nCurrentCastSpeed) X(m_nDir) X(m_nDirRes) X(                                                      \
                            m_kmaPhysicsDamage) X(m_kmaCurrentFireDamage) X(m_kmaCurrentColdDamage)                                                    \
                            X(m_kmaCurrentLightDamage) X(m_kmaCurrentPoisonDamage) X(m_kmaCurrentPhysicsDamage2) X(                                    \
                                m_kmaCurrentFireDamage2) X(m_kmaCurrentColdDamage2) X(m_kmaCurrentLightDamage2) X(m_kmaCurrentPoisonDamage2)           \
                                X(m_nCurrentFireEnhance) X(m_nCurrentColdEnhance) X(m_nCurrentPoisonEnhance) X(                                        \
                                    m_nCurrentLightEnhance) X(m_nCurrentAddPhysicsDamage) X(m_aNCurrentMeleeEnhance)                                   \
                                    X(m_nCurrentRangeEnhance) X(m_nCurrentHandEnhance) X(m_nVisionRadius) X(m_nHitRecover) X(                          \
                                        m_nCurrentVisionRadius) X(m_nCurrentHitRecover) X(m_nLifeMax) X(m_nLifeReplenish)                              \
                                        X(m_nManaMax) X(m_nManaReplenish) X(m_nStaminaMax) X(m_nStaminaGain) X(                                        \
                                            m_nStaminaLoss) X(m_nCurrentLife) X(m_nCurrentLifeMax)                                                     \
                                            X(m_nCurrentLifeReplenish) X(m_nCurrentMana) X(m_nCurrentManaMax) X(                                       \
                                                m_nCurrentManaReplenish) X(m_nCurrentStamina) X(m_nCurrentStaminaMax)                                  \
                                                X(m_nCurrentStaminaGain) X(m_nCurrentStaminaLoss) X(m_nAttackRating) X(                                \
                                                    m_nDefend) X(m_nFireResist) X(m_nColdResist) X(m_nPoisonResist)                                    \
                                                    X(m_nLightResist) X(m_nPhysicsResist) X(m_nFireResistMax) X(m_nColdResistMax) X(                   \
                                                        m_nPoisonResistMax) X(m_nLightResistMax) X(m_nPhysicsResistMax)                                \
                                                        X(m_nCurrentAttackRating) X(m_nCurrentDefend) X(m_nCurrentFireResist) X(                       \
                                                            m_nCurrentColdResist) X(m_nCurrentPoisonResist)                                            \
                                                            X(m_nCurrentLightResist) X(m_nCurrentPhysicsResist) X(                                     \
                                                                m_nCurrentFireResistMax) X(m_nCurrentColdResistMax)                                    \
                                                                X(m_nCurrentPoisonResistMax) X(m_nCurrentLightResistMax) X(                            \
                                                                    m_nCurrentPhysicsResistMax) X(m_nSpecialSkillStep)                                 \
                                                                    X(m_nCurrentMeleeTime) X(m_nSkillParam1) X(                                        \
                                                                        m_nSkillParam2) X(m_goSkillParamGo) X(m_nActiveSkillID)                        \
                                                                        X(m_nCurrentAttackRadius) X(m_nActiveAuraID) X(                                \
                                                                            m_bCurrentSlowMissle) X(m_nCurrentPiercePercent)                           \
                                                                            X(m_nDialogRadius) X(                                                      \
                                                                                m_nHurtHeight) X(m_nHurtDesX) X(m_nHurtDesY)                           \
                                                                                X(m_ksPoisonState) X(m_ksFreezeState) X(                               \
                                                                                    m_ksStunState) X(m_aKsnStateSkillList) X(m_aNStateSkillListIdPrev) \
                                                                                    X(m_aGoStateSkillEffect) X(                                        \
                                                                                        m_goPreCastEffect) X(m_cNpcAdjustColor)                        \
                                                                                        X(m_strName) X(m_nRankId) X(                                   \
                                                                                            m_strTongName) X(m_strTongRank)                            \
                                                                                            X(m_nTask100) X(                                           \
                                                                                                m_nTask162) X(m_nTask139)                              \
                                                                                                X(m_strNameOpenShop) X(                                \
                                                                                                    m_uTimeOpenShop) X(m_nFightMode)                   \
                                                                                                    X(m_nPKValue) X(                                   \
                                                                                                        m_nPKFlag) X(m_strUiNpcName)                   \
                                                                                                        X(m_nkUiNpcKind) X(                            \
                                                                                                            m_ncaUiNpcCurrentCamp)                     \
                                                                                                            X(m_oatUiNpcSeries) X(                     \
                                                                                                                m_nUiNpcCurrentLife)                   \
                                                                                                                X(m_nUiNpcCurrentLifeMax)              \
                                                                                                                    X(m_nUiNpcLifePecentState)         \
                                                                                                                        X(m_nUiNextNpcBloodInfo)

// Gives a field a value that no reset gives.
template <class T> void Dirty(T& v, platform::GameObject* go) {
    // The branches are tried in order, and bool has to come before the integral one: bool is an
    // integral type too, and 77 added to it converts back to true, so a field that is already true
    // would not change. Enums move by 3 and integers by 77, so 0 becomes 3 or 77. A type without a
    // branch reaches the loop at the end, which takes containers element by element; a new plain
    // struct needs a branch of its own or the call does not compile.
    if constexpr (std::is_same_v<T, bool>) v = !v;
    else if constexpr (std::is_enum_v<T>) v = static_cast<T>(static_cast<int32_t>(v) + 3);
    else if constexpr (std::is_integral_v<T>) v = static_cast<T>(v + 77);
    else if constexpr (std::is_same_v<T, std::string>) v = "dirty";
    else if constexpr (std::is_same_v<T, platform::Ref<platform::GameObject>>) v = go;
    else if constexpr (std::is_same_v<T, platform::Color>) v = {0, 0, 0, 0};
    else if constexpr (std::is_same_v<T, ST_KMagicAttrib>) v = {5, {1, 2, 3}};
    else if constexpr (std::is_same_v<T, ST_DOING_FRAME>) v = {9, 4};
    else if constexpr (std::is_same_v<T, ST_KState>) v = {1, {2, 3}, 4};
    else if constexpr (std::is_same_v<T, ST_KSyncPosMps>) v = {1, 2, do_run};
    else if constexpr (std::is_same_v<T, ST_NPC_COMMAND>) v = {do_walk, 1, 2, 3, 4, 5, 6, go};
    else if constexpr (std::is_same_v<T, ST_KStateNode>) {
        // The entry changed lies inside the array instead of at its front, so a reset that cleared
        // just the first entries would still leave a difference. m_State must hold at least ten
        // entries for this index.
        v.m_State[9] = {7, {8, 9, 10}};
        v.m_StateGraphics = 2;
    } else
        for (auto& e : v) Dirty(e, go);
}

}  // namespace

// Compares a used character, spoiled field by field and then reset, with one that has only been
// created. The fresh record is the reference, so a changed default needs no edit in the list,
// while a new field is checked only once it is added to NPC_RESET_FIELDS.
TEST(NpcRecord, ReuseGivesEveryResetFieldItsValueAtCreation) {
    CharacterWorld w;
    Npc* used = w.Add(100, 100);
    // The reference record is made by hand on its own object instead of through Add, so that
    // nothing but creation has written to it. AddComponent runs the creation step, which is why
    // its fields can be read straight afterwards.
    platform::GameObject* goFresh = w.bench.world.CreateObject("Fresh");
    goFresh->SetTag("Npc");
    const Npc* fresh = goFresh->AddComponent<Npc>();
    // A live object that a new record does not refer to. Dirty puts it into the object references,
    // so one that the reset forgets differs from the fresh record's.
    platform::GameObject* other = w.bench.world.CreateObject("Other");
#define DIRTY(f) Dirty(used->f, other);
    // Spoiling and comparing both expand the same list, so a field cannot be compared without
    // having been spoiled first. The blood field below is set by hand because it must stay out of
    // that list.
    NPC_RESET_FIELDS(DIRTY)
#undef DIRTY
    used->m_nUiNpcCurrentBlood = 33;
    // Called directly, without releasing the character first, so that the result is the work of
    // CreateAgain alone and not of the clearing that release does.
    used->CreateAgain();
// EXPECT instead of ASSERT lets the run go on past the first difference, and the stringized name
// tells which field was left over; with one shared message the failing field could not be found.
#define SAME(f) EXPECT_TRUE(used->f == fresh->f) << #f;
    NPC_RESET_FIELDS(SAME)
#undef SAME
    EXPECT_EQ(used->m_nUiNpcCurrentBlood, 33) << "the damage still to show survives reuse";
    EXPECT_EQ(fresh->m_nUiNpcCurrentBlood, 0);
    // The comparison above would also hold if creation and reuse were wrong in the same way, so a
    // few values are pinned as literals.
    EXPECT_EQ(fresh->m_strNormalType, "ani061");
    // The current walk speed starts at 5 although the base speed below starts at 6. The two are
    // separate fields, and neither may be derived from the other here.
    EXPECT_EQ(fresh->m_nCurrentWalkSpeed, 5);
    EXPECT_EQ(fresh->m_nWalkSpeed, 6);
    EXPECT_EQ(fresh->m_nkUiNpcKind, kind_num);
}

// Covers what the field list cannot compare by value: the skill list and the path finder inside
// the record, the effect objects it refers to, and the visibility of its head display. Each is put
// into a used state first, then CreateAgain has to undo it.
TEST(NpcRecord, ReuseResetsTheOwnedObjectsAndShowsTheHeadDisplay) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 100);
    // Both helpers hold a reference back to their character's object. This is checked before the
    // reset, so that the check after it shows the path finder's link was kept or set again and not
    // merely absent all along.
    ASSERT_EQ(npc->m_slSkillList.m_goNpc.Get(), npc->gameObject());
    ASSERT_EQ(npc->m_nfpPathFinder.m_goNpc.Get(), npc->gameObject());
    npc->m_slSkillList.m_aNsSkills[3].SkillId = 53;
    npc->m_nfpPathFinder.m_nFindState = 1;
    npc->m_nfpPathFinder.m_nDestX = 9;
    platform::GameObject* effect = w.bench.world.CreateObject("Effect");
    // The record refers to this object from one of its effect slots, and the reset has to do two
    // things about it: destroy the object and empty the slot.
    npc->m_aGoStateSkillEffect[4] = effect;
    npc->m_goUiNpc->SetActive(false);
    npc->CreateAgain();
    // FindSame answers 0 when no slot holds the skill, so this shows that the 53 written to slot 3
    // is gone.
    EXPECT_EQ(npc->m_slSkillList.FindSame(53), 0);
    EXPECT_EQ(npc->m_nfpPathFinder.m_nFindState, 0);
    EXPECT_EQ(npc->m_nfpPathFinder.m_nDestX, 0);
    EXPECT_EQ(npc->m_nfpPathFinder.m_goNpc.Get(), npc->gameObject());
    // Destruction is queued, not immediate, so the local pointer can still be asked about it here.
    // No frame may end before this line.
    EXPECT_TRUE(effect->IsDestroyQueued());
    EXPECT_FALSE(npc->m_aGoStateSkillEffect[4]);
    EXPECT_TRUE(npc->m_goUiNpc->ActiveSelf());
}

// Release and reuse clear different things. Release resets the look, the states and the effects
// and hides the head display, while the position and the current life stay readable until the slot
// is taken again.
TEST(NpcRecord, ReleaseClearsLookStatesAndEffectsAndHidesTheHeadDisplayButKeepsThePosition) {
    CharacterWorld w;
    Npc* npc = w.Add(100, 200);
    npc->m_nHelmType = 3;
    npc->m_nArmorType = 4;
    npc->m_nWeaponType = 2;
    npc->m_nHorseType = 1;
    npc->m_strNormalType = "ani200";
    // The state is filled both in its own id and in one of its entries, because the check after
    // release compares the whole node with an empty one. A release that cleared only m_SkillID
    // would fail there.
    npc->m_aKsnStateSkillList[19].m_SkillID = 400;
    npc->m_aKsnStateSkillList[19].m_State[2] = {12, {1, 2, 3}};
    npc->m_aNStateSkillListIdPrev[7] = 5;
    platform::GameObject* effect = w.bench.world.CreateObject("Effect");
    npc->m_aGoStateSkillEffect[0] = effect;
    npc->m_nCurrentLife = 7;
    // Goes through the shell, as a removal in the running world does, so the slot is switched off
    // as well as cleared.
    w.bench.shell->RemoveNpc(npc->gameObject());
    EXPECT_FALSE(w.Active(npc));
    // The cleared look is not all zeros: helm and armour go back to 18, the weapon to 0 and the
    // horse to -1, the value that selects no horse sheet. Comparing the four as one vector prints
    // them together when one is wrong.
    EXPECT_EQ((std::vector<int32_t>{npc->m_nHelmType, npc->m_nArmorType, npc->m_nWeaponType, npc->m_nHorseType}),
              (std::vector<int32_t>{18, 18, 0, -1}));
    EXPECT_EQ(npc->m_strNormalType, "ani061");
    EXPECT_EQ(npc->m_aKsnStateSkillList[19], ST_KStateNode{});
    EXPECT_EQ(npc->m_aNStateSkillListIdPrev[7], 0);
    EXPECT_TRUE(effect->IsDestroyQueued());
    EXPECT_FALSE(npc->m_goUiNpc->ActiveSelf());
    // The character was added at 100, 200, and release must not touch those coordinates.
    EXPECT_EQ((std::pair{npc->m_nMpsX, npc->m_nMpsY}), (std::pair{100, 200}));
    EXPECT_EQ(npc->m_nCurrentLife, 7);
}

// Checks which source Load picks for an index: -1 and -2 are the two player templates, 0 and up
// are settings rows, and anything else leaves the record as creation made it.
TEST(NpcRecord, LoadTakesAPlayerTemplateOrASettingsRow) {
    CharacterWorld w;
    // The numbers of a row are death, walk, run, hurt, stand, attack and cast frames, then walk
    // speed, run speed, stature and type. In the first row they all differ, so two columns read in
    // the wrong order show up: 21 must arrive as the death frame and 30 as the stand frame.
    w.SettingsRows({{"ani100", 21, 11, 16, 9, 30, 22, 23, 7, 13, 120, 3}, {"", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
    struct Case {
        const char* name;
        int32_t idx, level;
        // setting, level, stand, walk, run, attack, cast, death, hurt, walk speed, run speed, stature, type
        std::array<int32_t, 13> want;
        const char* sheet;
    };
    // The two templates differ in the stand frame, 25 against 45. A level of 0 given with the male
    // template is stored as 1, while 7 with the female one stays 7. In the two cases that load
    // nothing, index and level stay 0 and the creation values remain, such as 15 for standing and
    // 6 for the walk speed; the given level 5 is not stored either.
    const Case cases[] = {
        {"male template", -1, 0, {-1, 1, 25, 12, 14, 18, 20, 15, 10, 5, 10, 0, 0}, "ani061"},
        {"female template", -2, 7, {-2, 7, 45, 12, 14, 18, 20, 15, 10, 5, 10, 0, 0}, "ani061"},
        {"settings row, which keeps its index and level",
         0,
         9,
         {0, 9, 30, 11, 16, 22, 23, 21, 9, 7, 13, 120, 3},
         "ani100"},
        {"a row without a sheet name", 1, 2, {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "ani061"},
        {"an index past the table loads nothing", 2, 5, {0, 0, 15, 12, 15, 20, 20, 15, 10, 6, 10, 0, 0}, "ani061"},
        {"another negative index loads nothing", -3, 5, {0, 0, 15, 12, 15, 20, 20, 15, 10, 6, 10, 0, 0}, "ani061"},
    };
    for (const Case& c : cases) {
        Npc* npc = w.Add(100, 100);
        // Puts the record back to its creation values after Add, so that the cases that load
        // nothing have a known state to be compared with, whatever Add or the case before left
        // there.
        npc->CreateAgain();
        // Set before the load because Load copies the camp into the current camp. The check below
        // holds in each case, so the copy is made even when the index selects nothing.
        npc->m_ncaCamp = camp_evil;
        npc->Load(c.idx, c.level);
        // The order of this array has to match that of Case::want, since the two are compared
        // position by position.
        const std::array<int32_t, 13> got = {
            npc->m_nNpcSettingIdx, npc->m_nLevel,     npc->m_nStandFrame, npc->m_nWalkFrame, npc->m_nRunFrame,
            npc->m_nAttackFrame,   npc->m_nCastFrame, npc->m_nDeathFrame, npc->m_nHurtFrame, npc->m_nWalkSpeed,
            npc->m_nRunSpeed,      npc->m_nStature,   npc->m_nTypeNpc};
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(npc->m_strNormalType, c.sheet) << c.name;
        // Load writes the base walk speed and leaves the current one at its creation value. The
        // first settings row gives a base speed of 7, and this is still 5.
        EXPECT_EQ(npc->m_nCurrentWalkSpeed, 5) << c.name;
        EXPECT_EQ(npc->m_ncaCurrentCamp, camp_evil) << c.name;
        // Gives the slot back before the next case adds its character.
        w.bench.shell->RemoveNpc(npc->gameObject());
    }
    // Without the data hub a row loads nothing either.
    Npc* npc = w.Add(100, 100);
    npc->CreateAgain();
    // Taken away only after the reset, so the record is complete except for the hub. Index 0 with
    // level 9 is the pair that loaded a full row above; here the stand frame stays 15 and the
    // level 0.
    npc->m_scMainData.Reset();
    npc->Load(0, 9);
    EXPECT_EQ(npc->m_nStandFrame, 15);
    EXPECT_EQ(npc->m_nLevel, 0);
}

// GetCurrentAction walks four nested lists, and an index outside any of them has to give -1
// instead of reading past the end. The table is filled with numbers that spell out their own path,
// so a wrong result tells which index went astray.
TEST(NpcRecord, TheSpriteActionOfAPlayerComesFromTheActionTable) {
    CharacterWorld w;
    // sex > riding > weapon > action: the value is 1000 x sex + 100 x riding + 10 x weapon +
    // action; the female template has no riding entry.
    MainDataDef::ST_NpcResActionData& table = w.bench.data->m_stNpcResActionData;
    table.aNpcResActionSexData.resize(2);
    for (int32_t sex = 0; sex < 2; ++sex) {
        // The female entry gets a single riding state, so riding index 1 is past its end. This is
        // the source of the case that has no entry.
        table.aNpcResActionSexData[static_cast<size_t>(sex)].aNpcResActionHorseData.resize(sex == 0 ? 2 : 1);
        for (int32_t ride = 0; ride < (sex == 0 ? 2 : 1); ++ride) {
            auto& weapons =
                table.aNpcResActionSexData[static_cast<size_t>(sex)].aNpcResActionHorseData[static_cast<size_t>(ride)];
            weapons.aNpcResActionWeaponEquipData.resize(3);
            // Weapons 0 to 2 exist and each gets cdo_count actions. That makes weapon 3 and the
            // action cdo_count the first values past their lists, the edges the last cases ask
            // for.
            for (int32_t weapon = 0; weapon < 3; ++weapon)
                for (int32_t action = 0; action < cdo_count; ++action)
                    weapons.aNpcResActionWeaponEquipData[static_cast<size_t>(weapon)].aClientDoing.push_back(
                        1000 * sex + 100 * ride + 10 * weapon + action);
        }
    }
    struct Case {
        const char* name;
        int32_t idx, weapon;
        bool ride;
        EN_CLIENTACTION action;
        int32_t want;
    };
    // Template -1 selects sex 0 and -2 selects sex 1. A man on foot with weapon 2 who runs gives 0
    // + 0 + 20 + 6 = 26, a riding man with weapon 1 who is hurt 100 + 10 + 7 = 117, and a dying
    // woman with weapon 0 1000 + 8 = 1008. Setting 5 is no player, so its animation is returned
    // without the table.
    const Case cases[] = {
        {"not a player: the animation itself", 5, 0, false, cdo_run, cdo_run},
        {"male on foot", -1, 2, false, cdo_run, 26},
        {"male riding", -1, 1, true, cdo_hurt, 117},
        {"female on foot", -2, 0, false, cdo_death, 1008},
        {"female riding: no entry", -2, 0, true, cdo_death, -1},
        {"weapon -1", -1, -1, false, cdo_stand, -1},
        {"weapon past the table", -1, 3, false, cdo_stand, -1},
        {"no action", -1, 0, false, cdo_count, -1},
    };
    Npc* npc = w.Add(100, 100);
    for (const Case& c : cases) {
        // One character serves all the cases, so the four inputs are written anew each time; one
        // left out would keep the value of the case before.
        npc->m_nNpcSettingIdx = c.idx;
        npc->m_nWeaponType = c.weapon;
        npc->m_bRideHorse = c.ride;
        npc->m_caClientDoing = c.action;
        EXPECT_EQ(npc->GetCurrentAction(), c.want) << c.name;
    }
    // The index has to name a player here, since for other characters the animation is returned as
    // it is and the missing hub would not show.
    npc->m_nNpcSettingIdx = -1;
    npc->m_scMainData.Reset();
    EXPECT_EQ(npc->GetCurrentAction(), -1) << "no data hub";
}

// One step has to turn the map position into the object's local position and its sorting order.
// Two characters at different heights show that the order grows with the vertical coordinate.
TEST(NpcRecord, PlacementFollowsThePositionAndSortsByTheDrawOrder) {
    CharacterWorld w;
    // A map from region row 2: its draw order starts at 2 x 32 x 32 map pixels down.
    w.bench.shell->m_scMapWorld = w.bench.MakeMap(testsupport::BarrierFile(1, 1, 2, 2, 3));
    MapWorld* map = w.bench.shell->m_scMapWorld.Get();
    Npc* a = w.Add(600, 2100);
    Npc* b = w.Add(700, 2900);
    w.Step();
    const platform::SortingGroup* ga = a->gameObject()->GetComponent<platform::SortingGroup>();
    const platform::SortingGroup* gb = b->gameObject()->GetComponent<platform::SortingGroup>();
    // ASSERT stops the test here, because the checks below read through both pointers.
    ASSERT_TRUE(ga && gb);
    // The order is the distance below the map's first row, shifted to start at the lowest signed
    // 16-bit value: 2100 - 2048 = 52, and 52 - 32768 = -32716. The other character, 800 pixels
    // lower, gets -31916.
    EXPECT_EQ(ga->sortingOrder, 2100 - 2048 - 32768);
    EXPECT_EQ(gb->sortingOrder, 2900 - 2048 - 32768);
    // Compares with the map's own conversion first, then with literals, since an error inside that
    // conversion would be the same on both sides of this check. The 52 pixels below the first row
    // become -0.26, so down on the map is negative in the local position.
    EXPECT_EQ(a->gameObject()->LocalPosition(), map->GetLocalPositionByMps(600, 2100));
    EXPECT_EQ(a->gameObject()->LocalPosition(), (platform::Vec3{0.88f, -0.26f, 0}));
}

// The limit is a straight-line distance and includes its end point. The characters stand just on
// either side of it, once along one axis and once diagonally.
TEST(NpcRecord, CharactersFartherThan1600PixelsFromTheOwnOneAreRemoved) {
    CharacterWorld w(4, 4);
    Npc* own = w.AddOwn(100, 100);
    // Exactly 1600 away, which is kept; the next one, at 1601, is not.
    Npc* at = w.Add(1700, 100);
    Npc* past = w.Add(1701, 100);
    // Neither axis comes near 1600 by itself, so a check of each axis separately would wrongly
    // keep this character.
    Npc* diagonal = w.Add(100 + 1132, 100 + 1132);  // 1600.9 away
    Npc* near = w.Add(100 + 1131, 100 + 1131);  // 1599.5 away
    w.Step();
    EXPECT_TRUE(w.Active(own));
    EXPECT_TRUE(w.Active(at));
    EXPECT_FALSE(w.Active(past));
    EXPECT_FALSE(w.Active(diagonal));
    EXPECT_TRUE(w.Active(near));
    // The map counts the characters standing on its cells. The sum must be 3, for the own
    // character and the two kept, which shows that removal also gave back the counts of the other
    // two.
    EXPECT_EQ(std::accumulate(w.map->m_aNMapNpcRef.begin(), w.map->m_aNMapNpcRef.end(), 0), 3);
    // Without an own character nothing is culled.
    w.bench.player->m_goNpc.Reset();
    // About 3467 pixels from where the own character stands, so it would be removed if the shell
    // still had one to measure from.
    Npc* far = w.Add(2000, 3000);
    w.Step();
    EXPECT_TRUE(w.Active(far));
}

// Looks at a pooled record that no test has taken, to show that the head display and the links to
// the other components are bound when the pool is made, not when a character is added.
TEST(NpcRecord, CreationBindsTheHeadDisplayAndItsParts) {
    CharacterWorld w;
    const Npc* npc = w.bench.shell->m_aGoNpc[0]->GetComponent<Npc>();
    ASSERT_TRUE(npc->m_goUiNpc);
    EXPECT_EQ(npc->m_goUiNpc->Parent(), w.bench.goCanhVat);
    // The parts are checked by object name because they are looked up in the template by name;
    // renaming one there breaks the binding.
    EXPECT_EQ(npc->m_goUiNpcName->Name(), "UiTTCVNTen");
    EXPECT_EQ(npc->m_goUiNpcSeries->Name(), "UiTTCVNNguHanh");
    EXPECT_EQ(npc->m_goUiNpcLife->Name(), "UiTTCVNSinhLuc");
    EXPECT_EQ(npc->m_goUiNpcLifePecent->Name(), "Fill");
    EXPECT_EQ(npc->m_goUiNpcBlood->Name(), "UiTTCVNTonThat");
    // The texts and the animators of the damage numbers are parallel lists sharing an index. The
    // size is asserted first because the next line reads entry 1 of both.
    ASSERT_EQ(npc->m_tUiNpcBloodInfo.size(), 2u);
    EXPECT_TRUE(npc->m_tUiNpcBloodInfo[1] && npc->m_aniUiNpcBloodInfo[1]);
    EXPECT_EQ(w.bench.shell->SearchNpcByUiNpc(npc->m_goUiNpc.Get()), nullptr) << "an inactive slot is not searched";
    EXPECT_FALSE(npc->m_goUiNpc->ActiveSelf()) << "a free slot's head display is hidden";
    EXPECT_TRUE(npc->m_nrNpcRes);
    EXPECT_TRUE(npc->m_goMainCamera && npc->m_scMainUi && npc->m_scMainCoreShell && npc->m_scMainPlayer &&
                npc->m_scMainNetAgent);
}

// Each case replaces or removes the head display's template before the world is built and compares
// the lines creation logs. Creation must report what is missing and carry on, since the pool has
// to be filled all the same.
TEST(NpcRecord, AHeadDisplayTemplateMissingAPartSaysWhat) {
    struct Case {
        const char* name;
        const char* tmpl;  // "" for no template
        std::vector<std::string> lines;
    };
    // The five parts share one message, so a single missing part logs the same line as all five
    // do.
    const std::string missingLine =
        "Loi Npc Create m_goUiNpcName == null || m_goUiNpcSeries == null || m_goUiNpcLife == null || "
        "m_goUiNpcLifePecent == null || m_goUiNpcBlood == null";
    // Without a template nothing below it can be found, so all three checks report. Without the
    // fill only the shared line appears. An empty list of damage numbers gives the Length message,
    // while a list with incomplete entries is reported entry by entry: So0 lacks its text and So1
    // its animator, one line each.
    const Case cases[] = {
        {"no template",
         "",
         {"Loi Npc Create m_goUiNpc == null", missingLine,
          "Loi Npc Create m_tUiNpcBloodInfo == null || m_aniUiNpcBloodInfo == null"}},
        {"no life bar fill",
         R"({"objects": [{"name": "H", "children": [{"name": "UiTTCVNTen"}, {"name": "UiTTCVNNguHanh"},
            {"name": "UiTTCVNSinhLuc"}, {"name": "UiTTCVNTonThat", "children": [
            {"name": "So0", "components": [{"type": "Text"}, {"type": "Animator"}]}]}]}]})",
         {missingLine}},
        {"no damage numbers",
         R"({"objects": [{"name": "H", "children": [{"name": "UiTTCVNTen"}, {"name": "UiTTCVNNguHanh"},
            {"name": "UiTTCVNSinhLuc", "children": [{"name": "Fill"}]}, {"name": "UiTTCVNTonThat"}]}]})",
         {"Loi Npc Create m_tUiNpcBloodInfo.Length <= 0 || m_aniUiNpcBloodInfo.Length <= 0"}},
        {"a damage number without its text and one without its animator",
         R"({"objects": [{"name": "H", "children": [{"name": "UiTTCVNTen"}, {"name": "UiTTCVNNguHanh"},
            {"name": "UiTTCVNSinhLuc", "children": [{"name": "Fill"}]}, {"name": "UiTTCVNTonThat", "children": [
            {"name": "So0", "components": [{"type": "Animator"}]},
            {"name": "So1", "components": [{"type": "Text"}]}]}]}]})",
         {"Loi Npc Create m_tUiNpcBloodInfo[i] == null", "Loi Npc Create m_aniUiNpcBloodInfo[i] == null"}},
    };
    for (const Case& c : cases) {
        // Must be set up before the world, because the pool is created in the world's constructor
        // and the lines would otherwise be missed.
        LogCapture log;
        // The callback runs on the resource folder before the world reads it, so the changed file
        // is the one each pooled character is made from.
        CharacterWorld w(1, 1, {}, [&](const std::filesystem::path& root) {
            const auto file = root / "Prefab/Ui/Game/TrungTam/CanhVat/UiTTCVNpc.prefab";
            if (*c.tmpl) testsupport::WriteText(file, c.tmpl);
            else std::filesystem::remove(file);
        });
        std::vector<std::string> got;
        // Keeps only the lines about the head display, by how they start, because the exact count
        // below would be upset by other messages.
        for (const std::string& line : log.Lines())
            for (const char* head : {"Loi Npc Create m_goUiNpc", "Loi Npc Create m_tUi", "Loi Npc Create m_aniUi"})
                if (line.starts_with(head)) got.push_back(line);
        // Every pooled character says the same.
        ASSERT_EQ(got.size(), c.lines.size() * 256) << c.name;
        // The count has just been found to be 256 times the expected lines, one group for each
        // pooled character, so the first group is cut out and compared in its order.
        got.resize(c.lines.size());
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

// A missing parent must not stop creation: the fault is logged, the head display is made without a
// parent, and it still belongs to its character when that one is destroyed.
TEST(NpcRecord, AMissingContainerLeavesTheHeadDisplayUnparentedAndDestructionTakesIt) {
    LogCapture log;
    CharacterWorld w(1, 1, {}, [](const std::filesystem::path&) {});
    // A character made after the container went away: it still makes its head display.
    w.bench.goCanhVat->SetParent(nullptr);
    platform::GameObject* go = w.bench.world.CreateObject("Late");
    go->SetTag("Npc");
    // The container has to be detached before this line, since adding the component is what looks
    // for it and logs the message.
    Npc* npc = go->AddComponent<Npc>();
    EXPECT_TRUE(log.Contains("Loi Npc Create m_goUiTrungTam == null || m_goUiTTCanhVat == null"));
    ASSERT_TRUE(npc->m_goUiNpc);
    EXPECT_EQ(npc->m_goUiNpc->Parent(), nullptr);
    // Its destruction takes the head display with it.
    const platform::Ref<platform::GameObject> head = npc->m_goUiNpc;
    go->GetWorld().Destroy(go);
    // Destruction waits for the end of a frame. The second one covers a head display that is
    // queued only while the first is destroying its character.
    w.bench.world.EndOfFrame();
    w.bench.world.EndOfFrame();
    // The reference turns false once its object is gone. Without a parent, nothing but the
    // character's own destruction could have removed the display.
    EXPECT_FALSE(head);
}
