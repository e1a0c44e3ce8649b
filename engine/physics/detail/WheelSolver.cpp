#include "engine/physics/detail/WheelSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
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
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/ProxyOwner.h"

namespace eng::detail {
namespace {

/// The nearest solid surface under a wheel: not its own body, no trigger, on a layer its body meets.
class GroundRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundRay(const btVector3& from, const btVector3& to, const BodyProxy& body, const LayerMatrix& layers)
        : ClosestRayResultCallback(from, to),
          body_(body),
          layers_(layers),
          layer_(body.rigidbody->gameObject().layer()) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (BodyOwner(object) == &body_ || !object.hasContactResponse())
            return false;
        const PairSide side = SideOf(object);
        return !side.ghost && layers_.Collide(layer_, side.layer);
    }

private:
    const BodyProxy& body_;
    const LayerMatrix& layers_;
    int layer_;
};

Vector3 Flat(const Vector3& v, const Vector3& normal) {
    return (v - normal * Vector3::Dot(v, normal)).normalized();
}

}  // namespace

bool WheelSolver::Suspend(WheelCollider& wheel, BodyProxy& body, btCollisionWorld& world,
                          const LayerMatrix& layers, float seconds, WheelContact& contact) {
    btRigidBody& rigid = *body.body;
    const Rigidbody& rigidbody = *body.rigidbody;
    // The wheel keeps its place on the body as the transforms have it; the body's pose is the
    // simulated one, which moves on between sub-steps.
    const Transform& bodyTransform = rigidbody.transform();
    const Transform& own = wheel.transform();
    const Quaternion toBody = Quaternion::Inverse(bodyTransform.rotation());
    const btTransform& pose = rigid.getWorldTransform();
    const Quaternion bodyRotation = FromBullet(pose.getRotation());
    const Quaternion frame = bodyRotation * (toBody * own.rotation());
    const Vector3 mount =
        FromBullet(pose.getOrigin()) +
        bodyRotation * (toBody * (own.TransformPoint(wheel.center_) - bodyTransform.position()));
    const Vector3 up = frame * Vector3::up;
    const float travel = wheel.suspensionDistance_;
    const float radius = wheel.radius_;

    GroundRay ray(ToBullet(mount), ToBullet(mount - up * (travel + radius)), body, layers);
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    contact.grounded = ray.hasHit() && !rigidbody.isKinematic();
    wheel.grounded_ = contact.grounded;
    if (!contact.grounded) {
        wheel.compression_ = 0;
        return false;
    }
    const float reach = ray.m_closestHitFraction * (travel + radius);
    wheel.compression_ = travel - std::clamp(reach - radius, 0.0f, travel);
    const btVector3 arm = ray.m_hitPointWorld - rigid.getCenterOfMassPosition();
    const float compressing = -Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(arm)), up);
    const JointSpring& spring = wheel.suspensionSpring_;
    const float load = std::max(0.0f, spring.spring * (wheel.compression_ - spring.targetPosition * travel) +
                                          spring.damper * compressing);

    const Vector3 normal = FromBullet(ray.m_hitNormalWorld.normalized());
    const Vector3 heading = frame * Quaternion::Euler(0, wheel.steerAngle_, 0) * Vector3::forward;
    contact.point = FromBullet(ray.m_hitPointWorld);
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
    rigid.activate(true);
    return true;
}

void WheelSolver::Grip(BodyProxy& body, WheelContact& contact, float seconds) {
    btRigidBody& rigid = *body.body;
    const btVector3 point = ToBullet(contact.point);
    const btVector3 arm = point - rigid.getCenterOfMassPosition();
    const Vector3 gravity = FromBullet(rigid.getGravity());
    // Aim for the contact's velocity along the axis that gravity brings to rest by the end of the
    // sub-step, at the contact's effective mass; the accumulated impulse stays within the limit.
    const auto stop = [&](const Vector3& axis, float limit, float& accumulated) {
        const float sliding = Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(arm)), axis);
        const float target = -Vector3::Dot(gravity, axis) * seconds;
        const float wanted = (target - sliding) / rigid.computeImpulseDenominator(point, ToBullet(axis));
        const float total = std::clamp(accumulated + wanted, -limit * seconds, limit * seconds);
        rigid.applyImpulse(ToBullet(axis * (total - accumulated)), arm);
        accumulated = total;
    };
    if (contact.brakeLimit > 0)
        stop(contact.forward, contact.brakeLimit, contact.brakeImpulse);
    stop(contact.side, contact.sideLimit, contact.sideImpulse);
}

void WheelSolver::Spin(WheelCollider& wheel, BodyProxy& body, const WheelContact& contact, float seconds) {
    const float radius = wheel.radius_;
    if (contact.grounded) {
        btRigidBody& rigid = *body.body;
        const btVector3 arm = ToBullet(contact.point) - rigid.getCenterOfMassPosition();
        wheel.spinSpeed_ =
            Vector3::Dot(FromBullet(rigid.getVelocityInLocalPoint(arm)), contact.forward) / radius;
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
