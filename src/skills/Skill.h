#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Ref.h"
#include "skills/SkillDef.h"

namespace platform {
class GameObject;
}
class MainCoreShell;
class MainPlayer;
class Missle;

// One skill at one level, built once by the skill manager from the skill table and never
// changed afterwards: characters, missiles and panels share it and only read it.
class Skill {
public:
    // Resets every field to the values a record has before the table fills it and keeps the
    // partners. The manager finds them once per load with FindPartners and hands the same
    // pair to every record, so a scene without them costs four lines, not one per record.
    void Create(platform::Ref<MainCoreShell> scMainCoreShell, platform::Ref<MainPlayer> scMainPlayer);
    static void FindPartners(platform::Ref<MainCoreShell>& scMainCoreShell, platform::Ref<MainPlayer>& scMainPlayer);

    // The casting rules for the character goLauncher aiming at (nParam1, nParam2) or at
    // goParam2. A skill that targets its caster turns the target into the caster itself.
    bool CanCastSkill(platform::GameObject* goLauncher, int32_t& nParam1, int32_t& nParam2,
                      platform::GameObject*& goParam2) const;
    // The start delay in fixed steps of slot nNo of a layout; the random styles draw.
    uint32_t GetMissleGenerateTime(int32_t nNo) const;
    // Sees every cast that goes ahead, before its missiles and its start event; tests and
    // tools follow a chain of casts by it. None by default.
    using CastWatch = void (*)(const Skill& skSkill, platform::GameObject* goLauncher, int32_t nParam1, int32_t nParam2,
                               platform::GameObject* goNpcActive, int32_t nWaitTime);
    static void SetCastWatch(CastWatch fnWatch) { m_fnCastWatch = fnWatch; }

    // Casts the skill from the character goLauncher at (nParam1, nParam2) or at goNpcActive.
    bool Cast(platform::GameObject* goLauncher, int32_t nParam1, int32_t nParam2, platform::GameObject* goNpcActive,
              int32_t nWaitTime, SkillDef::EN_eSkillLauncherType eLauncherType) const;

    // Lays the skill's missiles out by its missile form, from the character goLauncher or,
    // for an event skill cast from a missile, from that missile (eLauncherType Missle).
    bool CastMissles(platform::GameObject* goLauncher, int32_t nParam1, int32_t nParam2,
                     platform::GameObject* goNpcActive, int32_t nWaitTime,
                     SkillDef::EN_eSkillLauncherType eLauncherType) const;
    // The target point of cast parameters; gives the target object, or none.
    platform::GameObject* Param2PCoordinate(platform::GameObject* goLauncher, int32_t nParam1, int32_t nParam2,
                                            platform::GameObject* goNpcActive, int32_t& npPX, int32_t& npPY,
                                            SkillDef::EN_eSkillLauncherType eLauncherType) const;
    // Fills the pooled missile on goMissleAdd from template nChildSkillId, this skill and the
    // caster; the caster's pierce chance may draw once.
    void CreateMissle(platform::GameObject* goLauncher, int32_t nChildSkillId, platform::GameObject* goMissleAdd) const;

