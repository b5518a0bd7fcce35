/*
 * Turns the loaded skill rows into one record per id and level and hands those records out by
 * pointer. Loading walks the rows, notes a summary for each id and fills a fresh record for each
 * accepted level block, joining the row's shared values with the block's own. Lookups then compute
 * a cell position from id and level and give none where nothing was loaded. The table owns the
 * records, so a pointer from GetSkill lasts only until its cell is replaced or the table is
 * created anew.
 */
#include "skills/SkillManager.h"

#include <algorithm>

namespace {

using MDD = MainDataDef;

// The table keeps yes and no as numbers; anything other than 0 counts as yes, negative numbers
// included.
bool Flag(int32_t value) { return value != 0; }

// Copies at most N attributes, N being the size of the record's array, and returns how many were
// copied. With 8 in the source and room for 6, the first 6 are kept and 6 is returned. Places past
// the count keep what the new record had.
template <size_t N>
int32_t TakeAttribs(const std::vector<MDD::ST_MemberMagicAttribChildData>& source,
                    std::array<ST_KMagicAttrib, N>& target) {
    const size_t count = std::min(source.size(), N);
    for (size_t k = 0; k < count; ++k) {
        target[k].nAttribType = source[k].nAttribType;
        target[k].nValue = {source[k].nValue0, source[k].nValue1, source[k].nValue2};
    }
    return static_cast<int32_t>(count);
}

// Values from row are the same in each level's record of a skill; values from level differ. A new
// field has to be read from the side that holds it.
void Fill(Skill& skill, const MDD::ST_MemberSkillsData& row, const MDD::ST_MemberChildDataByLevel& level) {
    skill.m_uLevel = static_cast<uint32_t>(level.nLevel);
    // The shorter of the two lengths limits the copy, so a long table list cannot write past the
    // record's array. Each pair is a skill id and the percent it gains, as
    // SkillList::UpdateAddDameSkillLevel reads them.
    const size_t pairs = std::min(level.aMasdcdAddSkillsDame.size(), skill.m_aNAddSkillsDame.size());
    for (size_t k = 0; k < pairs; ++k)
        skill.m_aNAddSkillsDame[k] = {level.aMasdcdAddSkillsDame[k].nValue0, level.aMasdcdAddSkillsDame[k].nValue1};
    skill.m_nAddSkillMisslesRun = level.nAddSkillMisslesRun;
    skill.m_strSkillIcon = row.strSkillIcon;
    skill.m_strPreCastEffectFile = row.strPreCastEffectFile;
    skill.m_strManPreCastSoundFile = row.strManPreCastSoundFile;
    skill.m_strFMPreCastSoundFile = row.strFMPreCastSoundFile;
    skill.m_slriLRSkillInfo = static_cast<SkillDef::EN_eSkillLRInfo>(row.nLRSkillInfo);
    // The table's level is wider than the record's; the record keeps its low 16 bits.
    skill.m_uReqLevel = static_cast<uint16_t>(static_cast<uint32_t>(row.nReqLevel) & 0xFFFFu);
    skill.m_nCharClass = row.nCharClass;
    skill.m_sksSkillStyle = static_cast<SkillDef::EN_eSKillStyle>(row.nSkillStyle);
    skill.m_bClientSend = Flag(row.nClientSend);
    skill.m_nInteruptTypeWhenMove = row.nInteruptTypeWhenMove;
    skill.m_bHeelAtParent = Flag(row.nHeelAtParent);
    skill.m_caCharActionId = row.nCharActionId;
    skill.m_nWaitTime = row.nWaitTime;
    skill.m_bIsAura = Flag(row.nIsAura);
    skill.m_bIsMelee = Flag(row.nIsMelee);
    skill.m_bUseAttackRate = Flag(row.nUseAttackRate);
    skill.m_bTargetOnly = Flag(row.nTargetOnly);
    skill.m_bTargetEnemy = Flag(row.nTargetEnemy);
    skill.m_bTargetAlly = Flag(row.nTargetAlly);
    skill.m_bTargetObj = Flag(row.nTargetObj);
    skill.m_bTargetSelf = Flag(row.nTargetSelf);
    skill.m_nrRelation = row.nRelation;
    skill.m_strName = row.strName;
    skill.m_uId = static_cast<uint32_t>(row.nId);
    skill.m_bBaseSkill = Flag(row.nBaseSkill);
    skill.m_bByMissle = Flag(row.nByMissle);
    skill.m_bIsPhysical = Flag(row.nIsPhysical);
    skill.m_bIsSkillPhysical = Flag(row.nIsSkillPhysical);
    skill.m_bIsSkillMagic = Flag(row.nIsSkillMagic);
    skill.m_nCost = level.nCost;
    skill.m_naSkillCostType = level.nSkillCostType;
    skill.m_nMinTimePerCast = level.nMinTimePerCast;
    skill.m_nMinTimePerCastHorse = level.nMinTimePerCastHorse;
    skill.m_nChildSkillNum = level.nChildSkillNum;
    skill.m_mfMisslesForm = static_cast<SkillDef::EN_eMisslesForm>(level.nMisslesForm);
    skill.m_nValue1 = level.nValue1;
    skill.m_nValue2 = level.nValue2;
    skill.m_nEventSkillLevel = level.nEventSkillLevel;
    skill.m_nMissleAttribsNum = TakeAttribs(level.aMmacdMissleAttribs, skill.m_aKmaMissleAttribs);
    // No count is kept for the damage attributes, unlike the other three lists.
    TakeAttribs(level.aMmacdDamageAttribs, skill.m_aKmaDamageAttribs);
    skill.m_nImmediateAttribsNum = TakeAttribs(level.aMmacdImmediateAttribs, skill.m_aKmaImmediateAttribs);
    skill.m_nStateAttribsNum = TakeAttribs(level.aMmacdStateAttribs, skill.m_aKmaStateAttribs);
    skill.m_nChildSkillId = row.nChildSkillId;
    skill.m_nChildSkillLevel = row.nChildSkillLevel;
    skill.m_bFlyingEvent = Flag(row.nFlyingEvent);
    skill.m_bStartEvent = Flag(row.nStartEvent);
    skill.m_bCollideEvent = Flag(row.nCollideEvent);
    skill.m_bVanishedEvent = Flag(row.nVanishedEvent);
    skill.m_nFlySkillId = row.nFlySkillId;
    skill.m_nFlyEventTime = row.nFlyEventTime;
    skill.m_nStartSkillId = row.nStartSkillId;
    skill.m_nVanishedSkillId = row.nVanishedSkillId;
    skill.m_nCollideSkillId = row.nCollideSkillId;
    skill.m_mgsMisslesGenerateStyle = static_cast<SkillDef::EN_eMisslesGenerateStyle>(row.nMisslesGenerateStyle);
    skill.m_nMisslesGenerateData = row.nMisslesGenerateData;
    skill.m_nMaxShadowNum = row.nMaxShadowNum;
    skill.m_bNeedShadow = Flag(row.nNeedShadow);
    skill.m_nAttackRadius = row.nAttackRadius;
    skill.m_nStateSpecialId = row.nStateSpecialId;
    skill.m_nEquiptLimited = row.nEquiptLimited;
    skill.m_nHorseLimited = row.nHorseLimited;
    skill.m_nDoHurt = row.nDoHurt;
    skill.m_nHurtT = row.nHurtT;
    skill.m_strSkillDesc = row.strSkillDesc;
}

}  // namespace

