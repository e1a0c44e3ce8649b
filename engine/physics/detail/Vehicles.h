#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/WheelSolver.h"

namespace eng {
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace eng

namespace eng::detail {

class PhysicsWorld;
struct BodyProxy;

/// The wheels of a world and the sub-steps they ask for. Each wheel drives the nearest Rigidbody
/// on its object or above, looked for again at a step when the wheel's parents or the world's
/// bodies changed. A body at rest falls asleep as any other does, its wheels keep what they last
/// found and it asks for no sub-steps; it wakes when something else wakes it, when a wheel's motor
/// turns or when a wheel's brake or steering changes.
class Vehicles {
public:
    ~Vehicles();

    void Add(WheelCollider& wheel, PhysicsWorld& world);
    void Remove(WheelCollider& wheel);

    /// Finds each wheel's body and mount for the coming step and returns how many sub-steps it
    /// takes: the most any body's wheels ask for (1 without any).
    int Prepare(PhysicsWorld& world);
    /// Applies every wheel's suspension and tyre forces for a sub-step of `seconds` (after Prepare).
    void Drive(PhysicsWorld& world, float seconds);

private:
    /// The transforms from a wheel's up to its body's, as they were when the body was found.
    struct Owner {
        Rigidbody* body = nullptr;
        std::uint64_t bodyChanges = 0;
        std::array<const Transform*, 4> chain{};
        std::size_t length = 0;  // 0: not known (no body, or too far up to keep the chain)
    };
    /// The brake and steering a wheel was last prepared with.
    struct Controls {
        bool known = false;
        float brake = 0;
        float steer = 0;
    };
    /// What a wheel drives in the coming step.
    struct Solved {
        Owner owner;
        Controls controls;
        BodyProxy* body = nullptr;  // null: the wheel has no body in the world
        bool resting = false;       // its body sleeps: the wheel is left as it is
        WheelMount mount;
        WheelContact contact;
    };
    /// The body's sub-step setting: the one configured last on any of its wheels.
    struct BodySetting {
        const Rigidbody* body = nullptr;
        const WheelCollider* setter = nullptr;
    };

    /// The wheel's body: the one in `owner` while its chain holds, else looked for and kept there.
    static Rigidbody* OwnerOf(const WheelCollider& wheel, std::uint64_t bodyChanges, Owner& owner);
    /// Keeps the body awake while the wheel's motor turns and wakes it when the wheel's brake or
    /// steering changed; returns whether the body is awake.
    static bool KeepAwake(const WheelCollider& wheel, BodyProxy& body, Controls& controls);

    std::vector<WheelCollider*> wheels_;
    // Per wheel and per body, reused by every step.
    std::vector<Solved> solved_;
    std::vector<BodySetting> settings_;
};

}  // namespace eng::detail
