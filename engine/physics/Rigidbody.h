#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyInterpolation.h"

namespace eng {

template <class T>
class TypeBuilder;
namespace detail {
class PhysicsWorld;
struct BodyProxy;
}  // namespace detail

/// Makes its object (and the colliders on it and its descendants, up to the next body) move under
/// physics. A dynamic body is moved by gravity, forces and contacts and writes its pose into its
/// transform after every step; a kinematic one follows its transform (moving it pushes dynamic
/// bodies) and is moved by nothing else. Game code that sets the transform of a dynamic body
/// teleports it. The body's origin is its object's origin; its inertia comes from its colliders.
///
/// Units: kilograms, metres, seconds, radians for angular values. Non-finite arguments are
/// refused and logged; out-of-range settings are clamped and logged.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Clamped to 1e-7-1e9 kg.
    void SetMass(float mass);
    /// Linear drag: the velocity decays as exp(-drag · t). Clamped to >= 0.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    /// m/s in world space. Setting it on a kinematic body is ignored.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// rad/s about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// Whether the simulation has put the body to sleep: it stayed nearly still for a while and is
    /// not moved until something touches it, a force or velocity is given to it, or (with wheels)
    /// a wheel's controls change. False for a body not in the simulation. Builds what changes to the
    /// physics left pending, as a query does.
    bool IsSleeping();

    /// Adds a force through the centre of mass (see ForceMode for units). Ignored on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: the part off the centre also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position` with `force` (times 1 - distance / radius, so zero at
    /// the radius and beyond; with radius 0 the full force at any distance), along the direction
    /// from the explosion to the body's centre of mass. `upwardsModifier` lowers the point the
    /// direction is taken from by that many metres, so objects are thrown upwards more.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// The simulated pose (not interpolated).
    Vector3 position() const;
    Quaternion rotation() const;

    static void Reflect(TypeBuilder<Rigidbody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    friend class detail::PhysicsWorld;

    void PropertiesChanged();
    void ApplyLinear(const Vector3& value, ForceMode mode, const Vector3* at);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    // Kept while the body is not in a world, handed over when it enters one.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::PhysicsWorld* world_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace eng
