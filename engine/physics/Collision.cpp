/*
 * Works out the other side of a contact from its collider alone: gameObject prefers the body's
 * object, transform builds on gameObject, and a null collider gives null from all three.
 */
#include "engine/physics/Collision.h"

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
    if (Rigidbody* body = rigidbody())
        return &body->gameObject();
    return collider ? &collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* object = gameObject();
    return object ? &object->transform() : nullptr;
}

}  // namespace eng
