#include "game/vehicles/WheelDrive.h"

#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "game/player/InputController.h"
#include "game/vehicles/Vehicle.h"

namespace Kelvane {

void WheelDrive::Reflect(eng::TypeBuilder<WheelDrive>& type) {
    eng::RegisterEnum<DriveType>("DriveType", {{"RearWheelDrive", DriveType::RearWheelDrive},
                                               {"FrontWheelDrive", DriveType::FrontWheelDrive},
                                               {"AllWheelDrive", DriveType::AllWheelDrive}});
    type.Field<&WheelDrive::maxAngle>("maxAngle")
        .Field<&WheelDrive::maxTorque>("maxTorque")
        .Field<&WheelDrive::brakeTorque>("brakeTorque")
        .Field<&WheelDrive::wheelShape>("wheelShape")
        .Field<&WheelDrive::criticalSpeed>("criticalSpeed")
        .Field<&WheelDrive::stepsBelow>("stepsBelow")
        .Field<&WheelDrive::stepsAbove>("stepsAbove")
        .Field<&WheelDrive::driveType>("driveType");
}

const std::vector<eng::Ref<eng::WheelCollider>>& WheelDrive::Wheels() {
    // The parking brake may be set before the car's first frame (a player getting out at once).
    if (!wheelsFound) {
        wheelsFound = true;
        for (eng::WheelCollider* wheel : gameObject().GetComponentsInChildren<eng::WheelCollider>())
            m_Wheels.emplace_back(wheel);
    }
    return m_Wheels;
}

void WheelDrive::Start() {
    for (const eng::Ref<eng::WheelCollider>& ref : Wheels()) {
        eng::WheelCollider* wheel = ref.Get();
        if (!wheel || !wheelShape)
            continue;
        eng::Instantiate(*wheelShape, &wheel->transform());
        PoseShape(*wheel);
    }
    vehicleScirpt = GetComponent<Vehicle>();
}

void WheelDrive::Update() {
    const Vehicle* vehicle = vehicleScirpt.Get();
    if (!vehicle || !vehicle->IsPlayerIn() || Wheels().empty())
        return;
    if (eng::WheelCollider* first = m_Wheels.front().Get())
        first->ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    angle = maxAngle * InputController::HorizontalMovement();
    torque = maxTorque * InputController::VerticalMovement();
    handBrake = InputController::IsBrakePressed() ? brakeTorque : 0;
    for (const eng::Ref<eng::WheelCollider>& ref : m_Wheels) {
        eng::WheelCollider* wheel = ref.Get();
        if (!wheel)
            continue;
        const float z = transform().InverseTransformPoint(wheel->transform().position()).z;
        if (z > 0)
            wheel->SetSteerAngle(angle);
        if (z < 0) {
            wheel->SetBrakeTorque(handBrake);
            if (driveType != DriveType::FrontWheelDrive)
                wheel->SetMotorTorque(torque);
        } else if (driveType != DriveType::RearWheelDrive) {
            wheel->SetMotorTorque(torque);
        }
        if (wheelShape)
            PoseShape(*wheel);
    }
}

void WheelDrive::PoseShape(const eng::WheelCollider& wheel) {
    eng::Transform* shape = wheel.transform().childCount() > 0 ? wheel.transform().GetChild(0) : nullptr;
    if (!shape)
        return;
    eng::Vector3 position;
    eng::Quaternion rotation;
    wheel.GetWorldPose(position, rotation);
    shape->SetPositionAndRotation(position, rotation);
}

void WheelDrive::Brake() {
    // A car nobody drives must not keep the last throttle on its wheels: it would push against
    // its own parking brake for ever and never come to rest.
    for (const eng::Ref<eng::WheelCollider>& ref : Wheels())
        if (eng::WheelCollider* wheel = ref.Get())
            wheel->SetMotorTorque(0);
    SetBrakeTorque(brakeTorque);
}

void WheelDrive::DeactivateBrake() {
    SetBrakeTorque(0);
}

void WheelDrive::SetBrakeTorque(float torqueValue) {
    for (const eng::Ref<eng::WheelCollider>& ref : Wheels())
        if (eng::WheelCollider* wheel = ref.Get())
            wheel->SetBrakeTorque(torqueValue);
}

}  // namespace Kelvane
