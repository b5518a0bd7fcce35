#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "core/GameDef.h"
#include "items/ItemAttribTarget.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SortingGroup.h"
#include "platform/Text.h"
#include "platform/Vector.h"
#include "skills/SkillList.h"
#include "world/NpcDef.h"
#include "world/NpcFindPath.h"

namespace platform {
class Camera;
class Canvas;
class Image;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;
class MainData;
class MainNetAgent;
class MainPlayer;
class MainUi;
class MapWorld;
class NpcRes;
class Skill;

// A character on the map: the own character, other players, monsters, dialog characters,
// partners, birds and mice. It lives in a pool slot of the world owner for the whole run and
// mirrors what the server says of it. The server, the player's input and the own character's
// approach write its one-slot pending command or start an immediate action; each fixed step
// it consumes the command, advances its action by one frame, moves, and places itself in the
// scene. Every array it has is made once at creation; the step allocates nothing.
class Npc final : public GameComponent, public ItemAttribTarget {
public:
    static void Register(platform::TypeRegistry& registry);

    // --- Life cycle.
    // Reset for a new character when the world owner takes the slot, before Load.
    void CreateAgain();
    // Template values of a player template (-1, -2) or of a row of the character settings.
    void Load(int32_t nNpcSettingIdx, int32_t nLevel);
    // Release when the world owner gives the slot back; the position stays.
    void UnCreateAgain();
    // The whole fixed step at once, for a character the server has just added.
    void FirstFrameFixed();

    // --- The step, in its order.
    void Activate() override;
    void ActivateDraw();
    void ActivateInMap();

    // --- Pending command and immediate server actions.
    void SendCommand(EN_NPCCMD cmd, int32_t x, int32_t y, int32_t z, int32_t px, int32_t py, int32_t tc,
                     platform::GameObject* go);
    void ProcNetCommand(EN_NPCCMD cmd, int32_t x, int32_t y, int32_t z);
    void ProcCommand(bool bAI);
    void ProcStatus();

    // --- Actions.
    void DoStand();
    void DoWalk();
    void DoRun(int32_t nMpsPx, int32_t nMpsPy, int32_t nMpsTc);
    void DoRevive();
    void DoHurt(int32_t nHurtFrames, int32_t nX, int32_t nY, int32_t nHurtI, int32_t nHurtT);
    void DoDeath(int32_t nMode, platform::GameObject* goAttacker);
    void OnStand();
    void OnWalk();
    void OnRun(int32_t nAddSpeed);
    void OnHurt();
    void OnDeath();
    void Goto(int32_t nMpsX, int32_t nMpsY);
    void RunTo(int32_t nMpsX, int32_t nMpsY, int32_t nMpsPx, int32_t nMpsPy, int32_t nMpsTc);
    bool NewPath(int32_t nMpsX, int32_t nMpsY);
    // The frame advance: true when the action wrapped to its first frame.
    bool WaitForFrame();
    bool IsReachFrame(int32_t nPercent) const;

    // --- Movement and facing.
    // One movement step of MoveSpeed map pixels towards the destination.
    void ServeMove(int32_t MoveSpeed);
    // Eases the shown direction towards the facing.
    void UpdateRes();
    void TurnTo(platform::GameObject* goNpc);

    // --- Attribute changes: an item's or a state's attribute goes to the world owner's
    // modifier with this character; the base setters.
    void ModifyAttrib(platform::GameObject* goAttacker, const ST_KMagicAttrib& kmaData) override;
    void AddBaseLifeMax(int32_t nLife);
    void AddBaseStaminaMax(int32_t nStamina);
    void AddBaseManaMax(int32_t nMana);
    void AddCurLifeMax(int32_t nLife);
    void AddCurStaminaMax(int32_t nStamina);
    void AddCurManaMax(int32_t nMana);
    void SetBaseAttackRating(int32_t nAttackRating);
    void SetBaseDefence(int32_t nDefence);
    void SetPhysicsDamage(int32_t nMinDamage, int32_t nMaxDamage);

