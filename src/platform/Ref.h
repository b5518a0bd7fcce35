#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/Object.h"

namespace platform {

// A handle to a scene object or component that reads as none once its target is destroyed.
// Game code keeps these instead of raw pointers wherever the target may go away (pooled
// world objects keep theirs; interface entries and effects are destroyed and replaced).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* target) {  // NOLINT: implicit, so a pointer can be stored where a handle is kept
        if (target) {
            m_uSlot = target->SlotIndex();
            m_uSerial = target->Serial();
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(m_uSlot, m_uSerial)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() { m_uSlot = m_uSerial = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t m_uSlot = 0;
    uint32_t m_uSerial = 0;
};

}  // namespace platform
