#pragma once

#include <array>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendTree.h"

namespace eng::detail {

class ParameterValues;

/// Where one state of a layer is in its playback.
struct StatePlayback {
    /// Whether normalised time `t` lies in this frame's interval.
    bool Passes(float t) const {
        return !entered && t <= time && (t > previous || (fromEntry && t == previous));
    }

    int state = -1;
    /// Normalised time, counting passes: 2.25 is a quarter into the third pass.
    float time = 0;
    /// The time before this frame's advance; events and exit times look at (previous, time].
    float previous = 0;
    /// Entered and not advanced yet: this frame's interval is empty.
    bool entered = true;
    /// The interval starts at the entry time and includes it, so what sits there happens.
    bool fromEntry = false;
    /// The weights of the state's motions: its blend tree's children, or [0] for its clip.
    std::array<float, BlendTree::kMaxChildren> weights{};
};

/// One layer's state machine: the current state, the state being faded to, and the transitions
/// between them.
class LayerPlayback {
public:
    void Start(const AnimatorController::Layer& layer);
    /// Jumps to `state` at once, ending any transition.
    void Play(int state, float normalizedTime);

    /// Advances the states by `seconds`, ends a finished cross-fade and, when none is running,
    /// starts the first transition whose conditions and exit time hold (any-state ones first,
    /// never back into the state that is current), marking the triggers it uses.
    void Update(float seconds, const AnimatorController& controller, const AnimatorController::Layer& layer,
                ParameterValues& parameters);

    const StatePlayback& current() const { return current_; }
    const StatePlayback& next() const { return next_; }
    bool inTransition() const { return next_.state >= 0; }
    /// The faded-to state's share, 0 to 1.
    float nextWeight() const;

private:
    void Enter(StatePlayback& playback, int state, float normalizedTime);
    void Begin(const AnimatorController::Transition& transition);

    StatePlayback current_;
    StatePlayback next_;
    float elapsed_ = 0;
    float duration_ = 0;
};

}  // namespace eng::detail
