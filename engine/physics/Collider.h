#pragma once

#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/physics/PhysicMaterial.h"

namespace eng {

class Rigidbody;
template <class T>
class TypeBuilder;
namespace detail {
class PhysicsWorld;
struct ColliderProxy;
struct ShapeDesc;
}  // namespace detail

/// A shape in the physics world, placed and scaled by its object's transform. It is part of the
/// nearest Rigidbody on its object or an ancestor (attachedRigidbody) and moves with it; without one
/// it is static, and moving its transform moves it (seen by the next query or step). A trigger
/// collides with nothing and only reports what overlaps it. Switching the collider or its object off
/// takes it out of the world at once: every contact it had ends with an exit.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space (before scale).
    Vector3 center() const { return center_; }
    /// A non-finite centre is refused and logged.
    void SetCenter(const Vector3& center);

    /// The material this collider shares with others; null means the default surface.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return sharedMaterial_; }
    /// Shares `material` (null for the default); drops any per-object copy.
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    /// This collider's own material: on first use, a copy of the shared one (or of the default)
    /// named "<name> (Instance)", which then becomes the shared one of this collider only. Changes to
    /// it apply from the next step.
    const std::shared_ptr<PhysicMaterial>& material();

    /// The body this collider is part of, or null while it is static (or not in the world).
    Rigidbody* attachedRigidbody() const;

    static void Reflect(TypeBuilder<Collider>& type);

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    /// The geometry, in the object's local space before scale.
    virtual detail::ShapeDesc Describe() const = 0;
    /// Rebuilds the shape in the world from Describe before the next query or step.
    void ShapeChanged();
    /// The world this collider is in, or null while it is not in one.
    detail::PhysicsWorld* physicsWorld() const { return world_; }

private:
    friend class detail::PhysicsWorld;

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicMaterial fileMaterial_{"", PhysicMaterial::kDefaultFriction, 0};
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    bool ownsMaterial_ = false;
    detail::PhysicsWorld* world_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
    std::size_t slot_ = 0;  // in the world's list of colliders
    bool queued_ = false;   // waiting in the world for its shape to be built
};

}  // namespace eng
