#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Where a query met a collider. The collider pointer is valid within the frame of the query, as
/// long as the collider is not destroyed; keep a Ref to hold on to it longer.
struct RaycastHit {
    /// World-space point on the collider's surface.
    Vector3 point;
    /// Unit surface normal at the point, facing the query.
    Vector3 normal;
    /// From the query's origin to the point (for a sphere cast: how far the sphere's centre went).
    float distance = 0;
    Collider* collider = nullptr;

    /// The body the collider is part of, or null.
    Rigidbody* rigidbody() const;
    /// The object hit: the body's object when the collider is part of a body, else the collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
