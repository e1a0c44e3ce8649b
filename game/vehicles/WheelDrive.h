#pragma once

#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "game/vehicles/DriveType.h"

namespace eng {
template <class T>
class TypeBuilder;
class WheelCollider;
}  // namespace eng

namespace Kelvane {

class Vehicle;

/// Turns the movement input into steering, motor and hand-brake torques on the car's wheel
/// colliders while the player drives it. Wheels ahead of the car's centre (local z > 0) steer,
/// wheels behind it take the hand brake; `driveType` picks the ones the motor turns (a wheel at
/// z = 0 counts as a front wheel that does not steer). Nobody driving: nothing is applied, so the
/// parking brake set on getting out holds.
class WheelDrive : public eng::Behaviour {
public:
    /// Steering angle in degrees at full horizontal input.
    float maxAngle = 30;
    /// Motor torque at full vertical input.
    float maxTorque = 500;
    /// Torque of the hand brake and of the parking brake.
    float brakeTorque = 30000;
    /// The visible wheel, one copy per wheel collider; may be empty.
    eng::Ref<eng::GameObject> wheelShape;
    /// Sub-stepping of the wheels' physics: `stepsBelow` under `criticalSpeed`, else `stepsAbove`.
    float criticalSpeed = 5;
    int stepsBelow = 5;
    int stepsAbove = 1;
    DriveType driveType = DriveType::RearWheelDrive;

    /// Every wheel's brake torque to `brakeTorque` and its motor torque to 0 (parked or wrecked).
    void Brake();
    /// Every wheel's brake torque to 0.
    void DeactivateBrake();

    static void Reflect(eng::TypeBuilder<WheelDrive>& type);

protected:
    void Start() override;
    void Update() override;

private:
    const std::vector<eng::Ref<eng::WheelCollider>>& Wheels();
    void SetBrakeTorque(float torque);
    static void PoseShape(const eng::WheelCollider& wheel);

    std::vector<eng::Ref<eng::WheelCollider>> m_Wheels;
    bool wheelsFound = false;
    eng::Ref<Vehicle> vehicleScirpt;
    float angle = 0;
    float torque = 0;
    float handBrake = 0;
};

}  // namespace Kelvane
