#pragma once

#include <cstdint>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace detail {
class PhysicsWorld;
class Vehicles;
class WheelSolver;
}  // namespace detail

/// A wheel of the nearest Rigidbody on its object or above: a ray from the wheel's centre down
/// the body's up axis finds the ground, a spring and damper along that ray carry the body, and
/// the tyre drives, brakes and grips at the contact. It has no shape of its own (give the body
/// colliders for what it hits) and only acts on a dynamic body.
///
/// The wheel's centre (`center`, in its object's local space) is where it sits with the
/// suspension fully compressed; it hangs `suspensionDistance` lower fully extended. The spring
/// pushes with spring × (compression − targetPosition × suspensionDistance) plus the damper, never
/// pulls. The steer angle turns the wheel about the body's up axis (positive turns +Z towards +X).
/// Units: metres, kilograms, newton-metres, degrees. Non-finite values are refused and logged;
/// negative sizes and torques out of range are clamped and logged.
class WheelCollider final : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    float motorTorque() const { return motorTorque_; }
    /// Positive drives forward (+Z of the wheel), negative backward.
    void SetMotorTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }
    /// Clamped to >= 0.
    void SetBrakeTorque(float torque);
    float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float distance);
    const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    /// Spring and damper clamped to >= 0, the target position to 0-1.
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& friction);
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& friction);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    /// Whether the wheel touched the ground in the last step.
    bool isGrounded() const { return grounded_; }
    /// Turns per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    /// Where the visual wheel goes: its centre on the suspension, turned by the steer angle and
    /// rolled by its spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    /// Sets how many physics sub-steps the whole body's wheels are solved in: `stepsBelow` while
    /// the body is slower than `speedThreshold` (m/s), `stepsAbove` otherwise (each clamped to
    /// 1-64). The whole world steps in the largest count any body asks for.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    static void Reflect(TypeBuilder<WheelCollider>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class detail::Vehicles;
    friend class detail::WheelSolver;

    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;
    float radius_ = 0.5f;
    float mass_ = 20;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_;
    Vector3 center_;
    // Sub-steps asked for by the last ConfigureVehicleSubsteps (stamp 0: never).
    float substepThreshold_ = 5;
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;
    std::uint64_t substepStamp_ = 0;
    // Solved state.
    detail::PhysicsWorld* world_ = nullptr;
    bool grounded_ = false;
    float compression_ = 0;  // metres up from full extension
    float spinSpeed_ = 0;    // rad/s
    float spinAngle_ = 0;    // degrees
    float rpm_ = 0;
};

}  // namespace eng
