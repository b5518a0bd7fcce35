#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// A worker that finishes while the process exits posts after static objects are destroyed;
// the queue must still take and run its task. The handler is registered before the queue
// exists, so it runs after anything the queue's first use registered for exit.
TEST(MainThreadDeathTest, APostDuringExitStillFindsTheQueue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit([] {
                static bool ran = false;
                MainThread::Post([] { ran = true; });
                MainThread::Pump();
                std::_Exit(ran ? 0 : 3);
            });
            for (int i = 0; i < 64; ++i) MainThread::Post([] {});
            MainThread::Pump();
            MainThread::Post([] {});  // left waiting when the exit comes
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
}
