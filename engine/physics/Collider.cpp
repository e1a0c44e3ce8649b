/*
 * Holds the settings common to all colliders and passes their changes on to the physics world.
 * Enabling registers the collider with the PhysicsWorld service of its object's world, and
 * disabling removes it. Setters store the new value first and then call ShapeChanged, which does
 * nothing while world_ is null, so a change made outside a world just stays in the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

const EngineType<Collider, Behaviour> kColliderType("Collider");

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field<&Collider::isTrigger_>("isTrigger")
        .Field<&Collider::center_>("center")
        .Field<&Collider::fileMaterial_>("material");
}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (!detail::AcceptFinite("collider centre", gameObject().name(), center))
        return;
    center_ = center;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
    ShapeChanged();
}

// Copies only while ownsMaterial_ is false; SetSharedMaterial and a named fileMaterial_ in
// OnValidate clear it again. A shared "Ice" becomes "Ice (Instance)" here, and the original that
// other colliders may hold is left unchanged.
const std::shared_ptr<PhysicMaterial>& Collider::material() {
    if (!ownsMaterial_) {
        PhysicMaterial copy = sharedMaterial_ ? *sharedMaterial_ : PhysicMaterial();
        copy.SetName(copy.name() + " (Instance)");
        sharedMaterial_ = std::make_shared<PhysicMaterial>(std::move(copy));
        ownsMaterial_ = true;
        ShapeChanged();
    }
    return sharedMaterial_;
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_ ? proxy_->AttachedRigidbody() : nullptr;
}

void Collider::OnEnable() {
    gameObject().world().Service<detail::PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_)
        world_->RemoveCollider(*this);
}

void Collider::OnValidate() {
    // Without a name in fileMaterial_, sharedMaterial_ stays as it is.
    if (!fileMaterial_.name().empty()) {
        // Going through the constructor clamps friction and bounciness again.
        sharedMaterial_ = std::make_shared<PhysicMaterial>(fileMaterial_.name(), fileMaterial_.friction(),
                                                           fileMaterial_.bounciness());
        ownsMaterial_ = false;
    }
    if (!detail::IsFinite(center_)) {
        // Called for its log only, since the centre is already known to be non-finite.
        detail::AcceptFinite("collider centre", gameObject().name(), center_);
        center_ = Vector3::zero;
    }
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_)
        world_->ColliderChanged(*this);
}

}  // namespace eng
