/*
 * Runs one animator layer's state machine in normalised time. Each update first refreshes a
 * state's motion weights and then advances its time, because the duration that scales the step is
 * built from those weights. During a cross-fade both states advance and no transition is tested;
 * otherwise the any-state transitions are tried before the current state's own, and the first that
 * fires wins. Triggers are only marked as used here, so the owner of the ParameterValues has to
 * clear them.
 */
#include "engine/anim/detail/LayerPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/ParameterValues.h"

namespace eng::detail {
namespace {

// A state without motion still passes time, so exit times work on it.
constexpr float kEmptyStateSeconds = 1.0f;

/// The state's duration at its motions' weights: its clip's length, or its blend's weighted
/// lengths; 0 for a state without motion.
float StateDuration(const AnimatorController& controller, const AnimatorController::State& state,
                    const StatePlayback& playback) {
    // Reads playback.weights, so UpdateWeights must have run for this frame. Weights of 0.25 and
    // 0.75 on clips of 1 s and 2 s give 1.75 s.
    const auto& clips = controller.clips();
    if (state.clip >= 0)
        return clips[static_cast<std::size_t>(state.clip)]->length();
    if (!state.blendTree)
        return 0;
    float duration = 0;
    const auto& children = state.blendTree->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        duration += playback.weights[i] * clips[static_cast<std::size_t>(children[i].clip)]->length();
    return duration;
}

/// Whether the state loops (a blend tree when any of its clips does).
bool StateLoops(const AnimatorController& controller, const AnimatorController::State& state) {
    const auto& clips = controller.clips();
    if (state.clip >= 0)
        return clips[static_cast<std::size_t>(state.clip)]->loop();
    if (!state.blendTree)
        return false;
    return std::any_of(
        state.blendTree->children().begin(), state.blendTree->children().end(),
        [&](const BlendTree::Child& c) { return clips[static_cast<std::size_t>(c.clip)]->loop(); });
}

void UpdateWeights(const AnimatorController::State& state, const ParameterValues& parameters,
                   StatePlayback& playback) {
    if (!state.blendTree) {
        playback.weights[0] = 1;
        return;
    }
    const BlendTree& tree = *state.blendTree;
    // A negative Y index means the tree has no second parameter; its point then lies on y = 0.
    const Vector2 point(parameters.Float(tree.parameterX()),
                        tree.parameterY() >= 0 ? parameters.Float(tree.parameterY()) : 0.0f);
    tree.Weights(point, playback.weights);
}

void Advance(const AnimatorController& controller, const AnimatorController::State& state, float seconds,
             StatePlayback& playback) {
    const float duration = StateDuration(controller, state, playback);
    playback.previous = playback.time;
    playback.fromEntry = playback.entered;
    playback.entered = false;
    // Dividing by the duration turns seconds into passes: 0.5 s at speed 1 in a 2 s state adds
    // 0.25.
    playback.time += seconds * state.speed / (duration > 0 ? duration : kEmptyStateSeconds);
}

// Without looping, or with an exit time of 1 or more, the test stays true on every frame after the
// point is reached, so a transition can still fire when its conditions come to hold later.
bool ExitTimeReached(const StatePlayback& playback, float exitTime, bool loops) {
    if (!loops || exitTime >= 1)
        return playback.time >= exitTime;
    // A looping state passes its exit point once on every loop.
    const float pass = std::floor(playback.time - exitTime);
    // The latest exit point must lie in this frame's interval. With exit time 0.75 and a step from
    // 1.7 to 1.8, pass is 1 and the point 1.75 is inside. At time 0.5, pass is -1: the first exit
    // point is still ahead.
    return pass >= 0 && playback.Passes(pass + exitTime);
}

}  // namespace

void LayerPlayback::Start(const AnimatorController::Layer& layer) {
    next_ = {};
    // A layer without states gets -1, on which Update returns at once.
    Enter(current_, layer.states.empty() ? -1 : layer.defaultState, 0);
}

void LayerPlayback::Play(int state, float normalizedTime) {
    next_ = {};
    Enter(current_, state, normalizedTime);
}

// The reset sets `entered`, so Passes answers false until the first Advance; that Advance then
// makes the interval include the entry time.
void LayerPlayback::Enter(StatePlayback& playback, int state, float normalizedTime) {
    playback = {};
    playback.state = state;
    playback.time = normalizedTime;
    playback.previous = normalizedTime;
}

float LayerPlayback::nextWeight() const {
    if (!inTransition())
        return 0;
    return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

void LayerPlayback::Update(float seconds, const AnimatorController& controller,
                           const AnimatorController::Layer& layer, ParameterValues& parameters) {
    if (current_.state < 0)
        return;
    const auto& states = layer.states;
    const auto& currentState = states[static_cast<std::size_t>(current_.state)];
    UpdateWeights(currentState, parameters, current_);
    Advance(controller, currentState, seconds, current_);
    if (inTransition()) {
        const auto& nextState = states[static_cast<std::size_t>(next_.state)];
        UpdateWeights(nextState, parameters, next_);
        Advance(controller, nextState, seconds, next_);
        elapsed_ += seconds;
        if (elapsed_ >= duration_) {
            // The whole playback moves over, so the state goes on from the time it reached during
            // the fade instead of starting again.
            current_ = next_;
            next_ = {};
        }
        return;
    }
    const bool loops = StateLoops(controller, currentState);
    const auto fires = [&](const AnimatorController::Transition& t) {
        return (!t.exitTime || ExitTimeReached(current_, *t.exitTime, loops)) && parameters.HoldAll(t);
    };
    for (const auto& t : layer.anyState) {
        // Without the destination check, a condition that stays true would restart the current
        // state on every frame.
        if (t.destination != current_.state && fires(t)) {
            parameters.UseTriggers(controller, t);
            Begin(t);
            return;
        }
    }
    for (const auto& t : currentState.transitions) {
        if (fires(t)) {
            parameters.UseTriggers(controller, t);
            Begin(t);
            return;
        }
    }
}

void LayerPlayback::Begin(const AnimatorController::Transition& transition) {
    // A cut replaces the current state directly, so next_ stays empty and no fade is left to
    // finish.
    if (transition.duration <= 0) {
        Enter(current_, transition.destination, transition.offset);
        return;
    }
    Enter(next_, transition.destination, transition.offset);
    elapsed_ = 0;
    duration_ = transition.duration;
}

}  // namespace eng::detail
