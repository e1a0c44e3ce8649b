#pragma once

#include "engine/tween/TweenHandle.h"

namespace eng {

/// Handle of a tween (or of a sequence seen as a tween, for adding it to another sequence). See
/// TweenHandle for the common operations.
class Tween final : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    /// The ease of a value or text tween (default: Tweens::SetDefaultEase).
    Tween& SetEase(Ease ease) {
        return Apply([&](TweenBase& t) { t.SetEase(ease); });
    }
    /// The end value is an offset from the start value (for rotations: a rotation applied after it).
    /// Value tweens only, before they start.
    Tween& SetRelative(bool relative = true) {
        return Apply([&](TweenBase& t) { t.SetRelative(relative); });
    }
    /// Runs from the end value back to the value read at the start. Value tweens only, before they
    /// start.
    Tween& From() {
        return Apply([](TweenBase& t) { t.SetFrom(); });
    }
};

}  // namespace eng
