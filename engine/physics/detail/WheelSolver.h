#pragma once

#include "engine/core/math/Vector3.h"

class btCollisionWorld;

namespace eng {
class WheelCollider;
}

namespace eng::detail {

class LayerMatrix;
struct BodyProxy;

/// Where a wheel touches the ground in a sub-step and what its tyre may pass there.
struct WheelContact {
    bool grounded = false;
    Vector3 point;
    Vector3 forward;  // the tyre's heading along the ground
    Vector3 side;
    float brakeLimit = 0;  // forces
    float sideLimit = 0;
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
    /// Whether the wheel touches the ground; fills `contact`.
    static bool Suspend(WheelCollider& wheel, BodyProxy& body, btCollisionWorld& world,
                        const LayerMatrix& layers, float seconds, WheelContact& contact);
    static void Grip(BodyProxy& body, WheelContact& contact, float seconds);
    /// The wheel's spin: rolling with the ground, or driven and braked in the air.
    static void Spin(WheelCollider& wheel, BodyProxy& body, const WheelContact& contact, float seconds);
};

}  // namespace eng::detail
