/*
 * Runs one character of the map: its record of values, its current action, its movement and its
 * display above the head. Each fixed step goes through Activate, ActivateDraw and ActivateInMap,
 * which in turn decide and move, ease the drawn facing, and place the object on screen. Orders
 * arrive either through SendCommand, which holds one pending command for the next step, or through
 * ProcNetCommand, which acts at once. Both end in Do... methods that start an action, and
 * ProcStatus then calls the matching On... method every step until the action ends. Create must
 * come first, since it finds the partner objects that the rest reads; CreateAgain and
 * UnCreateAgain then reuse the same object.
 */
#include "world/Npc.h"

#include <limits>
#include <memory>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "ui/MainUi.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/NpcAI.h"
#include "world/NpcRes.h"

using platform::GameObject;
using platform::Log;

namespace {

using MWD = MapWorldDef;

// A step is kept shorter than a cell in each axis, so one carry per axis is enough.
constexpr int32_t MAX_MOVE_SPEED = 31;
constexpr int32_t PLAYER_MALE = GameDef::PLAYER_MALE_NPCTEMPLATEID;
constexpr int32_t PLAYER_FEMALE = GameDef::PLAYER_FEMALE_NPCTEMPLATEID;

// These two templates take their frame counts and speeds from constants in Load and their actions
// from a table in GetCurrentAction. Other templates do the reverse.
bool IsPlayerTemplate(int32_t nNpcSettingIdx) {
    return nNpcSettingIdx == PLAYER_MALE || nNpcSettingIdx == PLAYER_FEMALE;
}

// Tested before a 64-bit result is narrowed, so that a point or height out of range is dropped
// instead of wrapping to some other place.
bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// One point of the knock-back line, a / b of the way from p to q, truncated toward zero. The
// server's frame counts and points are any int32, so the product is taken in 64 bits: with
// |a| < 2^31 and |q - p| < 2^32 it stays below 2^63.
int64_t KnockBackPoint(int32_t p, int32_t q, int32_t a, int32_t b) {
    // q is widened before the subtraction as well, since q - p alone can overflow 32 bits. From
    // 100 toward 40 with a = 3 and b = 10 this gives 100 + 3 * -60 / 10 = 82. b must not be zero;
    // OnHurt passes at least 1.
    return p + static_cast<int64_t>(a) * (static_cast<int64_t>(q) - p) / b;
}

// Gives nullptr for a negative index or one past the end, which lets table lookups be chained. The
// sign is tested before the cast, because a negative index would become a huge size_t. The pointer
// is good only while the vector is not resized.
template <class T, class Index> const T* At(const std::vector<T>& v, Index i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void Npc::Register(platform::TypeRegistry& registry) { registry.Add<Npc>("Npc"); }

// ---- life cycle ----

void Npc::ResetShownValues() {
    // The kind, camp and series take their enums' end marks and life takes -1, not the defaults of
    // ResetRecord, so a new character's first values differ from what is remembered as shown.
    m_strUiNpcName.clear();
    m_nkUiNpcKind = kind_num;
    m_ncaUiNpcCurrentCamp = camp_num;
    m_oatUiNpcSeries = series_num;
    m_nUiNpcCurrentLife = -1;
    m_nUiNpcCurrentLifeMax = -1;
    m_nUiNpcLifePecentState = -1;
    m_nUiNextNpcBloodInfo = 0;
    m_fUiNpcNameWidth = 0;
}

// Clears the bookkeeping only: effect objects are destroyed by DestroyStateEffects, and attribute
// changes made by a state are not taken back. With m_uStateEffectSlots at zero the step skips
// UpdateEffect and SortStateEffects.
void Npc::ClearStateSlots() {
    m_aKsnStateSkillList.fill({});
    m_aNStateSkillListIdPrev.fill(0);
    m_uStateSkillSlots = 0;
    m_uStateEffectSlots = 0;
    m_uStateEffectChanged = 0;
}

// Shared by Create and CreateAgain, so a reused character starts with the same values as a new
// one. Handles to partners, components and display parts are left alone, because CreateAgain does
// not look for them again. A new per-character field has to be reset here, or it carries over to
// the next use.
void Npc::ResetRecord() {
    m_uID = 0;
    m_nNpcSettingIdx = 0;
    m_nLevel = 0;
    m_nSex = 0;
    m_nkKind = kind_normal;
    m_oatSeries = series_metal;
    m_ncaCamp = camp_free;
    m_ncaCurrentCamp = camp_free;
    m_bIsBoss = false;
    m_nStature = 0;
    m_nTypeNpc = 0;

    m_nMpsX = m_nMpsY = 0;
    m_nHeight = 0;
    m_nDesX = m_nDesY = 0;
    m_nOriginX = m_nOriginY = m_nPrevX = m_nPrevY = 0;
    m_goPeople.Reset();
    m_goObject.Reset();
    m_goDesGo.Reset();

    m_ncDoing = do_stand;
    m_caClientDoing = cdo_fightstand;
    m_dfFrames = {};
    m_nLoopFrames = 0;
    m_bProcessState = true;
    m_bProcessAI = true;
    m_bSleepActionNpcRes = false;
    m_ncdCommand = {};
    m_nSyncSignal = 0;
    m_kmSyncPos = {};
    m_kmSyncPosNew = {};
    m_bExchangeServer = m_bActivateFlag = m_bClientOnly = false;

    m_bRideHorse = false;
    m_nHelmType = 18;
    m_nArmorType = 18;
    m_nWeaponType = 0;
    m_nHorseType = -1;
    m_strNormalType = NpcDef::DEFAULT_NORMAL_TYPE;
    m_nStandFrame = 15;
    m_nWalkFrame = 12;
    m_nRunFrame = 15;
    m_nAttackFrame = 20;
    m_nDeathFrame = 15;
    m_nCastFrame = 20;
    m_nHurtFrame = 10;
    m_nSitFrame = 15;
    m_nJumpFrame = 40;
    m_nReviveFrame = 100;
    m_nWalkSpeed = 6;
    m_nRunSpeed = 10;
    m_nJumpSpeed = 12;
    m_nAttackSpeed = 0;
    m_nCastSpeed = 0;
    // The current walk speed starts one below the base speed of 6, and DoWalk uses the ratio of
    // the two to stretch the walk cycle.
    m_nCurrentWalkSpeed = 5;
    m_nCurrentRunSpeed = 10;
    m_nCurrentJumpSpeed = 12;
    m_nCurrentAttackSpeed = 0;
    m_nCurrentCastSpeed = 0;
    m_nDir = 0;
    m_nDirRes = 0;

    for (ST_KMagicAttrib* a :
         {&m_kmaPhysicsDamage, &m_kmaCurrentFireDamage, &m_kmaCurrentColdDamage, &m_kmaCurrentLightDamage,
          &m_kmaCurrentPoisonDamage, &m_kmaCurrentPhysicsDamage2, &m_kmaCurrentFireDamage2, &m_kmaCurrentColdDamage2,
          &m_kmaCurrentLightDamage2, &m_kmaCurrentPoisonDamage2})
        *a = {};
    m_nCurrentFireEnhance = m_nCurrentColdEnhance = m_nCurrentPoisonEnhance = m_nCurrentLightEnhance = 0;
    m_nCurrentAddPhysicsDamage = 0;
    m_aNCurrentMeleeEnhance.fill(0);
    m_nCurrentRangeEnhance = m_nCurrentHandEnhance = 0;
    m_nVisionRadius = 40;
    m_nHitRecover = 12;
    m_nCurrentVisionRadius = 40;
    m_nCurrentHitRecover = 0;
    m_nLifeMax = 100;
    m_nLifeReplenish = 0;
    m_nManaMax = 100;
    m_nManaReplenish = 0;
    m_nStaminaMax = 100;
    m_nStaminaGain = 0;
    m_nStaminaLoss = 0;
    m_nCurrentLife = 100;
    m_nCurrentLifeMax = 100;
    m_nCurrentLifeReplenish = 0;
    m_nCurrentMana = 100;
    m_nCurrentManaMax = 100;
    m_nCurrentManaReplenish = 0;
    m_nCurrentStamina = 100;
    m_nCurrentStaminaMax = 100;
    m_nCurrentStaminaGain = 0;
    m_nCurrentStaminaLoss = 0;
    m_nAttackRating = 100;
    m_nDefend = 10;
    m_nFireResist = m_nColdResist = m_nPoisonResist = m_nLightResist = m_nPhysicsResist = 0;
    m_nFireResistMax = m_nColdResistMax = m_nPoisonResistMax = m_nLightResistMax = m_nPhysicsResistMax = 0;
    m_nCurrentAttackRating = 100;
    m_nCurrentDefend = 10;
    m_nCurrentFireResist = m_nCurrentColdResist = m_nCurrentPoisonResist = 0;
    m_nCurrentLightResist = m_nCurrentPhysicsResist = 0;
    m_nCurrentFireResistMax = m_nCurrentColdResistMax = m_nCurrentPoisonResistMax = 0;
    m_nCurrentLightResistMax = m_nCurrentPhysicsResistMax = 0;

    m_nSpecialSkillStep = 0;
    m_nCurrentMeleeTime = 0;
    m_nSkillParam1 = m_nSkillParam2 = 0;
    m_goSkillParamGo.Reset();
    m_nActiveSkillID = 0;
    m_nCurrentAttackRadius = 30;
    m_nActiveAuraID = 0;
    m_bCurrentSlowMissle = false;
    m_nCurrentPiercePercent = 0;
    m_nDialogRadius = 124;

    m_nHurtHeight = 0;
    m_nHurtDesX = m_nHurtDesY = 0;

    m_ksPoisonState = {};
    m_ksFreezeState = {};
    m_ksStunState = {};
    ClearStateSlots();
    m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
    m_bStateTinted = false;

    m_strName.clear();
    m_nRankId = 0;
    m_strTongName.clear();
    m_strTongRank.clear();
    m_nTask100 = m_nTask162 = m_nTask139 = 0;
    m_strNameOpenShop.clear();
    m_uTimeOpenShop = 0;
    m_nFightMode = 0;
    m_nPKValue = 0;
    m_nPKFlag = 0;

    ResetShownValues();
}

// Done once for each object. FindPartners has to run before BindHeadDisplay, which searches for
// its container below m_goMainUi.
void Npc::Create() {
    ResetRecord();
    DestroyStateEffects();
    m_nUiNpcCurrentBlood = 0;

    GameObject* go = gameObject();
    m_nfpPathFinder.Create(go);
    m_slSkillList.Create(go);
    m_nrNpcRes = GetComponent<NpcRes>();
    m_sgSortingGroup = GetComponent<platform::SortingGroup>();
    // Makes the next ActivateInMap write the sorting order even if it equals the number remembered
    // from before.
    m_bSortingOrderShown = false;
    SetStepFields(&m_uID, &m_nDirRes);
    m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;

    FindPartners();
    BindHeadDisplay();
}

// Partners are found by tag. A missing one is logged and does not stop the search for the others,
// so the methods that use them test for null each time.
void Npc::FindPartners() {
    const platform::World& world = GetWorld();
    m_goMainCamera = world.FindWithTag("MainCamera");
    m_caMainCamera.Reset();
    if (!m_goMainCamera) Log::Write("Loi Npc Create m_goMainCamera == null");
    else m_caMainCamera = m_goMainCamera->GetComponent<platform::Camera>();
    m_goMainUi = world.FindWithTag("MainUi");
    if (!m_goMainUi) {
        Log::Write("Loi Npc Create m_goMainUi == null");
    } else {
        m_scMainUi = m_goMainUi->GetComponent<MainUi>();
        if (!m_scMainUi) Log::Write("Loi Npc Create m_scMainUi == null");
    }
    // A component is looked for only on an object that was found.
    const auto findPartner = [&world]<class T>(platform::Ref<T>& sc, const char* strTag, const char* strObjectLine,
                                               const char* strComponentLine) {
        // Reset first, so that a failed search leaves null and not the partner of an earlier call.
        sc.Reset();
        GameObject* go = world.FindWithTag(strTag);
        if (!go) {
            Log::Write(strObjectLine);
            return;
        }
        sc = go->GetComponent<T>();
        if (!sc) Log::Write(strComponentLine);
    };
    findPartner(m_scMainCoreShell, "MainCoreShell", "Loi Npc Create goMainCoreShell == null",
                "Loi Npc Create m_scMainCoreShell == null");
    findPartner(m_scMainPlayer, "MainPlayer", "Loi Npc Create goMainPlayer == null",
                "Loi Npc Create m_scMainPlayer == null");
    findPartner(m_scMainData, "MainData", "Loi Npc Create goMainData == null", "Loi Npc Create m_scMainData == null");
    findPartner(m_scMainNetAgent, "MainNetAgent", "Loi Npc Create goMainNetAgent == null",
                "Loi Npc Create m_scMainNetAgent == null");
}

void Npc::BindHeadDisplay() {
    // The game screen may be hidden while the characters are made, so the parts are found by
    // name among active and inactive children alike.
    GameObject* goMainUi = m_goMainUi.Get();
    // Each level is searched only if the one above it was found, so one missing parent leaves
    // everything below it null and is reported by the log lines.
    GameObject* goUiGame = goMainUi ? goMainUi->Find(NpcDef::UI_GAME) : nullptr;
    m_goUiTrungTam = goUiGame ? goUiGame->Find(NpcDef::UI_TRUNG_TAM) : nullptr;
    m_goUiTTCanhVat = m_goUiTrungTam ? m_goUiTrungTam->Find(NpcDef::UI_TT_CANH_VAT) : nullptr;
    if (!m_goUiTrungTam || !m_goUiTTCanhVat)
        Log::Write("Loi Npc Create m_goUiTrungTam == null || m_goUiTTCanhVat == null");
    m_cvUiTrungTam = m_goUiTrungTam ? m_goUiTrungTam->GetComponent<platform::Canvas>() : nullptr;

    m_goUiNpc.Reset();
    if (const std::shared_ptr<const platform::SceneFile> file =
            platform::Resources::LoadTemplate(NpcDef::RS_PREFAB_UI_NPC)) {
        GameObject* goUiNpc = GetWorld().Instantiate(*file, platform::Vec3{});
        if (goUiNpc) {
            if (GameObject* goContainer = m_goUiTTCanhVat.Get()) goUiNpc->SetParent(goContainer, true);
            // Set after the parent, because the scale is relative to the container the display now
            // hangs in.
            goUiNpc->SetLocalScale({1, 1, 1});
        }
        // Stored even when null, so the single check below reports both a template that did not
        // load and an instance that was not made.
        m_goUiNpc = goUiNpc;
    }
    if (!m_goUiNpc) Log::Write("Loi Npc Create m_goUiNpc == null");

    ResetShownValues();

    // Cleared before the search: a part that the template does not have stays null and cannot
    // point into an earlier display.
    m_goUiNpcName.Reset();
    m_goUiNpcSeries.Reset();
    m_goUiNpcLife.Reset();
    m_goUiNpcLifePecent.Reset();
    m_goUiNpcBlood.Reset();
    m_tUiNpcBloodInfo.clear();
    m_aniUiNpcBloodInfo.clear();
    bool bBloodInfoMade = false;
    // Children are matched by name, so their order in the template is free and unknown names are
    // skipped. If two share a name, the later one is kept.
    if (const GameObject* goUiNpc = m_goUiNpc.Get())
        for (GameObject* child : goUiNpc->Children()) {
            const std::string& strName = child->Name();
            if (strName == NpcDef::UI_NPC_NAME) {
                m_goUiNpcName = child;
            } else if (strName == NpcDef::UI_NPC_SERIES) {
                m_goUiNpcSeries = child;
            } else if (strName == NpcDef::UI_NPC_LIFE) {
                m_goUiNpcLife = child;
                // The percentage bar is taken by position, as the first child of the life part,
                // and not by its name.
                m_goUiNpcLifePecent = child->Child(0);
            } else if (strName == NpcDef::UI_NPC_BLOOD) {
                m_goUiNpcBlood = child;
                // The two lists run in parallel: entry i of both belongs to the same child. A
                // child without the component leaves a null entry, reported below.
                m_tUiNpcBloodInfo.assign(child->ChildCount(), {});
                m_aniUiNpcBloodInfo.assign(child->ChildCount(), {});
                for (size_t i = 0; i < child->ChildCount(); ++i) {
                    m_tUiNpcBloodInfo[i] = child->Child(i)->GetComponent<platform::Text>();
                    m_aniUiNpcBloodInfo[i] = child->Child(i)->GetComponent<platform::Animator>();
                }
                bBloodInfoMade = true;
            }
        }

    // Gives null for a missing object, so each part can be bound without a test of its own.
    const auto component = []<class T>(const platform::Ref<GameObject>& go, platform::Ref<T>& sc) {
        sc = go ? go->GetComponent<T>() : nullptr;
    };
    component(m_goUiNpcName, m_tUiNpcName);
    component(m_goUiNpcName, m_aniUiNpcName);
    component(m_goUiNpcSeries, m_aniUiNpcSeries);
    component(m_goUiNpcLifePecent, m_iUiNpcLifePecent);
    component(m_goUiNpcLifePecent, m_aniUiNpcLifePecent);

    if (!m_goUiNpcName || !m_goUiNpcSeries || !m_goUiNpcLife || !m_goUiNpcLifePecent || !m_goUiNpcBlood)
        Log::Write(
            "Loi Npc Create m_goUiNpcName == null || m_goUiNpcSeries == null || m_goUiNpcLife == null || "
            "m_goUiNpcLifePecent == null || m_goUiNpcBlood == null");
    // Separates a display with no blood part, which ends here, from one whose blood part has no
    // children, which is reported by the length check below.
    if (!bBloodInfoMade) {
        Log::Write("Loi Npc Create m_tUiNpcBloodInfo == null || m_aniUiNpcBloodInfo == null");
        return;
    }
    if (m_tUiNpcBloodInfo.empty() || m_aniUiNpcBloodInfo.empty())
        Log::Write("Loi Npc Create m_tUiNpcBloodInfo.Length <= 0 || m_aniUiNpcBloodInfo.Length <= 0");
    for (size_t i = 0; i < m_tUiNpcBloodInfo.size(); ++i) {
        if (!m_tUiNpcBloodInfo[i]) Log::Write("Loi Npc Create m_tUiNpcBloodInfo[i] == null");
        if (!m_aniUiNpcBloodInfo[i]) Log::Write("Loi Npc Create m_aniUiNpcBloodInfo[i] == null");
    }
}

// The slots' effect objects belong to this character and are destroyed through their own world.
// The pre-cast effect is only let go of here, not destroyed.
void Npc::DestroyStateEffects() {
    for (platform::Ref<GameObject>& ref : m_aGoStateSkillEffect) {
        if (GameObject* go = ref.Get()) go->GetWorld().Destroy(go);
        ref.Reset();
    }
    m_goPreCastEffect.Reset();
}

// Touches the object only when its state differs, so repeated calls do not switch it again.
void Npc::SetHeadDisplayActive(bool bActive) {
    GameObject* goUiNpc = m_goUiNpc.Get();
    if (goUiNpc && goUiNpc->ActiveSelf() != bActive) goUiNpc->SetActive(bActive);
}

// The reuse counterpart of Create: partners, components and the head display are kept from the
// first time, and only the values are reset. The display hidden by UnCreateAgain is shown again.
void Npc::CreateAgain() {
    ResetRecord();
    m_bSortingOrderShown = false;
    m_nfpPathFinder.CreateAgain();
    m_slSkillList.CreateAgain();
    if (NpcRes* res = m_nrNpcRes.Get()) res->CreateAgain();
    m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
    DestroyStateEffects();
    SetHeadDisplayActive(true);
}

// Puts the character aside for reuse. Its looks go back to the defaults and its effects are
// destroyed, but the head display is only hidden, since CreateAgain expects to find it.
void Npc::UnCreateAgain() {
    m_nHelmType = 18;
    m_nArmorType = 18;
    m_nWeaponType = 0;
    m_nHorseType = -1;
    m_strNormalType = NpcDef::DEFAULT_NORMAL_TYPE;
    // The slots' attribute changes are not undone: the next reuse resets every value anyway.
    ClearStateSlots();
    DestroyStateEffects();
    if (NpcRes* res = m_nrNpcRes.Get()) res->UnCreateAgain();
    SetHeadDisplayActive(false);
}

// The final end, unlike UnCreateAgain: the head display is a separate object under the UI
// container, so it has to be destroyed explicitly.
void Npc::UnCreate() {
    if (GameObject* goUiNpc = m_goUiNpc.Get()) goUiNpc->GetWorld().Destroy(goUiNpc);
    m_goUiNpc.Reset();
}

// Fills in the template's values after a reset. When the table is absent or the index lies outside
// it, the defaults of ResetRecord stay and only the current camp is set.
void Npc::Load(int32_t nNpcSettingIdx, int32_t nLevel) {
    const MainData* data = m_scMainData.Get();
    if (IsPlayerTemplate(nNpcSettingIdx)) {
        m_nNpcSettingIdx = nNpcSettingIdx;
        // Player templates have at least level 1, so 0 or -3 becomes 1. Levels of table characters
        // are stored as given.
        m_nLevel = nLevel <= 0 ? 1 : nLevel;
        m_nStandFrame = nNpcSettingIdx == PLAYER_MALE ? 25 : 45;
        m_nWalkFrame = 12;
        m_nRunFrame = 14;
        m_nAttackFrame = 18;
        m_nHurtFrame = 10;
        m_nWalkSpeed = 5;
        m_nRunSpeed = 10;
    } else if (const auto* row =
                   data ? At(data->m_stNpcNormalSettingsData.aStMemberNpcNormalSettingsData, nNpcSettingIdx)
                        : nullptr) {
        m_nAttackFrame = row->nAttackFrame;
        m_nCastFrame = row->nCastFrame;
        m_nDeathFrame = row->nDeathFrame;
        m_nHurtFrame = row->nHurtFrame;
        m_nRunFrame = row->nRunFrame;
        m_nStandFrame = row->nStandFrame;
        m_nWalkFrame = row->nWalkFrame;
        m_nRunSpeed = row->nRunSpeed;
        m_nWalkSpeed = row->nWalkSpeed;
        m_nStature = row->nStature;
        m_nTypeNpc = row->nTypeNpc;
        m_strNormalType = row->strNpcResType.empty() ? std::string(NpcDef::DEFAULT_NORMAL_TYPE) : row->strNpcResType;
        // Kept at once, so that a new character casts with its level before its first full
        // synchronisation: the skill gate refuses a level-80 skill to level 0.
        m_nNpcSettingIdx = nNpcSettingIdx;
        m_nLevel = nLevel;
    }
    // Done on every path, so the current camp starts out equal to the base camp even when no
    // template was found.
    m_ncaCurrentCamp = m_ncaCamp;
}

// ---- the step ----

void Npc::FixedUpdate() { FirstFrameFixed(); }

// The order matters: Activate may move the character, and ActivateInMap then shows it at the new
// point within the same step. The removal of a distant character is asked for last, when nothing
// of the step is left to run.
void Npc::FirstFrameFixed() {
    // The map cannot change within one character's step: it is found once for all its parts.
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    m_pMapInStep = shell ? shell->m_scMapWorld.Get() : nullptr;
    // Lowered at the start of each step and raised again by Activate only while a state holds the
    // character, so it never outlives the state.
    m_bSleepActionNpcRes = false;
    Activate();
    ActivateDraw();
    ActivateInMap();
    // Cleared so that calls from outside a step look the map up again and do not use a pointer
    // from an earlier step.
    m_pMapInStep = nullptr;
}

// Inside a step this is the map found at its start; otherwise it is looked up anew. The result can
// be null in both cases.
MapWorld* Npc::Map() const {
    if (m_pMapInStep) return m_pMapInStep;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    return shell ? shell->m_scMapWorld.Get() : nullptr;
}

Npc* Npc::OwnNpc() const {
    const MainPlayer* player = m_scMainPlayer.Get();
    const GameObject* goOwn = player ? player->m_goNpc.Get() : nullptr;
    return goOwn ? goOwn->GetComponent<Npc>() : nullptr;
}

// Compares objects, not templates: another character may use a player template and still is not
// the user's own.
bool Npc::IsPlayer() const {
    const MainPlayer* player = m_scMainPlayer.Get();
    const GameObject* go = gameObject();
    return go && player && player->m_goNpc.Get() == go;
}

// Gives -1 without a map. Callers take any negative region as standing off the map.
int32_t Npc::Region() const {
    const MapWorld* map = Map();
    if (!map) return -1;
    int32_t nR, nX, nY, nDx, nDy;
    map->Mps2Map(m_nMpsX, m_nMpsY, nR, nX, nY, nDx, nDy);
    return nR;
}

void Npc::RemoveFromWorld() {
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->RemoveNpc(gameObject());
}

// Advances the character by one step: states first, then AI, then the pending command, then the
// running action. An early return skips only these parts; drawing and placing still follow in
// FirstFrameFixed.
void Npc::Activate() {
    GameObject* go = gameObject();
    MainCoreShell* shell = m_scMainCoreShell.Get();
    if (!go || !go->ActiveSelf() || !shell || !Map()) return;
    if (m_bExchangeServer) return;
    // The flag costs the character exactly one step and clears itself.
    if (m_bActivateFlag) {
        m_bActivateFlag = false;
        return;
    }
    m_nLoopFrames = Wrap32Add(m_nLoopFrames, 1);
    // The tests stop at the first false one, so ProcessState does not run for the dead or
    // reviving, whose m_bProcessState is off. A true result means that a state holds the character
    // this step.
    if (m_bProcessState && HasStateToProcess() && ProcessState()) {
        // One skill may still be cast through a stun or a freeze, though not by the dead.
        const bool bThrough = m_ncdCommand.CmdKind == do_skill &&
                              m_ncdCommand.Param_X == NpcDef::SKILL_ID_THROUGH_STATES && m_ncDoing != do_revive &&
                              m_ncDoing != do_death;
        if (!bThrough) {
            m_bSleepActionNpcRes = true;
            return;
        }
    }
    if (m_bProcessAI) shell->m_naiNpcAI.Activate(go);
    else shell->m_naiNpcAI.NotActivate(go);
    // The command comes before the status, so an action started now already gets its first frame
    // in this step. The flag is read after the AI has run, so a change the AI makes to it counts
    // at once.
    ProcCommand(m_bProcessAI);
    ProcStatus();
}

// Runs even while a state holds the character, so its drawn facing still finishes turning.
void Npc::ActivateDraw() {
    const GameObject* go = gameObject();
    if (!go || !go->ActiveSelf()) return;
    UpdateRes();
    if (m_uStateEffectSlots != 0) UpdateEffect();
}

void Npc::ActivateInMap() {
    GameObject* go = gameObject();
    const MapWorld* map = Map();
    if (!go || !go->ActiveSelf() || !map) return;
    go->SetLocalPosition(map->GetLocalPositionByMps(m_nMpsX, m_nMpsY));
    const int32_t nOrder = map->GetSortingOrderByMps(m_nMpsY);
    // Written only when it changes, or the first time. Without a sorting group nothing is
    // remembered, so the write is tried again next step.
    if (!m_bSortingOrderShown || nOrder != m_nSortingOrderShown)
        if (platform::SortingGroup* group = m_sgSortingGroup.Get()) {
            group->sortingOrder = nOrder;
            m_nSortingOrderShown = nOrder;
            m_bSortingOrderShown = true;
        }
    if (m_uStateEffectSlots != 0) SortStateEffects();

    const Npc* own = OwnNpc();
    // Squares are compared in 64 bits, which saves a root. The test is strict: a character exactly
    // at the limit stays, and the own character is never removed by it.
    constexpr uint64_t kRemove = static_cast<uint64_t>(NpcDef::MAX_DINSTANTE_NPC_REMOVE);
    if (own && own != this &&
        NpcFindPath::DistanceSquare(m_nMpsX, m_nMpsY, own->m_nMpsX, own->m_nMpsY) > kRemove * kRemove)
        RemoveFromWorld();
}

// ---- pending command and server actions ----

void Npc::SendCommand(EN_NPCCMD cmd, int32_t x, int32_t y, int32_t z, int32_t px, int32_t py, int32_t tc,
                      GameObject* go) {
    // There is one slot and no queue: a newer command replaces one that has not been carried out
    // yet.
    m_ncdCommand = {cmd, x, y, z, px, py, tc, go};
}

// Carries out the pending command at most once. bAI tells whether the character is free to obey.
void Npc::ProcCommand(bool bAI) {
    if (m_ncdCommand.CmdKind == do_none || m_bExchangeServer) return;
    const int32_t nRegion = Region();
    // A busy character drops the command rather than keeping it for later.
    if (!bAI) {
        m_ncdCommand.CmdKind = do_none;
        return;
    }
    // Off the map it waits until the character stands on the map again.
    if (nRegion < 0) return;
    const ST_NPC_COMMAND& c = m_ncdCommand;
    switch (c.CmdKind) {
        case do_stand:
            DoStand();
            break;
        case do_walk:
            // The destination is stored before the call, because DoWalk and DoRun only start the
            // action and ServeMove reads the destination later.
            m_nDesX = c.Param_X;
            m_nDesY = c.Param_Y;
            DoWalk();
            break;
        case do_run:
            m_nDesX = c.Param_X;
            m_nDesY = c.Param_Y;
            DoRun(c.Param_Px, c.Param_Py, c.Param_Tc);
            break;
        case do_skill:
            // Slot 0 means that the skill was not found; the character then stands instead of
            // keeping its old action.
            if (const int32_t nSlot = m_slSkillList.FindSame(c.Param_X)) {
                SetActiveSkill(nSlot);
                DoSkill(c.Param_Y, c.Param_Z, c.Param_Px, c.Param_Py, c.Param_Tc, c.Param_Go.Get());
            } else {
                DoStand();
            }
            break;
        default:
            break;
    }
    // Cleared after the action has run, so a command sent from inside that action is cleared along
    // with it.
    m_ncdCommand.CmdKind = do_none;
}

// Bypasses the pending slot, so it works even while AI is off. That makes it the way out of
// do_revive: both flags that DoDeath and DoRevive lowered are raised again here.
void Npc::ProcNetCommand(EN_NPCCMD cmd, int32_t x, int32_t y, int32_t z) {
    switch (cmd) {
        case do_stand:
        case do_revive:
            DoStand();
            m_bProcessState = true;
            m_bProcessAI = true;
            break;
        case do_hurt:
            // For a hurt the three numbers are the frame count followed by the x and y of the
            // knock-back point.
            DoHurt(x, y, z, 0, 0);
            break;
        case do_death:
            DoDeath(0, nullptr);
            break;
        default:
            break;
    }
}

// Calls one handler per step. do_revive has none, so a character in it simply waits.
void Npc::ProcStatus() {
    if (m_bExchangeServer) return;
    switch (m_ncDoing) {
        case do_stand:
            OnStand();
            break;
        case do_walk:
            OnWalk();
            break;
        case do_run:
            OnRun(0);
            break;
        case do_magic:
        case do_attack:
            OnSkill();
            break;
        case do_hurt:
            OnHurt();
            break;
        case do_death:
            OnDeath();
            break;
        case do_special1:
            OnSpecial1();
            break;
        case do_runattack:
            OnRunAttack();
            break;
        case do_manyattack:
            OnManyAttack();
            break;
        default:
            break;
    }
}

// ---- actions ----

bool Npc::WaitForFrame() {
    // Counts one frame and is true once per cycle: with a total of 15, fourteen calls give false
    // and the fifteenth gives true and restarts at 0. A total of 1 or less gives true on every
    // call.
    const int32_t n = Wrap32Add(m_dfFrames.nCurrentFrame, 1);
    if (n >= m_dfFrames.nTotalFrame) {
        m_dfFrames.nCurrentFrame = 0;
        return true;
    }
    m_dfFrames.nCurrentFrame = n;
    return false;
}

bool Npc::IsReachFrame(int32_t nPercent) const {
    // Tests for one exact frame, not for having passed it: 50 percent of 15 is 750 / 100 = 7, so
    // it is true on frame 7 alone. 100 percent asks for the total itself, which WaitForFrame turns
    // into 0.
    return m_dfFrames.nCurrentFrame == Div32(Wrap32Mul(nPercent, m_dfFrames.nTotalFrame), 100);
}

void Npc::ChooseStandAnimation() {
    if (m_nFightMode != 0) {
        m_caClientDoing = cdo_fightstand;
        return;
    }
    // One result of the draw picks the second stand animation. OnStand draws again at the end of
    // each cycle, so an idle character varies its pose.
    m_caClientDoing = GameMath::g_Random(6) == 1 ? cdo_stand1 : cdo_stand;
}

void Npc::DoStand() {
    // Refreshed even when the character already stands. The rest runs only on entry, so repeated
    // orders do not restart the animation.
    m_dfFrames.nTotalFrame = m_nStandFrame;
    if (m_ncDoing == do_stand) return;
    m_ncDoing = do_stand;
    m_dfFrames.nCurrentFrame = 0;
    // Drops the old destination, so that it is not left behind once the walk or run is over.
    m_nDesX = m_nMpsX;
    m_nDesY = m_nMpsY;
    ChooseStandAnimation();
}

void Npc::OnStand() {
    if (WaitForFrame()) ChooseStandAnimation();
}

void Npc::DoWalk() {
    // A lower current speed gives a longer cycle: 12 frames at base speed 6 and current speed 5
    // give 72 / 5 = 14, plus 1 is 15. A current speed of zero would divide by zero, so the plain
    // frame count is used.
    m_dfFrames.nTotalFrame = m_nCurrentWalkSpeed != 0
                                 ? Wrap32Add(Div32(Wrap32Mul(m_nWalkFrame, m_nWalkSpeed), m_nCurrentWalkSpeed), 1)
                                 : m_nWalkFrame;
    // A new order during a walk changes the cycle length but keeps the frame, so the legs do not
    // jump back to the start.
    if (m_ncDoing == do_walk) return;
    m_ncDoing = do_walk;
    m_dfFrames.nCurrentFrame = 0;
    m_caClientDoing = m_nFightMode != 0 ? cdo_fightwalk : cdo_walk;
}

void Npc::DoRun(int32_t, int32_t, int32_t) {
    m_dfFrames.nTotalFrame =
        m_nCurrentRunSpeed != 0 ? Div32(Wrap32Mul(m_nRunFrame, m_nRunSpeed), m_nCurrentRunSpeed) : m_nRunFrame;
    // Set before the early return, unlike in DoWalk, so a change of fight mode shows while the
    // character is already running.
    m_caClientDoing = m_nFightMode != 0 ? cdo_fightrun : cdo_run;
    if (m_ncDoing == do_run) return;
    m_ncDoing = do_run;
    m_dfFrames.nCurrentFrame = 0;
}

void Npc::OnWalk() {
    // The result is not needed: the cycle repeats, and it is ServeMove that ends the walk.
    WaitForFrame();
    ServeMove(m_nCurrentWalkSpeed);
}

void Npc::OnRun(int32_t nAddSpeed) {
    WaitForFrame();
    // A positive nAddSpeed replaces the current speed and is not added to it.
    ServeMove(nAddSpeed > 0 ? nAddSpeed : m_nCurrentRunSpeed);
}

void Npc::Goto(int32_t nMpsX, int32_t nMpsY) {
    m_nDesX = nMpsX;
    m_nDesY = nMpsY;
    DoWalk();
}

void Npc::RunTo(int32_t nMpsX, int32_t nMpsY, int32_t nMpsPx, int32_t nMpsPy, int32_t nMpsTc) {
    m_nDesX = nMpsX;
    m_nDesY = nMpsY;
    DoRun(nMpsPx, nMpsPy, nMpsTc);
}

// Changes the destination only. The action goes on as it is, so a standing character does not set
// off.
bool Npc::NewPath(int32_t nMpsX, int32_t nMpsY) {
    m_nDesX = nMpsX;
    m_nDesY = nMpsY;
    return true;
}

void Npc::DoHurt(int32_t nHurtFrames, int32_t nX, int32_t nY, int32_t, int32_t) {
    // A second hit does not restart the knock-back, and the dead are not hurt again.
    if (m_ncDoing == do_hurt || m_ncDoing == do_death || m_ncDoing == do_runattack || m_ncDoing == do_goattack) return;
    m_ncDoing = do_hurt;
    // While this is off ProcCommand drops commands; OnHurt turns it on again after the last frame.
    m_bProcessAI = false;
    m_caClientDoing = cdo_hurt;
    // Any count below one frame lasts one: a negative count would raise the character
    // instead of letting it fall, and leave it in the air.
    m_dfFrames.nTotalFrame = nHurtFrames < 1 ? 1 : nHurtFrames;
    m_nHurtDesX = nX;
    m_nHurtDesY = nY;
    m_nHurtHeight = m_nHeight < 0 ? 0 : m_nHeight;
    m_dfFrames.nCurrentFrame = 0;
}

// Each step lowers the character, works out the next knock-back point and, on the last frame,
// returns it to standing with AI on.
void Npc::OnHurt() {
    MapWorld* map = Map();
    const int32_t nRegion = Region();
    if (!map || nRegion < 0) return;
    const int32_t T = m_dfFrames.nTotalFrame < 1 ? 1 : m_dfFrames.nTotalFrame;
    const int32_t c = m_dfFrames.nCurrentFrame;
    // Falls evenly and lands on the last frame: from height 50 over 10 frames, frame 0 gives 50 *
    // 9 / 10 = 45 and frame 9 gives 0.
    const int64_t nHeight = static_cast<int64_t>(m_nHurtHeight) * (static_cast<int64_t>(T) - c - 1) / T;
    m_nHeight = FitsInt32(nHeight) ? static_cast<int32_t>(nHeight) : 0;

    // Measured from the present position, not from where the hit began, so frame 0 always gives
    // the present point.
    const int64_t x = KnockBackPoint(m_nMpsX, m_nHurtDesX, c, T);
    const int64_t y = KnockBackPoint(m_nMpsY, m_nHurtDesY, c, T);
    // Released with the old coordinates before they can change and added again below with the
    // final ones, even if nothing moved. This keeps the map's counts balanced.
    map->DecRef(m_nMpsX, m_nMpsY, obj_npc);
    // Knocked back only across a region: within one the character holds its place.
    if (FitsInt32(x) && FitsInt32(y)) {
        int32_t nR, nX, nY, nDx, nDy;
        map->Mps2Map(static_cast<int32_t>(x), static_cast<int32_t>(y), nR, nX, nY, nDx, nDy);
        if (nR >= 0 && nR != nRegion) {
            m_nMpsX = static_cast<int32_t>(x);
            m_nMpsY = static_cast<int32_t>(y);
        }
    }
    map->AddRef(m_nMpsX, m_nMpsY, obj_npc);
    if (WaitForFrame()) {
        DoStand();
        m_bProcessAI = true;
    }
}

// Starts dying once: a repeated death is ignored, and so is one off the map. Neither argument is
// used.
void Npc::DoDeath(int32_t, GameObject*) {
    if (Region() < 0 || m_ncDoing == do_death) return;
    // The own character dies only in fight mode; outside it the server's death leaves it
    // with one point of life.
    if (IsPlayer() && m_nFightMode == 0) {
        m_nCurrentLife = 1;
        return;
    }
    // Life still left at death is handed to the head display's blood value: a character dying with
    // 35 left sets it to 35.
    if (m_nkKind == kind_normal && m_nCurrentLife >= 1) m_nUiNpcCurrentBlood = m_nCurrentLife;
    m_ncDoing = do_death;
    m_bProcessState = false;
    m_bProcessAI = false;
    m_dfFrames.nTotalFrame = m_nDeathFrame;
    m_dfFrames.nCurrentFrame = 0;
    m_nHeight = 0;
    m_caClientDoing = cdo_death;
    // If the own character refers to the dying one in m_goPeople, it lets go now, before the
    // object is removed.
    if (Npc* own = OwnNpc(); own && own->m_goPeople == gameObject()) own->m_goPeople.Reset();
}

void Npc::OnDeath() {
    if (!WaitForFrame()) return;
    // WaitForFrame has just gone back to 0; this returns to the last frame, 14 of 15, so the body
    // stays down and does not start to fall again.
    m_dfFrames.nCurrentFrame = Wrap32Sub(m_dfFrames.nTotalFrame, 1);
    // Lasts only for a partner, which stays in do_death. For the others DoRevive turns it off
    // again at once.
    m_bProcessAI = true;
    if (m_nkKind == kind_partner) return;
    DoRevive();
    // The own character stays in the world and waits to be revived; others are removed.
    if (!IsPlayer()) RemoveFromWorld();
}

// Enters the wait after death: states and their effects are cleared, and for the own character a
// panel of the UI is opened. The current frame is not reset, so the last death picture remains.
void Npc::DoRevive() {
    if (m_ncDoing == do_revive) return;
    m_ncDoing = do_revive;
    m_bProcessState = false;
    m_bProcessAI = false;
    ClearStateSkillEffect();
    ClearNormalState();
    if (IsPlayer())
        if (const MainUi* ui = m_scMainUi.Get())
            if (GameObject* goPanel = ui->m_goUiTTVeThanh.Get(); goPanel && !goPanel->ActiveSelf())
                goPanel->SetActive(true);
    m_dfFrames.nTotalFrame = m_nDeathFrame;
    m_caClientDoing = cdo_death;
}

// ---- movement and facing ----

void Npc::ServeMove(int32_t MoveSpeed) {
    MapWorld* map = Map();
    if (!map) return;
    // Only these actions may move the character; a call during another one does nothing.
    if (m_ncDoing != do_walk && m_ncDoing != do_run && m_ncDoing != do_hurt && m_ncDoing != do_runattack &&
        m_ncDoing != do_goattack)
        return;
    if (MoveSpeed <= 0) return;
    if (MoveSpeed > MAX_MOVE_SPEED) MoveSpeed = MAX_MOVE_SPEED;

    NpcFindPath::ST_CellPos pos;
    map->Mps2Map(m_nMpsX, m_nMpsY, pos.nR, pos.nX, pos.nY, pos.nDx, pos.nDy);
    // Without a valid cell there is nothing to step from, so the action ends here.
    if (pos.nR < 0) {
        DoStand();
        return;
    }
    int32_t nR = pos.nR, cx = pos.nX, cy = pos.nY, ox = pos.nDx, oy = pos.nDy;
    int32_t nDir = m_nDir;
    // The position is passed in 1/1024 pixel and widened first, since x * 1024 leaves 32 bits from
    // 2097152 on. nDir is a local copy, so m_nDir changes only when a direction was found.
    const int32_t rc =
        m_nfpPathFinder.GetDirAt(map, pos, static_cast<int64_t>(m_nMpsX) * 1024, static_cast<int64_t>(m_nMpsY) * 1024,
                                 m_nDesX, m_nDesY, MoveSpeed, nDir);
    // At the map's edge the character walks in place and tries again next step.
    if (rc == NpcFindPath::DIR_OFF_MAP) return;
    if (rc == NpcFindPath::DIR_STOP) {
        DoStand();
        return;
    }
    m_nDir = nDir;
    // A character that exists only on the client turns toward its destination but is not moved
    // here, and its occupancy count stays untouched.
    if (m_bClientOnly) return;

    // Offsets are in 1/1024 pixel, a cell being 32768. From 30000, a gain of 10240 gives 40240,
    // which the carry below turns into the next cell at 7472.
    ox += MoveSpeed * GameMath::g_DirCos(m_nDir, 64);
    oy += MoveSpeed * GameMath::g_DirSin(m_nDir, 64);
    map->DecRef(m_nMpsX, m_nMpsY, obj_npc);
    // An offset of exactly one cell stays in its cell: it names the next cell's first pixel,
    // the same that a carry would give.
    if (ox < 0) {
        --cx;
        ox += MWD::CELL_FINE_SIZE;
    } else if (ox > MWD::CELL_FINE_SIZE) {
        ++cx;
        ox -= MWD::CELL_FINE_SIZE;
    }
    if (oy < 0) {
        --cy;
        oy += MWD::CELL_FINE_SIZE;
    } else if (oy > MWD::CELL_FINE_SIZE) {
        ++cy;
        oy -= MWD::CELL_FINE_SIZE;
    }
    // The same carry from cell to region: column 16 becomes column 0 of the region to the right,
    // and column -1 becomes column 15 of the one to the left.
    if (cx < 0) {
        --nR;
        cx += MWD::REGION_GRID_WIDTH;
    } else if (cx >= MWD::REGION_GRID_WIDTH) {
        ++nR;
        cx -= MWD::REGION_GRID_WIDTH;
    }
    // Regions are numbered row by row, so one row down adds the world's width. A region already
    // negative is left out, because adding the width could turn -1 into a valid number far away.
    if (nR >= 0) {
        if (cy < 0) {
            nR -= map->m_nWorldRegionWidth;
            cy += MWD::REGION_GRID_HEIGHT;
        } else if (cy >= MWD::REGION_GRID_HEIGHT) {
            nR += map->m_nWorldRegionWidth;
            cy -= MWD::REGION_GRID_HEIGHT;
        }
    }
    // A step that ends outside the map leaves the position as it was, and AddRef then restores the
    // count released above.
    if (nR >= 0 && nR < map->m_nTotalRegion) map->Map2Mps(nR, cx, cy, ox, oy, m_nMpsX, m_nMpsY);
    map->AddRef(m_nMpsX, m_nMpsY, obj_npc);
}

void Npc::UpdateRes() {
    if (m_nDirRes == m_nDir) return;
    // Directions form a circle of 64, so the shorter way round is taken. From 60 to 4 the
    // difference -56 becomes 8; half of it leads to 64, which wraps to 0.
    int32_t diff = Wrap32Sub(m_nDir, m_nDirRes);
    if (diff >= 33) diff -= 64;
    else if (diff <= -33) diff += 64;
    // Half the way each step: a last difference of one index is never closed.
    m_nDirRes = Wrap32Add(m_nDirRes, diff / 2);
    if (m_nDirRes >= 64) m_nDirRes -= 64;
    else if (m_nDirRes < 0) m_nDirRes += 64;
}

// Sets the real facing only; UpdateRes brings the drawn one round over the next steps.
void Npc::TurnTo(GameObject* goNpc) {
    if (!goNpc || !gameObject()) return;
    const Npc* other = goNpc->GetComponent<Npc>();
    if (!other) return;
    // Two characters on one point give no direction; the facing is kept then.
    const int32_t nDir = GameMath::g_GetDirIndex(m_nMpsX, m_nMpsY, other->m_nMpsX, other->m_nMpsY);
    if (nDir >= 0) m_nDir = nDir;
}

// ---- queries ----

int32_t Npc::GetCurrentAction() const {
    // Table characters use the action number directly. Player templates look it up by sex, horse,
    // weapon and action, and an index outside any of these levels gives -1.
    if (!IsPlayerTemplate(m_nNpcSettingIdx)) return m_caClientDoing;
    const MainData* data = m_scMainData.Get();
    if (!data) return -1;
    const auto* sex = At(data->m_stNpcResActionData.aNpcResActionSexData, m_nNpcSettingIdx == PLAYER_FEMALE ? 1 : 0);
    const auto* horse = sex ? At(sex->aNpcResActionHorseData, m_bRideHorse ? 1 : 0) : nullptr;
    const auto* weapon = horse ? At(horse->aNpcResActionWeaponEquipData, m_nWeaponType) : nullptr;
    const int32_t* action = weapon ? At(weapon->aClientDoing, static_cast<int32_t>(m_caClientDoing)) : nullptr;
    return action ? *action : -1;
}
