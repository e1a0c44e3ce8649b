/*
 * Turns one frame's time into bone transforms. Evaluate sets the working pose in bones_ to rest,
 * advances every layer, and then samples each weighted layer into the shared pose_ buffer and
 * composes it over the working pose, so the layers must run in order. The result goes to the
 * transforms, root motion moves the object, and the events queued during sampling are called
 * before the IK pass. All of this relies on the slot tables from Bind, which map clip tracks,
 * layer masks and human bones to entries of bones_.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/detail/FindBone.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {
namespace {

// Beyond this many passes of a clip in one frame, the extra passes' events are dropped.
constexpr int kMaxPassesPerFrame = 8;

}  // namespace

// Only marks the tables as stale. The search and the reading of the rest pose happen at the next
// Evaluate or GetBoneTransform that needs them.
void Animator::Rebind() {
    bound_ = false;
}

// A transform gets one slot however many tracks, masks or human bones lead to it, so they all
// share a single rest pose and working pose.
int Animator::AddSlot(Transform& bone) {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].transform == &bone)
            return static_cast<int>(i);
    }
    Bone b;
    b.ref = &bone;
    b.transform = &bone;
    b.restRotation = bone.localRotation();
    b.restPosition = bone.localPosition();
    bones_.push_back(b);
    return static_cast<int>(bones_.size()) - 1;
}

void Animator::Bind() {
    bones_.clear();
    trackSlots_.clear();
    layerSlots_.clear();
    humanSlots_.fill(-1);
    const Transform& root = transform();
    for (std::size_t h = 0; h < kHumanBoneCount; ++h) {
        if (Transform* bone = detail::FindBone(root, HumanBoneName(static_cast<HumanBone>(h))))
            humanSlots_[h] = AddSlot(*bone);
    }
    hipsSlot_ = humanSlots_[static_cast<std::size_t>(HumanBone::Hips)];
    // Set before the controller test, so that GetBoneTransform works without a controller and does
    // not repeat the search at each call.
    bound_ = true;
    bonesCheckedAt_ = Object::DestroyedCount();
    if (!controller_)
        return;
    for (const auto& clip : controller_->clips()) {
        std::vector<int>& slots = trackSlots_.emplace_back();
        for (const auto& track : clip->tracks()) {
            Transform* bone = detail::FindBone(root, track.bone);
            // A track without a bone still gets an entry, which keeps this list parallel to the
            // clip's tracks; SampleClip skips the -1.
            slots.push_back(bone ? AddSlot(*bone) : -1);
        }
    }
    for (const auto& layer : controller_->layers()) {
        std::vector<int>& slots = layerSlots_.emplace_back();
        if (layer.mask.empty()) {
            // Covers the slots known so far: human bones, the tracks of all clips and the masks of
            // earlier layers. A bone that only a later mask adds has no track in any clip, so
            // leaving it out loses no motion.
            for (std::size_t i = 0; i < bones_.size(); ++i) slots.push_back(static_cast<int>(i));
            continue;
        }
        for (const std::string& name : layer.mask) {
            if (Transform* bone = detail::FindBone(root, name))
                slots.push_back(AddSlot(*bone));
        }
    }
    // Slots index the pose buffer too, so it is sized only after the last AddSlot.
    pose_.Resize(bones_.size());
    pendingEvents_.reserve(16);
}

void Animator::ResolveBones() {
    if (bonesCheckedAt_ == Object::DestroyedCount())
        return;
    bonesCheckedAt_ = Object::DestroyedCount();
    // A bone that is gone keeps its slot with a null transform, so the indices in the other tables
    // stay valid.
    for (Bone& bone : bones_) bone.transform = bone.ref.Get();
}

void Animator::Evaluate(float seconds) {
    if (!controller_ || layers_.empty())
        return;
    if (!bound_)
        Bind();
    ResolveBones();
    const float step = seconds * speed_;
    // Starting from rest each frame returns a bone that no layer animates to its rest pose instead
    // of leaving last frame's value in it.
    for (Bone& bone : bones_) {
        bone.rotation = bone.restRotation;
        bone.position = bone.restPosition;
    }
    rootDelta_ = Vector3::zero;
    pendingEvents_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i].Update(step, *controller_, controller_->layers()[i], parameters_);
    // Every layer's transitions see a trigger set before this frame; then the ones used are spent.
    parameters_.ClearUsedTriggers();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const float weight = i == 0 ? 1.0f : layerWeights_[i];
        // A layer without weight has still been advanced above, so its states stay current, but
        // since it is not sampled its clips call no events.
        if (weight <= 0)
            continue;
        SampleLayer(i);
        ComposeLayer(i, weight);
    }
    WritePose();
    if (applyRootMotion_)
        ApplyRootMotion();
    // The controller is held for the calls: an event may replace it.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    FireEvents();
    // After an event swaps the controller or asks for a rebind, the slot tables may no longer fit,
    // so IK is left out for this frame.
    if (controller_ == playing && bound_)
        RunIK();
}

void Animator::SampleLayer(std::size_t layer) {
    pose_.Clear();
    const detail::LayerPlayback& playback = layers_[layer];
    // At a next weight of 0.25 the current state is added with 0.75 and the next one with 0.25. A
    // state with no share is not sampled and queues no events.
    const float next = playback.nextWeight();
    if (next < 1)
        SampleState(layer, playback.current(), 1 - next);
    if (playback.inTransition() && next > 0)
        SampleState(layer, playback.next(), next);
}

void Animator::SampleState(std::size_t layer, const detail::StatePlayback& playback, float weight) {
    const bool baseLayer = layer == 0;
    const AnimatorController::State* state =
        &controller_->layers()[layer].states[static_cast<std::size_t>(playback.state)];
    if (state->clip >= 0) {
        SampleClip(state->clip, playback, weight, baseLayer);
        QueueEvents(state->clip, playback);
        return;
    }
    if (!state->blendTree)
        return;
    const auto& children = state->blendTree->children();
    std::size_t strongest = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The shares multiply: a child at 0.5 in a state faded to 0.4 is added with 0.2.
        if (playback.weights[i] > 0)
            SampleClip(children[i].clip, playback, weight * playback.weights[i], baseLayer);
        // The strict comparison keeps the earlier child when two weights are equal.
        if (playback.weights[i] > playback.weights[strongest])
            strongest = i;
    }
    // Only the blend's strongest clip calls its events, so that clips blended for the same
    // motion (walking forwards and sideways) do not repeat each other's footsteps.
    if (playback.weights[strongest] > 0)
        QueueEvents(children[strongest].clip, playback);
}

void Animator::SampleClip(int clipIndex, const detail::StatePlayback& playback, float weight,
                          bool baseLayer) {
    const AnimationClip& clip = *controller_->clips()[static_cast<std::size_t>(clipIndex)];
    const std::vector<int>& slots = trackSlots_[static_cast<std::size_t>(clipIndex)];
    const float time = clip.ClipTime(playback.time);
    const auto& tracks = clip.tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const int slot = slots[t];
        if (slot < 0)
            continue;
        const auto s = static_cast<std::size_t>(slot);
        const Bone& bone = bones_[s];
        const auto& track = tracks[t];
        if (!track.rotations.empty())
            pose_.AddRotation(s, AnimationClip::SampleRotation(track, time, bone.restRotation),
                              bone.restRotation, weight);
        if (track.positions.empty())
            continue;
        pose_.AddPosition(s, AnimationClip::SamplePosition(track, time, bone.restPosition), weight);
        // Travel is taken from the first layer alone, and a playback marked as entered adds none.
        if (baseLayer && applyRootMotion_ && slot == hipsSlot_ && !playback.entered) {
            // The hips' travel over this frame's interval, whole passes included.
            const float before = clip.ClipTime(playback.previous);
            Vector3 travel = AnimationClip::SamplePosition(track, time, bone.restPosition) -
                             AnimationClip::SamplePosition(track, before, bone.restPosition);
            if (clip.loop()) {
                // Example: going from 0.9 to 1.1 in a loop whose hips move evenly by 2 per pass,
                // the samples differ by 0.2 - 1.8 = -1.6; the one completed pass adds 2, which
                // leaves the true travel of 0.4.
                const float passes = std::floor(playback.time) - std::floor(playback.previous);
                travel += (AnimationClip::SamplePosition(track, clip.length(), bone.restPosition) -
                           AnimationClip::SamplePosition(track, 0, bone.restPosition)) *
                          passes;
            }
            // Scaled by the sampling weight, so that clips in a cross-fade or blend share the
            // movement as they share the pose.
            rootDelta_ += travel * weight;
        }
    }
}

void Animator::QueueEvents(int clipIndex, const detail::StatePlayback& playback) {
    const AnimationClip& clip = *controller_->clips()[static_cast<std::size_t>(clipIndex)];
    if (clip.events().empty() || playback.entered)
        return;
    const float length = clip.length();
    if (!clip.loop()) {
        for (const AnimationEvent& event : clip.events()) {
            if (playback.Passes(event.time / length))
                pendingEvents_.push_back(&event);
        }
        return;
    }
    const int first = std::max(0, static_cast<int>(std::floor(playback.previous)));
    // Example: from 1.8 to 3.2 the passes 1 to 3 are tested, so an event halfway through the clip
    // is tried at 1.5, 2.5 and 3.5, and 2.5 is the one within the interval.
    const int last = std::min(first + kMaxPassesPerFrame, static_cast<int>(std::floor(playback.time)));
    for (int pass = first; pass <= last; ++pass) {
        for (const AnimationEvent& event : clip.events()) {
            const float at = static_cast<float>(pass) + event.time / length;
            if (playback.Passes(at))
                pendingEvents_.push_back(&event);
        }
    }
}

void Animator::ComposeLayer(std::size_t layer, float layerWeight) {
    // The first layer fills in the rest pose where its motions leave a bone partly or wholly
    // unanimated; the layers above blend over what is below by their weight.
    const bool base = layer == 0;
    for (const int slot : layerSlots_[layer]) {
        const auto s = static_cast<std::size_t>(slot);
        Bone& bone = bones_[s];
        const Quaternion belowRotation = base ? bone.restRotation : bone.rotation;
        const Vector3 belowPosition = base ? bone.restPosition : bone.position;
        const float weight = base ? 1.0f : layerWeight;
        // A layer at weight 0.5 whose motions cover the bone by 0.6 turns it 0.3 of the way from
        // the pose below. The cap at 1 keeps summed clip weights from going past the sampled pose.
        const float rotationWeight = weight * std::min(1.0f, pose_.RotationWeight(s));
        if (rotationWeight >= 1)
            bone.rotation = pose_.Rotation(s);
        else if (rotationWeight > 0)
            bone.rotation = Quaternion::Lerp(belowRotation, pose_.Rotation(s), rotationWeight);
        // Weighed apart from the rotation, because a track may have rotation keys but no position
        // keys; the bone then keeps the position from below.
        const float positionWeight = weight * std::min(1.0f, pose_.PositionWeight(s));
        if (positionWeight >= 1)
            bone.position = pose_.Position(s);
        else if (positionWeight > 0)
            bone.position = Vector3::Lerp(belowPosition, pose_.Position(s), positionWeight);
    }
}

void Animator::WritePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        if (!bone.transform)
            continue;
        Vector3 position = bone.position;
        // The ground-plane part of the hips' movement goes to the object in ApplyRootMotion and
        // would count twice if it were also written here. The height stays with the hips.
        if (applyRootMotion_ && static_cast<int>(i) == hipsSlot_) {
            position.x = bone.restPosition.x;
            position.z = bone.restPosition.z;
        }
        bone.transform->SetLocalRotation(bone.rotation);
        bone.transform->SetLocalPosition(position);
    }
}

void Animator::ApplyRootMotion() {
    const Vector3 ground(rootDelta_.x, 0, rootDelta_.z);
    if (ground.sqrMagnitude() <= 0 || hipsSlot_ < 0)
        return;
    Transform* hips = bones_[static_cast<std::size_t>(hipsSlot_)].transform;
    Transform* space = hips ? hips->parent() : nullptr;
    if (!space)
        return;
    // The travel was sampled in the space of the hips' parent, so that parent's direction and
    // scale turn it into a world-space offset.
    transform().SetPosition(transform().position() +
                            space->TransformDirection(ground) * space->lossyScale().x);
}

void Animator::FireEvents() {
    GameObject& object = gameObject();
    for (const AnimationEvent* event : pendingEvents_) {
        // Receivers are looked up at each call: an earlier call may have destroyed or added some.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (component.IsDestroyQueued() || object.IsDestroyQueued())
                continue;
            const TypeInfo* type = component.Type();
            const OpInfo* op = type ? type->FindOp(event->function) : nullptr;
            // Every component with a matching function and argument kind receives the event; the
            // others are passed over without a message.
            if (op && op->arg == event->argument.kind)
                op->invoke(component, event->argument);
        }
        // A receiver that removes the controller or disables the animator ends the round, and the
        // events still waiting are dropped.
        if (!controller_ || !isActiveAndEnabled())
            break;
    }
    // The entries point into clips of the controller that Evaluate holds during the calls, so none
    // may be kept beyond them.
    pendingEvents_.clear();
}

}  // namespace eng
