/*
 * Loads loose asset files from a root folder by a path without extension. The public calls check
 * the path first, then LoadChecked tries the extensions of the asked kind in order, reads the
 * first file it finds and builds an Asset from the bytes. Load does this on the calling thread,
 * while LoadAsync hands the same function to AssetLoadOperation with its own copies of root and
 * path. The root lives in a static string shared by all calls, so SetRoot has to come before the
 * loads that depend on it.
 */
#include "platform/content/Resources.h"

#include <array>
#include <fstream>
#include <span>
#include <vector>

#include "platform/Log.h"
#include "platform/SceneDescription.h"

namespace platform {

namespace {

std::string& RootText() {
    static std::string root;
    return root;
}

// Constant and trivially destructible: a load still running on a worker thread when the
// process exits may read it while static objects are being destroyed.
struct ST_ResourceExtensions {
    EN_ASSET_KIND kind;
    std::array<std::string_view, 4> aExtensions;
    // Needed because an empty extension is a real candidate for text assets, so the unused slots,
    // also empty, cannot mark the end.
    size_t nCount;
    std::span<const std::string_view> Extensions() const { return {aExtensions.data(), nCount}; }
};

// Order within a row is priority: "ui/menu" as Template tries ui/menu.prefab, then ui/menu.json.
constexpr ST_ResourceExtensions RESOURCE_EXTENSIONS[] = {
    {EN_ASSET_KIND::Template, {".prefab", ".json"}, 2},
    {EN_ASSET_KIND::Scene, {".scene"}, 1},
    {EN_ASSET_KIND::Texture, {".png"}, 1},
    {EN_ASSET_KIND::SpriteSheet, {".png"}, 1},
    {EN_ASSET_KIND::TextAsset, {".txt", ".json", ".bytes", ""}, 4},
    {EN_ASSET_KIND::AudioClip, {".ogg", ".wav"}, 2},
};

std::span<const std::string_view> ExtensionsFor(EN_ASSET_KIND kind) {
    for (const auto& row : RESOURCE_EXTENSIONS)
        if (row.kind == kind) return row.Extensions();
    // A kind with no row falls back to the Template extensions.
    return RESOURCE_EXTENSIONS[0].Extensions();
}

// Missing lets the search go on to the next extension; Refused ends it, so a file that exists but
// cannot be read is not hidden by a later candidate.
enum class EN_READ { Ok, Missing, Refused };

EN_READ ReadBounded(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return EN_READ::Missing;
    std::ifstream in(file, std::ios::binary);
    if (!in) return EN_READ::Refused;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > AssetDef::MAX_ASSET_BYTES) return EN_READ::Refused;
    in.seekg(0);
    out.resize(size_t(size));
    return in.read(reinterpret_cast<char*>(out.data()), size) ? EN_READ::Ok : EN_READ::Refused;
}

// Resolution and reading only: safe on a worker thread once the path has been checked.
std::shared_ptr<const Asset> LoadChecked(const std::string& root, const std::string& path, EN_ASSET_KIND kind) {
    for (std::string_view extension : ExtensionsFor(kind)) {
        std::filesystem::path file = std::filesystem::path(root) / (path + std::string(extension));
        std::vector<uint8_t> bytes;
        EN_READ read = ReadBounded(file, bytes);
        if (read == EN_READ::Missing) continue;
        if (read == EN_READ::Refused) {
            Log::Line("Loi Resources cannot read ", AssetDef::Printable(file.string()));
            return nullptr;
        }
        std::vector<uint8_t> frames;
        if (kind == EN_ASSET_KIND::SpriteSheet) {
            std::filesystem::path table =
                std::filesystem::path(root) / (path + std::string(AssetDef::FRAME_TABLE_SUFFIX));
            // Here a missing table is as final as an unreadable one: no sheet is built without its
            // frames.
            if (ReadBounded(table, frames) != EN_READ::Ok) {
                Log::Line("Loi Resources sprite sheet without frame table ", AssetDef::Printable(table.string()));
                return nullptr;
            }
        }
        return Asset::FromBytes(kind, path, std::move(bytes), std::move(frames));
    }
    return nullptr;
}

}  // namespace

void Resources::SetRoot(std::string root) { RootText() = std::move(root); }

const std::string& Resources::Root() { return RootText(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath, std::string_view extension) {
    if (!AssetDef::IsConfinedPath(resourcePath)) {
        Log::Line("Loi Resources path refused ", AssetDef::Printable(resourcePath));
        return std::nullopt;
    }
    return std::filesystem::path(Root()) / (std::string(resourcePath) + std::string(extension));
}

std::shared_ptr<const Asset> Resources::Load(std::string_view resourcePath, EN_ASSET_KIND kind) {
    // Called for its check and log line only; LoadChecked builds the real file names.
    if (!Resolve(resourcePath)) return nullptr;
    return LoadChecked(Root(), std::string(resourcePath), kind);
}

bool Resources::Exists(std::string_view resourcePath, EN_ASSET_KIND kind) {
    // Checks directly instead of through Resolve, so probing a bad path logs nothing.
    if (!AssetDef::IsConfinedPath(resourcePath)) return false;
    for (std::string_view extension : ExtensionsFor(kind)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(
                std::filesystem::path(Root()) / (std::string(resourcePath) + std::string(extension)), ec))
            return true;
    }
    return false;
}

std::shared_ptr<AssetLoadOperation> Resources::LoadAsync(std::string_view resourcePath, EN_ASSET_KIND kind) {
    if (!Resolve(resourcePath)) return AssetLoadOperation::Done(nullptr);
    // Root and path are copied before the work starts, so neither a later SetRoot nor the end of
    // the caller's string affects a running load.
    return AssetLoadOperation::Start(
        [root = Root(), path = std::string(resourcePath), kind](const auto&) { return LoadChecked(root, path, kind); });
}

std::shared_ptr<const SceneFile> Resources::LoadTemplate(std::string_view resourcePath) {
    std::shared_ptr<const Asset> asset = Load(resourcePath, EN_ASSET_KIND::Template);
    if (!asset) return nullptr;
    return SceneDescription::Parse(resourcePath, asset->Bytes());
}

}  // namespace platform
