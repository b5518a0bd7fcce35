#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"

namespace platform {

class Component;
class TypeInfo;
class World;

// A scene object: name, tag, own active flag, ordered children, a local position and scale
// (no rotation: the client is two-dimensional), and its components. Made and destroyed
// through the World; children are owned by their parent, roots by the world.
class GameObject : public Object {
public:
    ~GameObject() override;

    World& GetWorld() const { return *m_pWorld; }

    const std::string& Name() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    const std::string& Tag() const { return m_strTag; }
    void SetTag(std::string tag) { m_strTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_strTag == tag; }

    bool ActiveSelf() const { return m_bActiveSelf; }
    bool ActiveInHierarchy() const { return m_bActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyQueued() const { return m_bDestroyQueued; }

    // Hierarchy. SetParent(nullptr) makes the object a root. With keepWorldPosition the
    // object stays where it is on screen; without it, its local values are kept.
    GameObject* Parent() const { return m_pParent; }
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    GameObject* Root();
    size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    std::span<GameObject* const> Children() const { return m_children; }
    int32_t SiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    // The first direct child of that name, or a path "A/B/C" of names below this object.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    Vec3 LocalPosition() const { return m_v3LocalPosition; }
    void SetLocalPosition(Vec3 p) { m_v3LocalPosition = p; }
    Vec3 LocalScale() const { return m_v3LocalScale; }
    void SetLocalScale(Vec3 s) { m_v3LocalScale = s; }
    // In the scene (world) frame. Inline for an object under a root, the most common case
    // (pooled objects under their pool): the same arithmetic as the general walk.
    Vec3 Position() const {
        if (!m_pParent) return m_v3LocalPosition;
        if (!m_pParent->m_pParent) {
            const Vec3 pw = m_pParent->m_v3LocalPosition;
            const Vec3 ps = m_pParent->m_v3LocalScale;
            return {pw.x + ps.x * m_v3LocalPosition.x, pw.y + ps.y * m_v3LocalPosition.y,
                    pw.z + ps.z * m_v3LocalPosition.z};
        }
        return PositionInTree();
    }
    void SetPosition(Vec3 p);
    Vec3 LossyScale() const;  // product of the scales up to the root

    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;
    size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(size_t i) const { return i < m_components.size() ? m_components[i].get() : nullptr; }

private:
    friend class World;
    GameObject(World& world, std::string name);
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);
    void RefreshHierarchyFlag(bool parentActive);
    Vec3 PositionInTree() const;

    World* m_pWorld;
    // What a step reads and writes of every object (its flags, its parent and its place)
    // shares one cache line: the game places hundreds of objects per step, and the names
    // between would cost each of them a second line.
    bool m_bActiveSelf = true;
    bool m_bActiveInHierarchy = false;
    bool m_bDestroyQueued = false;
    bool m_bKeepAlive = false;
    GameObject* m_pParent = nullptr;
    Vec3 m_v3LocalPosition;
    Vec3 m_v3LocalScale{1, 1, 1};
    std::string m_strName;
    std::string m_strTag;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), nullptr));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        Component* p = c.get();
        if (p->m_bDestroyQueued) continue;
        // A final class has no heirs: its exact type is the only match, and comparing types
        // spares the hierarchy walk of a cast, which crowded steps pay per character.
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
        } else if (auto* t = dynamic_cast<T*>(p)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_bActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : m_children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_bActiveInHierarchy) return;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_bDestroyQueued) out.push_back(t);
    for (GameObject* child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* Component::GetComponent() const { return m_pOwner ? m_pOwner->GetComponent<T>() : nullptr; }

}  // namespace platform
