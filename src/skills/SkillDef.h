/*
 * Holds the vocabulary shared by skill records, missiles and the casting code: capacities,
 * enumerations and the parameter block for layouts. Skill::Cast chooses by style, and
 * Skill::CastMissles chooses by form, fills one block and passes it to a layout. The enumerations
 * are unscoped with a 32-bit base, so they convert to plain numbers and can hold values outside
 * their lists, which is why code must check the range before relying on one.
 */
#pragma once

#include "core/GameDef.h"

#include <array>
#include <cstdint>
#include <string_view>

// Constants and enumerations of the skills and missiles. The numbers are those the skill and
// missile tables carry, so a table value is stored unchanged into these types.
class SkillDef {
public:
    // The class is only a named scope for constants and types and can't be instantiated.
    SkillDef() = delete;

    static constexpr int32_t MAX_SKILL = 510;
    static constexpr int32_t MAX_SKILLLEVEL = 64;
    // Direction indices run from 0 to 63, so a quarter turn is 16 steps. Code that adds to an
    // index has to wrap it.
    static constexpr int32_t MaxMissleDir = 64;
    // Capacity of the missile, immediate and state attribute arrays of a skill. Their separate
    // counts must be clamped to it before looping.
    static constexpr int32_t MAXSKILLLEVELSETTINGNUM = 10;
    // Template ids index the missile library, so valid ones are 0 to 199. Missile events accept
    // only 1 and above.
    static constexpr int32_t MAX_MISSLESTYLE = 200;
    static constexpr int32_t MAX_MISSLE_DAMAGEATTRIB = 18;
    static constexpr int32_t MAX_MELEEWEAPON_PARTICULARTYPE_NUM = 100;
    static constexpr int32_t MAX_RANGEWEAPON_PARTICULARTYPE_NUM = 100;
    static constexpr int32_t MISSLE_MIN_COLLISION_ZHEIGHT = 0;
    static constexpr int32_t MISSLE_MAX_COLLISION_ZHEIGHT = 20;
    static constexpr std::string_view AB_PREFAB_SKILL_FOLDER = "Assets/AssetBundles/Prefab/Skill/";

    // Capacity of a level's added-damage pairs.
    static constexpr int32_t MAX_ADDSKILLDAME = 6;

    enum EN_eSKillStyle : int32_t {
        SKILL_SS_Missles = 0,
        SKILL_SS_Melee = 1,
        SKILL_SS_InitiativeNpcState = 2,
        SKILL_SS_PassivityNpcState = 3,
        SKILL_SS_CreateNpc = 4,
        SKILL_SS_BuildPoison = 5,
        SKILL_SS_AddPoison = 6,
        SKILL_SS_GetObjDirectly = 7,
        SKILL_SS_StrideObstacle = 8,
        SKILL_SS_BodyToObject = 9,
        SKILL_SS_Mining = 10,
        SKILL_SS_RepairWeapon = 11,
        SKILL_SS_Capture = 12,
        SKILL_SS_Thief = 13,
    };

    enum EN_eMisslesForm : int32_t {
        SKILL_MF_Wall = 0,
        SKILL_MF_Line = 1,
        SKILL_MF_Spread = 2,
        SKILL_MF_Circle = 3,
        // CastMissles has no layout for this form and answers true without placing anything.
        SKILL_MF_Random = 4,
        SKILL_MF_Zone = 5,
        SKILL_MF_AtTarget = 6,
        SKILL_MF_AtFirer = 7,
        SKILL_MF_COUNT = 8,
    };

    // These values share one record field with the missile forms and begin where those end, at
    // SKILL_MF_COUNT, so a single number is never valid in both.
    enum EN_eMeleeForm : int32_t {
        Melee_AttackWithBlur = 8,
        Melee_Jump = 9,
        Melee_JumpAndAttack = 10,
        Melee_RunAndAttack = 11,
        Melee_ManyAttack = 12,
        Melee_Go = 13,
    };

    enum EN_eMissleMoveKind : int32_t {
        MISSLE_MMK_Stand = 0,
        MISSLE_MMK_Line = 1,
        MISSLE_MMK_Random = 2,
        MISSLE_MMK_Circle = 3,
        MISSLE_MMK_Helix = 4,
        MISSLE_MMK_Follow = 5,
        MISSLE_MMK_Motion = 6,
        MISSLE_MMK_Parabola = 7,
        MISSLE_MMK_SingleLine = 8,
        MISSLE_MMK_RollBack = 100,
        MISSLE_MMK_Toss = 101,
    };

    enum EN_eMissleFollowKind : int32_t {
        MISSLE_MFK_None = 0,
        MISSLE_MFK_NPC = 1,
        MISSLE_MFK_Missle = 2,
    };

    enum EN_eMisslesGenerateStyle : int32_t {
        SKILL_MGS_NULL = 0,
        SKILL_MGS_SAMETIME = 1,
        SKILL_MGS_ORDER = 2,
        SKILL_MGS_RANDONORDER = 3,
        SKILL_MGS_RANDONSAME = 4,
        SKILL_MGS_CENTEREXTENDLINE = 5,
    };

    enum EN_eSkillLauncherType : int32_t {
        SKILL_SLT_Npc = 0,
        SKILL_SLT_Obj = 1,
        SKILL_SLT_Missle = 2,
    };

    // Markers passed in place of an X coordinate in the first cast parameter. As a result, a point
    // whose X is -1 or -2 can't be expressed as a plain target.
    enum EN_eSkillParamType : int32_t {
        SKILL_SPT_TargetIndex = -1,
        SKILL_SPT_Direction = -2,
    };

    enum EN_eSkillLRInfo : int32_t {
        BothSkill = 0,
        leftOnlySkill = 1,
        RightOnlySkill = 2,
        NoneSkill = 3,
    };

    enum EN_MissleEventType : int32_t {
        Missle_StartEvent = 1,
        Missle_FlyEvent = 2,
        Missle_CollideEvent = 3,
        Missle_VanishEvent = 4,
    };

    enum EN_eMissleStatus : int32_t {
        MS_DoWait = 0,
        MS_DoFly = 1,
        MS_DoVanish = 2,
        MS_DoCollision = 3,
    };

    // What a cast hands, by value, to each missile layout.
    struct ST_TOrdinSkillParam {
        // Stays the character even when a missile casts. The missile itself goes into goParent,
        // which is otherwise empty.
        platform::Ref<platform::GameObject> goLauncher;
        uint32_t dwLauncherID = 0;
        EN_eSkillLauncherType eLauncherType = SKILL_SLT_Npc;
        platform::Ref<platform::GameObject> goParent;
        EN_eSkillLauncherType eParentType = SKILL_SLT_Npc;
        uint32_t dwParentID = 0;
        int32_t nParam1 = 0;
        int32_t nParam2 = 0;
        int32_t nWaitTime = 0;
        // May be empty while the target point below is set, as in a cast at the ground.
        platform::Ref<platform::GameObject> goTarget;
        uint32_t dwTargetNpcID = 0;
        int32_t nTagetX = 0;
        int32_t nTagetY = 0;
    };
};
