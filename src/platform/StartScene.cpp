#include "platform/StartScene.h"

#include <filesystem>
#include <string>

#include "platform/ClientOptions.h"
#include "platform/Log.h"
#include "platform/SceneCatalog.h"
#include "platform/World.h"

namespace platform {

// A scene that is not there and one that is there but does not load are different faults (a
// typo in the command line, a broken file), so each gets its own line; neither is replaced by
// another scene, which would leave the user an empty window and no word why.
bool StartScene::Load(World& world, const ClientOptions& options) {
    const std::filesystem::path folder = options.assets / "scenes";
    SceneCatalog& scenes = world.Scenes();
    scenes.AddFolder(folder);
    std::string name = options.scene;
    if (name.empty()) {
        if (!scenes.First()) {
            const std::string& why = scenes.ListError();
            Log::Line("Loi client: no scene to start in ", folder.string(), ": ",
                      why.empty() ? "scenes.json lists none" : why);
            return false;
        }
        name = *scenes.First();
    }
    if (const std::string* refusal = scenes.Refusal(name)) {
        Log::Line("Loi client: the scene ", name, " does not load: ", *refusal);
        return false;
    }
    if (!scenes.Find(name)) {
        Log::Line("Loi client: no scene ", name, " in ", (folder / "scenes.json").string(),
                  scenes.ListError().empty() ? "" : " (" + scenes.ListError() + ")");
        return false;
    }
    return world.LoadScene(name);
}

}  // namespace platform
