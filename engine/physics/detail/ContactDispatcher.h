#pragma once

#include <cstdint>

namespace eng {
class Collider;
class Collision;
class GameObject;
struct ControllerColliderHit;
}  // namespace eng

namespace eng::detail {

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

/// Calls the trigger, collision and controller-hit hooks of an object's behaviours that are active and
/// enabled, in component order, re-reading the component list after every call (a hook may add or remove); an
/// exception a hook throws is logged and the next hook still runs. It stops as soon as a hook has destroyed
/// the receiving object or the other collider.
class ContactDispatcher {
public:
    static void SendTrigger(GameObject& to, ContactPhase phase, Collider& other);
    static void SendCollision(GameObject& to, ContactPhase phase, const Collision& collision);
    static void SendControllerHit(GameObject& to, const ControllerColliderHit& hit);
};

}  // namespace eng::detail
