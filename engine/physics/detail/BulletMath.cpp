/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's by copying
 * components. Quaternions keep w last on both sides, and Bullet's transform takes rotation before
 * position.
 */
#include "engine/physics/detail/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace eng::detail {

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace eng::detail
