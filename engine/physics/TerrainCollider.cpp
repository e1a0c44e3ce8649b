#include "engine/physics/TerrainCollider.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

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

void TerrainCollider::OnEnable() {
    const Terrain* terrain = heights_ ? nullptr : GetComponent<Terrain>();
    if (terrain) {
        auto field = std::make_shared<HeightField>();
        field->size = terrain->size();
        if (const TerrainData* data = terrain->data().get()) {
            field->columns = field->rows = data->resolution();
            field->heights.reserve(static_cast<std::size_t>(field->columns * field->rows));
            for (int row = 0; row < field->rows; ++row) {
                for (int column = 0; column < field->columns; ++column)
                    field->heights.push_back(data->height(column, row));
            }
        } else {
            field->columns = field->rows = 2;
            field->heights.assign(4, 0.0f);
        }
        heights_ = std::move(field);
    }
    Collider::OnEnable();
}

detail::ShapeDesc TerrainCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Terrain;
    shape.center = center();
    shape.terrain = heights_;
    return shape;
}

}  // namespace eng
