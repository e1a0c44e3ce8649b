/*
 * Forwards each building call to the shared SequenceTween, which does the checking and the
 * timeline work, and returns the handle itself so that calls can be chained. On an empty handle
 * the calls do nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTween.h"

namespace eng {

Sequence::Sequence(std::shared_ptr<SequenceTween> core) : TweenHandle(std::move(core)) {}

// The constructor takes only a SequenceTween, which is what makes this downcast valid. An empty
// handle gives null, so callers test core_ first.
SequenceTween* Sequence::sequence() const {
    return static_cast<SequenceTween*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (core_)
        sequence()->Append(tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_)
        sequence()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (core_)
        sequence()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_)
        sequence()->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (core_)
        sequence()->Insert(time, tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (core_)
        sequence()->Prepend(tween.core());
    return *this;
}

}  // namespace eng
