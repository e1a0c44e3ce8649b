#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace eng::detail {

class BroadphaseQuery;
class LayerMatrix;
struct BodyProxy;

/// Where a wheel sits on its body for a step, in the body's space (its transform's frame): the
/// transforms and the steering stay as they are over the step's sub-steps while the body moves.
struct WheelMount {
    Vector3 center;   // the wheel's centre with the suspension fully compressed
    Vector3 up;       // the suspension's axis, the wheel's up
    Vector3 heading;  // where the tyre rolls, steering included
};

/// Where a wheel touches the ground in a sub-step and what its tyre may pass there.
struct WheelContact {
    bool grounded = false;
    Vector3 point;
    Vector3 arm;      // from the body's centre of mass to the point
    Vector3 forward;  // the tyre's heading along the ground
    Vector3 side;
    float brakeLimit = 0;  // forces
    float sideLimit = 0;
    // Fixed over the sub-step: the point's inverse effective mass along each axis, and the velocity
    // along it that gravity brings to rest by the sub-step's end.
    float forwardInverseMass = 0;
    float sideInverseMass = 0;
    float forwardTarget = 0;
    float sideTarget = 0;
    float brakeImpulse = 0;  // applied so far in this sub-step
    float sideImpulse = 0;
};

/// One wheel's ray suspension and tyre over its body, in a sub-step: a ray along the wheel's down
/// axis finds the ground; the spring and damper push the body up at the contact and the motor
/// drives it along the wheel's heading (Suspend), then the brake and the sideways grip resist
/// sliding (Grip, a few rounds over all wheels, each seeing what the others did), each force no
/// larger than the tyre's stiffness times the load. They aim to stop the contact sliding within the
/// sub-step, gravity included, so a braked car holds on a slope its grip can hold it on. Every
/// force acts at once as an impulse on the body.
class WheelSolver {
public:
    /// The wheel's mount on `body` as the transforms have it now.
    static WheelMount Mount(const WheelCollider& wheel, const Rigidbody& body);
    /// Whether the wheel touches the ground; fills `contact`.
    static bool Suspend(WheelCollider& wheel, const WheelMount& mount, BodyProxy& body,
                        BroadphaseQuery& broadphase, const LayerMatrix& layers, float seconds,
                        WheelContact& contact);
    static void Grip(BodyProxy& body, WheelContact& contact, float seconds);
    /// The wheel's spin: rolling with the ground, or driven and braked in the air.
    static void Spin(WheelCollider& wheel, BodyProxy& body, const WheelContact& contact, float seconds);
};

}  // namespace eng::detail
