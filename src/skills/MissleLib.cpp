/*
 * Fills a missile template from the missile table. Create puts a template back to its defaults;
 * LoadMissleData scans the rows for an id and copies the match field by field. A search that finds
 * nothing changes no field and reports nothing, so after Create an id still at -1 marks an
 * unfilled template.
 */
#include "skills/MissleLib.h"

// Assigning a fresh object applies the member initialisers of the class, so a field added there is
// reset here without another line.
void MissleLib::Create() { *this = MissleLib{}; }

void MissleLib::LoadMissleData(const MainDataDef::ST_MissleData& stMissleData, int32_t nId) {
    if (nId <= 0) return;
    for (const auto& row : stMissleData.aStMemberMissleData) {
        if (row.nMissleId != nId) continue;
        m_nMissleId = row.nMissleId;
        m_nHeight = row.nHeight;
        m_nLifeTime = row.nLifeTime;
        m_nSpeed = row.nSpeed;
        m_nCollideRange = row.nCollideRange;
        // The table keeps flags as integers: any non-zero value, negative ones included, turns the
        // flag on.
        m_bCollideVanish = row.nCollideVanish != 0;
        m_bCollideFriend = row.nCollideFriend != 0;
        m_bCanSlow = row.nCanSlow != 0;
        m_bRangeDamage = row.nRangeDamage != 0;
        m_nDamageRange = row.nDamageRange;
        m_mmkMoveKind = static_cast<SkillDef::EN_eMissleMoveKind>(row.nMoveKind);
        m_mfkFollowKind = static_cast<SkillDef::EN_eMissleFollowKind>(row.nFollowKind);
        m_nZAcceleration = row.nZAcceleration;
        m_nHeightSpeed = row.nHeightSpeed;
        m_nParam1 = row.nParam1;
        m_nParam2 = row.nParam2;
        m_nParam3 = row.nParam3;
        m_bAutoExplode = row.nAutoExplode != 0;
        m_uDamageInterval = static_cast<uint32_t>(row.nDamageInterval);
        m_bMultiShow = row.nMultiShow != 0;
        m_strFlyAnimFileName = row.strFlyAnimFileName;
        m_strFlySndFileName = row.strFlySndFileName;
        m_nFlyAnimTotalFrame = row.nFlyAnimTotalFrame;
        m_nFlyAnimDir = row.nFlyAnimDir;
        m_nFlyAnimInterval = row.nFlyAnimInterval;
        m_strCollisionAnimFileName = row.strCollisionAnimFileName;
        m_strCollisionSndFileName = row.strCollisionSndFileName;
        m_nCollisionAnimTotalFrame = row.nCollisionAnimTotalFrame;
        m_nCollisionAnimDir = row.nCollisionAnimDir;
        m_nCollisionAnimInterval = row.nCollisionAnimInterval;
        m_bLoopAnim = row.nLoopAnim != 0;
        m_bSubLoop = row.nSubLoop != 0;
        m_nSubStart = row.nSubStart;
        m_nSubStop = row.nSubStop;
        m_bFollowNpcWhenCollid = row.nFollowNpcWhenCollid != 0;
        return;  // the first row for an id wins
    }
}
