#include "engine/physics/RaycastHit.h"

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    if (Rigidbody* body = rigidbody())
        return &body->gameObject();
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    GameObject* object = gameObject();
    return object ? &object->transform() : nullptr;
}

}  // namespace eng
