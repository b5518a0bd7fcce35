#include "platform/net/SendRing.h"

#include <gtest/gtest.h>

#include <vector>

using platform::SendRing;

namespace {

// Queues one frame whose first byte is `tag`; returns whether the write starts now.
bool QueueTagged(SendRing& ring, uint8_t tag, int size = 1) {
    auto slot = ring.NextSlot();
    if (slot.empty()) return false;
    slot[0] = tag;
    return ring.Queue(size);
}

TEST(SendRing, OneWriteAtATimeInQueueOrder) {
    SendRing ring;
    ring.Create(8, 4);
    EXPECT_TRUE(QueueTagged(ring, 1));  // nothing outstanding: write now
    EXPECT_FALSE(QueueTagged(ring, 2));  // queued behind it
    EXPECT_FALSE(QueueTagged(ring, 3));
    std::vector<int> written;
    do {
        written.push_back(ring.Writing()[0]);
    } while (ring.Written());
    EXPECT_EQ(written, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ring.Writing().empty());
    EXPECT_EQ(ring.Next(), 3);
}

TEST(SendRing, FullRingRefusesUntilTheOldestWriteCompletes) {
    SendRing ring;
    ring.Create(8, 3);
    QueueTagged(ring, 1);
    QueueTagged(ring, 2);
    QueueTagged(ring, 3);
    EXPECT_TRUE(ring.IsFull());
    EXPECT_TRUE(ring.NextSlot().empty());  // slot 0 is still lent to the socket
    EXPECT_FALSE(ring.Queue(1));
    EXPECT_EQ(ring.Writing()[0], 1);
    ASSERT_TRUE(ring.Written());
    EXPECT_EQ(ring.Next(), 0);
    EXPECT_FALSE(QueueTagged(ring, 4));  // reuses slot 0, queued behind 2 and 3
    std::vector<int> written;
    do {
        written.push_back(ring.Writing()[0]);
    } while (ring.Written());
    EXPECT_EQ(written, (std::vector<int>{2, 3, 4}));
}

TEST(SendRing, DroppingKeepsOnlyTheFrameBeingWritten) {
    SendRing ring;
    ring.Create(8, 4);
    QueueTagged(ring, 1, 5);
    QueueTagged(ring, 2);
    QueueTagged(ring, 3);
    ring.DropQueued();
    EXPECT_EQ(ring.Queued(), 1);
    EXPECT_EQ(ring.Writing().size(), 5u);  // still lent: its bytes must stay put
    EXPECT_FALSE(QueueTagged(ring, 4));  // waits for the lent frame
    ASSERT_TRUE(ring.Written());
    EXPECT_EQ(ring.Writing()[0], 4);
    EXPECT_FALSE(ring.Written());

    ring.DropQueued();  // nothing outstanding: the ring is empty and the next slot stays
    EXPECT_EQ(ring.Queued(), 0);
    const int next = ring.Next();
    EXPECT_TRUE(QueueTagged(ring, 5));
    EXPECT_EQ(ring.Next(), (next + 1) % 4);
}

TEST(SendRing, SizesAreKeptPerSlot) {
    SendRing ring;
    ring.Create(16, 2);
    QueueTagged(ring, 1, 16);
    QueueTagged(ring, 2, 7);
    EXPECT_EQ(ring.Writing().size(), 16u);
    ring.Written();
    EXPECT_EQ(ring.Writing().size(), 7u);
}

}  // namespace
