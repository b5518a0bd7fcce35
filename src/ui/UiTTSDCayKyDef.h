#pragma once

#include <cstdint>
#include <string>

#include "skills/SkillDef.h"

class UiTTSDCayKyDef {
public:
    UiTTSDCayKyDef() = delete;

    // A skill the own character's list offered the bar, as it was handed over.
    struct ST_VoCongMacDinh {
        uint32_t uSkillId = 0;
        bool bIsAura = false;
        SkillDef::EN_eSkillLRInfo slriSkillLRInfo = SkillDef::NoneSkill;
        std::string strSkillIcon;
        bool operator==(const ST_VoCongMacDinh&) const = default;
    };
};
