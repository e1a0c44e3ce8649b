#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

class Collider;

/// One point of a contact, as seen from the collider receiving the message.
struct ContactPoint {
    Vector3 point;
    /// Unit normal pointing from the other collider towards this one.
    Vector3 normal;
    /// Distance between the surfaces at the point; negative while they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace eng
