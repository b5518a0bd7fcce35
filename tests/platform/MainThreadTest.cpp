#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <thread>

using platform::MainThread;

TEST(MainThread, PostedTasksRunAtThePumpInOrder) {
    MainThread::Reset();
    std::vector<int> order;
    std::thread worker([&] {
        MainThread::Post([&] { order.push_back(1); });
        MainThread::Post([&] { order.push_back(2); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    MainThread::Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    MainThread::Pump();
    EXPECT_EQ(order.size(), 2u);
}

TEST(MainThread, PollsRunEveryPumpUntilRemovedEvenByThemselves) {
    MainThread::Reset();
    int calls = 0;
    int id = 0;
    id = MainThread::AddPoll([&] {
        if (++calls == 3) MainThread::RemovePoll(id);
    });
    for (int i = 0; i < 5; ++i) MainThread::Pump();
    EXPECT_EQ(calls, 3);
}
