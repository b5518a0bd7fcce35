#pragma once

#include <functional>

namespace platform {

// The hand-over point between worker threads and the main thread, and the place where the
// platform's services (HTTP transfers, asynchronous loads) are polled once per frame.
// The frame loop calls Pump() between frames; everything a pump runs is on the main thread.
class MainThread {
public:
    // Any thread: runs `task` on the main thread at the next Pump(), in posting order.
    static void Post(std::function<void()> task);

    // Main thread: `poll` is called once per Pump() until removed. Returns its id.
    static int AddPoll(std::function<void()> poll);
    static void RemovePoll(int id);

    // Main thread, between frames: runs the posted tasks, then every poll.
    static void Pump();

    // Tests: drops every posted task and poll.
    static void Reset();
};

// An operation that completes over several frames (a load, a download). Staged routines wait
// on IsDone(); the owner sets progress and completion on the main thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_bDone; }
    float Progress() const { return m_fProgress; }

protected:
    void SetProgress(float progress) { m_fProgress = progress; }
    void Finish() {
        m_fProgress = 1.0f;
        m_bDone = true;
    }

private:
    bool m_bDone = false;
    float m_fProgress = 0.0f;
};

}  // namespace platform
