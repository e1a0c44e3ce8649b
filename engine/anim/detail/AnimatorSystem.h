#pragma once

#include <cstdint>
#include <vector>

namespace eng {
class Animator;
class World;
}  // namespace eng

namespace eng::detail {

/// A world's enabled animators, evaluated in the Animation phase (after Update, routines and
/// tweens; before LateUpdate) by the frame's scaled time, in the order they were enabled.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    /// Safe while evaluating (from an animation event or IK callback).
    void Remove(Animator& animator);

    /// Evaluates every animator by `seconds`.
    void Evaluate(float seconds);

private:
    World& world_;
    std::uint64_t systemId_;
    std::vector<Animator*> animators_;
    bool evaluating_ = false;
    bool removedWhileEvaluating_ = false;
};

}  // namespace eng::detail