    // --- Skill actions. A target is the point (nX, nY) for nX >= 0, or for nX = -1 the
    // character goNpcActive whose id is nY.
    bool SetActiveSkill(int32_t nSkillIdx);
    // The active skill at its current level, or none.
    const Skill* GetActiveSkill() const;
    // The gate of a skill command; nPx, nPy and nTc carry nothing.
    void DoSkill(int32_t nX, int32_t nY, int32_t nPx, int32_t nPy, int32_t nTc, platform::GameObject* goNpcActive);
    // 1 when the action started or settled, 0 when refused.
    int32_t DoOrdinSkill(const Skill& sSkill, int32_t nX, int32_t nY, platform::GameObject* goNpcActive);
    bool CastMeleeSkill(const Skill& sSkill);
    bool DoBlurAttack();
    bool DoRunAttack();
    bool DoManyAttack();
    void OnSkill();
    void OnSpecial1();
    void OnRunAttack();
    void OnManyAttack();
    // Only the own character pays; bOnlyCheckCanCast asks without paying.
    bool Cost(EN_NPCATTRIB nType, int32_t nCost, bool bOnlyCheckCanCast);
    // The basic skill of the own character's weapon; 0 for everyone else.
    int32_t GetCurActiveWeaponSkill() const;
    // What a launcher does to the missiles made from it.
    int32_t ModifyMissleLifeTime(int32_t nLifeTime) const { return nLifeTime; }
    int32_t ModifyMissleSpeed(int32_t nSpeed) const;
    bool ModifyMissleCollsion(bool bCollsion) const;
    // Chooses the aura (0 for none) and tells the server, whatever was chosen.
    void SetAuraSkill(int32_t nSkillID);

    // --- Timed states and their effects.
    // True when a state makes the character skip this step.
    bool ProcessState();
    void SetStateSkillEffect(platform::GameObject* goLauncher, int32_t nSkillID, int32_t nLevel,
                             std::span<const ST_KMagicAttrib> kmaData, int32_t nDataNum, int32_t nTime);
    // The server's list of the states another character shows.
    void SetNpcState(std::span<const uint8_t> pNpcState);
    void ClearNpcState();
    void ClearStateSkillEffect();
    void ClearNormalState();
    void ReCalcStateEffect();
    void RestoreNpcBaseInfo();
    void UpdateEffect();

    // --- Head display.
    void UpdateUi();
    // The same within a refresh of many characters, which share the view; a character bound to
    // another canvas or camera takes its own.
    void UpdateUi(const ST_HeadDisplayView& stView);
    // The view of this character's canvas and camera as they are now.
    ST_HeadDisplayView HeadDisplayView() const;
    // The head's height above the feet in canvas units.
    int32_t GetNpcPate() const;
    void AddBlood(int32_t nBlood);
    void SetBlood(int32_t nBlood);

    // --- Queries.
    // The sprite action, -1 for none.
    int32_t GetCurrentAction() const;
    void GetMpsPos(int32_t& nMpsX, int32_t& nMpsY) const {
        nMpsX = m_nMpsX;
        nMpsY = m_nMpsY;
    }
    // The own character: the object the own-character component names.
    bool IsPlayer() const;
    bool IsCanInput() const { return m_bProcessAI; }
    // The server's menu state of a character; the client shows none.
    void SetMenuState(int32_t nState, std::span<const uint8_t> bySentence, int32_t nLength) {
        static_cast<void>(nState);
        static_cast<void>(bySentence);
        static_cast<void>(nLength);
    }
    // The region of the position, -1 off the map or without one.
    int32_t Region() const;

    // --- Identity, kind and template.
    uint32_t m_uID = 0;
    int32_t m_nNpcSettingIdx = 0;
    int32_t m_nLevel = 0;
    int32_t m_nSex = 0;
    EN_NPCKIND m_nkKind = kind_normal;
    EN_OBJ_ATTRIBYTE_TYPE m_oatSeries = series_metal;
    EN_NPCCAMP m_ncaCamp = camp_free;
    EN_NPCCAMP m_ncaCurrentCamp = camp_free;
    bool m_bIsBoss = false;
    int32_t m_nStature = 0;
    int32_t m_nTypeNpc = 0;

    // --- Position and targets.
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nHeight = 0;
    int32_t m_nDesX = 0;
    int32_t m_nDesY = 0;
    int32_t m_nOriginX = 0;
    int32_t m_nOriginY = 0;
    int32_t m_nPrevX = 0;
    int32_t m_nPrevY = 0;
    platform::Ref<platform::GameObject> m_goPeople;
    platform::Ref<platform::GameObject> m_goObject;
    platform::Ref<platform::GameObject> m_goDesGo;

    // --- Action and step.
    EN_NPCCMD m_ncDoing = do_stand;
    EN_CLIENTACTION m_caClientDoing = cdo_fightstand;
    ST_DOING_FRAME m_dfFrames;
    int32_t m_nLoopFrames = 0;
    bool m_bProcessState = true;
    bool m_bProcessAI = true;
    bool m_bSleepActionNpcRes = false;
    ST_NPC_COMMAND m_ncdCommand;
    // Map tick of the last refresh by the server.
    int32_t m_nSyncSignal = 0;
    bool m_bExchangeServer = false;
    bool m_bActivateFlag = false;
    bool m_bClientOnly = false;
    // What the state step reads each time, beside the rest of the step.
    ST_KState m_ksPoisonState;
    ST_KState m_ksFreezeState;
    ST_KState m_ksStunState;
    int32_t m_nActiveAuraID = 0;

