#include "engine/physics/TerrainCollider.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace eng {

const EngineType<TerrainCollider, Collider> kTerrainColliderType("TerrainCollider");

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> heights) {
    if (heights && !heights->IsValid()) {
        Log::Error("terrain collider on \"" + gameObject().name() +
                   "\": the height field needs 2 by 2 finite samples or more and a positive size; ignored");
        return;
    }
    heights_ = std::move(heights);
    ShapeChanged();
}

detail::ShapeDesc TerrainCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Terrain;
    shape.center = center();
    shape.terrain = heights_;
    return shape;
}

}  // namespace eng
