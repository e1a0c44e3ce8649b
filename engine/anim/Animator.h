#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/detail/LayerPlayback.h"
#include "engine/anim/detail/ParameterValues.h"
#include "engine/anim/detail/PoseBuffer.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/AssetRef.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace detail {
class AnimatorSystem;
}

/// Plays an AnimatorController on the bones under its object: the transforms found by name among
/// its descendants (a Rig's bones, or any hierarchy with those names).
///
/// Every frame, in the world's Animation phase (after Update, routines and tweens, before
/// LateUpdate), each layer's state machine advances by the frame's scaled time times `speed`,
/// the pose is blended (layers above the first override it on the bones of their mask) and
/// written to the bones' local rotations and positions, the clips' events are called, and then,
/// for each layer with an IK pass, OnAnimatorIK(layer) runs on the object's enabled behaviours
/// before the IK goals set there are solved. Whatever changes the bones after that (LateUpdate)
/// stays until the next frame's evaluation. A disabled animator leaves the bones where they are.
///
/// Bad arguments (an unknown parameter name, a parameter of another type, a layer that does not
/// exist) are logged once per animator and name and otherwise ignored; getters then read 0/false.
class Animator final : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// A stable id for a parameter name, for the Set/Get overloads that take one.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Sets the controller: parameters reset to its defaults, every layer to its default state, and
    /// the bones are found again. Null stops the animation (the bones stay as they are). Copies of
    /// the animator (Instantiate) play the same controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Finds the bones again, after the hierarchy under the object changed; the rest pose is read
    /// from the bones as they are now.
    void Rebind();

    /// Playback speed factor, at least 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// When on, the horizontal movement of the "Hips" bone in the clips moves the animator's object
    /// instead, and the hips keep their rest place in the ground plane.
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    /// Sets a trigger: it stays set until a transition that tests it fires, which clears it once
    /// every layer has seen it in that frame, or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), true); }
    void SetTrigger(int id) { SetTriggerValue(id, true); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), false); }
    void ResetTrigger(int id) { SetTriggerValue(id, false); }
    /// Whether the controller has this parameter.
    bool HasParameter(int id) const;

    int layerCount() const;
    float GetLayerWeight(int layer) const;
    /// 0 to 1; the first layer's weight is always 1.
    void SetLayerWeight(int layer, float weight);
    /// The layer's current state (the one being faded from during a transition); empty when there is
    /// no such layer.
    const std::string& GetCurrentStateName(int layer) const;
    /// The state being faded to; empty outside transitions.
    const std::string& GetNextStateName(int layer) const;
    bool IsInTransition(int layer) const;
    /// The current state's normalised time: passes counted, 1.5 is half into the second pass.
    float GetCurrentNormalizedTime(int layer) const;
    /// Jumps the layer to the named state at once.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    /// The human bone's transform under this object, or null.
    Transform* GetBoneTransform(HumanBone bone);

    /// IK goals, in world space, for the frame being evaluated: set them from OnAnimatorIK. Weights
    /// (0 to 1) go back to 0 before each frame's IK callbacks. The bend hint is a world point the
    /// elbow or knee turns towards; without one the limb keeps the way it bends.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKGoal goal, Vector3 position);
    /// Turns the head (and with `bodyWeight` the spine and chest) towards a world point; weights 0
    /// to 1, reset like the IK weights.
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1);

    static void Reflect(TypeBuilder<Animator>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class detail::AnimatorSystem;

    struct Bone {
        Ref<Transform> ref;
        Transform* transform = nullptr;  // checked against ref whenever an object was destroyed
        Quaternion restRotation;
        Vector3 restPosition;
        Quaternion rotation;
        Vector3 position;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        Vector3 hint;
        float positionWeight = 0;
        float rotationWeight = 0;
        bool hasHint = false;
    };
    struct LookAt {
        Vector3 position;
        float weight = 0;
        float bodyWeight = 0;
        float headWeight = 1;
    };

    /// Advances and applies one frame; called by the world's AnimatorSystem.
    void Evaluate(float seconds);
    void LoadController();
    void Bind();
    void ResolveBones();
    int AddSlot(Transform& bone);
    int Parameter(int id, AnimatorController::ParameterType type, const char* what) const;
    void SetTriggerValue(int id, bool value);
    void WarnOnce(int key, const std::string& message) const;

    void SampleLayer(std::size_t layer);
    void SampleState(std::size_t layer, const detail::StatePlayback& playback, float weight);
    void SampleClip(int clip, const detail::StatePlayback& playback, float weight, bool baseLayer);
    void QueueEvents(int clip, const detail::StatePlayback& playback);
    void ComposeLayer(std::size_t layer, float layerWeight);
    void WritePose();
    void ApplyRootMotion();
    void FireEvents();
    void RunIK();
    void SolveIK();
    void SolveLookAt();
    Transform* HumanTransform(HumanBone bone) const;

    AssetRef<const AnimatorController> controllerAsset_;
    float speed_ = 1;
    bool applyRootMotion_ = false;

    std::shared_ptr<const AnimatorController> controller_;
    detail::AnimatorSystem* system_ = nullptr;
    detail::ParameterValues parameters_;
    std::vector<detail::LayerPlayback> layers_;
    std::vector<float> layerWeights_;
    std::vector<Bone> bones_;
    std::uint64_t bonesCheckedAt_ = 0;
    std::array<int, kHumanBoneCount> humanSlots_{};
    std::vector<std::vector<int>> trackSlots_;  // by clip, by track: bone slot or -1
    std::vector<std::vector<int>> layerSlots_;  // by layer: the slots its mask covers
    int hipsSlot_ = -1;
    detail::PoseBuffer pose_;
    Vector3 rootDelta_;
    std::vector<const AnimationEvent*> pendingEvents_;  // this frame's, in order
    std::array<IKGoal, static_cast<std::size_t>(AvatarIKGoal::Count)> goals_{};
    LookAt lookAt_;
    bool bound_ = false;
    mutable std::vector<int> warned_;
};

}  // namespace eng
