#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/HumanBone.h"
#include "engine/anim/RigDefinition.h"
#include "engine/core/object/Component.h"
#include "engine/core/reflect/AssetRef.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Gives its object a skeleton: when the object first wakes, each bone of the rig file becomes a
/// child object (named after the bone, placed at its rest pose under its parent bone), unless the
/// object already has a child named after the root bone (a copy of a rigged object keeps its own).
/// The rig data stays available for drawing the limbs.
class Rig final : public Component {
public:
    /// The rig file, a path under the content root ("anim/rigs/Humanoid.json").
    const std::string& rigPath() const { return rig_.path; }
    /// On an object that is awake the bones are built at once.
    void SetRigPath(std::string path);
    /// The rig's data; an empty rig when none is set or it could not be read.
    const RigDefinition& definition() const;
    /// Makes the bones now unless they are there already; Awake does so, and a component that
    /// needs the bones while waking may call it first.
    void BuildBones();

    /// The bone's transform under the object, or null.
    Transform* Bone(std::string_view name) const;
    Transform* Bone(HumanBone bone) const { return Bone(HumanBoneName(bone)); }

    static void Reflect(TypeBuilder<Rig>& type);

protected:
    void Awake() override;
    void OnValidate() override;

private:
    void Load();
    void Build();

    AssetRef<const RigDefinition> rig_;
};

}  // namespace eng
