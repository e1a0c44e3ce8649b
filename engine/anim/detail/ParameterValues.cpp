/*
 * Holds parameter values in the order of the controller's parameter list and tests transition
 * conditions against them. Reset must come first, as it sizes the array and lookups do not check
 * their index. Using a trigger takes two steps: it is marked while its value stays readable, then
 * dropped by ClearUsedTriggers.
 */
#include "engine/anim/detail/ParameterValues.h"

namespace eng::detail {

void ParameterValues::Reset(const AnimatorController& controller) {
    values_.assign(controller.parameters().size(), {});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller.parameters()[i];
        // The type is copied as isInt so that Holds can choose the number without the controller;
        // `used` starts out false.
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool,
                      p.type == AnimatorController::ParameterType::Int};
    }
}

bool ParameterValues::Holds(const AnimatorController::Condition& condition) const {
    using Mode = AnimatorController::ConditionMode;
    const Value& v = values_[static_cast<std::size_t>(condition.parameter)];
    switch (condition.mode) {
        case Mode::If:
            return v.b;
        case Mode::IfNot:
            return !v.b;
        case Mode::Greater:
            return (v.isInt ? static_cast<float>(v.i) : v.f) > condition.threshold;
        case Mode::Less:
            return (v.isInt ? static_cast<float>(v.i) : v.f) < condition.threshold;
        case Mode::Equals:
            // The int is converted for the comparison, so a threshold of 2.5 equals no value.
            return static_cast<float>(v.i) == condition.threshold;
        case Mode::NotEqual:
            return static_cast<float>(v.i) != condition.threshold;
    }
    return false;
}

bool ParameterValues::HoldAll(const AnimatorController::Transition& transition) const {
    for (const auto& condition : transition.conditions) {
        if (!Holds(condition))
            return false;
    }
    // A transition without conditions holds, which leaves the decision to its exit time.
    return true;
}

void ParameterValues::UseTriggers(const AnimatorController& controller,
                                  const AnimatorController::Transition& transition) {
    for (const auto& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameter);
        // Bools can appear in conditions too; the type check keeps them from being cleared like
        // triggers.
        if (controller.parameters()[index].type == AnimatorController::ParameterType::Trigger)
            values_[index].used = true;
    }
}

void ParameterValues::ClearUsedTriggers() {
    for (Value& v : values_) {
        // A trigger that no transition used stays set for later frames.
        if (v.used)
            v.b = false;
        v.used = false;
    }
}

}  // namespace eng::detail
