#include "engine/physics/detail/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/BodyProxy.h"

namespace eng::detail {

ColliderProxy::ColliderProxy() = default;
ColliderProxy::~ColliderProxy() = default;

Rigidbody* ColliderProxy::AttachedRigidbody() const {
    return body ? body->rigidbody : nullptr;
}

Vector3 ColliderProxy::ShapePosition(const Vector3& position, const Quaternion& rotation) const {
    return position + ShapeRotation(rotation) * Vector3::Scale(scale, offset);
}

Quaternion ColliderProxy::ShapeRotation(const Quaternion& rotation) const {
    return role == ProxyRole::Controller ? Quaternion::identity : rotation;
}

}  // namespace eng::detail