    // --- Owned objects and partners, made or found once at creation. They sit among the
    // fields the step reads, which so share fewer cache lines: 256 characters step each time.
    NpcFindPath m_nfpPathFinder;
    platform::Ref<NpcRes> m_nrNpcRes;
    platform::Ref<platform::GameObject> m_goMainCamera;
    platform::Ref<platform::GameObject> m_goMainUi;
    platform::Ref<MainUi> m_scMainUi;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<MainNetAgent> m_scMainNetAgent;

private:
    // The sorting group of the same object, found once, and the order last written to it. Only
    // the character writes it, and only when the order changes: most characters stand still.
    platform::Ref<platform::SortingGroup> m_sgSortingGroup;
    int32_t m_nSortingOrderShown = 0;
    bool m_bSortingOrderShown = false;
    // Slots whose skill id is set, and slots whose graphic or shown effect is set; only they
    // need the state step and the effect refresh.
    uint32_t m_uStateSkillSlots = 0;
    uint32_t m_uStateEffectSlots = 0;
    // Slots whose graphic may have changed since the last effect refresh: an unchanged slot
    // costs that refresh nothing.
    uint32_t m_uStateEffectChanged = 0;
    // The tint is a state's: the next state step puts it back.
    bool m_bStateTinted = false;
    // Most characters carry no state at all, and their state step does nothing.
    bool HasStateToProcess() const {
        return m_nActiveAuraID != 0 || m_uStateSkillSlots != 0 || m_bStateTinted || m_ksFreezeState.nTime > 0 ||
               m_ksPoisonState.nTime > 0 || m_ksStunState.nTime > 0;
    }
    // The map while the character takes its step; none between steps.
    MapWorld* m_pMapInStep = nullptr;

public:
    // --- Look, frames and speeds.
    bool m_bRideHorse = false;
    int32_t m_nHelmType = 18;
    int32_t m_nArmorType = 18;
    int32_t m_nWeaponType = 0;
    int32_t m_nHorseType = -1;
    std::string m_strNormalType = std::string(NpcDef::DEFAULT_NORMAL_TYPE);
    int32_t m_nStandFrame = 15;
    int32_t m_nWalkFrame = 12;
    int32_t m_nRunFrame = 15;
    int32_t m_nAttackFrame = 20;
    int32_t m_nDeathFrame = 15;
    int32_t m_nCastFrame = 20;
    int32_t m_nHurtFrame = 10;
    int32_t m_nSitFrame = 15;
    int32_t m_nJumpFrame = 40;
    int32_t m_nReviveFrame = 100;
    int32_t m_nWalkSpeed = 6;
    int32_t m_nRunSpeed = 10;
    int32_t m_nJumpSpeed = 12;
    int32_t m_nAttackSpeed = 0;
    int32_t m_nCastSpeed = 0;
    // The current walk speed starts below the base one, so a walk lasts 12 x 6 / 5 + 1 frames.
    int32_t m_nCurrentWalkSpeed = 5;
    int32_t m_nCurrentRunSpeed = 10;
    int32_t m_nCurrentJumpSpeed = 12;
    int32_t m_nCurrentAttackSpeed = 0;
    int32_t m_nCurrentCastSpeed = 0;
    int32_t m_nDir = 0;
    int32_t m_nDirRes = 0;

