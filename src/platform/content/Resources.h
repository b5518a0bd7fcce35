#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/AssetBundle.h"

namespace platform {

class SceneFile;

// The read-only asset folder packed with the application. A resource path names a file
// below the root without its extension ("Sprite/NpcRes/Normal/ani061"); the kind decides
// the extensions tried, in this order:
//   template ".prefab" ".json", scene ".scene", texture ".png", sprite sheet ".png" with its
//   "<path>.frames.json", text ".txt" ".json" ".bytes" or none, audio ".ogg" ".wav".
// Main thread; the asynchronous load reads and decodes on a worker thread.
class Resources {
public:
    // Set once at start by the client shell. Bundles packed with the application (the
    // resident ones) are opened from Root() + "/...".
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The file for a resource path and extension, or none with a "Loi" line when the path
    // would leave the root ("..", absolute, backslash, zero byte, empty).
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view extension = {});

    // None when the path is refused, no file of the kind exists, or the file does not fit the
    // kind (a "Loi" line for the last).
    static std::shared_ptr<const Asset> Load(std::string_view resourcePath, EN_ASSET_KIND kind);
    // Whether a file of the kind is there for the path, whatever it holds; false without a
    // line for a refused path (Load has said why).
    static bool Exists(std::string_view resourcePath, EN_ASSET_KIND kind);
    static std::shared_ptr<AssetLoadOperation> LoadAsync(std::string_view resourcePath, EN_ASSET_KIND kind);

    // An object template ready for World::Instantiate; none when Load gives none or its
    // description is refused (with the reader's line).
    static std::shared_ptr<const SceneFile> LoadTemplate(std::string_view resourcePath);
};

}  // namespace platform
