#pragma once

#include "data/GameTables.h"
#include "platform/Component.h"

namespace platform {
class TypeRegistry;
}

// The data hub: brings the downloadable content up to date, keeps the bundle table, loads
// and holds the game tables and remembers the last login.
class MainData : public platform::Component, public GameTables {
public:
    static void Register(platform::TypeRegistry& registry);
};
