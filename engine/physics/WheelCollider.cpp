#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng {
namespace {

// Orders the calls of ConfigureVehicleSubsteps, so the last one on any wheel of a body wins.
std::uint64_t substepCalls = 0;

}  // namespace

const EngineType<WheelCollider, Component> kWheelColliderType("WheelCollider");

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& type) {
    type.Field<&WheelCollider::motorTorque_>("motorTorque")
        .Field<&WheelCollider::brakeTorque_>("brakeTorque")
        .Field<&WheelCollider::steerAngle_>("steerAngle")
        .Field<&WheelCollider::radius_>("radius")
        .Field<&WheelCollider::mass_>("mass")
        .Field<&WheelCollider::suspensionDistance_>("suspensionDistance")
        .Field<&WheelCollider::suspensionSpring_>("suspensionSpring")
        .Field<&WheelCollider::forwardFriction_>("forwardFriction")
        .Field<&WheelCollider::sidewaysFriction_>("sidewaysFriction")
        .Field<&WheelCollider::center_>("center");
}

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

void WheelCollider::OnEnable() {
    gameObject().world().Service<detail::PhysicsWorld>().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (world_)
        world_->RemoveWheel(*this);
    grounded_ = false;
}

void WheelCollider::OnValidate() {
    const auto finiteOr = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    SetMotorTorque(finiteOr(motorTorque_, 0));
    SetBrakeTorque(finiteOr(brakeTorque_, 0));
    SetSteerAngle(finiteOr(steerAngle_, 0));
    SetRadius(finiteOr(radius_, 0.5f));
    SetMass(finiteOr(mass_, 20));
    SetSuspensionDistance(finiteOr(suspensionDistance_, 0.3f));
    SetSuspensionSpring(suspensionSpring_);
    SetForwardFriction(forwardFriction_);
    SetSidewaysFriction(sidewaysFriction_);
    SetCenter(detail::IsFinite(center_) ? center_ : Vector3::zero);
}

void WheelCollider::SetMotorTorque(float torque) {
    if (detail::AcceptFinite("wheel motor torque", gameObject().name(), torque))
        motorTorque_ = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (detail::AcceptFinite("wheel brake torque", gameObject().name(), torque))
        brakeTorque_ = detail::ClampSetting("wheel brake torque", gameObject().name(), torque, 0, 1e9f, 0);
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (detail::AcceptFinite("wheel steer angle", gameObject().name(), degrees))
        steerAngle_ = degrees;
}

void WheelCollider::SetRadius(float radius) {
    if (detail::AcceptFinite("wheel radius", gameObject().name(), radius))
        radius_ = detail::ClampExtent("wheel radius", gameObject().name(), radius);
}

void WheelCollider::SetMass(float mass) {
    if (detail::AcceptFinite("wheel mass", gameObject().name(), mass))
        mass_ = detail::ClampSetting("wheel mass", gameObject().name(), mass, 1e-3f, 1e6f, 20);
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (detail::AcceptFinite("wheel suspension distance", gameObject().name(), distance))
        suspensionDistance_ = detail::ClampSetting("wheel suspension distance", gameObject().name(), distance,
                                                   0, detail::kMaxExtent, 0.3f);
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    const std::string& name = gameObject().name();
    JointSpring clamped;
    clamped.spring = detail::ClampSetting("wheel suspension spring", name, spring.spring, 0, 1e9f, 35000);
    clamped.damper = detail::ClampSetting("wheel suspension damper", name, spring.damper, 0, 1e9f, 4500);
    clamped.targetPosition =
        detail::ClampSetting("wheel suspension target position", name, spring.targetPosition, 0, 1, 0.5f);
    suspensionSpring_ = clamped;
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& friction) {
    forwardFriction_.stiffness =
        detail::ClampSetting("wheel forward friction", gameObject().name(), friction.stiffness, 0, 1e3f, 1);
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& friction) {
    sidewaysFriction_.stiffness =
        detail::ClampSetting("wheel sideways friction", gameObject().name(), friction.stiffness, 0, 1e3f, 1);
}

void WheelCollider::SetCenter(const Vector3& center) {
    if (detail::AcceptFinite("wheel centre", gameObject().name(), center))
        center_ = center;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& own = transform();
    const Quaternion frame = own.rotation();
    position = own.TransformPoint(center_) - frame * Vector3::up * (suspensionDistance_ - compression_);
    rotation = frame * Quaternion::AngleAxis(steerAngle_, Vector3::up) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    if (!detail::AcceptFinite("wheel sub-step speed threshold", gameObject().name(), speedThreshold))
        return;
    substepThreshold_ = speedThreshold;
    substepsBelow_ = std::clamp(stepsBelow, 1, 64);
    substepsAbove_ = std::clamp(stepsAbove, 1, 64);
    substepStamp_ = ++substepCalls;
}

}  // namespace eng
