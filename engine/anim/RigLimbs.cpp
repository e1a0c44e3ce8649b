/*
 * Draws a rig by hanging a primitive mesh under each bone that has a limb shape. Awake makes sure
 * the bones exist, then Build walks the rig's definition, places the primitives and colours them
 * by bone name. The parts are not stored: Limb and Recolor find them again by the names Build gave
 * them, so both sides must form those names the same way. A part already found under its bone is
 * kept, which makes Build repeatable.
 */
#include "engine/anim/RigLimbs.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/anim/HumanBone.h"
#include "engine/anim/Rig.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

const EngineType<RigLimbs, Component> kRigLimbsType("RigLimbs");

constexpr std::string_view kLimbSuffix = "Limb";
constexpr std::string_view kHelmetName = "Helmet";

/// Where a unit primitive goes under its bone to draw a limb.
struct LimbPlacement {
    const char* mesh;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

LimbPlacement PlaceLimb(const RigDefinition::Limb& limb) {
    const float thickness = 2 * limb.radius;
    const bool capsule = limb.shape == RigDefinition::LimbShape::Capsule;
    const char* mesh = capsule                                          ? "capsule"
                       : limb.shape == RigDefinition::LimbShape::Sphere ? "sphere"
                                                                        : "box";
    // A capsule reaches a radius past both ends, so that the rounded ends of neighbouring limbs
    // overlap at the joint instead of leaving a notch; its mesh is 2 units long, the others 1.
    const float along = capsule ? (limb.length + thickness) / 2 : limb.length;
    // The primitive sits at the limb's middle with its y axis turned along the limb. A capsule 0.4
    // long with radius 0.05 along (0, -1, 0) goes to (0, -0.2, 0) with a y scale of 0.25, so its
    // 2-unit mesh spans 0.5.
    return {mesh,
            limb.axis * (limb.length / 2),
            Quaternion::FromToRotation(Vector3::up, limb.axis),
            {thickness, along, thickness}};
}

bool IsOneOf(std::string_view bone, std::initializer_list<HumanBone> bones) {
    return std::any_of(bones.begin(), bones.end(), [&](HumanBone b) { return HumanBoneName(b) == bone; });
}

std::string LimbName(std::string_view bone) {
    return std::string(bone) + std::string(kLimbSuffix);
}

// Looks at direct children only, so a part further down the skeleton is not mistaken for this
// bone's.
Transform* Child(const Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

void PaintPart(Transform* part, Color color) {
    if (!part)
        return;
    if (auto* renderer = part->gameObject().GetComponent<MeshRenderer>()) {
        // Changes a copy of the material and sets it back, so that settings other than the colour
        // survive.
        Material material = renderer->material();
        material.color = color;
        renderer->SetMaterial(std::move(material));
    }
}

}  // namespace

void RigLimbs::Reflect(TypeBuilder<RigLimbs>& type) {
    type.Field<&RigLimbs::colors_>("colors").Field<&RigLimbs::helmet_>("helmet");
}

void RigLimbs::SetColors(LimbColors colors) {
    // Stored first, because Recolor reads the new colours through ColorOf.
    colors_ = colors;
    Recolor();
}

Transform* RigLimbs::Limb(std::string_view bone) const {
    const Rig* rig = GetComponent<Rig>();
    // A missing Rig, bone or limb each ends in null.
    Transform* boneTransform = rig ? rig->Bone(bone) : nullptr;
    return boneTransform ? Child(*boneTransform, LimbName(bone)) : nullptr;
}

void RigLimbs::Awake() {
    Rig* rig = GetComponent<Rig>();
    if (!rig) {
        Log::Warning("RigLimbs on \"" + name() + "\": the object has no Rig; nothing is drawn");
        return;
    }
    // The rig may wake after this component; its bones are needed now.
    rig->BuildBones();
    Build(*rig);
}

void RigLimbs::Build(const Rig& rig) {
    World& world = gameObject().world();
    for (const RigDefinition::Bone& bone : rig.definition().bones()) {
        Transform* boneTransform = rig.Bone(bone.name);
        // Bones the hierarchy lacks and bones without a shape are passed over; a head without a
        // shape thus gets no helmet either.
        if (!boneTransform || bone.limb.shape == RigDefinition::LimbShape::None)
            continue;
        // Comes before the limb check, so a head that already has its limb can still gain a
        // helmet.
        if (helmet_ && bone.name == HumanBoneName(HumanBone::Head) && !Child(*boneTransform, kHelmetName))
            AddHelmet(*boneTransform, bone.limb);
        const std::string limbName = LimbName(bone.name);
        if (Child(*boneTransform, limbName))
            continue;
        const LimbPlacement placement = PlaceLimb(bone.limb);
        // The object is made under the bone, so the placement below is in the bone's local space.
        GameObject& limb = world.CreateObject(limbName, false, gameObject().scene(), false, boneTransform);
        limb.SetLayer(gameObject().layer());
        limb.transform().SetLocalPosition(placement.position);
        limb.transform().SetLocalRotation(placement.rotation);
        limb.transform().SetLocalScale(placement.scale);
        auto& renderer = limb.AddComponent<MeshRenderer>();
        renderer.SetMesh(placement.mesh);
        Material material;
        material.color = ColorOf(bone.name);
        renderer.SetMaterial(std::move(material));
    }
}

void RigLimbs::AddHelmet(Transform& head, const RigDefinition::Limb& limb) {
    // Takes the larger half extent of the head's limb. Length 0.24 and radius 0.1 give 0.12: the
    // dome's centre then lies 0.156 along the axis and its scale is 0.276, 0.18 and 0.288.
    const float radius = std::max(limb.radius, limb.length / 2);
    GameObject& helmet = gameObject().world().CreateObject(std::string(kHelmetName), false,
                                                           gameObject().scene(), false, &head);
    helmet.SetLayer(gameObject().layer());
    // A flattened dome a little wider than the head, over its crown and down to the brow.
    helmet.transform().SetLocalPosition(limb.axis * (limb.length / 2 + radius * 0.3f));
    helmet.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::up, limb.axis));
    helmet.transform().SetLocalScale({radius * 2.3f, radius * 1.5f, radius * 2.4f});
    auto& renderer = helmet.AddComponent<MeshRenderer>();
    renderer.SetMesh("sphere");
    Material material;
    material.color = colors_.helmet;
    renderer.SetMaterial(std::move(material));
}

Color RigLimbs::ColorOf(std::string_view bone) const {
    // Matching goes by name, since a rig's bones carry no HumanBone value.
    if (IsOneOf(bone, {HumanBone::Neck, HumanBone::Head, HumanBone::LeftHand, HumanBone::RightHand}))
        return colors_.skin;
    if (IsOneOf(bone, {HumanBone::LeftFoot, HumanBone::RightFoot}))
        return colors_.feet;
    if (IsOneOf(bone, {HumanBone::Hips, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg,
                       HumanBone::RightUpperLeg, HumanBone::RightLowerLeg}))
        return colors_.legs;
    return colors_.body;
}

void RigLimbs::Recolor() {
    const Rig* rig = GetComponent<Rig>();
    if (!rig)
        return;
    for (const RigDefinition::Bone& bone : rig->definition().bones()) {
        if (Transform* boneTransform = rig->Bone(bone.name)) {
            // PaintPart accepts null, so a bone without a limb needs no test here.
            PaintPart(Child(*boneTransform, LimbName(bone.name)), ColorOf(bone.name));
            if (bone.name == HumanBoneName(HumanBone::Head))
                PaintPart(Child(*boneTransform, kHelmetName), colors_.helmet);
        }
    }
}

}  // namespace eng
