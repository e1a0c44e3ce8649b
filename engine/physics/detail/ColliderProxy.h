#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace eng::detail {

struct BodyProxy;

/// What a collider is in the Bullet world.
enum class ProxyRole : std::uint8_t {
    Static,      // its own fixed object, moved only when game code moves its transform
    BodyPart,    // a child of its body's compound shape
    Trigger,     // its own object without contact response, following its body if it has one
    Controller,  // a character controller's capsule, moved by its Move
};

/// A collider's shape and, unless it is a body part, its own collision object.
struct ColliderProxy {
    ColliderProxy();
    ~ColliderProxy();

    Rigidbody* AttachedRigidbody() const;
    /// Object pose for a transform pose: the shape sits at `offset` (local, before scale). A
    /// controller's capsule stays upright whatever its object's rotation.
    Vector3 ShapePosition(const Vector3& position, const Quaternion& rotation) const;
    Quaternion ShapeRotation(const Quaternion& rotation) const;

    Collider* collider = nullptr;
    ProxyRole role = ProxyRole::Static;
    BodyProxy* body = nullptr;  // the body it is part of, or the body a trigger follows
    // Declared in the order they depend on each other, so each is destroyed before what it uses.
    std::shared_ptr<const void> geometry;  // the mesh or heights Bullet reads in place
    std::unique_ptr<btStridingMeshInterface> triangles;
    std::unique_ptr<btCollisionShape> unscaledMesh;  // wrapped by a scaled mesh shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null for a body part
    int childIndex = -1;                        // in the body's compound
    Vector3 offset;                             // shape centre in the object's local space
    Vector3 scale{1, 1, 1};                     // the transform's scale the shape was built for
    Vector3 syncedPosition;                     // transform pose the object was last placed for
    Quaternion syncedRotation;
    float friction = 0;  // the material values applied
    float bounciness = 0;
    std::size_t index = 0;  // in the world's proxy list
    bool pendingRebuild = false;
    bool ghost = false;  // a controller others pass through
};

}  // namespace eng::detail
