#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace eng::detail {

// Bullet's math is handedness-free, so our axes and quaternions carry over component by component.
btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
btTransform ToBullet(const Vector3& position, const Quaternion& rotation);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

}  // namespace eng::detail
