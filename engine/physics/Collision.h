#pragma once

#include <span>

#include "engine/core/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact as one side of it sees it, handed to OnCollisionEnter/Stay/Exit. It and everything it
/// points to are valid only during that call.
class Collision {
public:
    /// The other collider.
    Collider* collider = nullptr;
    /// The points of this step's contact (none in an exit).
    std::span<const ContactPoint> contacts;
    /// The total impulse the solver applied between the two in the last step (N·s), pointing
    /// towards this side.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The other collider's body, or null.
    Rigidbody* rigidbody() const;
    /// The other object: its body's object when it has one, else its collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
