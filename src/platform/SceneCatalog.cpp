#include "platform/SceneCatalog.h"

#include <boost/json.hpp>
#include <optional>

#include "platform/Log.h"
#include "platform/content/Files.h"
#include "platform/SceneDescription.h"
#include "platform/SceneFile.h"

namespace platform {

namespace json = boost::json;

void SceneCatalog::Add(std::string name, std::shared_ptr<const SceneFile> file) {
    if (!file) return;
    for (Entry& e : m_entries)
        if (e.name == name) {
            e.file = std::move(file);
            return;
        }
    m_entries.push_back({std::move(name), std::move(file)});
}

size_t SceneCatalog::AddFolder(const std::filesystem::path& folder) {
    const std::filesystem::path listPath = folder / "scenes.json";
    constexpr size_t MAX_LIST_BYTES = 1u << 20;
    // Bounded before it is read: a list that large is not ours.
    const std::optional<std::string> text = Files::ReadAllText(listPath.string(), MAX_LIST_BYTES);
    if (!text && !Files::Exists(listPath.string())) {
        Log::Line("Loi SceneCatalog: cannot read ", listPath.string());
        return 0;
    }
    boost::system::error_code ec;
    json::value root = text ? json::parse(*text, ec) : json::value();
    const json::object* o = ec ? nullptr : root.if_object();
    const json::value* list = o ? o->if_contains("scenes") : nullptr;
    if (!list || !list->is_array()) {
        Log::Line("Loi SceneCatalog scenes.json: \"scenes\" must be a list of scene names");
        return 0;
    }
    size_t added = 0;
    for (const json::value& v : list->as_array()) {
        const json::string* name = v.if_string();
        // A name is a plain file stem: no folder parts, so the list cannot reach outside.
        if (!name || name->empty() || std::string_view(*name).find_first_of("/\\") != std::string_view::npos ||
            *name == "." || *name == "..") {
            Log::Line("Loi SceneCatalog scenes.json: a scene name must be a plain file name");
            continue;
        }
        const std::string n(*name);
        auto file = SceneDescription::ReadFile(folder / (n + ".json"));
        if (!file) continue;
        Add(n, std::move(file));
        ++added;
    }
    return added;
}

std::shared_ptr<const SceneFile> SceneCatalog::Find(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return e.file;
    return nullptr;
}

const std::string* SceneCatalog::First() const { return m_entries.empty() ? nullptr : &m_entries.front().name; }

}  // namespace platform
