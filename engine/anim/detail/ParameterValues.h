#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace eng::detail {

/// An animator's current parameter values, by the controller's parameter index.
class ParameterValues {
public:
    /// Resets every value to the controller's defaults.
    void Reset(const AnimatorController& controller);

    float Float(int index) const { return values_[static_cast<std::size_t>(index)].f; }
    int Int(int index) const { return values_[static_cast<std::size_t>(index)].i; }
    /// A bool's value, or whether a trigger is set.
    bool Bool(int index) const { return values_[static_cast<std::size_t>(index)].b; }
    void SetFloat(int index, float value) { values_[static_cast<std::size_t>(index)].f = value; }
    void SetInt(int index, int value) { values_[static_cast<std::size_t>(index)].i = value; }
    void SetBool(int index, bool value) { values_[static_cast<std::size_t>(index)].b = value; }

    bool Holds(const AnimatorController::Condition& condition) const;
    /// Whether every condition holds.
    bool HoldAll(const AnimatorController::Transition& transition) const;
    /// Marks the triggers the transition's conditions name as used; they stay set for the other
    /// layers of this frame and are cleared by ClearUsedTriggers.
    void UseTriggers(const AnimatorController& controller, const AnimatorController::Transition& transition);
    void ClearUsedTriggers();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
        bool isInt = false;
        bool used = false;
    };
    std::vector<Value> values_;
};

}  // namespace eng::detail
