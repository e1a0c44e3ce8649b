#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {

class CharacterController;
class Collider;

/// What a CharacterController met during a Move, handed to OnControllerColliderHit of the
/// behaviours on the controller's object once the move is done. Pointers are valid for that call.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    /// World-space point of contact on the collider's surface.
    Vector3 point;
    /// Unit surface normal at the point, facing the controller.
    Vector3 normal;
    /// Unit direction the controller was moving in when it met the collider.
    Vector3 moveDirection;
    /// How far it moved in that direction before it met the collider.
    float moveLength = 0;
};

}  // namespace eng
