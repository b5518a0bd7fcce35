#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// Fixed slots for outgoing frames, written one at a time in the order they were queued.
//
// A frame is copied into the next slot and lent to the socket until its write completes, so
// a slot is reused only after the write of its earlier frame has finished: when the next slot
// is still lent, the ring is full and refuses the frame. Not thread-safe: the owner locks.
class SendRing {
public:
    // Allocates and zeroes `slotCount` slots of `slotSize` bytes; the next slot is 0.
    void Create(int slotSize, int slotCount);

    int SlotSize() const { return m_nSlotSize; }
    int SlotCount() const { return m_nSlotCount; }

    // The slot the next frame uses; it advances by one per queued frame and wraps.
    int Next() const { return m_nNext; }
    bool IsFull() const;

    // The next slot's bytes, to fill before `Queue`. Empty when the ring is full.
    std::span<uint8_t> NextSlot();

    // Queues the next slot's first `size` bytes. Returns true when no write is outstanding, so
    // the caller starts the write of `Writing()` now.
    bool Queue(int size);

    // The frame being written (or to write now), empty when none.
    std::span<const uint8_t> Writing() const;

    // The outstanding write finished. Returns true when another frame is queued, so the caller
    // starts the write of `Writing()` now.
    bool Written();

    // Forgets the queued frames that are not yet being written (their connection is gone);
    // the frame being written stays lent until its completion.
    void DropQueued();

    int Queued() const { return m_nCount; }

private:
    std::unique_ptr<uint8_t[]> m_byData;
    std::unique_ptr<int[]> m_anSize;  // bytes queued in each slot
    int m_nSlotSize = 0;
    int m_nSlotCount = 0;
    int m_nNext = 0;  // next slot to fill
    int m_nFirst = 0;  // oldest queued slot: the one being written while m_bWriting
    int m_nCount = 0;  // queued slots, the one being written included
    bool m_bWriting = false;
};

}  // namespace platform
