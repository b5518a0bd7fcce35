/*
 * Keeps the scene tree and turns local positions and scales into world ones. Siblings are listed
 * in their parent or, for roots, in the world, and the calls that relink or reorder edit those
 * lists directly. World values are not stored but worked out by walking up the parents. A change
 * of active flag or parent first refreshes the cached flag of the whole subtree, then tells the
 * world if this object's own effective state flipped.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : m_pWorld(&world), m_strName(std::move(name)) {}

GameObject::~GameObject() {
    // Cleared by hand so the components go before the children; member destruction would come
    // after the loop.
    m_components.clear();
    for (GameObject* child : m_children) delete child;
}

void GameObject::SetActive(bool active) {
    if (m_bActiveSelf == active) return;
    m_bActiveSelf = active;
    const bool was = m_bActiveInHierarchy;
    // A root counts as having an active parent. Under a hidden parent the result stays false, so
    // the world hears nothing.
    RefreshHierarchyFlag(m_pParent ? m_pParent->m_bActiveInHierarchy : true);
    if (!was && m_bActiveInHierarchy) m_pWorld->OnActivated(*this);
    else if (was && !m_bActiveInHierarchy) m_pWorld->OnDeactivated(*this);
}

void GameObject::RefreshHierarchyFlag(bool parentActive) {
    m_bActiveInHierarchy = parentActive && m_bActiveSelf;
    for (GameObject* child : m_children) child->RefreshHierarchyFlag(m_bActiveInHierarchy);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = m_pParent; p; p = p->m_pParent)
        if (p == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->m_pParent) o = o->m_pParent;
    return o;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == m_pParent) return;
    // A loop in the tree would leave the walks up the parents without an end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Line("Loi GameObject SetParent ", m_strName, ": a parent cannot sit below its child");
        return;
    }
    // World values and the kept flag depend on the old parents, so they are read before the
    // relink.
    const Vec3 world = Position();
    const Vec3 lossy = LossyScale();
    const bool keptBefore = Root()->m_bKeepAlive;
    if (m_pParent) std::erase(m_pParent->m_children, this);
    else std::erase(m_pWorld->m_roots, this);
    m_pParent = parent;
    if (parent) parent->m_children.push_back(this);
    else {
        m_pWorld->m_roots.push_back(this);
        m_bKeepAlive = keptBefore;  // a child taken out of a kept tree stays kept
    }
    if (keepWorldPosition) {
        const Vec3 pw = parent ? parent->Position() : Vec3{};
        const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A parent axis scaled to zero cannot be undone, so that local value becomes 0.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // Inverse of Position: world x 10 under a parent at 4 with scale 2 gives local 3, as 4 + 2
        // * 3 = 10.
        m_v3LocalPosition = {div(world.x - pw.x, ps.x), div(world.y - pw.y, ps.y), div(world.z - pw.z, ps.z)};
        m_v3LocalScale = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
    }
    const bool was = m_bActiveInHierarchy;
    RefreshHierarchyFlag(parent ? parent->m_bActiveInHierarchy : true);
    if (!was && m_bActiveInHierarchy) m_pWorld->OnActivated(*this);
    else if (was && !m_bActiveInHierarchy) m_pWorld->OnDeactivated(*this);
}

int32_t GameObject::SiblingIndex() const {
    const auto& list = m_pParent ? m_pParent->m_children : m_pWorld->m_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(int32_t index) {
    auto& list = m_pParent ? m_pParent->m_children : m_pWorld->m_roots;
    std::erase(list, this);
    // Counted after the removal: moving A to 1 in A, B, C gives B, A, C. A negative index goes
    // first, one too large last.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const GameObject* child : at->m_children)
            if (child->m_strName == name) {
                // The first match in sibling order is final: if it lacks the next name, a later
                // twin is not tried.
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = m_v3LocalScale;
    for (const GameObject* p = m_pParent; p; p = p->m_pParent)
        s = {s.x * p->m_v3LocalScale.x, s.y * p->m_v3LocalScale.y, s.z * p->m_v3LocalScale.z};
    return s;
}

Vec3 GameObject::PositionInTree() const {
    const Vec3 pw = m_pParent->Position();
    const Vec3 ps = m_pParent->LossyScale();
    return {pw.x + ps.x * m_v3LocalPosition.x, pw.y + ps.y * m_v3LocalPosition.y, pw.z + ps.z * m_v3LocalPosition.z};
}

void GameObject::SetPosition(Vec3 p) {
    if (!m_pParent) {
        m_v3LocalPosition = p;
        return;
    }
    const Vec3 pw = m_pParent->Position();
    const Vec3 ps = m_pParent->LossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    m_v3LocalPosition = {div(p.x - pw.x, ps.x), div(p.y - pw.y, ps.y), div(p.z - pw.z, ps.z)};
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.make) return nullptr;
    return Attach(type.make(), &type);
}

Component* GameObject::GetComponent(const TypeInfo& type) const { return type.find ? type.find(*this) : nullptr; }

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* c = component.get();
    c->m_pOwner = this;
    // The template AddComponent passes no type, so it is looked up by the component's dynamic
    // type.
    c->m_pType = type ? type : TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
    m_components.push_back(std::move(component));
    // Last, so the world sees the component with its owner, type and place already set.
    m_pWorld->OnAttached(*this, *c);
    return c;
}

}  // namespace platform
