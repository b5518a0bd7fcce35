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
// from bytes through Add.
class SceneCatalog {
public:
    void Add(std::string name, std::shared_ptr<const SceneFile> file);
    // Reads the listed scenes of a folder; a scene that is refused is logged and left out.
    // Returns the number of scenes added.
    size_t AddFolder(const std::filesystem::path& folder);
    std::shared_ptr<const SceneFile> Find(std::string_view name) const;
    const std::string* First() const;
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const SceneFile> file;
    };
    std::vector<Entry> m_entries;
};

}  // namespace platform