    // --- Values, base and current.
    ST_KMagicAttrib m_kmaPhysicsDamage;
    ST_KMagicAttrib m_kmaCurrentFireDamage;
    ST_KMagicAttrib m_kmaCurrentColdDamage;
    ST_KMagicAttrib m_kmaCurrentLightDamage;
    ST_KMagicAttrib m_kmaCurrentPoisonDamage;
    ST_KMagicAttrib m_kmaCurrentPhysicsDamage2;
    ST_KMagicAttrib m_kmaCurrentFireDamage2;
    ST_KMagicAttrib m_kmaCurrentColdDamage2;
    ST_KMagicAttrib m_kmaCurrentLightDamage2;
    ST_KMagicAttrib m_kmaCurrentPoisonDamage2;
    int32_t m_nCurrentFireEnhance = 0;
    int32_t m_nCurrentColdEnhance = 0;
    int32_t m_nCurrentPoisonEnhance = 0;
    int32_t m_nCurrentLightEnhance = 0;
    int32_t m_nCurrentAddPhysicsDamage = 0;
    std::array<int32_t, GameDef::MAX_MELEE_WEAPON> m_aNCurrentMeleeEnhance{};
    int32_t m_nCurrentRangeEnhance = 0;
    int32_t m_nCurrentHandEnhance = 0;
    int32_t m_nVisionRadius = 40;
    int32_t m_nHitRecover = 12;
    int32_t m_nCurrentVisionRadius = 40;
    int32_t m_nCurrentHitRecover = 0;
    int32_t m_nLifeMax = 100;
    int32_t m_nLifeReplenish = 0;
    int32_t m_nManaMax = 100;
    int32_t m_nManaReplenish = 0;
    int32_t m_nStaminaMax = 100;
    int32_t m_nStaminaGain = 0;
    int32_t m_nStaminaLoss = 0;
    int32_t m_nCurrentLife = 100;
    int32_t m_nCurrentLifeMax = 100;
    int32_t m_nCurrentLifeReplenish = 0;
    int32_t m_nCurrentMana = 100;
    int32_t m_nCurrentManaMax = 100;
    int32_t m_nCurrentManaReplenish = 0;
    int32_t m_nCurrentStamina = 100;
    int32_t m_nCurrentStaminaMax = 100;
    int32_t m_nCurrentStaminaGain = 0;
    int32_t m_nCurrentStaminaLoss = 0;
    int32_t m_nAttackRating = 100;
    int32_t m_nDefend = 10;
    int32_t m_nFireResist = 0;
    int32_t m_nColdResist = 0;
    int32_t m_nPoisonResist = 0;
    int32_t m_nLightResist = 0;
    int32_t m_nPhysicsResist = 0;
    int32_t m_nFireResistMax = 0;
    int32_t m_nColdResistMax = 0;
    int32_t m_nPoisonResistMax = 0;
    int32_t m_nLightResistMax = 0;
    int32_t m_nPhysicsResistMax = 0;
    int32_t m_nCurrentAttackRating = 100;
    int32_t m_nCurrentDefend = 10;
    int32_t m_nCurrentFireResist = 0;
    int32_t m_nCurrentColdResist = 0;
    int32_t m_nCurrentPoisonResist = 0;
    int32_t m_nCurrentLightResist = 0;
    int32_t m_nCurrentPhysicsResist = 0;
    int32_t m_nCurrentFireResistMax = 0;
    int32_t m_nCurrentColdResistMax = 0;
    int32_t m_nCurrentPoisonResistMax = 0;
    int32_t m_nCurrentLightResistMax = 0;
    int32_t m_nCurrentPhysicsResistMax = 0;

    // --- Skill action.
    int32_t m_nSpecialSkillStep = 0;
    int32_t m_nCurrentMeleeTime = 0;
    int32_t m_nSkillParam1 = 0;
    int32_t m_nSkillParam2 = 0;
    platform::Ref<platform::GameObject> m_goSkillParamGo;
    int32_t m_nActiveSkillID = 0;
    int32_t m_nCurrentAttackRadius = 30;
    bool m_bCurrentSlowMissle = false;
    int32_t m_nCurrentPiercePercent = 0;
    int32_t m_nDialogRadius = 124;

    // --- Hurt.
    int32_t m_nHurtHeight = 0;
    int32_t m_nHurtDesX = 0;
    int32_t m_nHurtDesY = 0;

    // --- States (the normal states and the aura sit with the step's fields).
    // Stays empty: a skill's pre-cast effect is an object of its own that goes on a timer.
    platform::Ref<platform::GameObject> m_goPreCastEffect;
    platform::Color m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
    // The server's short synchronisation: the latest and the previous point; nothing reads
    // them, so they stay out of the step's way.
    ST_KSyncPosMps m_kmSyncPos;
    ST_KSyncPosMps m_kmSyncPosNew;

    // --- Names, society and fight state.
    std::string m_strName;
    int32_t m_nRankId = 0;
    std::string m_strTongName;
    std::string m_strTongRank;
    int32_t m_nTask100 = 0;
    int32_t m_nTask162 = 0;
    int32_t m_nTask139 = 0;
    std::string m_strNameOpenShop;
    uint32_t m_uTimeOpenShop = 0;
    int32_t m_nFightMode = 0;
    int32_t m_nPKValue = 0;
    int32_t m_nPKFlag = 0;

