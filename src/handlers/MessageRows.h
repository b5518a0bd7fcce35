#pragma once

#include <span>

#include "handlers/MessageDef.h"

// The rows of every message family together: what the network agent builds its tables from.
class MessageRows {
public:
    MessageRows() = delete;

    // One span per family; no code is in two rows.
    static std::span<const std::span<const ST_MessageRow>> Families();
};
