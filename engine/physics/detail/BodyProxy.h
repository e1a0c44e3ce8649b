#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

class btCompoundShape;
class btRigidBody;

namespace eng {
class Rigidbody;
}

namespace eng::detail {

struct ColliderProxy;

/// A Rigidbody in the Bullet world: one body whose compound shape holds its colliders.
struct BodyProxy {
    BodyProxy();
    ~BodyProxy();

    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> parts;     // by compound child index
    std::vector<ColliderProxy*> triggers;  // trigger colliders that follow it
    Vector3 previousPosition;              // the pose one step back, for interpolation
    Quaternion previousRotation;
    Vector3 writtenPosition;  // the pose last written into the transform
    Quaternion writtenRotation;
    std::size_t index = 0;  // in the world's body list
    bool partsChanged = true;
    bool fresh = true;  // not built yet: the velocities kept by the Rigidbody still apply
};

}  // namespace eng::detail
