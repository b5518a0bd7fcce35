/*
 * Gives each new object a table slot, a freed one before a new one, and a fresh serial;
 * destruction blanks the slot before offering it for reuse.
 */
#include "platform/Object.h"

namespace platform {

Object::Object() {
    detail::ObjectTable& t = detail::g_objectTable;
    if (!t.free.empty()) {
        m_uSlot = t.free.back();
        t.free.pop_back();
    } else {
        m_uSlot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    m_uSerial = t.nextSerial++;
    // The serial after 4294967295 wraps to 0 and is moved on to 1.
    if (t.nextSerial == 0) t.nextSerial = 1;
    t.slots[m_uSlot] = {this, m_uSerial};
}

Object::~Object() {
    detail::ObjectTable& t = detail::g_objectTable;
    t.slots[m_uSlot] = {nullptr, 0};
    t.free.push_back(m_uSlot);
}

}  // namespace platform
