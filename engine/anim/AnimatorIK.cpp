/*
 * Turns the body and head towards a point and bends the limbs to their goals once the frame's pose
 * is on the bones. The setters only store filtered values; RunIK clears the weights, lets the
 * object's other behaviours set them again in OnAnimatorIK, and then solves once for all layers
 * together. A weight set outside those callbacks is therefore lost before solving. Bones are
 * reached through the human slots that Bind fills, and a missing bone skips the part that needs
 * it.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/detail/TwoBoneIK.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace eng {
namespace {

struct Limb {
    HumanBone upper, lower, end;
};
// SolveIK indexes this table by goal number, so the rows must follow the order of AvatarIKGoal.
constexpr Limb kLimbs[] = {
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
};

// NaN becomes 0 here because clamp cannot be relied on to bring it into range.
float Weight(float weight) {
    return std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Turns `bone` by `share` of the turn that points its forward at `target`.
void TurnTowards(Transform& bone, Vector3 target, float share) {
    const Vector3 to = target - bone.position();
    // A target on the bone itself gives no direction to turn to; the squared limit of 1e-8 is a
    // distance of 0.0001.
    if (share <= 0 || to.sqrMagnitude() < 1e-8f)
        return;
    const Quaternion turn = Quaternion::FromToRotation(bone.forward(), to);
    bone.SetRotation(Quaternion::Slerp(Quaternion::identity, turn, share) * bone.rotation());
}

}  // namespace

// Reads the cached pointer without checking it, so ResolveBones has to run first if objects may
// have been destroyed.
Transform* Animator::HumanTransform(HumanBone bone) const {
    const int slot = humanSlots_[static_cast<std::size_t>(bone)];
    return slot < 0 ? nullptr : bones_[static_cast<std::size_t>(slot)].transform;
}

Transform* Animator::GetBoneTransform(HumanBone bone) {
    if (!bound_)
        Bind();
    ResolveBones();
    return HumanTransform(bone);
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (Finite(position))
        goals_[static_cast<std::size_t>(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    goals_[static_cast<std::size_t>(goal)].rotation = rotation.normalized();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].positionWeight = Weight(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].rotationWeight = Weight(weight);
}

void Animator::SetIKHintPosition(AvatarIKGoal goal, Vector3 position) {
    if (!Finite(position))
        return;
    goals_[static_cast<std::size_t>(goal)].hint = position;
    goals_[static_cast<std::size_t>(goal)].hasHint = true;
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (Finite(position))
        lookAt_.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
    lookAt_.weight = Weight(weight);
    lookAt_.bodyWeight = Weight(bodyWeight);
    lookAt_.headWeight = Weight(headWeight);
}

void Animator::RunIK() {
    bool anyPass = false;
    for (std::size_t i = 0; i < layers_.size(); ++i) anyPass = anyPass || controller_->layers()[i].ikPass;
    if (!anyPass)
        return;
    // Positions and rotations keep their last values; with the weights at 0 they have no effect
    // until a callback raises them.
    for (IKGoal& goal : goals_) {
        goal.positionWeight = 0;
        goal.rotationWeight = 0;
        goal.hasHint = false;
    }
    lookAt_.weight = 0;
    GameObject& object = gameObject();
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        if (!controller_->layers()[layer].ikPass)
            continue;
        // The component count is read again on each pass because a callback may add or remove
        // components.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            auto* behaviour = object.components()[i]->AsBehaviour();
            if (behaviour && behaviour != this && behaviour->isActiveAndEnabled())
                behaviour->OnAnimatorIK(static_cast<int>(layer));
        }
    }
    // Callbacks may have destroyed bones, so the pointers are refreshed before the solvers use
    // them. Look-at goes first: turning the spine or chest can carry the arms along, and the limbs
    // then reach their goals from the final body pose.
    ResolveBones();
    SolveLookAt();
    SolveIK();
}

void Animator::SolveLookAt() {
    if (lookAt_.weight <= 0)
        return;
    // The body's share is spread over the spine and chest, the rest is the head's.
    const float body = lookAt_.weight * lookAt_.bodyWeight;
    // With weight 0.8, body weight 0.5 and head weight 1, the spine and chest each make 0.2 of
    // their turn and the head 0.8 of the turn it still needs after them.
    if (Transform* spine = HumanTransform(HumanBone::Spine))
        TurnTowards(*spine, lookAt_.position, body * 0.5f);
    if (Transform* chest = HumanTransform(HumanBone::Chest))
        TurnTowards(*chest, lookAt_.position, body * 0.5f);
    if (Transform* head = HumanTransform(HumanBone::Head))
        TurnTowards(*head, lookAt_.position, lookAt_.weight * lookAt_.headWeight);
}

void Animator::SolveIK() {
    for (std::size_t g = 0; g < goals_.size(); ++g) {
        const IKGoal& goal = goals_[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0)
            continue;
        Transform* upper = HumanTransform(kLimbs[g].upper);
        Transform* lower = HumanTransform(kLimbs[g].lower);
        Transform* end = HumanTransform(kLimbs[g].end);
        if (!upper || !lower || !end)
            continue;
        if (goal.positionWeight > 0)
            detail::TwoBoneIK::Solve(*upper, *lower, *end, goal.position, goal.hasHint ? &goal.hint : nullptr,
                                     goal.positionWeight);
        // Applied after the position solve, so the blend starts from the rotation the limb's
        // bending left on the end bone.
        if (goal.rotationWeight > 0)
            end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace eng
