#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/content/AssetDef.h"

namespace platform {

// One asset of a bundle: its entry (the asset path), its kind and, for a sprite sheet, the
// entry of its frame table.
struct ST_BundleManifestEntry {
    std::string strPath;
    EN_ASSET_KIND kind = EN_ASSET_KIND::TextAsset;
    std::string strFrames;
};

struct ST_BundleManifest {
    std::vector<ST_BundleManifestEntry> aEntry;
};

// The manifest entry of a bundle, in JSON:
//   {"format":1,"assets":[{"path":"Assets/...","kind":"texture"},
//                         {"path":"Assets/...","kind":"sprite","frames":"Assets/....frames.json"}]}
// The packer writes it, the loader reads it; both go through this one description.
class BundleManifest {
public:
    static constexpr int FORMAT = 1;

    // Fails closed: any missing field, wrong type, unknown kind, unconfined path, a path twice
    // (letter case ignored), too many assets: none, with one "Loi" line naming `what`.
    static std::optional<ST_BundleManifest> Read(std::span<const uint8_t> bytes, std::string_view what);
    // Compact, keys in a fixed order, entries in the order given: the same manifest gives the
    // same bytes.
    static std::string Write(const ST_BundleManifest& manifest);
};

}  // namespace platform
