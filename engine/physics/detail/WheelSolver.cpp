#include "engine/physics/detail/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/GroundRay.h"

namespace eng::detail {
namespace {

Vector3 Flat(const Vector3& v, const Vector3& normal) {
    return (v - normal * Vector3::Dot(v, normal)).normalized();
}

}  // namespace

WheelMount WheelSolver::Mount(const WheelCollider& wheel, const Rigidbody& body) {
    const Transform& bodyTransform = body.transform();
    const Transform& own = wheel.transform();
    const Quaternion toBody = Quaternion::Inverse(bodyTransform.rotation());
    const Quaternion frame = toBody * own.rotation();
    WheelMount mount;
    mount.center = toBody * (own.TransformPoint(wheel.center_) - bodyTransform.position());
    mount.up = frame * Vector3::up;
    mount.heading = frame * (Quaternion::AngleAxis(wheel.steerAngle_, Vector3::up) * Vector3::forward);
    return mount;
}

bool WheelSolver::Suspend(WheelCollider& wheel, const WheelMount& mount, BodyProxy& body,
                          BroadphaseQuery& broadphase, const LayerMatrix& layers, float seconds,
                          WheelContact& contact) {
    btRigidBody& rigid = *body.body;
    // The mount is where the transforms put the wheel on the body; the body's pose is the
    // simulated one, which moves on between sub-steps.
    const btTransform& pose = rigid.getWorldTransform();
    const Vector3 center = FromBullet(pose(ToBullet(mount.center)));
    const Vector3 up = FromBullet(pose.getBasis() * ToBullet(mount.up));
    const float travel = wheel.suspensionDistance_;
    const float radius = wheel.radius_;

    GroundHit ground;
    const bool hit = CastGroundRay(broadphase, center, center - up * (travel + radius), body, layers, ground);
    contact.grounded = hit && !body.rigidbody->isKinematic();
    wheel.grounded_ = contact.grounded;
    if (!contact.grounded) {
        wheel.compression_ = 0;
        return false;
    }
    const float reach = ground.fraction * (travel + radius);
    wheel.compression_ = travel - std::clamp(reach - radius, 0.0f, travel);
    contact.point = center - up * reach;
    const btVector3 arm = ToBullet(contact.point) - rigid.getCenterOfMassPosition();
    const float compressing = -Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(arm)), up);
    const JointSpring& spring = wheel.suspensionSpring_;
    const float load = std::max(0.0f, spring.spring * (wheel.compression_ - spring.targetPosition * travel) +
                                          spring.damper * compressing);

    const Vector3 normal = ground.normal;
    const Vector3 heading = FromBullet(pose.getBasis() * ToBullet(mount.heading));
    contact.forward = Flat(heading, normal);
    contact.side = Vector3::Cross(normal, contact.forward);
    const float grip = wheel.forwardFriction_.stiffness * load;
    const float drive = std::clamp(wheel.motorTorque_ / radius, -grip, grip);
    contact.brakeLimit =
        wheel.brakeTorque_ > 0 ? std::min(wheel.brakeTorque_ / radius, grip - std::fabs(drive)) : 0;
    contact.sideLimit = wheel.sidewaysFriction_.stiffness * load;
    contact.brakeImpulse = 0;
    contact.sideImpulse = 0;
    rigid.applyImpulse(ToBullet((up * load + contact.forward * drive) * seconds), arm);
    // What the grip rounds need, the same in every round of the sub-step.
    const btVector3 point = ToBullet(contact.point);
    const Vector3 gravity = FromBullet(rigid.getGravity());
    contact.arm = FromBullet(arm);
    contact.forwardInverseMass = rigid.computeImpulseDenominator(point, ToBullet(contact.forward));
    contact.sideInverseMass = rigid.computeImpulseDenominator(point, ToBullet(contact.side));
    contact.forwardTarget = -Vector3::Dot(gravity, contact.forward) * seconds;
    contact.sideTarget = -Vector3::Dot(gravity, contact.side) * seconds;
    return true;
}

void WheelSolver::Grip(BodyProxy& body, WheelContact& contact, float seconds) {
    btRigidBody& rigid = *body.body;
    const btVector3 arm = ToBullet(contact.arm);
    // Aim for the contact's target velocity along the axis at its effective mass; the accumulated
    // impulse stays within the limit.
    const auto stop = [&](const Vector3& axis, float inverseMass, float target, float limit,
                          float& accumulated) {
        const float sliding = Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(arm)), axis);
        const float total =
            std::clamp(accumulated + (target - sliding) / inverseMass, -limit * seconds, limit * seconds);
        rigid.applyImpulse(ToBullet(axis * (total - accumulated)), arm);
        accumulated = total;
    };
    if (contact.brakeLimit > 0)
        stop(contact.forward, contact.forwardInverseMass, contact.forwardTarget, contact.brakeLimit,
             contact.brakeImpulse);
    stop(contact.side, contact.sideInverseMass, contact.sideTarget, contact.sideLimit, contact.sideImpulse);
}

void WheelSolver::Spin(WheelCollider& wheel, BodyProxy& body, const WheelContact& contact, float seconds) {
    const float radius = wheel.radius_;
    if (contact.grounded) {
        btRigidBody& rigid = *body.body;
        wheel.spinSpeed_ =
            Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(ToBullet(contact.arm))), contact.forward) /
            radius;
    } else {
        // Spun by the motor, slowed by the brake.
        const float inertia = 0.5f * wheel.mass_ * radius * radius;
        wheel.spinSpeed_ += wheel.motorTorque_ / inertia * seconds;
        const float braking = wheel.brakeTorque_ / inertia * seconds;
        wheel.spinSpeed_ = wheel.spinSpeed_ > 0 ? std::max(0.0f, wheel.spinSpeed_ - braking)
                                                : std::min(0.0f, wheel.spinSpeed_ + braking);
    }
    const float degreesPerRadian = 180 / std::numbers::pi_v<float>;
    wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + wheel.spinSpeed_ * seconds * degreesPerRadian, 360.0f);
    wheel.rpm_ = wheel.spinSpeed_ * 60 / (2 * std::numbers::pi_v<float>);
}

}  // namespace eng::detail
