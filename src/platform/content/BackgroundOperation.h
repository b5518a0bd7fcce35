#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "platform/MainThread.h"

namespace platform {

// An AsyncOperation whose work runs on a worker thread of its own and whose result, progress
// and completion are handed to the main thread through MainThread::Post, so whoever waits on
// it sees them change only between frames. The work must not touch main-thread state.
template <class Result> class BackgroundOperation : public AsyncOperation {
public:
    // The work reports progress 0..1 through the function it is given (any rate; only changes
    // of at least a hundredth are handed over).
    using Work = std::function<Result(const std::function<void(float)>& report)>;

    static std::shared_ptr<BackgroundOperation> Start(Work work) {
        auto op = std::shared_ptr<BackgroundOperation>(new BackgroundOperation());
        std::weak_ptr<BackgroundOperation> weak = op;
        op->m_thread = std::thread([weak, work = std::move(work)]() mutable {
            float lastPosted = 0.0f;
            auto report = [&](float progress) {
                if (progress < lastPosted + 0.01f) return;
                lastPosted = progress;
                MainThread::Post([weak, progress] {
                    if (auto self = weak.lock(); self && !self->IsDone()) self->SetProgress(progress);
                });
            };
            Result result = work(report);
            work = nullptr;  // what the work holds is released here, not on a later pump
            MainThread::Post([weak, result = std::move(result)]() mutable {
                if (auto self = weak.lock()) {
                    self->m_result = std::move(result);
                    self->Finish();
                }
            });
        });
        return op;
    }

    // An operation that is complete at once (a refused request): no thread, no pump needed.
    static std::shared_ptr<BackgroundOperation> Done(Result result) {
        auto op = std::shared_ptr<BackgroundOperation>(new BackgroundOperation());
        op->m_result = std::move(result);
        op->Finish();
        return op;
    }

    ~BackgroundOperation() override {
        if (m_thread.joinable()) m_thread.join();
    }
    BackgroundOperation(const BackgroundOperation&) = delete;
    BackgroundOperation& operator=(const BackgroundOperation&) = delete;

    // Valid once IsDone().
    const Result& Value() const { return m_result; }

private:
    BackgroundOperation() = default;
    Result m_result{};
    std::thread m_thread;
};

}  // namespace platform
