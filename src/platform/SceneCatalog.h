#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneFile;

// The scenes that can be loaded by name, in the order they were added; the first is where
// the client starts. The content folder lists its scenes in "scenes.json"
// ({"scenes": ["Main", ...]}, each read from <name>.json beside it); asset bundles add theirs
// from bytes through Add. A listed scene that is refused keeps its place with the reason, so
// the first scene stays the first and a load of it says why it cannot be had.
class SceneCatalog {
public:
    void Add(std::string name, std::shared_ptr<const SceneFile> file);
    // Reads the listed scenes of a folder; a scene that is refused is logged and kept as
    // refused. Returns the number of scenes that can be loaded.
    size_t AddFolder(const std::filesystem::path& folder);
    // None for a scene that is not listed or was refused.
    std::shared_ptr<const SceneFile> Find(std::string_view name) const;
    // Why a listed scene was refused; none for a scene that loads or is not listed.
    const std::string* Refusal(std::string_view name) const;
    // The first listed scene, whether it loads or not; none when nothing is listed.
    const std::string* First() const;
    // Why the last AddFolder found no list of scenes; empty when it did.
    const std::string& ListError() const { return m_strListError; }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const SceneFile> file;
        std::string refusal;
    };
    Entry* Slot(std::string_view name);

    std::vector<Entry> m_entries;
    std::string m_strListError;
};

}  // namespace platform
