#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorDemoStep.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Drives the Animator on its object through its states for demonstrations: every `interval`
/// seconds it applies the next of its steps (starting over after the last), and it logs each
/// layer's current state whenever that changes.
class AnimatorDemo final : public Behaviour {
public:
    static void Reflect(TypeBuilder<AnimatorDemo>& type);

protected:
    void Update() override;

private:
    void Apply(const AnimatorDemoStep& step);
    void LogStates();

    float interval_ = 1;
    std::vector<AnimatorDemoStep> steps_;
    float timer_ = 0;
    std::size_t next_ = 0;
    std::vector<std::string> shown_;  // by layer, the state last logged
};

}  // namespace eng
