#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/BackgroundOperation.h"

struct zip;  // libzip's archive handle; kept out of the header

namespace platform {

class AssetBundle;
class SceneFile;
using BundleOpenOperation = BackgroundOperation<std::shared_ptr<AssetBundle>>;
using AssetLoadOperation = BackgroundOperation<std::shared_ptr<const Asset>>;
using AssetLoadAllOperation = BackgroundOperation<std::vector<std::shared_ptr<const Asset>>>;

// An open asset bundle: a zip archive whose entries are named by asset path, with a manifest
// entry giving each asset's kind. Opening checks the archive and the manifest whole, so a
// damaged or truncated file is refused with a "Loi" line before anything is listed. Entry
// bytes are checked again (size, CRC) as each asset is read.
//
// Main thread, except that the asynchronous loads read the archive on their worker thread;
// the archive handle and the loaded-object cache are guarded by the bundle's lock. Each
// opener of a file gets a bundle of its own; closing one leaves the others open.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static std::shared_ptr<AssetBundle> Open(const std::string& file);
    static std::shared_ptr<BundleOpenOperation> OpenAsync(const std::string& file);
    // Bundles already in memory (and the fuzz target).
    static std::shared_ptr<AssetBundle> OpenFromMemory(std::vector<uint8_t> bytes, std::string name);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return m_strName; }
    bool IsOpen() const;
    // Every asset path in lower case, in manifest order; scenes are not among them.
    const std::vector<std::string>& AssetPaths() const { return m_aStrAssetPath; }
    // Every scene path with its letter case kept, in manifest order.
    const std::vector<std::string>& ScenePaths() const { return m_aStrScenePath; }

    // By asset path (letter case ignored) or, failing that, by asset name (the last path
    // segment without extension). None when nothing matches, the kind differs, the entry is
    // damaged or the bundle is closed. Loading one asset twice gives the same object.
    std::shared_ptr<const Asset> Load(std::string_view pathOrName, EN_ASSET_KIND kind);
    // Whether Load would find an entry of that kind, loadable or not: a caller that got none
    // can then tell a missing asset from a damaged one.
    bool Contains(std::string_view pathOrName, EN_ASSET_KIND kind) const { return Find(pathOrName, kind).has_value(); }
    std::shared_ptr<AssetLoadOperation> LoadAsync(std::string_view pathOrName, EN_ASSET_KIND kind);
    // An object template read into a description ready for World::Instantiate, once per
    // entry: objects made from one template again and again share it. None as Load gives
    // none, or when the description is refused (said once).
    std::shared_ptr<const SceneFile> LoadTemplate(std::string_view pathOrName);
    // Every asset (of `kind` when given) in manifest order; damaged entries are left out.
    std::vector<std::shared_ptr<const Asset>> LoadAll(std::optional<EN_ASSET_KIND> kind = std::nullopt);
    std::shared_ptr<AssetLoadAllOperation> LoadAllAsync();

    // `unloadLoadedObjects` true destroys every object loaded from this bundle; false leaves
    // them to their holders. Either way nothing more can be loaded from it.
    void Close(bool unloadLoadedObjects);

private:
    struct Entry {
        std::string strPath;
        std::string strLower;
        std::string strLowerName;
        EN_ASSET_KIND kind;
        uint64_t index;
        std::optional<uint64_t> framesIndex;
    };

    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Build(::zip* archive, std::string name, std::vector<uint8_t> memory);
    bool ReadManifest();
    std::optional<size_t> Find(std::string_view pathOrName, EN_ASSET_KIND kind) const;
    std::shared_ptr<const Asset> LoadEntry(size_t entry);
    std::optional<std::vector<uint8_t>> ReadEntryLocked(uint64_t index);

    std::string m_strName;
    std::vector<uint8_t> m_memory;  // the archive itself when opened from memory
    std::vector<Entry> m_entries;
    std::vector<std::string> m_aStrAssetPath;
    std::vector<std::string> m_aStrScenePath;

    mutable std::mutex m_mutex;  // guards the four below
    ::zip* m_zip = nullptr;  // null once closed
    std::vector<std::shared_ptr<Asset>> m_loaded;  // by entry; what Close(true) destroys
    std::vector<std::shared_ptr<const SceneFile>> m_templates;  // by entry
    std::vector<bool> m_templateRefused;  // by entry
};

}  // namespace platform
