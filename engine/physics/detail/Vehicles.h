#pragma once

#include <vector>

#include "engine/physics/detail/WheelSolver.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace eng::detail {

class PhysicsWorld;
struct BodyProxy;

/// The wheels of a world and the sub-steps they ask for. Each wheel drives the nearest Rigidbody
/// on its object or above, found at every step.
class Vehicles {
public:
    ~Vehicles();

    void Add(WheelCollider& wheel, PhysicsWorld& world);
    void Remove(WheelCollider& wheel);

    /// Finds each wheel's body for the coming step and returns how many sub-steps it takes: the
    /// most any body's wheels ask for (1 without any).
    int Prepare();
    /// Applies every wheel's suspension and tyre forces for a sub-step of `seconds` (after Prepare).
    void Drive(PhysicsWorld& world, float seconds);

private:
    std::vector<WheelCollider*> wheels_;
    // Per wheel, reused by every step.
    std::vector<Rigidbody*> owners_;
    std::vector<BodyProxy*> bodies_;
    std::vector<WheelContact> contacts_;
};

}  // namespace eng::detail
