#pragma once

#include <cstdint>

#include "platform/Object.h"
#include "platform/Prefetch.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class TypeInfo;
class World;

// Base of every component. The world calls the hooks; an object that is not active in the
// hierarchy gets no calls.
//  - Create: once, when the component's object is first active (also for a component added
//    at run time to an active object). Scene references are already set.
//  - Start: once, just before the component's first fixed step or frame while active, so an
//    object shown and hidden again within one frame never gets it.
//  - FixedUpdate: every fixed step; Update: every rendered frame.
//  - OnGui: every drawn frame, when the immediate-mode labels are gathered, once started.
//  - OnDisable: when the object stops being active in the hierarchy (itself or a parent
//    hidden), if Create ran.
//  - OnDestroy: when the object or component is destroyed, if Create ran.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_pOwner; }
    World& GetWorld() const;
    const TypeInfo* Type() const { return m_pType; }

    template <class T> T* GetComponent() const;

    // Starts the routine under this component: it runs at once up to its first wait.
    // Refused (and logged) while the object is inactive, as the routine would end at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    bool IsCreated() const { return m_bCreated; }

protected:
    // Set in the constructor of a component that only holds what others read (a renderer's
    // picture, a group's order): it still gets Create and OnDestroy, but the world leaves it
    // out of its per-step and per-frame calls, which a crowded scene would otherwise spend on
    // thousands of empty ones.
    bool m_bTakesNoCalls = false;

    // Names the fields the component's fixed step reads, first to last (members of this
    // object), so that the world asks for their memory a few components ahead of the call: a
    // crowded step visits hundreds of objects that lie apart, and would otherwise wait on
    // their lines one after another. Reads nothing and changes no value.
    void SetStepFields(const void* first, const void* last) {
        const auto uSelf = reinterpret_cast<uintptr_t>(this);
        const auto uFrom = reinterpret_cast<uintptr_t>(first);
        const auto uTo = reinterpret_cast<uintptr_t>(last);
        if (uFrom < uSelf || uTo < uFrom || uTo - uSelf >= UINT16_MAX) return;
        m_uStepFieldsOffset = static_cast<uint16_t>(uFrom - uSelf);
        m_uStepFieldsSize = static_cast<uint16_t>(uTo - uFrom + 1);
    }

    virtual void Create() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* m_pOwner = nullptr;
    const TypeInfo* m_pType = nullptr;
    int32_t m_nActiveIndex = -1;  // slot in the world's list of components that get calls
    bool m_bCreated = false;
    bool m_bStarted = false;
    bool m_bStartQueued = false;
    bool m_bDestroyQueued = false;
    bool m_bEnlistPending = false;
    uint16_t m_uStepFieldsOffset = 0;
    uint16_t m_uStepFieldsSize = 0;

    void PrefetchStepFields() const {
        __builtin_prefetch(m_pOwner);
        if (m_uStepFieldsSize == 0) return;
        const char* first = reinterpret_cast<const char*>(this) + m_uStepFieldsOffset;
        PrefetchRange(first, first + m_uStepFieldsSize - 1);
    }
};

}  // namespace platform
