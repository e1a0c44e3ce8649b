#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace eng {

struct TweenSettings;

/// Shared core of every tween and sequence: settings, callbacks, play state and the playhead.
/// Owned through std::shared_ptr by the TweenScheduler (top-level tweens) or by a sequence (nested
/// ones); game code reaches it through Tween and Sequence handles. Main thread only.
///
/// The playhead runs over the tween's full timeline, in seconds: the delay, then the loops one after
/// another. A tween reads its start values when the playhead first leaves the delay, never earlier.
class TweenBase {
public:
    /// `loopDuration`: seconds of one loop.
    explicit TweenBase(double loopDuration = 0) : duration_(loopDuration) {}
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // --- settings -----------------------------------------------------------------------------
    void SetId(std::string id) { id_ = std::move(id); }
    std::string_view id() const { return id_; }
    /// Seconds before the first loop; negative values are logged and taken as 0. Refused (logged)
    /// once the tween is nested or running.
    void SetDelay(float seconds);
    /// Loop count; any negative value loops forever, 0 plays once like 1. Refused (logged) once the
    /// tween is nested.
    void SetLoops(int loops, LoopType type);
    void SetUpdateType(TweenUpdateType type) { updateType_ = type; }
    TweenUpdateType updateType() const { return updateType_; }
    /// Binds the tween to an engine object: once it is destroyed the tween dies silently at its next
    /// update (or at the next call that would touch its targets).
    void SetLink(const Object& object);
    /// Whether the tween is killed once it completes (default); a kept tween stays active, complete.
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    virtual void SetEase(Ease ease) { ease_ = ease; }
    /// The end value is an offset from the start value read when the tween starts.
    virtual void SetRelative(bool relative);
    /// Runs from the end value to the value read at the start instead.
    virtual void SetFrom();
    void ApplyDefaults(const TweenSettings& settings);

    void SetOnStart(TweenCallback callback) { SetCallback(onStart_, std::move(callback)); }
    void SetOnUpdate(TweenCallback callback) { SetCallback(onUpdate_, std::move(callback)); }
    void SetOnComplete(TweenCallback callback) { SetCallback(onComplete_, std::move(callback)); }
    void SetOnKill(TweenCallback callback) { SetCallback(onKill_, std::move(callback)); }

    // --- control ------------------------------------------------------------------------------
    // Pause, Play, Complete and Kill act on top-level tweens only; a nested tween follows its sequence.
    void Pause();
    void Play();
    /// Jumps to the end (for endless loops: the end of the current loop), running the callbacks that
    /// the jump passes and then OnComplete; then kills the tween unless auto-kill is off.
    void Complete();
    /// Kills: OnKill runs (after OnComplete when completing). Does nothing to a dead tween.
    void Kill(bool complete);
    bool IsActive() const { return active_; }
    bool IsPlaying() const;

    // --- driving (scheduler and sequences) ----------------------------------------------------
    bool IsTopLevel() const { return active_ && !owner_; }
    bool IsPaused() const { return !playing_; }
    /// False once an object bound to this tween (or, for a sequence, to any tween in it) is destroyed.
    virtual bool LinkedTargetsAlive() const;
    /// Moves a top-level tween on by `seconds` of its own clock; completes and kills it at the end.
    /// A zero step changes nothing.
    void Advance(double seconds);
    /// Kills at once, without the checks of Kill; without callbacks when its targets or its
    /// callbacks' owners may be gone. A sequence takes its children with it.
    void Deactivate(bool withCallbacks);
    std::int64_t bornFrame() const { return bornFrame_; }
    void SetBornFrame(std::int64_t frame) { bornFrame_ = frame; }

    /// Whether it can go into a sequence: alive, top level, never advanced.
    bool IsFresh() const { return IsTopLevel() && position_ == kBeforeStart; }
    void NestIn(const TweenBase& owner);
    /// Delay plus all loops; infinite for endless loops.
    double FullDuration() const;
    /// Moves the playhead to `position` (seconds of the full timeline, clamped to it), reading the
    /// start values when it first leaves the delay and, with `fire`, running the callbacks it passes.
    void GoTo(double position, bool fire);
    /// Puts the targets back to their start values and the playhead before the start, silently;
    /// start values read earlier are kept.
    void Rewind();
    /// Whether the playhead has moved since the last rewind.
    bool IsReached() const { return position_ != kBeforeStart; }

    /// Frame times summed in float fall a hair short of the decimal durations they add up to
    /// (5 x 0.02f < 0.1f); a playhead this close to a point in time (seconds) counts as there.
    static constexpr double kTimeTolerance = 1e-5;
    static constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
    static constexpr double kAfterEnd = std::numeric_limits<double>::infinity();

protected:
    /// Reads the start values.
    virtual void Startup() = 0;
    /// Moves across the loops from `from` to `to` (seconds after the delay; `from` may be
    /// kBeforeStart). Must stop as soon as the tween is no longer active.
    virtual void Seek(double from, double to, bool fire) = 0;
    virtual void RewindTargets() = 0;
    /// Runs after the tween itself was killed.
    virtual void OnDeactivated(bool /*withCallbacks*/) {}
    virtual bool CanLoopIncrementally() const { return true; }

    /// Loop number (0-based) and linear progress in it at `time` seconds after the delay; loop k
    /// covers (k * duration, (k + 1) * duration], so a loop's end belongs to it. Yoyo loops with an
    /// odd number report reversed progress.
    struct LoopPoint {
        std::int64_t loop;
        float progress;
    };
    LoopPoint PointAt(double time) const;
    int EffectiveLoops() const;
    double LoopsDuration() const;
    /// Runs a callback slot; the callback may replace or clear its own slot meanwhile.
    void Invoke(TweenCallback& slot);

    std::string id_;
    TweenCallback onStart_;
    TweenCallback onUpdate_;
    TweenCallback onComplete_;
    TweenCallback onKill_;
    double duration_;  // one loop, seconds
    double delay_ = 0;
    double position_ = kBeforeStart;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    TweenUpdateType updateType_ = TweenUpdateType::Scaled;
    bool linked_ = false;
    bool autoKill_ = true;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    ObjectHandle link_;
    const TweenBase* owner_ = nullptr;
    std::int64_t bornFrame_ = -1;

private:
    void SetCallback(TweenCallback& slot, TweenCallback callback);

    std::uint32_t callbackWrites_ = 0;
};

}  // namespace eng
