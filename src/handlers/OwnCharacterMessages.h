#pragma once

#include <span>

#include "handlers/MessageDef.h"

// The own character: its values, experience and attributes, its player-kill state, and the
// team, faction, tong and rankings it belongs to.
class OwnCharacterMessages {
public:
    OwnCharacterMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
