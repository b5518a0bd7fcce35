#pragma once

#include <span>

#include "handlers/MessageDef.h"

// The world synchronisation: the map the player stands on, the characters and ground objects
// around them and what those do.
class WorldSyncMessages {
public:
    WorldSyncMessages() = delete;

    static std::span<const ST_MessageRow> Rows();
};
