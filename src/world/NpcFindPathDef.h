#pragma once

#include <cstdint>

// Constants of the path steering. Never instantiated.
class NpcFindPathDef {
public:
    NpcFindPathDef() = delete;

    // Blocked steps a wall-follow may take before the character gives up.
    static constexpr int32_t MAX_FIND_TIMER = 30;
    // Map pixels short of a blocked destination at which the character stops rather than
    // steering round it.
    static constexpr int32_t defFIND_PATH_STOP_DISTANCE = 64;
};
