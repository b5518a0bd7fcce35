#pragma once

#include <cstdint>
#include <string>

#include "data/MainDataDef.h"
#include "skills/SkillDef.h"

// One missile template. The world owner keeps 200, numbered 0..199, and fills each once from
// the missile table; a placed missile copies its template's values.
class MissleLib {
public:
    // Defaults of a template that no table row fills.
    void Create();

    // Copies the first row whose id is nId; nothing for nId of 0 or less or without a row.
    void LoadMissleData(const MainDataDef::ST_MissleData& stMissleData, int32_t nId);

    int32_t m_nMissleId = -1;
    int32_t m_nHeight = 0;
    int32_t m_nLifeTime = 0;
    int32_t m_nSpeed = 0;
    int32_t m_nCollideRange = 0;
    bool m_bCollideVanish = false;
    bool m_bCollideFriend = false;
    bool m_bCanSlow = false;
    bool m_bRangeDamage = false;
    int32_t m_nDamageRange = 0;
    SkillDef::EN_eMissleMoveKind m_mmkMoveKind = SkillDef::MISSLE_MMK_Stand;
    SkillDef::EN_eMissleFollowKind m_mfkFollowKind = SkillDef::MISSLE_MFK_None;
    int32_t m_nZAcceleration = 0;
    int32_t m_nHeightSpeed = 0;
    int32_t m_nParam1 = 0;
    int32_t m_nParam2 = 0;
    int32_t m_nParam3 = 0;
    bool m_bAutoExplode = false;
    uint32_t m_uDamageInterval = 0;
    bool m_bMultiShow = false;
    std::string m_strFlyAnimFileName;
    std::string m_strFlySndFileName;
    int32_t m_nFlyAnimTotalFrame = 0;
    int32_t m_nFlyAnimDir = 0;
    int32_t m_nFlyAnimInterval = 0;
    std::string m_strCollisionAnimFileName;
    std::string m_strCollisionSndFileName;
    int32_t m_nCollisionAnimTotalFrame = 0;
    int32_t m_nCollisionAnimDir = 0;
    int32_t m_nCollisionAnimInterval = 0;
    bool m_bLoopAnim = false;
    bool m_bSubLoop = false;
    int32_t m_nSubStart = 0;
    int32_t m_nSubStop = 0;
    bool m_bFollowNpcWhenCollid = true;
};
