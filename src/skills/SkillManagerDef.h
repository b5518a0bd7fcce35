#pragma once

#include <cstdint>

class SkillManagerDef {
public:
    SkillManagerDef() = delete;

    // What the table load learnt about one skill id.
    struct ST_TSkillInfo {
        int32_t m_nTabFileRowId = 0;
        int32_t m_nSkillStyle = 0;
        uint32_t m_ulFirstLoadLevel = 0;
        uint32_t m_ulMaxSkillLevel = 0;
    };
};
