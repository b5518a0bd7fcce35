#pragma once

#include <array>
#include <memory>
#include <vector>

#include "data/MainDataDef.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "skills/SkillManagerDef.h"

// The table of every skill by id and level. Built once from the skill table when the game
// data has loaded; from then on lookups are two indexings and never allocate.
class SkillManager {
public:
    void Create();

    // Rows with an id outside 1..510 and level blocks outside 1..64 are skipped; a later
    // block for the same id and level replaces the earlier one. Bad rows are skipped without a
    // line; only missing partners of the records are logged, once per load.
    void LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData);

    // None for a level outside 1..64, an id outside 1..509, or an empty cell.
    const Skill* GetSkill(int32_t nSkillID, int32_t nSkillLevel) const;
    const Skill* GetSkill(int32_t nSkillID, int32_t nSkillLevel, SkillDef::EN_eSKillStyle eStyle) const;

    // What the load recorded for a skill id (zeros for an id outside 1..510).
    SkillManagerDef::ST_TSkillInfo GetSkillInfo(int32_t nSkillID) const {
        if (nSkillID < 1 || nSkillID > SkillDef::MAX_SKILL) return {};
        return m_tsiSkillInfo[static_cast<size_t>(nSkillID - 1)];
    }

private:
    std::unique_ptr<Skill>& Cell(int32_t nId, int32_t nLevel) {
        return m_sOrdinSkill[static_cast<size_t>(nId - 1) * SkillDef::MAX_SKILLLEVEL + static_cast<size_t>(nLevel - 1)];
    }

    std::array<SkillManagerDef::ST_TSkillInfo, SkillDef::MAX_SKILL> m_tsiSkillInfo{};
    // 510 rows of 64 cells, cell [id - 1][level - 1].
    std::vector<std::unique_ptr<Skill>> m_sOrdinSkill;
};
