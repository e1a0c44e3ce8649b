#pragma once

#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/physics/PhysicMaterial.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
namespace reflect {
template <class R>
class RecordBuilder;
}
}  // namespace eng

namespace Kelvane {

/// The impact marks bullets leave, by the physics material of the surface they hit. A data-only
/// component on a prefab that bullet templates share.
class BulletDecals final : public eng::Component {
public:
    /// One surface kind: every collider whose material name contains the name of
    /// `surfacePhysicMaterial` gets a copy of each of `decalTemplates`.
    struct DecalProperty {
        std::string name;  // a label for whoever edits the table
        eng::PhysicMaterial surfacePhysicMaterial;
        std::vector<eng::Ref<eng::GameObject>> decalTemplates;

        static void Reflect(eng::reflect::RecordBuilder<DecalProperty>& record);
    };

    /// Seconds a decal without a particle effect stays.
    float destroyTime = 7.5f;
    std::vector<DecalProperty> decalProperties;

    static void Reflect(eng::TypeBuilder<BulletDecals>& type);

protected:
    /// Warns about entries that can place nothing: no material name, or an empty template slot.
    void OnValidate() override;
};

}  // namespace Kelvane
