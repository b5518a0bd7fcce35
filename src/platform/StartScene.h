#pragma once

namespace platform {

class ClientOptions;
class World;

// The scene a run begins in: the one the options ask for, else the first one the asset
// folder's scene list names.
class StartScene {
public:
    StartScene() = delete;

    // Adds the asset folder's scenes to the world's catalog and loads the start scene; false,
    // with a "Loi" line saying which fault it was, when there is none to load.
    static bool Load(World& world, const ClientOptions& options);
};

}  // namespace platform
