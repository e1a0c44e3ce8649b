#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/sched/Routine.h"

namespace eng {

class Behaviour;
class Clock;

/// Runs the routines of every behaviour. Each routine belongs to one behaviour; a routine is
/// resumed at most once per resume point and never in the frame (or fixed step) it suspended in,
/// except for end-of-frame waits and ended children, which resume their waiter at once.
class RoutineScheduler {
public:
    enum class Point { Frame, FixedStep, EndOfFrame };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Attach(const Clock& clock) { clock_ = &clock; }
    /// Starts the routine and runs it to its first wait before returning.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    /// Stops a routine and the children it awaits; safe from inside the routine itself.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    /// Called by the world at each point: Frame after Update, FixedStep after each fixed update,
    /// EndOfFrame after rendering.
    void Resume(Point point);
    void BeginFixedStep() { ++fixedSteps_; }
    /// Destroys every routine frame without resuming.
    void Clear();

private:
    friend struct Routine::promise_type::ChildAwaiter;

    struct Entry {
        std::uint64_t id = 0;
        std::uint64_t parent = 0;
        Behaviour* owner = nullptr;
        std::coroutine_handle<Routine::promise_type> handle;
        std::int64_t suspendFrame = 0;
        std::uint64_t suspendFixed = 0;
        double until = 0;
        bool running = false;
        bool ended = false;  // finished or stopped; the frame is freed at the next sweep
    };

    Entry* Find(std::uint64_t id) const;
    Entry& Add(Behaviour& owner, std::coroutine_handle<Routine::promise_type> handle, std::uint64_t parent);
    /// Resumes the entry, records its next wait, and wakes whoever waits for it once it ends.
    void Run(Entry& entry);
    /// Whether the entry's wait is over; an Until condition that throws is logged and ends the entry.
    bool Ready(Entry& entry, Point point);
    void MarkEnded(Entry& entry);
    /// Ends the entry and the children it awaits, without freeing anything.
    void MarkStopped(Entry& entry);
    void Sweep();

    const Clock* clock_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    // The scheduler whose routine is being resumed (the main thread runs one at a time): a
    // routine's child wait is handed to it.
    static inline RoutineScheduler* running_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace eng
