/*
 * Keeps an ordered list of scene names, each with either its loaded file or the reason it was
 * refused. AddFolder fills it from a folder's list and Add from a file already read; both go
 * through Slot, so a name has one entry and keeps its first position when it is added again. Find,
 * Refusal and First only read that list.
 */
#include "platform/SceneCatalog.h"

#include <boost/json.hpp>
#include <optional>

#include "platform/Log.h"
#include "platform/content/Files.h"
#include "platform/SceneDescription.h"
#include "platform/SceneFile.h"

namespace platform {

namespace json = boost::json;

// Finds the entry or appends an empty one. The pointer holds only until the next append, which may
// move the entries.
SceneCatalog::Entry* SceneCatalog::Slot(std::string_view name) {
    for (Entry& e : m_entries)
        if (e.name == name) return &e;
    m_entries.push_back({std::string(name), nullptr, {}});
    return &m_entries.back();
}

void SceneCatalog::Add(std::string name, std::shared_ptr<const SceneFile> file) {
    // A null file changes nothing, so an entry already under that name stays as it was.
    if (!file) return;
    Entry* e = Slot(name);
    e->file = std::move(file);
    e->refusal.clear();
}

size_t SceneCatalog::AddFolder(const std::filesystem::path& folder) {
    m_strListError.clear();
    const std::filesystem::path listPath = folder / "scenes.json";
    constexpr size_t MAX_LIST_BYTES = 1u << 20;
    // Bounded before it is read: a list that large is not ours.
    const std::optional<std::string> text = Files::ReadAllText(listPath.string(), MAX_LIST_BYTES);
    if (!text) {
        m_strListError = Files::Exists(listPath.string())
                             ? "cannot read " + listPath.string() + " (unreadable or too large)"
                             : "no file " + listPath.string();
        Log::Line("Loi SceneCatalog: ", m_strListError);
        return 0;
    }
    boost::system::error_code ec;
    json::value root = json::parse(*text, ec);
    // Each step yields null if the one before failed, so a single check covers bad JSON, a root
    // that is not an object and a missing key.
    const json::object* o = ec ? nullptr : root.if_object();
    const json::value* list = o ? o->if_contains("scenes") : nullptr;
    if (!list || !list->is_array()) {
        m_strListError = listPath.string() + ": \"scenes\" must be a list of scene names";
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
        std::string refusal;
        auto file = SceneDescription::ReadFile(folder / (n + ".json"), &refusal);
        Entry* e = Slot(n);
        // Replaces whatever the name held before, so a scene that loaded earlier becomes refused
        // if its file now fails.
        e->file = std::move(file);
        e->refusal = e->file ? std::string() : std::move(refusal);
        if (e->file) ++added;
    }
    return added;
}

// Null covers both an unknown and a refused name; Refusal tells the two apart. The shared pointer
// keeps the scene alive even if its entry is replaced later.
std::shared_ptr<const SceneFile> SceneCatalog::Find(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return e.file;
    return nullptr;
}

const std::string* SceneCatalog::Refusal(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (e.name == name) return e.file ? nullptr : &e.refusal;
    return nullptr;
}

// Points into the entry list, so it must not be kept across a later addition.
const std::string* SceneCatalog::First() const { return m_entries.empty() ? nullptr : &m_entries.front().name; }

}  // namespace platform
