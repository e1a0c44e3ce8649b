#include "engine/anim/detail/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"

namespace eng::detail {

AnimatorSystem::AnimatorSystem(World& world)
    : world_(world),
      systemId_(world.AddSystem(FramePhase::Animation, [this] { Evaluate(world_.clock().deltaTime()); })) {}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveSystem(systemId_);
    // Animators outlive the world's services; they must not reach back here.
    for (Animator* animator : animators_) {
        if (animator)
            animator->system_ = nullptr;
    }
}

void AnimatorSystem::Add(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto found = std::find(animators_.begin(), animators_.end(), &animator);
    if (found == animators_.end())
        return;
    if (evaluating_) {
        // Kept in place so that the loop's positions stay valid; swept when it ends.
        *found = nullptr;
        removedWhileEvaluating_ = true;
        return;
    }
    animators_.erase(found);
}

void AnimatorSystem::Evaluate(float seconds) {
    evaluating_ = true;
    // Animators enabled during the loop are added at the end and evaluated in this frame too.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (animators_[i])
            animators_[i]->Evaluate(seconds);
    }
    evaluating_ = false;
    if (removedWhileEvaluating_) {
        std::erase(animators_, nullptr);
        removedWhileEvaluating_ = false;
    }
}

}  // namespace eng::detail