    // The layouts: each places the skill's slots around (nRefPX, nRefPY) in direction nDir
    // and gives the number of missiles placed plus the child casts that went ahead.
    int32_t CastWall(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const;
    int32_t CastLine(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const;
    int32_t CastSpread(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX,
                       int32_t nRefPY) const;
    int32_t CastCircle(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX,
                       int32_t nRefPY) const;
    int32_t CastZone(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const;
    int32_t CastZoneZ(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nRefPX, int32_t nRefPY) const;
    int32_t CastExtractiveLineMissle(SkillDef::ST_TOrdinSkillParam tospSkillParam, int32_t nDir, int32_t nSrcX,
                                     int32_t nSrcY, int32_t nXOffset, int32_t nYOffset, int32_t nDesX,
                                     int32_t nDesY) const;

    // The tooltip of skill uSkillId for goNpcOwner at base level uLevel and current level
    // uCurLevel (0: listed, not learnt), with the next level when asked.
    void GetDesc(uint32_t uSkillId, uint32_t uLevel, uint32_t uCurLevel, std::string& strMsg,
                 platform::GameObject* goNpcOwner, bool bGetNextLevelDesc) const;
    // Appends the details of this record, whose level is uLevel.
    void GetDescAboutLevel(std::string& strMsg, uint32_t uLevel, platform::GameObject* goNpcOwner) const;

    // The events of a missile this skill placed: each step of its flight that the fly-event
    // interval names, a new character touched, its end. Each casts the event's skill.
    void FlyEvent(Missle* mMissle) const;
    void Collidsion(Missle* mMissle) const;
    void Vanish(Missle* mMissle) const;
    bool OnMissleEvent(SkillDef::EN_MissleEventType metEvent, Missle* mMissle) const;
    // Sees every missile event as it is raised, before anything is cast for it; tests and
    // tools follow a chain of casts by it. None by default.
    using MissleEventWatch = void (*)(const Skill& skSkill, SkillDef::EN_MissleEventType metEvent, Missle& mMissle);
    static void SetMissleEventWatch(MissleEventWatch fnWatch) { m_fnMissleEventWatch = fnWatch; }

    uint32_t GetSkillId() const { return m_uId; }
    SkillDef::EN_eSKillStyle GetSkillStyle() const { return m_sksSkillStyle; }
    int32_t GetChildSkillNum() const { return m_nChildSkillNum; }
    bool IsAura() const { return m_bIsAura; }
    bool IsTargetOnly() const { return m_bTargetOnly; }
    bool IsTargetEnemy() const { return m_bTargetEnemy; }
    bool IsTargetAlly() const { return m_bTargetAlly; }
    bool IsTargetObj() const { return m_bTargetObj; }
    bool IsPhysical() const { return m_bIsPhysical; }
    bool IsUseAR() const { return m_bUseAttackRate; }
    // The record's own damage list (entries without an attribute have id 0).
    const std::array<ST_KMagicAttrib, SkillDef::MAX_MISSLE_DAMAGEATTRIB>& GetDamageAttribs() const {
        return m_aKmaDamageAttribs;
    }
    int32_t GetSkillCostType() const { return m_naSkillCostType; }
    int32_t GetSkillCost() const { return m_nCost; }
    int32_t GetAttackRadius() const { return m_nAttackRadius; }
    int32_t GetDelayPerCast() const { return m_nMinTimePerCast; }
    int32_t GetDelayPerCastHorse() const { return m_nMinTimePerCastHorse; }
    const std::array<ST_KMagicAttrib, SkillDef::MAXSKILLLEVELSETTINGNUM>& GetStateAttribs() const {
        return m_aKmaStateAttribs;
    }
    int32_t GetStateAttribsNum() const { return m_nStateAttribsNum; }
    const std::string& GetSkillName() const { return m_strName; }
    uint16_t GetSkillReqLevel() const { return m_uReqLevel; }
    int32_t GetActionType() const { return m_caCharActionId; }
    SkillDef::EN_eMeleeForm GetMeleeType() const { return static_cast<SkillDef::EN_eMeleeForm>(m_mfMisslesForm); }
    int32_t GetChildSkillId() const { return m_nChildSkillId; }
    bool IsSkillPhysical() const { return m_bIsSkillPhysical; }
    bool IsSkillMagic() const { return m_bIsSkillMagic; }
    int32_t GetStateSpecailId() const { return m_nStateSpecialId; }

    // Fields in declared order. The client action, cost pool and relation mask are held as
    // their 32-bit numbers (EN_CLIENTACTION, EN_NPCATTRIB, EN_NPC_RELATION).
    uint32_t m_uLevel = 0;
    std::array<std::pair<int32_t, int32_t>, SkillDef::MAX_ADDSKILLDAME> m_aNAddSkillsDame{};
    int32_t m_nAddSkillMisslesRun = 0;
    std::string m_strSkillIcon;
    std::string m_strPreCastEffectFile;
    std::string m_strManPreCastSoundFile;
    std::string m_strFMPreCastSoundFile;
    SkillDef::EN_eSkillLRInfo m_slriLRSkillInfo = SkillDef::NoneSkill;
    uint16_t m_uReqLevel = 0;
    int32_t m_nCharClass = 0;
    SkillDef::EN_eSKillStyle m_sksSkillStyle = SkillDef::SKILL_SS_Missles;
    bool m_bClientSend = false;
    int32_t m_nInteruptTypeWhenMove = 0;
    bool m_bHeelAtParent = false;
    int32_t m_caCharActionId = 0;
    int32_t m_nWaitTime = 0;
    bool m_bIsAura = false;
    bool m_bIsMelee = false;
    bool m_bUseAttackRate = false;
    bool m_bTargetOnly = false;
    bool m_bTargetEnemy = false;
    bool m_bTargetAlly = false;
    bool m_bTargetObj = false;
    bool m_bTargetSelf = false;
    int32_t m_nrRelation = 1;
    std::string m_strName;
    uint32_t m_uId = 0;
    bool m_bBaseSkill = false;
    bool m_bByMissle = false;
    bool m_bIsPhysical = false;
    bool m_bIsSkillPhysical = false;
    bool m_bIsSkillMagic = false;
    int32_t m_nCost = 0;
    int32_t m_naSkillCostType = 0;
    int32_t m_nMinTimePerCast = 0;
    int32_t m_nMinTimePerCastHorse = 0;
    int32_t m_nChildSkillNum = 0;
    SkillDef::EN_eMisslesForm m_mfMisslesForm = SkillDef::SKILL_MF_Wall;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    int32_t m_nEventSkillLevel = 0;
    std::array<ST_KMagicAttrib, SkillDef::MAXSKILLLEVELSETTINGNUM> m_aKmaMissleAttribs{};
    int32_t m_nMissleAttribsNum = 0;
    std::array<ST_KMagicAttrib, SkillDef::MAX_MISSLE_DAMAGEATTRIB> m_aKmaDamageAttribs{};
    std::array<ST_KMagicAttrib, SkillDef::MAXSKILLLEVELSETTINGNUM> m_aKmaImmediateAttribs{};
    int32_t m_nImmediateAttribsNum = 0;
    std::array<ST_KMagicAttrib, SkillDef::MAXSKILLLEVELSETTINGNUM> m_aKmaStateAttribs{};
    int32_t m_nStateAttribsNum = 0;
    int32_t m_nChildSkillId = 0;
    int32_t m_nChildSkillLevel = 0;
    bool m_bFlyingEvent = false;
    bool m_bStartEvent = false;
    bool m_bCollideEvent = false;
    bool m_bVanishedEvent = false;
    int32_t m_nFlySkillId = 0;
    int32_t m_nFlyEventTime = 0;
    int32_t m_nStartSkillId = 0;
    int32_t m_nVanishedSkillId = 0;
    int32_t m_nCollideSkillId = 0;
    SkillDef::EN_eMisslesGenerateStyle m_mgsMisslesGenerateStyle = SkillDef::SKILL_MGS_NULL;
    int32_t m_nMisslesGenerateData = 0;
    int32_t m_nMaxShadowNum = 0;
    bool m_bNeedShadow = false;
    int32_t m_nAttackRadius = 0;
    int32_t m_nStateSpecialId = 0;
    int32_t m_nEquiptLimited = 0;
    int32_t m_nHorseLimited = 0;
    int32_t m_nDoHurt = 0;
    int32_t m_nHurtT = 0;
    std::string m_strSkillDesc;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainPlayer> m_scMainPlayer;

private:
    // A base-skill slot k at P facing nDir: the missile taken and filled up to its flight
    // factors, or none when the slot places nothing. bGoOn false: the layout stops (no map).
    struct ST_MissleSlot {
        bool bGoOn = true;
        Missle* mMissle = nullptr;
    };
    ST_MissleSlot MissleSlot(const SkillDef::ST_TOrdinSkillParam& tosp, int64_t nSlot, int64_t nPX, int64_t nPY,
                             int32_t nDir) const;
    // A child slot k: the child skill cast at (nPX, nPY), from the parent when bFromParent
    // and there is one. True when the cast went ahead.
    bool ChildSlot(const SkillDef::ST_TOrdinSkillParam& tosp, int64_t nSlot, int32_t nPX, int32_t nPY,
                   bool bFromParent) const;

    static inline MissleEventWatch m_fnMissleEventWatch = nullptr;
    static inline CastWatch m_fnCastWatch = nullptr;
};
