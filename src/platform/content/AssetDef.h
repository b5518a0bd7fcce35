#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// What an entry of a bundle (or a file of the asset folder) holds. The kind decides how its
// bytes are turned into an object, and a typed load of another kind answers none.
enum class EN_ASSET_KIND : uint8_t {
    Template,  // object template: scene-description JSON bytes
    Scene,  // scene description: JSON bytes, listed among the scene paths
    Texture,  // PNG decoded to RGBA8
    TextAsset,  // raw bytes
    AudioClip,  // WAV or OGG bytes
    SpriteSheet,  // PNG decoded to RGBA8 plus its JSON frame table
};

enum class EN_AUDIO_FORMAT : uint8_t { Wav, Ogg };

// Audio is kept encoded; the sound engine decodes it when it plays.
struct AudioClipData {
    EN_AUDIO_FORMAT format = EN_AUDIO_FORMAT::Wav;
    std::vector<uint8_t> bytes;
};

// One row per kind: its name in the bundle manifest.
struct ST_AssetKindRow {
    EN_ASSET_KIND kind;
    std::string_view manifestName;
};

class AssetDef {
public:
    static constexpr ST_AssetKindRow KINDS[] = {
        {EN_ASSET_KIND::Template, "template"}, {EN_ASSET_KIND::Scene, "scene"},
        {EN_ASSET_KIND::Texture, "texture"},   {EN_ASSET_KIND::TextAsset, "text"},
        {EN_ASSET_KIND::AudioClip, "audio"},   {EN_ASSET_KIND::SpriteSheet, "sprite"},
    };

    // Bounds on outside content: an entry or file larger than this is refused, not read.
    static constexpr uint64_t MAX_ASSET_BYTES = 256ull << 20;
    static constexpr uint64_t MAX_MANIFEST_BYTES = 4ull << 20;
    static constexpr size_t MAX_ASSETS = 1u << 16;
    static constexpr size_t MAX_PATH_BYTES = 1024;
    static constexpr int MAX_TEXTURE_SIDE = 8192;

    // The manifest's own entry; no asset path can take this name (it has no folder).
    static constexpr std::string_view MANIFEST_ENTRY = "bundle.manifest";
    // A sprite sheet is a PNG with a file beside it named by the PNG's stem plus this suffix,
    // its frame table.
    static constexpr std::string_view FRAME_TABLE_SUFFIX = ".frames.json";

    static std::string_view KindName(EN_ASSET_KIND kind);
    static std::optional<EN_ASSET_KIND> KindFromName(std::string_view name);

    // Asset and resource paths from outside (a manifest, a table, the server) must stay inside
    // their root: no "..", no absolute path, no backslash, no zero byte, nothing empty.
    static bool IsConfinedPath(std::string_view path);
    static std::string Lower(std::string_view text);
    // A path made fit for one log line: control bytes become '?'.
    static std::string Printable(std::string_view text);
};

}  // namespace platform
