/*
 * Keeps the table of component types and resolves what a scene file could only name or number.
 * Lookups are linear scans that give null when nothing matches. The helpers in detail turn file
 * object indexes into live objects, then use the registry to reach a component on them.
 */
#include "platform/TypeRegistry.h"

#include "platform/GameObject.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry);

const FieldDef* TypeInfo::Field(std::string_view n) const {
    // Registering a name twice keeps both definitions, and the scan returns the earlier one.
    for (const FieldDef& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodDef* TypeInfo::Method(std::string_view n) const {
    for (const MethodDef& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry::TypeRegistry() = default;

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = [] {
        // The registry is never deleted, so records stay usable during static destruction.
        // RegisterPlatformTypes must work through the reference it gets: calling Instance() from
        // there would re-enter this static's initialisation.
        auto* r = new TypeRegistry();
        RegisterPlatformTypes(*r);
        return r;
    }();
    return *registry;
}

TypeInfo& TypeRegistry::Put(std::string name, std::type_index type) {
    auto fresh = std::make_unique<TypeInfo>();
    fresh->name = std::move(name);
    fresh->type = type;
    // Replacing in place keeps the type's position, which Types() reports.
    for (auto& t : m_types)
        if (t->name == fresh->name || t->type == type) {
            // A second registration replaces the first for new files; the old record is kept,
            // since files parsed before still point at its fields and methods.
            m_retired.push_back(std::move(t));
            t = std::move(fresh);
            return *t;
        }
    m_types.push_back(std::move(fresh));
    return *m_types.back();
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> out;
    out.reserve(m_types.size());
    for (const auto& t : m_types) out.push_back(t.get());
    return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : m_types)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : m_types)
        if (t->type == type) return t.get();
    return nullptr;
}

namespace detail {

GameObject* ObjectAt(const ST_InstanceMap& map, int32_t index) {
    // The signed check comes first: -1, the mark for no object, would otherwise become a huge
    // size_t.
    return index >= 0 && static_cast<size_t>(index) < map.size() ? map[static_cast<size_t>(index)] : nullptr;
}

Component* FindComponent(const GameObject* object, std::type_index type) {
    if (!object) return nullptr;
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    return info && info->find ? info->find(*object) : nullptr;
}

void FillBindings(std::vector<ST_Binding>& out, const ST_FieldValue& v, const ST_InstanceMap& map) {
    out.clear();
    for (const auto& d : v.bindings) {
        ST_Binding b;
        b.target = ObjectAt(map, d.target);
        b.type = d.type;
        b.method = d.method;
        b.arg = d.arg;
        // The copied argument cannot hold the object yet, because the file knows it only by index.
        if (d.arg.kind == EN_ARG_KIND::Object) b.arg.goValue = ObjectAt(map, d.argObject);
        out.push_back(std::move(b));
    }
}

}  // namespace detail

}  // namespace platform
