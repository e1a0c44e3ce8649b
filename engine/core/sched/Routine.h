#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        NextFrame,
        ScaledSeconds,
        RealSeconds,
        EndOfFrame,
        FixedStep,
        Until,
        Child
    };
    Kind kind = Kind::NextFrame;
    float seconds = 0;            // ScaledSeconds / RealSeconds: how long
    std::function<bool()> until;  // Until: resume once it returns true
    std::uint64_t child = 0;      // Child: routine id to wait for

    static RoutineWait Of(Kind kind, float seconds = 0, std::uint64_t child = 0) {
        RoutineWait w;
        w.kind = kind;
        w.seconds = seconds;
        w.child = child;
        return w;
    }
};

/// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A resumable routine: a C++20 coroutine returning Routine. It does nothing until a Behaviour
/// starts it (Behaviour::StartRoutine) or another routine awaits it (`co_await Child()`), which
/// runs the child at once and resumes the parent when the child ends. Inside, `co_await` one of
/// the waits below. Move-only; destroying an unstarted Routine frees its frame.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t pendingChild = 0;  // set while the awaited child is being started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        /// An exception ends the routine; it is logged like any failing hook.
        void unhandled_exception() noexcept;
        /// Awaiting a Routine starts it as a child of the same owner.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& a) {
            return std::forward<Awaitable>(a);
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.Release()};
}

/// Awaitable that records a wait in the routine's promise and suspends.
struct WaitFor {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Resume on the next frame, after the updates.
inline WaitFor NextFrame() {
    return {RoutineWait::Of(RoutineWait::Kind::NextFrame)};
}
/// Resume once `seconds` of scaled time have passed (never while the time scale is 0). A wait of 0
/// or less resumes on the next frame.
inline WaitFor Seconds(float seconds) {
    return {RoutineWait::Of(RoutineWait::Kind::ScaledSeconds, seconds)};
}
/// Resume once `seconds` of real time have passed, whatever the time scale.
inline WaitFor RealSeconds(float seconds) {
    return {RoutineWait::Of(RoutineWait::Kind::RealSeconds, seconds)};
}
/// Resume at the end of this frame, after rendering.
inline WaitFor EndOfFrame() {
    return {RoutineWait::Of(RoutineWait::Kind::EndOfFrame)};
}
/// Resume after the next fixed (physics) step.
inline WaitFor NextFixedStep() {
    return {RoutineWait::Of(RoutineWait::Kind::FixedStep)};
}
/// Resume on the first frame (from the next one on) at which `condition` returns true.
inline WaitFor Until(std::function<bool()> condition) {
    RoutineWait w = RoutineWait::Of(RoutineWait::Kind::Until);
    w.until = std::move(condition);
    return {std::move(w)};
}
/// Resume once the started routine `handle` has ended (at once if it already has).
inline WaitFor Finished(RoutineHandle handle) {
    return {RoutineWait::Of(RoutineWait::Kind::Child, 0, handle.id)};
}

}  // namespace eng
