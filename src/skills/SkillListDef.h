#pragma once

#include <cstdint>

#include "platform/Ref.h"

namespace platform {
class GameObject;
}

class SkillListDef {
public:
    SkillListDef() = delete;

    // Slots of a character's skill list; slot 0 is never filled, so a list holds 79 skills.
    static constexpr int32_t MAX_NPCSKILL = 80;

    // One slot. Cast times are map ticks.
    struct ST_NPCSKILL {
        int32_t SkillId = 0;
        int32_t SkillLevel = 0;
        int32_t MaxTimes = 0;
        int32_t RemainTimes = 0;
        uint32_t NextCastTime = 0;
        int32_t CurrentSkillLevel = 0;
        uint32_t BeginCastTime = 0;
    };

    // One entry of the own character's skill panel.
    struct ST_NPCUISKILL {
        int32_t nSkillId = 0;
        platform::Ref<platform::GameObject> goUiSkill;
    };
};
