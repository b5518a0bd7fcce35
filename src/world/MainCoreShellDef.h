#pragma once

#include <array>
#include <cstdint>

// Constants and records of the world owner. Never instantiated.
class MainCoreShellDef {
public:
    MainCoreShellDef() = delete;

    // Map ticks without a refresh from the server after which a character is dropped, and
    // after which an unanswered request for a character counts as lost.
    static constexpr int32_t MAX_NPC_SYNC_DELAY = 180;
    // Requests for characters outstanding at once; the oldest makes room for a new one.
    static constexpr int32_t MAX_REQUEST_NPC = 256;
    static constexpr int32_t DEFAULT_MELEE_WEAPON_SKILL = 53;
    static constexpr int32_t DEFAULT_RANGE_WEAPON_SKILL = 2;
    static constexpr int32_t DEFAULT_HAND_SKILL = 53;
    static constexpr int32_t MAX_OBJ_NAME = 80;

    // A character whose full synchronisation was asked of the server.
    struct ST_RequestNpc {
        uint32_t dwRequestId = 0;
        // The map tick at insertion; 0 without a map.
        uint32_t dwRequestTime = 0;
    };

    // What the ground-object message adds to the table's row.
    struct ST_KObjItemInfo {
        int32_t m_nItemID = 0;
        int32_t m_nMoneyNum = 0;
        int32_t m_nItemWidth = 0;
        int32_t m_nItemHeight = 0;
        int32_t m_nColorID = 0;
        int32_t m_nMovieFlag = 0;
        int32_t m_nSoundFlag = 0;
        std::array<uint8_t, MAX_OBJ_NAME> m_szName{};
        int32_t m_bByPlayer = 0;
    };
};
