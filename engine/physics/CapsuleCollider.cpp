/*
 * Holds a capsule's radius, height and axis and passes them on as a shape description. Each setter
 * refuses bad input without touching the field, or stores the value and reports a shape change.
 * OnValidate applies the same rules to fields that reflection binds directly.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng {

const EngineType<CapsuleCollider, Collider> kCapsuleColliderType("CapsuleCollider");

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Field<&CapsuleCollider::radius_>("radius")
        .Field<&CapsuleCollider::height_>("height")
        .Field<&CapsuleCollider::direction_>("direction");
}

void CapsuleCollider::SetRadius(float radius) {
    const std::string_view what = "capsule collider radius";
    if (!detail::AcceptFinite(what, gameObject().name(), radius))
        return;
    radius_ = detail::ClampExtent(what, gameObject().name(), radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    const std::string_view what = "capsule collider height";
    if (!detail::AcceptFinite(what, gameObject().name(), height))
        return;
    height_ = detail::ClampExtent(what, gameObject().name(), height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("capsule collider direction on \"" + gameObject().name() + "\": " + std::to_string(axis) +
                   " is not an axis (0-2); ignored");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::OnValidate() {
    // The setters refuse non-finite values and would leave them stored, so the header's defaults
    // are put in first.
    SetRadius(std::isfinite(radius_) ? radius_ : 0.5f);
    SetHeight(std::isfinite(height_) ? height_ : 2.0f);
    if (direction_ < 0 || direction_ > 2) {
        // Called only for its error message: it refuses the value and leaves the field alone, so
        // the next line sets the Y axis.
        SetDirection(direction_);
        direction_ = 1;
    }
    Collider::OnValidate();
}

detail::ShapeDesc CapsuleCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Capsule;
    shape.center = center();
    // Radius and height go out as stored; a height below twice the radius is not raised here.
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

}  // namespace eng
