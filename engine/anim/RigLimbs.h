#pragma once

#include <string>
#include <string_view>

#include "engine/anim/LimbColors.h"
#include "engine/anim/RigDefinition.h"
#include "engine/core/object/Component.h"

namespace eng {

template <class T>
class TypeBuilder;
class Rig;

/// Makes its object's Rig visible: when the object first wakes, every bone whose limb has a shape
/// gets a child object "<bone>Limb" with a MeshRenderer drawing that limb (a box, capsule or sphere
/// from the bone along the limb's axis, `length` long and twice `radius` thick), coloured by body
/// region from `colors`; with `helmet` on, the head bone also gets a "Helmet" dome over its limb.
/// The limbs are children of the bones, so they follow the pose. A bone that already carries its
/// limb (a copy of a drawn character) keeps it. Without a Rig on the object it logs once and draws
/// nothing.
class RigLimbs final : public Component {
public:
    const LimbColors& colors() const { return colors_; }
    /// Recolours the limbs already made and those made later.
    void SetColors(LimbColors colors);
    bool helmet() const { return helmet_; }

    /// The limb object of the bone, or null.
    Transform* Limb(std::string_view bone) const;

    static void Reflect(TypeBuilder<RigLimbs>& type);

protected:
    void Awake() override;

private:
    void Build(const Rig& rig);
    void AddHelmet(Transform& head, const RigDefinition::Limb& limb);
    Color ColorOf(std::string_view bone) const;
    void Recolor();

    LimbColors colors_;
    bool helmet_ = false;
};

}  // namespace eng
