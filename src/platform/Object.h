#pragma once

#include <cstdint>

namespace platform {

// Base of everything a handle can point at (scene objects and components). Each live object
// holds one slot of a process-wide table; a handle keeps the slot index and the serial the
// slot had when the handle was taken, so a handle to a destroyed object reads as none even
// after its slot is reused. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return m_uSlot; }
    uint32_t Serial() const { return m_uSerial; }

    // The live object in that slot with that serial, or none.
    static Object* Resolve(uint32_t slot, uint32_t serial);

private:
    uint32_t m_uSlot = 0;
    uint32_t m_uSerial = 0;
};

}  // namespace platform
