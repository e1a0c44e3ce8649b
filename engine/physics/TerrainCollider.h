#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightField.h"

namespace eng {

/// A static height-field surface. Like MeshCollider it is never part of a body. Without heights it
/// is not in the world. One whose heights were not set by code takes those of a Terrain on its
/// object (its size and height map, flat without one) when it is enabled, so a scene file can give a
/// terrain its surface by listing both components.
class TerrainCollider final : public Collider {
public:
    const std::shared_ptr<const HeightField>& heightField() const { return heights_; }
    /// Shares the heights (never copied). An invalid field is refused and logged.
    void SetHeightField(std::shared_ptr<const HeightField> heights);

protected:
    void OnEnable() override;
    detail::ShapeDesc Describe() const override;

private:
    std::shared_ptr<const HeightField> heights_;
};

}  // namespace eng
