/*
 * Keeps outgoing frames in a circular buffer of fixed slots with at most one write outstanding.
 * The owner fills NextSlot, calls Queue, and starts a write of Writing when Queue returns true;
 * each completion goes to Written, whose true result asks for the next write. m_bWriting carries
 * that hand-over between the two calls.
 */
#include "platform/net/SendRing.h"

#include <algorithm>
#include <cstring>

namespace platform {

void SendRing::Create(int slotSize, int slotCount) {
    const int size = std::max(slotSize, 1);
    const int count = std::max(slotCount, 1);
    if (!m_byData || size != m_nSlotSize || count != m_nSlotCount) {
        m_byData = std::make_unique<uint8_t[]>(static_cast<size_t>(size) * static_cast<size_t>(count));
        m_anSize = std::make_unique<int[]>(static_cast<size_t>(count));
    }
    m_nSlotSize = size;
    m_nSlotCount = count;
    std::memset(m_byData.get(), 0, static_cast<size_t>(size) * static_cast<size_t>(count));
    std::fill_n(m_anSize.get(), count, 0);
    m_nNext = 0;
    m_nFirst = 0;
    m_nCount = 0;
    m_bWriting = false;
}

bool SendRing::IsFull() const { return m_nCount >= m_nSlotCount; }

std::span<uint8_t> SendRing::NextSlot() {
    if (!m_byData || IsFull()) return {};
    return {m_byData.get() + static_cast<size_t>(m_nNext) * static_cast<size_t>(m_nSlotSize),
            static_cast<size_t>(m_nSlotSize)};
}

bool SendRing::Queue(int size) {
    if (!m_byData || IsFull()) return false;
    // A size beyond the slot is cut to it: with 8-byte slots, 12 is stored as 8.
    m_anSize[static_cast<size_t>(m_nNext)] = std::clamp(size, 0, m_nSlotSize);
    m_nNext = (m_nNext + 1) % m_nSlotCount;
    ++m_nCount;
    if (m_bWriting) return false;
    m_bWriting = true;
    return true;
}

std::span<const uint8_t> SendRing::Writing() const {
    if (!m_bWriting) return {};
    return {m_byData.get() + static_cast<size_t>(m_nFirst) * static_cast<size_t>(m_nSlotSize),
            static_cast<size_t>(m_anSize[static_cast<size_t>(m_nFirst)])};
}

bool SendRing::Written() {
    if (!m_bWriting) return false;
    m_nFirst = (m_nFirst + 1) % m_nSlotCount;
    --m_nCount;
    m_bWriting = m_nCount > 0;
    return m_bWriting;
}

void SendRing::DropQueued() {
    // Queued slots are contiguous from m_nFirst to m_nNext; keeping only the one being
    // written means the next frame goes right after it, which keeps them contiguous.
    if (m_bWriting) {
        m_nCount = 1;
        // With 4 slots, slot 3 being written and slots 0 and 1 queued, the count falls from 3 to 1
        // and the next frame goes to slot 0.
        m_nNext = (m_nFirst + 1) % m_nSlotCount;
    } else {
        m_nCount = 0;
        m_nFirst = m_nNext;
    }
}

}  // namespace platform
