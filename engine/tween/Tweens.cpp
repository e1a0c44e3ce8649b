#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/world/World.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TextTweener.h"
#include "engine/tween/TweenLog.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweener.h"

namespace eng {
namespace {

float CheckedDuration(float duration) {
    if (duration >= 0)
        return duration;
    TweenLog::Error("a tween duration must not be negative; using 0");
    return 0;
}

Tween Register(std::shared_ptr<TweenBase> tween) {
    Tweens::Scheduler().Add(tween);
    return Tween(std::move(tween));
}

template <class T, class Traits = TweenTraits<T>>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter || !setter) {
        TweenLog::Error("a tween needs both a getter and a setter; none made");
        return Tween();
    }
    return Register(std::make_shared<Tweener<T, Traits>>(std::move(getter), std::move(setter), end,
                                                         CheckedDuration(duration)));
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return MakeTweener(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToAngles(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 endDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast) {
        return MakeTweener<Vector3, ShortestEulerTraits>(std::move(getter), std::move(setter), endDegrees,
                                                         duration);
    }
    return MakeTweener(std::move(getter), std::move(setter), endDegrees, duration);
}

Tween Tweens::Text(std::function<void(const std::string&)> setter, std::string endText, float duration) {
    if (!setter) {
        TweenLog::Error("a text tween needs a setter; none made");
        return Tween();
    }
    return Register(
        std::make_shared<TextTweener>(std::move(setter), std::move(endText), CheckedDuration(duration)));
}

Sequence Tweens::NewSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    Scheduler().Add(sequence);
    return Sequence(std::move(sequence));
}

void Tweens::PauseAll() {
    Scheduler().SetAllPlaying(false);
}
void Tweens::PlayAll() {
    Scheduler().SetAllPlaying(true);
}
int Tweens::Kill(std::string_view id, bool complete) {
    return Scheduler().Kill(id, complete);
}
int Tweens::KillAll(bool complete) {
    return Scheduler().KillAll(complete);
}
bool Tweens::IsTweening(std::string_view id) {
    return Scheduler().AnyWithId(id);
}
int Tweens::TotalActive() {
    return Scheduler().CountActive();
}
int Tweens::TotalPlaying() {
    return Scheduler().CountPlaying();
}

void Tweens::Init(bool recycleTweens, bool /*safeMode*/, TweenLogLevel logLevel) {
    Scheduler().settings().logLevel = logLevel;
    if (recycleTweens)
        TweenLog::Warning("recycling is not supported: finished tweens are never reused");
}

void Tweens::SetCapacity(int tweens, int sequences) {
    if (tweens < 0 || sequences < 0) {
        TweenLog::Error("tween capacities must not be negative; capacity unchanged");
        return;
    }
    Scheduler().Reserve(static_cast<std::size_t>(tweens) + static_cast<std::size_t>(sequences));
}

void Tweens::SetDefaultEase(Ease ease) {
    Scheduler().settings().defaultEase = ease;
}

void Tweens::SetDefaultUpdateType(TweenUpdateType type) {
    Scheduler().settings().defaultUpdateType = type;
}

TweenScheduler& Tweens::Scheduler() {
    return World::Current().Service<TweenScheduler>();
}

}  // namespace eng
