/*
 * Each update first logs the layers whose state has changed, then counts time towards the next
 * step and applies that step to the Animator on the same object. The steps and the interval are
 * reflected fields, while the timer, the position in the list and the last logged names carry over
 * between updates.
 */
#include "engine/anim/AnimatorDemo.h"

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/Time.h"

namespace eng {
namespace {

const EngineType<AnimatorDemo, Behaviour> kAnimatorDemoType("AnimatorDemo");

}  // namespace

void AnimatorDemo::Reflect(TypeBuilder<AnimatorDemo>& type) {
    type.Field<&AnimatorDemo::interval_>("interval").Field<&AnimatorDemo::steps_>("steps");
}

void AnimatorDemo::Update() {
    LogStates();
    if (steps_.empty())
        return;
    timer_ += Time::deltaTime();
    if (timer_ < interval_)
        return;
    // Time past the interval is dropped: at an interval of 1, a timer of 1.02 restarts from 0, and
    // one update applies one step at most.
    timer_ = 0;
    Apply(steps_[next_]);
    next_ = (next_ + 1) % steps_.size();
}

void AnimatorDemo::Apply(const AnimatorDemoStep& step) {
    Animator* animator = GetComponent<Animator>();
    if (!animator)
        return;
    if (step.type == "float")
        animator->SetFloat(step.parameter, step.value);
    else if (step.type == "int")
        animator->SetInteger(step.parameter, static_cast<int>(step.value));
    else if (step.type == "bool")
        animator->SetBool(step.parameter, step.value != 0);
    else if (step.type == "trigger")
        animator->SetTrigger(step.parameter);
    else if (step.type == "play")
        animator->Play(step.parameter, static_cast<int>(step.value));
    else
        Log::Warning("AnimatorDemo on \"" + name() + "\": unknown step type \"" + step.type + "\"");
}

void AnimatorDemo::LogStates() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator)
        return;
    // New entries start empty, so a layer's first non-empty state name counts as a change and is
    // logged.
    shown_.resize(static_cast<std::size_t>(animator->layerCount()));
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        const std::string& state = animator->GetCurrentStateName(layer);
        std::string& shown = shown_[static_cast<std::size_t>(layer)];
        if (state == shown)
            continue;
        shown = state;
        Log::Info("AnimatorDemo: " + name() + " layer " + std::to_string(layer) + ": " + state);
    }
}

}  // namespace eng
