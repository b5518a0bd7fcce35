#pragma once

#include <cstdint>
#include <span>

#include "handlers/MessageDef.h"

class MainNetAgent;

// The own character: its values, experience and attributes, its player-kill state, and the
// team, faction, tong and rankings it belongs to.
class OwnCharacterMessages {
public:
    OwnCharacterMessages() = delete;

    static std::span<const ST_MessageRow> Rows();

    static bool s2cSyncCurPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncCurPlayerNormal(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerExp(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerSyncAttribute(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPkSyncNormalFlag(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
};
