#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightField.h"

namespace eng {

/// A static height-field surface. Like MeshCollider it is never part of a body. Without heights it
/// is not in the world.
class TerrainCollider final : public Collider {
public:
    const std::shared_ptr<const HeightField>& heightField() const { return heights_; }
    /// Shares the heights (never copied). An invalid field is refused and logged.
    void SetHeightField(std::shared_ptr<const HeightField> heights);

protected:
    detail::ShapeDesc Describe() const override;

private:
    std::shared_ptr<const HeightField> heights_;
};

}  // namespace eng
