#pragma once

#include <span>

#include "handlers/MessageDef.h"

// Skills: the own skill list and its levels, the skills others cast and the timed states
// skills leave on the own character.
class SkillMessages {
public:
    SkillMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
