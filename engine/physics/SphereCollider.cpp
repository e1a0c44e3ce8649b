#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng {

const EngineType<SphereCollider, Collider> kSphereColliderType("SphereCollider");

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Field<&SphereCollider::radius_>("radius");
}

void SphereCollider::SetRadius(float radius) {
    const std::string_view what = "sphere collider radius";
    if (!detail::AcceptFinite(what, gameObject().name(), radius))
        return;
    radius_ = detail::ClampExtent(what, gameObject().name(), radius);
    ShapeChanged();
}

void SphereCollider::OnValidate() {
    SetRadius(std::isfinite(radius_) ? radius_ : 0.5f);
    Collider::OnValidate();
}

detail::ShapeDesc SphereCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Sphere;
    shape.center = center();
    shape.radius = radius_;
    return shape;
}

}  // namespace eng
