/*
 * Loads a rig file through the world's AnimationLibrary and turns its bones into a hierarchy of
 * child objects. Load runs before Build on both ways in, waking and SetRigPath, because Build
 * reads the definition that Load fetches. Both steps do nothing when their result is already
 * there, so BuildBones can be called again.
 */
#include "engine/anim/Rig.h"

#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/detail/FindBone.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

const EngineType<Rig, Component> kRigType("Rig");
const RigDefinition kEmptyRig;

}  // namespace

void Rig::Reflect(TypeBuilder<Rig>& type) {
    type.Field<&Rig::rig_>("rig");
}

void Rig::SetRigPath(std::string path) {
    // Dropping the old asset makes Load fetch the new path; it skips a rig that is already loaded.
    rig_ = {std::move(path), nullptr};
    Load();
    if (gameObject().activeInHierarchy())
        Build();
}

const RigDefinition& Rig::definition() const {
    return rig_.asset ? *rig_.asset : kEmptyRig;
}

Transform* Rig::Bone(std::string_view name) const {
    return detail::FindBone(transform(), name);
}

void Rig::OnValidate() {
    Load();
}

void Rig::Awake() {
    BuildBones();
}

void Rig::BuildBones() {
    Load();
    Build();
}

void Rig::Load() {
    if (rig_.path.empty() || rig_.asset)
        return;
    rig_.asset = gameObject().world().Service<AnimationLibrary>().Rig(rig_.path);
}

void Rig::Build() {
    const auto& bones = definition().bones();
    if (bones.empty() || Bone(bones.front().name))
        return;
    World& world = gameObject().world();
    std::vector<Transform*> made;
    made.reserve(bones.size());
    for (const RigDefinition::Bone& bone : bones) {
        // Parents come before their children, so made already holds the parent; it gets one entry
        // per bone to keep the indices equal.
        Transform* parent = bone.parent < 0 ? &transform() : made[static_cast<std::size_t>(bone.parent)];
        GameObject& object = world.CreateObject(bone.name, false, gameObject().scene(), false, parent);
        object.SetLayer(gameObject().layer());
        object.transform().SetLocalPosition(bone.position);
        object.transform().SetLocalRotation(bone.rotation);
        made.push_back(&object.transform());
    }
}

}  // namespace eng
