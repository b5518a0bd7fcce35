#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t serial = 0;
};

struct ObjectTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> free;
    uint32_t nextSerial = 1;  // serial 0 is never given, so a default handle is none
};

// Constant-initialised, so it is there before any object of any translation unit is made.
constinit inline ObjectTable g_objectTable{};

}  // namespace detail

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

    // The live object in that slot with that serial, or none. Inline: the world's searches
    // resolve a handle per pooled object per step.
    static Object* Resolve(uint32_t slot, uint32_t serial) {
        const detail::ObjectTable& t = detail::g_objectTable;
        if (serial == 0 || slot >= t.slots.size()) return nullptr;
        const detail::ObjectSlot& s = t.slots[slot];
        return s.serial == serial ? s.object : nullptr;
    }

private:
    uint32_t m_uSlot = 0;
    uint32_t m_uSerial = 0;
};

}  // namespace platform
