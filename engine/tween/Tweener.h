#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenLog.h"
#include "engine/tween/TweenTraits.h"

namespace eng {

/// A tween of one value of type T, read through a getter when it starts and written through a
/// setter at every step. `Traits` supplies the value arithmetic (see TweenTraits).
template <class T, class Traits = TweenTraits<T>>
class Tweener final : public TweenBase {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// `duration` in seconds, one loop; not negative.
    Tweener(Getter getter, Setter setter, T end, float duration)
        : TweenBase(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void SetRelative(bool relative) override {
        if (RefuseOnceStarted("SetRelative"))
            return;
        relative_ = relative;
    }
    void SetFrom() override {
        if (RefuseOnceStarted("From"))
            return;
        from_ = true;
    }

protected:
    void Startup() override {
        const T current = getter_();
        const T target = relative_ ? Traits::Add(current, end_) : end_;
        start_ = from_ ? target : current;
        to_ = from_ ? current : target;
        // A relative change is taken literally, however far it turns.
        if (!relative_)
            to_ = Traits::Resolve(start_, to_);
    }
    void Seek(double /*from*/, double to, bool /*fire*/) override { Render(PointAt(to)); }
    void RewindTargets() override { Render({0, 0.0f}); }

private:
    bool RefuseOnceStarted(const char* setting) {
        if (!started_)
            return false;
        TweenLog::Error(std::string(setting) + " must be set before the tween starts");
        return true;
    }
    void Render(LoopPoint point) {
        const float eased = Easing::Evaluate(ease_, point.progress);
        if (loopType_ == LoopType::Incremental && point.loop > 0) {
            setter_(Pick(Traits::Offset(start_, to_, point.loop), Traits::Offset(start_, to_, point.loop + 1),
                         eased));
        } else {
            setter_(Pick(start_, to_, eased));
        }
    }
    // The ends are written exactly, not as the float result of a blend.
    static T Pick(const T& a, const T& b, float eased) {
        if (eased == 0.0f)
            return a;
        if (eased == 1.0f)
            return b;
        return Traits::Lerp(a, b, eased);
    }

    Getter getter_;
    Setter setter_;
    T end_;
    T start_{};
    T to_{};
    bool relative_ = false;
    bool from_ = false;
};

}  // namespace eng
