#pragma once

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class SequenceTween;

/// Handle of a sequence: tweens, intervals and callbacks on one timeline, played as one tween (see
/// SequenceTween for the rules). A tween added to a sequence belongs to it from then on: it is no
/// longer updated, paused or killed on its own, and its loops and delay are fixed. A sequence can
/// only be built before it starts (it starts on the frame after it was made) and before it is nested
/// in another; refused additions are logged.
class Sequence final : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTween> core);

    /// At the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    /// At the same time as the last tween or callback added.
    Sequence& Join(const Tween& tween);
    /// At `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const Tween& tween);
    /// At the start, moving everything else later by the tween's length.
    Sequence& Prepend(const Tween& tween);

    /// This sequence as a tween, e.g. for nesting it in another sequence.
    operator Tween() const { return Tween(core_); }

private:
    SequenceTween* sequence() const;
};

}  // namespace eng
