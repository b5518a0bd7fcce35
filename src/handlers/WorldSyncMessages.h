#pragma once

#include <cstdint>
#include <span>

#include "handlers/MessageDef.h"

class MainNetAgent;
class Npc;

// The world synchronisation: the map the player stands on, the characters and ground objects
// around them and what those do.
class WorldSyncMessages {
public:
    WorldSyncMessages() = delete;

    static std::span<const ST_MessageRow> Rows();

    static bool s2cSyncEnd(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncWorld(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncPlayerMin(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncNpc(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncNpcMin(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncNpcMinPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cObjAdd(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cNpcWalk(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cNpcRun(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cNpcHurt(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cNpcDeath(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cSyncNpcState(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);
    static bool s2cPlayerRevive(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize);

    // Mounting or dismounting: for the own character the horse's attributes go on or come off
    // exactly when the riding state changes, so they count exactly while it rides.
    static void SetRideHorse(MainNetAgent& agent, Npc& npc, bool bRideHorse);
};
