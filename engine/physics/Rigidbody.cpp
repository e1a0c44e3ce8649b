#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {

btRigidBody* BodyOf(detail::PhysicsWorld* world, Rigidbody& rigidbody) {
    detail::BodyProxy* proxy = world ? world->ProxyOf(rigidbody) : nullptr;
    return proxy ? proxy->body.get() : nullptr;
}

}  // namespace

const EngineType<Rigidbody, Component> kRigidbodyType("Rigidbody");

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    RegisterEnum<RigidbodyInterpolation>(
        "RigidbodyInterpolation",
        {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
    type.Field<&Rigidbody::mass_>("mass")
        .Field<&Rigidbody::drag_>("drag")
        .Field<&Rigidbody::angularDrag_>("angularDrag")
        .Field<&Rigidbody::isKinematic_>("isKinematic")
        .Field<&Rigidbody::useGravity_>("useGravity")
        .Field<&Rigidbody::interpolation_>("interpolation")
        .Field<&Rigidbody::velocity_>("velocity")
        .Field<&Rigidbody::angularVelocity_>("angularVelocity");
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    gameObject().world().Service<detail::PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_)
        world_->RemoveBody(*this);
}

void Rigidbody::OnValidate() {
    SetMass(mass_);
    SetDrag(drag_);
    SetAngularDrag(angularDrag_);
    if (!detail::IsFinite(velocity_) || !detail::IsFinite(angularVelocity_)) {
        detail::AcceptFinite("rigidbody velocity", gameObject().name(),
                             detail::IsFinite(velocity_) ? angularVelocity_ : velocity_);
        velocity_ = angularVelocity_ = Vector3::zero;
    }
}

void Rigidbody::PropertiesChanged() {
    if (world_)
        world_->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = detail::ClampSetting("rigidbody mass", gameObject().name(), mass, 1e-7f, 1e9f, 1);
    PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = detail::ClampSetting("rigidbody drag", gameObject().name(), drag, 0, 1e6f, 0);
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = detail::ClampSetting("rigidbody angular drag", gameObject().name(), drag, 0, 1e6f, 0.05f);
    PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_)
        return;
    isKinematic_ = kinematic;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_)
        return;
    useGravity_ = use;
    PropertiesChanged();
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getLinearVelocity()) : velocity_;
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

bool Rigidbody::IsSleeping() {
    const btRigidBody* body = BodyOf(world_, *this);
    return body && !body->isActive();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!detail::AcceptFinite("rigidbody velocity", gameObject().name(), velocity) || isKinematic_)
        return;
    velocity_ = velocity;
    if (btRigidBody* body = BodyOf(world_, *this)) {
        body->setLinearVelocity(detail::ToBullet(velocity));
        body->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!detail::AcceptFinite("rigidbody angular velocity", gameObject().name(), velocity) || isKinematic_)
        return;
    angularVelocity_ = velocity;
    if (btRigidBody* body = BodyOf(world_, *this)) {
        body->setAngularVelocity(detail::ToBullet(velocity));
        body->activate(true);
    }
}

void Rigidbody::ApplyLinear(const Vector3& value, ForceMode mode, const Vector3* at) {
    btRigidBody* body = isKinematic_ ? nullptr : BodyOf(world_, *this);
    if (!body)
        return;
    const btVector3 relative =
        at ? detail::ToBullet(*at) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    const btVector3 v = detail::ToBullet(value);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(v, relative);
            break;
        case ForceMode::Acceleration:
            body->applyForce(v * mass_, relative);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(v, relative);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(v * mass_, relative);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (detail::AcceptFinite("Rigidbody.AddForce", gameObject().name(), force))
        ApplyLinear(force, mode, nullptr);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    const std::string_view what = "Rigidbody.AddForceAtPosition";
    if (detail::AcceptFinite(what, gameObject().name(), force) &&
        detail::AcceptFinite(what, gameObject().name(), position))
        ApplyLinear(force, mode, &position);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!detail::AcceptFinite("Rigidbody.AddTorque", gameObject().name(), torque))
        return;
    btRigidBody* body = isKinematic_ ? nullptr : BodyOf(world_, *this);
    if (!body)
        return;
    const btVector3 t = detail::ToBullet(torque);
    // The mass-free modes scale by the inertia, so every axis gains the asked rate whatever its inertia.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->applyTorqueImpulse(inertia * t);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const std::string_view what = "Rigidbody.AddExplosionForce";
    if (!detail::AcceptFinite(what, gameObject().name(), force) ||
        !detail::AcceptFinite(what, gameObject().name(), position) ||
        !detail::AcceptFinite(what, gameObject().name(), radius) ||
        !detail::AcceptFinite(what, gameObject().name(), upwardsModifier))
        return;
    btRigidBody* body = isKinematic_ ? nullptr : BodyOf(world_, *this);
    if (!body)
        return;
    const Vector3 centre = detail::FromBullet(body->getCenterOfMassPosition());
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0 && distance >= radius)
        return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const Vector3 away = centre - (position - Vector3::up * upwardsModifier);
    // At the very centre there is no direction away: straight up, as a blast from below would throw.
    const Vector3 direction = away.sqrMagnitude() > 1e-12f ? away.normalized() : Vector3::up;
    ApplyLinear(direction * (force * falloff), mode, nullptr);
}

Vector3 Rigidbody::position() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getWorldTransform().getOrigin())
                  : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return proxy_ ? detail::FromBullet(proxy_->body->getWorldTransform().getRotation())
                  : transform().rotation();
}

}  // namespace eng
