/*
 * Holds a box's size and passes it on with the centre as a shape description. Both setter and
 * validation go through SetSize, which reports a shape change only after accepting the value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng {

const EngineType<BoxCollider, Collider> kBoxColliderType("BoxCollider");

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field<&BoxCollider::size_>("size");
}

void BoxCollider::SetSize(const Vector3& size) {
    const std::string_view what = "box collider size";
    if (!detail::AcceptFinite(what, gameObject().name(), size))
        return;
    size_ = detail::ClampExtents(what, gameObject().name(), size);
    ShapeChanged();
}

void BoxCollider::OnValidate() {
    // Reflection binds size_ directly, past SetSize. A non-finite value is swapped for one first,
    // as SetSize would refuse it and leave it in place.
    SetSize(detail::IsFinite(size_) ? size_ : Vector3::one);
    Collider::OnValidate();
}

detail::ShapeDesc BoxCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Box;
    shape.center = center();
    shape.size = size_;
    return shape;
}

}  // namespace eng
