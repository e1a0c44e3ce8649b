#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object/Object.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenTypes.h"

namespace eng {

/// What Tween and Sequence handles share: a strong, cheap-to-copy reference to one tween that stays
/// safe after the tween dies (every call on a dead or empty handle does nothing, IsActive() is
/// false). Handles compare equal when they refer to the same tween. Setters return the handle for
/// chaining. `Self` is the handle class itself.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenBase> core) : core_(std::move(core)) {}

    /// Tag matched by Tweens::Kill and Tweens::IsTweening (exact, case-sensitive).
    Self& SetId(std::string id) {
        return Apply([&](TweenBase& t) { t.SetId(std::move(id)); });
    }
    std::string_view id() const { return core_ ? core_->id() : std::string_view{}; }
    /// Seconds before the tween starts; set it before the tween runs or is added to a sequence.
    Self& SetDelay(float seconds) {
        return Apply([&](TweenBase& t) { t.SetDelay(seconds); });
    }
    /// Plays `loops` times (-1: forever) with the given loop type.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([&](TweenBase& t) { t.SetLoops(loops, type); });
    }
    /// Game time (default, unless changed by Tweens::SetDefaultUpdateType) or real time. Ignored for
    /// a tween inside a sequence: the sequence's clock drives it.
    Self& SetUpdate(TweenUpdateType type) {
        return Apply([&](TweenBase& t) { t.SetUpdateType(type); });
    }
    /// Binds the tween to `object`: once the object is destroyed the tween dies silently, running
    /// none of its callbacks and never touching its target again.
    Self& SetLink(const Object& object) {
        return Apply([&](TweenBase& t) { t.SetLink(object); });
    }
    /// Whether the tween dies once it completes (default true).
    Self& SetAutoKill(bool autoKill) {
        return Apply([&](TweenBase& t) { t.SetAutoKill(autoKill); });
    }

    /// When it starts: after the delay, once the start values are read.
    Self& OnStart(TweenCallback callback) {
        return Apply([&](TweenBase& t) { t.SetOnStart(std::move(callback)); });
    }
    /// After every step that moved it.
    Self& OnUpdate(TweenCallback callback) {
        return Apply([&](TweenBase& t) { t.SetOnUpdate(std::move(callback)); });
    }
    /// When it reaches its end, or when completed.
    Self& OnComplete(TweenCallback callback) {
        return Apply([&](TweenBase& t) { t.SetOnComplete(std::move(callback)); });
    }
    /// When it dies (after OnComplete when completing); not when it dies with its bound object.
    Self& OnKill(TweenCallback callback) {
        return Apply([&](TweenBase& t) { t.SetOnKill(std::move(callback)); });
    }

    void Pause() const {
        Apply([](TweenBase& t) { t.Pause(); });
    }
    void Play() const {
        Apply([](TweenBase& t) { t.Play(); });
    }
    /// Jumps to the end, runs the callbacks the jump passes and OnComplete, then kills (with auto-kill).
    void Complete() const {
        Apply([](TweenBase& t) { t.Complete(); });
    }
    void Kill(bool complete = false) const {
        Apply([&](TweenBase& t) { t.Kill(complete); });
    }
    /// False once killed (or for an empty handle).
    bool IsActive() const { return core_ && core_->IsActive(); }
    /// Active and not paused (a nested tween: its sequence is playing).
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }

    /// The tween itself, for the library's own plumbing.
    const std::shared_ptr<TweenBase>& core() const { return core_; }

    friend bool operator==(const Self& a, const Self& b) { return a.core_ == b.core_; }

protected:
    template <class F>
    Self& Apply(F&& f) {
        if (core_)
            f(*core_);
        return static_cast<Self&>(*this);
    }
    template <class F>
    void Apply(F&& f) const {
        if (core_)
            f(*core_);
    }

    std::shared_ptr<TweenBase> core_;
};

}  // namespace eng
