#pragma once

#include <cstdint>
#include <span>

#include "handlers/MessageDef.h"

class MainNetAgent;

// Skills: the own skill list and its levels, the skills others cast and the timed states
// skills leave on the own character.
class SkillMessages {
public:
    SkillMessages() = delete;

    static std::span<const ST_MessageRow> Rows();

    static bool s2cSkillCast(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncCurPlayerSkill(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerSkillLevel(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncStateEffect(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
};
