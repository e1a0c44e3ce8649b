#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A sphere around the centre; under a non-uniform scale its radius follows the largest axis.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    /// Clamped to the extent limits; a non-finite radius is refused. Logged.
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<SphereCollider>& type);

protected:
    void OnValidate() override;
    detail::ShapeDesc Describe() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