// Drops all records, which ends the life of pointers given out before, and then makes 510 * 64 =
// 32640 empty cells. Lookups give none until a load fills them.
void SkillManager::Create() {
    m_tsiSkillInfo = {};
    m_sOrdinSkill.clear();
    m_sOrdinSkill.resize(static_cast<size_t>(SkillDef::MAX_SKILL) * SkillDef::MAX_SKILLLEVEL);
}

void SkillManager::LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData) {
    // A table that already exists is kept, so a second load replaces only the cells it has blocks
    // for.
    if (m_sOrdinSkill.empty()) Create();
    platform::Ref<MainCoreShell> scMainCoreShell;
    platform::Ref<MainPlayer> scMainPlayer;
    // Looked up once here and shared by all the records, instead of once for each record.
    Skill::FindPartners(scMainCoreShell, scMainPlayer);
    const auto& rows = stSkillData.aStMemberSkillsData;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const int32_t id = row.nId;
        if (id < 1 || id > SkillDef::MAX_SKILL) continue;

        auto& info = m_tsiSkillInfo[static_cast<size_t>(id - 1)];
        // A negative style resets the summary to fixed values. The level blocks below are read in
        // either case.
        if (row.nSkillStyle < 0) {
            info.m_nSkillStyle = -1;
            info.m_nTabFileRowId = 0;
            info.m_ulMaxSkillLevel = 0;
        } else {
            info.m_nSkillStyle = row.nSkillStyle;
            // The position in the full table, with skipped rows counted, so it can index the
            // source rows directly.
            info.m_nTabFileRowId = static_cast<int32_t>(i);
            info.m_ulMaxSkillLevel = static_cast<uint32_t>(row.nMaxSkillLevel);
        }

        for (const auto& level : row.aStMemberChildDataByLevel) {
            if (level.nLevel < 1 || level.nLevel > SkillDef::MAX_SKILLLEVEL) continue;
            auto skill = std::make_unique<Skill>();
            skill->Create(scMainCoreShell, scMainPlayer);
            Fill(*skill, row, level);
            // Moving into the cell destroys a record that an earlier block put there. The id and
            // level checks above keep the index inside the table.
            Cell(id, level.nLevel) = std::move(skill);
        }
    }
}

const Skill* SkillManager::GetSkill(int32_t nSkillID, int32_t nSkillLevel) const {
    if (nSkillLevel < 1 || nSkillLevel > SkillDef::MAX_SKILLLEVEL) return nullptr;
    // Id 510 is loaded but never handed out.
    if (nSkillID < 1 || nSkillID >= SkillDef::MAX_SKILL) return nullptr;
    // Before Create the vector has no cells, and indexing it would read out of bounds.
    if (m_sOrdinSkill.empty()) return nullptr;
    // Levels of one id lie next to each other: id 3 at level 2 is cell 2 * 64 + 1 = 129.
    return m_sOrdinSkill[static_cast<size_t>(nSkillID - 1) * SkillDef::MAX_SKILLLEVEL +
                         static_cast<size_t>(nSkillLevel - 1)]
        .get();
}

// Gives none for a skill that exists but has another style, so the caller cannot tell that from a
// missing one.
const Skill* SkillManager::GetSkill(int32_t nSkillID, int32_t nSkillLevel, SkillDef::EN_eSKillStyle eStyle) const {
    const Skill* skill = GetSkill(nSkillID, nSkillLevel);
    if (!skill || skill->GetSkillStyle() != eStyle) return nullptr;
    return skill;
}
