#pragma once

#include <coroutine>
#include <cstdint>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

class Component;

enum class EN_ROUTINE_WAIT : uint8_t { None, Frame, Seconds, Predicate };

// A staged routine: a coroutine owned by a component, resumed by the frame loop between
// frames. It runs at once up to its first wait when started; it ends, without resuming,
// when its component's object is destroyed or deactivated. The frame is allocated once
// when the routine is made; waiting allocates nothing.
class Routine {
public:
    struct promise_type {
        EN_ROUTINE_WAIT wait = EN_ROUTINE_WAIT::None;
        float seconds = 0;
        bool (*predicate)(const void*) = nullptr;
        const void* context = nullptr;
        Component* owner = nullptr;
        // Set by the scheduler when it arms the wait after a resume.
        uint64_t waitFrame = 0;
        double wakeTime = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& other) noexcept : m_h(std::exchange(other.m_h, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(other.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_h) m_h.destroy();
    }

    Handle Release() { return std::exchange(m_h, {}); }

    // `co_await Other()` inside a routine starts Other under the same component and waits
    // until it has ended.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle m_h;
};

// Names a started routine; reads as done once the routine has finished or was ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t slot, uint32_t serial) : m_uSlot(slot), m_uSerial(serial) {}
    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    void Stop() const;  // ends the routine at the next resume pass

private:
    uint32_t m_uSlot = 0;
    uint32_t m_uSerial = 0;
};

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

// Resumes at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = EN_ROUTINE_WAIT::Frame; }
    void await_resume() const noexcept {}
};

// Resumes at the first frame at least `seconds` of loop time later (never in the same frame).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = EN_ROUTINE_WAIT::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

template <class T>
concept HasIsDone = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// Waits until an operation reports done, looking at it once per frame. An operation that is
// already done does not wait. The operation must outlive the wait (the routine holds it).
template <class Op> struct UntilDone {
    const Op* op;
    bool await_ready() const { return !op || op->IsDone(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = EN_ROUTINE_WAIT::Predicate;
        h.promise().predicate = [](const void* c) { return static_cast<const Op*>(c)->IsDone(); };
        h.promise().context = op;
    }
    void await_resume() const noexcept {}
};

// Waits until a predicate holds; the predicate lives in the routine's frame while it waits.
template <class Pred> struct UntilTrue {
    Pred pred;
    bool await_ready() { return pred(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = EN_ROUTINE_WAIT::Predicate;
        h.promise().predicate = [](const void* c) { return (*static_cast<Pred*>(const_cast<void*>(c)))(); };
        h.promise().context = &pred;
    }
    void await_resume() const noexcept {}
};

template <HasIsDone Op> UntilDone<Op> Until(const Op& op) { return UntilDone<Op>{&op}; }
template <HasIsDone Op> UntilDone<Op> Until(const Op* op) { return UntilDone<Op>{op}; }
template <class Op>
requires HasIsDone<Op> UntilDone<Op> Until(const std::shared_ptr<Op>& op) { return UntilDone<Op>{op.get()}; }
template <class Pred>
requires(!HasIsDone<Pred> && std::is_invocable_r_v<bool, Pred&>) UntilTrue<Pred> Until(Pred pred) {
    return UntilTrue<Pred>{std::move(pred)};
}

}  // namespace platform
