#include "game/player/BulletDecals.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

void BulletDecals::DecalProperty::Reflect(eng::reflect::RecordBuilder<DecalProperty>& record) {
    record.Field<&DecalProperty::name>("name")
        .Field<&DecalProperty::surfacePhysicMaterial>("surfacePhysicMaterial")
        .Field<&DecalProperty::decalTemplates>("decalTemplates");
}

void BulletDecals::Reflect(eng::TypeBuilder<BulletDecals>& type) {
    type.Field<&BulletDecals::destroyTime>("destroyTime")
        .Field<&BulletDecals::decalProperties>("decalProperties");
}

}  // namespace Kelvane

namespace Kelvane {

void BulletDecals::OnValidate() {
    for (std::size_t i = 0; i < decalProperties.size(); ++i) {
        const DecalProperty& entry = decalProperties[i];
        const std::string place = "BulletDecals \"" + name() + "\" entry " + std::to_string(i);
        if (entry.surfacePhysicMaterial.name().empty())
            eng::Log::Warning(place + " names no physics material and matches no surface");
        for (const auto& decalTemplate : entry.decalTemplates) {
            if (!decalTemplate)
                eng::Log::Warning(place + " has an empty decal template");
        }
    }
}

}  // namespace Kelvane
