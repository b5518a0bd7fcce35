#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Builds a bundle from a folder: every regular file below it becomes one entry named
// `entryPrefix` + its path relative to the folder, and the manifest gives each its kind by
// extension (".prefab" template, ".scene" scene, ".png" texture, or sprite sheet when a
// "<stem>.frames.json" lies beside it, ".ogg"/".wav" audio, anything else text).
//
// The same folder always gives the same bytes: entries in byte order of their paths, fixed
// times, fixed compression. PNG and OGG are stored as they are; deflating them again would
// cost load time and win nothing.
class BundlePacker {
public:
    static constexpr std::string_view DEFAULT_PREFIX = "Assets/AssetBundles/";

    // False, with a "Loi" line, when the folder cannot be read, a path cannot be an asset
    // path, two paths differ only in letter case, or the archive cannot be written.
    static bool Pack(const std::filesystem::path& folder, const std::filesystem::path& bundleFile,
                     std::string_view entryPrefix = DEFAULT_PREFIX);
};

}  // namespace platform