    // --- Head display: bound at creation, kept over reuse.
    platform::Ref<platform::GameObject> m_goUiTrungTam;
    platform::Ref<platform::GameObject> m_goUiTTCanhVat;
    platform::Ref<platform::GameObject> m_goUiNpc;
    platform::Ref<platform::GameObject> m_goUiNpcName;
    platform::Ref<platform::GameObject> m_goUiNpcSeries;
    platform::Ref<platform::GameObject> m_goUiNpcLife;
    platform::Ref<platform::GameObject> m_goUiNpcLifePecent;
    platform::Ref<platform::GameObject> m_goUiNpcBlood;
    // One entry per damage-number child, in child order.
    std::vector<platform::Ref<platform::Text>> m_tUiNpcBloodInfo;
    std::vector<platform::Ref<platform::Animator>> m_aniUiNpcBloodInfo;
    // What the head display last showed; the "num" values and -1 force the first refresh.
    std::string m_strUiNpcName;
    EN_NPCKIND m_nkUiNpcKind = kind_num;
    EN_NPCCAMP m_ncaUiNpcCurrentCamp = camp_num;
    EN_OBJ_ATTRIBYTE_TYPE m_oatUiNpcSeries = series_num;
    int32_t m_nUiNpcCurrentLife = -1;
    int32_t m_nUiNpcCurrentLifeMax = -1;
    int32_t m_nUiNpcLifePecentState = -1;
    int32_t m_nUiNextNpcBloodInfo = 0;
    // Damage still to show; kept over reuse, so a number under way is not lost.
    int32_t m_nUiNpcCurrentBlood = 0;

private:
    // The parts' components and the partners the refresh reads each step, found once; and
    // the width of the name as last written, measured when it changes.
    platform::Ref<platform::Canvas> m_cvUiTrungTam;
    platform::Ref<platform::Camera> m_caMainCamera;
    platform::Ref<platform::Text> m_tUiNpcName;
    platform::Ref<platform::Animator> m_aniUiNpcName;
    platform::Ref<platform::Animator> m_aniUiNpcSeries;
    platform::Ref<platform::Image> m_iUiNpcLifePecent;
    platform::Ref<platform::Animator> m_aniUiNpcLifePecent;
    float m_fUiNpcNameWidth = 0;

public:
    // --- The large tables, last: the step reads none of them, and so its fields share
    // fewer cache lines. The state slots, what each slot's effect last showed, each slot's
    // effect object, and the owned skill list.
    std::array<ST_KStateNode, GameDef::MAX_NPC_RECORDER_STATE> m_aKsnStateSkillList{};
    std::array<int32_t, GameDef::MAX_NPC_RECORDER_STATE> m_aNStateSkillListIdPrev{};
    std::array<platform::Ref<platform::GameObject>, GameDef::MAX_NPC_RECORDER_STATE> m_aGoStateSkillEffect{};
    SkillList m_slSkillList;

protected:
    void Create() override;
    void UnCreate() override;
    void FixedUpdate() override;

private:
    // Every field that creation and reuse reset, in one place so that the two agree.
    void ResetRecord();
    void ResetShownValues();
    void FindPartners();
    void BindHeadDisplay();
    void DestroyStateEffects();
    void ClearStateSlots();
    void SetHeadDisplayActive(bool bActive);
    // Skill actions.
    uint32_t MapTick() const;
    int32_t AttackDuration() const;
    int32_t CastDuration() const;
    int32_t HitFrame() const;
    void StampCastTime(const Skill& sSkill);
    void FailSkill();
    // An effect template of the resident skill-effect bundle made under this character.
    platform::GameObject* MakeSkillEffect(std::string_view strName);
    void ShowPreCastEffect(const Skill& sSkill);
    void CastChild(const Skill& skActive, bool bMissleOnly);
    bool AdvanceSkillFrame();
    void FacePoint(int32_t nX, int32_t nY);
    // Timed states.
    void UndoStateSlot(ST_KStateNode& ksnSlot);
    void ApplyStateSlot(ST_KStateNode& ksnSlot, std::span<const ST_KMagicAttrib> kmaData, int32_t nDataNum);
    void MakeStateEffect(size_t i, int32_t g);
    void SortStateEffects();
    // Head display.
    void RefreshHeadDisplay(const ST_HeadDisplayView& stView);
    void RefreshName(float h);
    void WriteName();
    void RefreshSeries(const ST_HeadDisplayView& stView, float h);
    bool RefreshLife(float h);
    void RefreshBlood(int32_t h);
    void ShowBlood();
    void ChooseStandAnimation();
    void RemoveFromWorld();
    MapWorld* Map() const;
    Npc* OwnNpc() const;
};
