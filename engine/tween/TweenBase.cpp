/*
 * Runs a tween's life: settings, the playhead and its callbacks, and death. Advance and Complete
 * work out a target position and pass it to GoTo, which reads start values on leaving the delay,
 * lets the derived class move its targets through Seek, and then reports updates and completion.
 * Callbacks may kill the tween, so active_ is tested again after each one. Nested tweens refuse
 * direct control, as their sequence drives them through GoTo, Rewind and Deactivate.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenLog.h"
#include "engine/tween/TweenSettings.h"

namespace eng {

void TweenBase::SetDelay(float seconds) {
    // A sequence stores a child's length when it is added, so a later change of delay would put
    // the two out of step.
    if (owner_ || IsReached()) {
        TweenLog::Error("the delay of a nested or running tween cannot change");
        return;
    }
    if (!(seconds >= 0)) {
        TweenLog::Error("a delay must not be negative; using 0");
        seconds = 0;
    }
    delay_ = seconds;
}

void TweenBase::SetLoops(int loops, LoopType type) {
    if (owner_) {
        TweenLog::Error("the loops of a nested tween cannot change; set them before adding it to a sequence");
        return;
    }
    if (type == LoopType::Incremental && !CanLoopIncrementally()) {
        TweenLog::Warning("incremental loops apply to value tweens only; restarting each loop instead");
        type = LoopType::Restart;
    }
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenBase::SetLink(const Object& object) {
    link_ = object.Handle();
    linked_ = true;
}

void TweenBase::SetRelative(bool) {
    TweenLog::Warning("SetRelative applies to value tweens only; ignored");
}

void TweenBase::SetFrom() {
    TweenLog::Warning("From applies to value tweens only; ignored");
}

// Overwrites the ease and update type, so it has to run before the tween's own settings are made.
// Writing ease_ directly also avoids the warning that a sequence gives in SetEase.
void TweenBase::ApplyDefaults(const TweenSettings& settings) {
    ease_ = settings.defaultEase;
    updateType_ = settings.defaultUpdateType;
}

void TweenBase::Pause() {
    if (!active_)
        return;
    if (owner_) {
        TweenLog::Warning("a nested tween follows its sequence; pause the sequence instead");
        return;
    }
    playing_ = false;
}

void TweenBase::Play() {
    if (!active_)
        return;
    if (owner_) {
        TweenLog::Warning("a nested tween follows its sequence; play the sequence instead");
        return;
    }
    playing_ = true;
}

bool TweenBase::IsPlaying() const {
    // A dead tween's owner may be gone already; only a live one looks at it.
    return active_ && playing_ && (!owner_ || owner_->IsPlaying());
}

void TweenBase::Complete() {
    if (!active_)
        return;
    if (owner_) {
        TweenLog::Warning("a nested tween follows its sequence; complete the sequence instead");
        return;
    }
    // Checked before the jump, so that targets already destroyed are never written to.
    if (!LinkedTargetsAlive()) {
        Deactivate(false);
        return;
    }
    double end = FullDuration();
    // Endless loops stop at the end of the current one: with a delay of 1, a duration of 2 and the
    // playhead at 4, loop 1 is running and the end is 1 + 2 * 2 = 5.
    if (std::isinf(end)) {
        const LoopPoint now = PointAt(std::max(position_ - delay_, 0.0));
        end = delay_ + static_cast<double>(now.loop + 1) * duration_;
    }
    GoTo(end, true);
    if (!active_)
        return;
    if (!completed_) {
        // Endless loops never cross the end of the timeline, so their completion is announced here.
        completed_ = true;
        Invoke(onComplete_);
        if (!active_)
            return;
    }
    if (autoKill_)
        Deactivate(true);
}

void TweenBase::Kill(bool complete) {
    if (!active_)
        return;
    if (owner_) {
        TweenLog::Warning("a nested tween follows its sequence; kill the sequence instead");
        return;
    }
    if (complete)
        Complete();
    // Complete has already killed the tween if auto-kill is on; only a kept one goes on to be
    // killed here.
    if (!active_)
        return;
    Deactivate(LinkedTargetsAlive());
}

bool TweenBase::LinkedTargetsAlive() const {
    return !linked_ || Object::Resolve(link_) != nullptr;
}

// Does not look at playing_, so the caller has to skip paused tweens. A zero, negative or NaN step
// is ignored.
void TweenBase::Advance(double seconds) {
    if (!(seconds > 0) || completed_)
        return;
    const double full = FullDuration();
    double to = (position_ < 0 ? 0 : position_) + seconds;
    if (to >= full - kTimeTolerance)
        to = full;
    GoTo(to, true);
    if (active_ && completed_ && autoKill_)
        Deactivate(true);
}

void TweenBase::NestIn(const TweenBase& owner) {
    owner_ = &owner;
    if (loops_ < 0) {
        TweenLog::Warning("a tween looping forever cannot be nested; it plays once in its sequence");
        loops_ = 1;
    }
}

int TweenBase::EffectiveLoops() const {
    // Zero-length loops all happen at the same instant; one of them is enough.
    return duration_ > 0 ? loops_ : 1;
}

// A zero-length tween counts as one loop even when set to loop forever, so its duration is 0 and
// not infinite.
double TweenBase::LoopsDuration() const {
    const int loops = EffectiveLoops();
    return loops < 0 ? kAfterEnd : duration_ * loops;
}

double TweenBase::FullDuration() const {
    return delay_ + LoopsDuration();
}

void TweenBase::GoTo(double position, bool fire) {
    const double full = FullDuration();
    position = std::clamp(position, 0.0, full);
    const double from = position_;
    // Before the first move the position is minus infinity, so even GoTo(0) counts as a move.
    if (position == from)
        return;
    position_ = position;
    const double localTo = position - delay_;
    if (!started_) {
        // Still inside the delay: the position is kept, but no start values are read and no
        // callbacks run.
        if (localTo < -kTimeTolerance)
            return;
        started_ = true;
        Startup();
        if (fire) {
            Invoke(onStart_);
            if (!active_)
                return;
        }
    }
    const double span = LoopsDuration();
    const double localFrom = from - delay_;
    // With a delay of 1, going from 0.5 to 1.5 seeks from kBeforeStart to 0.5. Moving back into
    // the delay clamps to 0, which leaves the targets at their start.
    Seek(localFrom < 0 ? kBeforeStart : localFrom, std::clamp(localTo, 0.0, span), fire);
    if (!active_)
        return;
    if (fire) {
        Invoke(onUpdate_);
        if (!active_)
            return;
    }
    // completed_ stays set until Rewind, so passing the end again after a backward move does not
    // repeat OnComplete. A silent move sets it too.
    if (position >= full && from < full && !completed_) {
        completed_ = true;
        if (fire)
            Invoke(onComplete_);
    }
}

void TweenBase::Rewind() {
    if (!IsReached())
        return;
    // started_ stays true, so the next run reuses the start values and does not call OnStart
    // again.
    if (started_)
        RewindTargets();
    position_ = kBeforeStart;
    completed_ = false;
}

TweenBase::LoopPoint TweenBase::PointAt(double time) const {
    if (duration_ <= 0)
        return {0, time >= 0 ? 1.0f : 0.0f};
    // With a duration of 2, time 4 gives loop 1 at progress 1, not loop 2 at 0; under Yoyo that
    // progress is reported as 0.
    std::int64_t loop = time <= 0 ? 0 : static_cast<std::int64_t>(std::ceil(time / duration_)) - 1;
    if (loops_ > 0)
        loop = std::min<std::int64_t>(loop, loops_ - 1);
    float progress =
        static_cast<float>(std::clamp((time - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0));
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        progress = 1.0f - progress;
    return {loop, progress};
}

void TweenBase::Deactivate(bool withCallbacks) {
    if (!active_)
        return;
    // Cleared before OnKill runs, so a Kill from inside that callback does nothing.
    active_ = false;
    if (withCallbacks)
        Invoke(onKill_);
    OnDeactivated(withCallbacks);
}

void TweenBase::SetCallback(TweenCallback& slot, TweenCallback callback) {
    slot = std::move(callback);
    ++callbackWrites_;
}

void TweenBase::Invoke(TweenCallback& slot) {
    if (!slot)
        return;
    // The callback runs from a local so that it survives a write to its own slot; swapping a
    // std::function never allocates.
    const std::uint32_t writes = callbackWrites_;
    // The slot is empty while its callback runs, so invoking it again from inside does nothing
    // unless a new callback was set.
    TweenCallback callback;
    callback.swap(slot);
    callback();
    if (callbackWrites_ == writes)
        slot.swap(callback);
}

}  // namespace eng
