#include "engine/core/sched/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/log/Guarded.h"
#include "engine/core/world/Clock.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_) {
        if (entry->handle)
            entry->handle.destroy();
    }
    entries_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& entry : entries_) {
        if (entry->id == id)
            return entry.get();
    }
    return nullptr;
}

RoutineScheduler::Entry& RoutineScheduler::Add(Behaviour& owner,
                                               std::coroutine_handle<Routine::promise_type> handle,
                                               std::uint64_t parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->parent = parent;
    entry->owner = &owner;
    entry->handle = handle;
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle)
        return {};
    Entry& entry = Add(owner, handle, 0);
    std::uint64_t id = entry.id;
    Run(entry);
    return RoutineHandle{id};
}

void RoutineScheduler::Run(Entry& entry) {
    Entry* previous = current_;
    RoutineScheduler* previousScheduler = std::exchange(running_, this);
    current_ = &entry;
    entry.running = true;
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    entry.running = false;
    current_ = previous;
    running_ = previousScheduler;

    if (entry.ended)
        return;  // stopped from inside
    if (entry.handle.done()) {
        MarkEnded(entry);
        return;
    }
    const RoutineWait& wait = entry.handle.promise().wait;
    entry.suspendFrame = clock_ ? clock_->frameCount() : 0;
    entry.suspendFixed = fixedSteps_;
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledSeconds:
            entry.until = (clock_ ? clock_->timeExact() : 0) + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            entry.until = (clock_ ? clock_->unscaledTimeExact() : 0) + wait.seconds;
            break;
        case RoutineWait::Kind::Child: {
            const Entry* target = Find(wait.child);
            if (!target || target->ended)
                Run(entry);  // nothing left to wait for
            break;
        }
        default:
            break;
    }
}

void RoutineScheduler::MarkEnded(Entry& entry) {
    entry.ended = true;
    std::uint64_t id = entry.id;
    // Wake every routine waiting for this one; they continue in the same frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& waiter = *entries_[i];
        if (!waiter.ended && !waiter.running && waiter.handle &&
            waiter.handle.promise().wait.kind == RoutineWait::Kind::Child &&
            waiter.handle.promise().wait.child == id) {
            waiter.handle.promise().wait.child = 0;
            Run(waiter);
        }
    }
}

bool RoutineScheduler::Ready(Entry& entry, Point point) {
    const RoutineWait& wait = entry.handle.promise().wait;
    const std::int64_t frame = clock_ ? clock_->frameCount() : 0;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return point == Point::Frame && frame > entry.suspendFrame;
        case RoutineWait::Kind::ScaledSeconds:
            return point == Point::Frame && frame > entry.suspendFrame && clock_->timeExact() >= entry.until;
        case RoutineWait::Kind::RealSeconds:
            return point == Point::Frame && frame > entry.suspendFrame &&
                   clock_->unscaledTimeExact() >= entry.until;
        case RoutineWait::Kind::Until: {
            if (point != Point::Frame || frame <= entry.suspendFrame)
                return false;
            if (!wait.until)
                return true;
            bool met = false;
            bool threw = true;
            Guarded([&] {
                met = wait.until();
                threw = false;
            });
            if (threw)
                MarkEnded(entry);
            return met;
        }
        case RoutineWait::Kind::EndOfFrame:
            return point == Point::EndOfFrame;
        case RoutineWait::Kind::FixedStep:
            return point == Point::FixedStep && fixedSteps_ > entry.suspendFixed;
        case RoutineWait::Kind::Child: {
            // An awaited routine that was stopped rather than finished releases its waiter here.
            const Entry* target = Find(wait.child);
            return point == Point::Frame && (!target || target->ended);
        }
    }
    return false;
}

void RoutineScheduler::Resume(Point point) {
    // Until conditions run game code that may stop routines; the entries stay until the sweep below.
    ++resumeDepth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.ended || entry.running)
            continue;
        if (Ready(entry, point) && !entry.ended)
            Run(entry);
    }
    --resumeDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resumeDepth_ > 0)
        return;
    auto ended = [](const std::unique_ptr<Entry>& e) { return e->ended && !e->running; };
    for (auto& entry : entries_) {
        if (ended(entry) && entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), ended), entries_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = Find(handle.id);
    if (!entry || entry->ended)
        return;
    MarkStopped(*entry);
    Sweep();
}

void RoutineScheduler::MarkStopped(Entry& entry) {
    entry.ended = true;
    for (auto& other : entries_) {
        if (other->parent == entry.id && !other->ended)
            MarkStopped(*other);
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner)
            entry->ended = true;
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->ended;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void Routine::promise_type::unhandled_exception() noexcept {
    Guarded([] { std::rethrow_exception(std::current_exception()); });
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineScheduler* scheduler = RoutineScheduler::running_;
    RoutineScheduler::Entry* self = scheduler ? scheduler->current_ : nullptr;
    auto handle = std::exchange(child, {});
    // A routine stopped before this wait starts no child and goes no further.
    if (!self || !handle || self->ended) {
        if (handle)
            handle.destroy();
        return self && self->ended;
    }
    RoutineScheduler::Entry& entry = scheduler->Add(*self->owner, handle, self->id);
    std::uint64_t childId = entry.id;
    parent.promise().wait = RoutineWait::Of(RoutineWait::Kind::Child, 0, childId);
    scheduler->Run(entry);
    // A child that ended at once lets the parent go on without suspending, unless the child
    // stopped the parent.
    const RoutineScheduler::Entry* after = scheduler->Find(childId);
    return self->ended || (after && !after->ended);
}

}  // namespace eng
