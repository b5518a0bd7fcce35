#include "platform/Object.h"

#include <vector>

namespace platform {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t serial = 0;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    uint32_t nextSerial = 1;  // serial 0 is never given, so a default handle is none
};

Table& T() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = T();
    if (!t.free.empty()) {
        m_uSlot = t.free.back();
        t.free.pop_back();
    } else {
        m_uSlot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    m_uSerial = t.nextSerial++;
    if (t.nextSerial == 0) t.nextSerial = 1;
    t.slots[m_uSlot] = {this, m_uSerial};
}

Object::~Object() {
    Table& t = T();
    t.slots[m_uSlot] = {nullptr, 0};
    t.free.push_back(m_uSlot);
}

Object* Object::Resolve(uint32_t slot, uint32_t serial) {
    Table& t = T();
    if (serial == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.serial == serial ? s.object : nullptr;
}

}  // namespace platform
