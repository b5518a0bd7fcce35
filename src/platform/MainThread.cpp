#include "platform/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Poll {
    int id;
    std::function<void()> fn;
};

struct State {
    std::mutex mutex;  // guards `posted` only: polls are main-thread data
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;
    std::vector<Poll> polls;
    int nextId = 1;
};

// Never destroyed: a worker still finishing while the process exits may post after static
// objects have gone, and its post must still find a queue.
State& S() {
    static State* s = new State;
    return *s;
}

}  // namespace

void MainThread::Post(std::function<void()> task) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.posted.push_back(std::move(task));
}

int MainThread::AddPoll(std::function<void()> poll) {
    State& s = S();
    int id = s.nextId++;
    s.polls.push_back({id, std::move(poll)});
    return id;
}

void MainThread::RemovePoll(int id) {
    State& s = S();
    for (auto& p : s.polls)
        if (p.id == id) p.fn = nullptr;  // erased after the current pump, so a poll may remove itself
}

void MainThread::Pump() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.running.swap(s.posted);
    }
    for (auto& task : s.running) task();
    s.running.clear();
    // A poll may add polls; index, not iterators, so growth is safe.
    for (size_t i = 0; i < s.polls.size(); ++i)
        if (s.polls[i].fn) {
            auto fn = s.polls[i].fn;
            fn();
        }
    std::erase_if(s.polls, [](const Poll& p) { return !p.fn; });
}

void MainThread::Reset() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.posted.clear();
    }
    s.polls.clear();
}

}  // namespace platform
