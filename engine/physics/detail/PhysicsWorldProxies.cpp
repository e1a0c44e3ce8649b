#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/TransformChangeLog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ProxyOwner.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace eng::detail {
namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

bool Convex(ShapeKind kind) {
    return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule;
}

// Bullet multiplies the two surfaces' values; square roots make that their geometric mean.
float Combinable(float value) {
    return std::sqrt(std::max(0.0f, value));
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item) {
    const std::size_t at = item.index;
    if (at + 1 != list.size()) {
        list[at] = std::move(list.back());
        list[at]->index = at;
    }
    list.pop_back();
}

}  // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_)
        return;
    collider.world_ = this;
    collider.transform().Watch();
    mirrors_[&collider.transform()].colliders.push_back(&collider);
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    Queue(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world_ != this)
        return;
    contacts_->EndPairsOf(collider);
    DestroyProxy(collider);
    if (collider.queued_) {
        std::erase(queued_, &collider);
        collider.queued_ = false;
    }
    colliders_[collider.slot_] = colliders_.back();
    colliders_[collider.slot_]->slot_ = collider.slot_;
    colliders_.pop_back();
    const auto mirror = mirrors_.find(&collider.transform());
    std::erase(mirror->second.colliders, &collider);
    if (mirror->second.colliders.empty() && !mirror->second.body)
        mirrors_.erase(mirror);
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.world_ == this)
        Queue(collider);
}

void PhysicsWorld::Queue(Collider& collider) {
    if (collider.queued_)
        return;
    collider.queued_ = true;
    queued_.push_back(&collider);
}

BodyProxy* PhysicsWorld::ProxyOf(Rigidbody& body) {
    if (body.world_ != this)
        return nullptr;
    Flush();
    return body.proxy_;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.world_)
        return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    rigidbody.transform().Watch();
    mirrors_[&rigidbody.transform()].body = &rigidbody;
    proxy->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy->compound.get());
    proxy->body = std::make_unique<btRigidBody>(info);
    SetOwner(*proxy->body, *proxy);
    const Transform& transform = rigidbody.transform();
    const btTransform pose = ToBullet(transform.position(), transform.rotation());
    proxy->body->setWorldTransform(pose);
    proxy->body->setInterpolationWorldTransform(pose);
    proxy->writtenPosition = proxy->previousPosition = transform.position();
    proxy->writtenRotation = proxy->previousRotation = transform.rotation();
    proxy->index = bodies_.size();
    rigidbody.world_ = this;
    rigidbody.proxy_ = proxy.get();
    dynamics_->addRigidBody(proxy->body.get(), kMovingGroup, kAllGroups);
    bodies_.push_back(std::move(proxy));
    bodiesChanged_ = true;
    ++bodyChanges_;
    // Colliders below it may have belonged to a body further up, or been static.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>(true))
        ColliderChanged(*collider);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.world_ == this ? rigidbody.proxy_ : nullptr;
    if (!proxy)
        return;
    rigidbody.velocity_ = FromBullet(proxy->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(proxy->body->getAngularVelocity());
    std::vector<Collider*> orphans;
    for (ColliderProxy* part : proxy->parts) orphans.push_back(part->collider);
    for (ColliderProxy* trigger : proxy->triggers) orphans.push_back(trigger->collider);
    proxy->parts.clear();
    proxy->triggers.clear();
    for (Collider* collider : orphans) {
        DestroyProxy(*collider);
        Queue(*collider);
    }
    dynamics_->removeRigidBody(proxy->body.get());
    const auto mirror = mirrors_.find(&rigidbody.transform());
    mirror->second.body = nullptr;
    if (mirror->second.colliders.empty())
        mirrors_.erase(mirror);
    rigidbody.world_ = nullptr;
    rigidbody.proxy_ = nullptr;
    SwapRemove(bodies_, *proxy);
    ++bodyChanges_;
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
    if (rigidbody.world_ == this && rigidbody.proxy_) {
        rigidbody.proxy_->partsChanged = true;
        bodiesChanged_ = true;
    }
}

void PhysicsWorld::Flush() {
    if (queued_.empty() && !bodiesChanged_)
        return;
    // Built in a loop: building a collider never queues another, but a hook could.
    while (!queued_.empty()) {
        Collider& collider = *queued_.back();
        queued_.pop_back();
        collider.queued_ = false;
        DestroyProxy(collider);
        BuildProxy(collider);
    }
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (const auto& body : bodies_) {
            if (body->partsChanged)
                RebuildBody(*body);
        }
    }
}

void PhysicsWorld::BuildProxy(Collider& collider) {
    const ShapeDesc desc = collider.Describe();
    const Transform& transform = collider.transform();
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    if (!BuildShape(desc, transform.lossyScale(), *proxy))
        return;
    Rigidbody* rigidbody =
        desc.controller ? nullptr : collider.gameObject().GetComponentInParent<Rigidbody>();
    BodyProxy* body = rigidbody && rigidbody->world_ == this ? rigidbody->proxy_ : nullptr;
    if (desc.controller) {
        proxy->role = ProxyRole::Controller;
        proxy->ghost = desc.ghost;
    } else if (collider.isTrigger()) {
        proxy->role = ProxyRole::Trigger;
        proxy->body = body;
    } else if (body && Convex(desc.kind)) {
        proxy->role = ProxyRole::BodyPart;
        proxy->body = body;
    } else {
        if (body) {
            Log::Warning("collider on \"" + collider.gameObject().name() +
                         "\": a mesh or terrain collider cannot move with a body; it stays static");
        }
        proxy->role = ProxyRole::Static;
    }
    proxy->syncedPosition = transform.position();
    proxy->syncedRotation = transform.rotation();
    ColliderProxy& built = *proxy;
    proxy->index = proxies_.size();
    proxies_.push_back(std::move(proxy));
    collider.proxy_ = &built;
    if (built.role == ProxyRole::BodyPart) {
        body->parts.push_back(&built);
        body->partsChanged = true;
        bodiesChanged_ = true;
        return;
    }
    built.object = std::make_unique<btCollisionObject>();
    built.object->setCollisionShape(built.shape.get());
    SetOwner(*built.object, built);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    int group = kStaticGroup;
    if (built.role == ProxyRole::Controller || (built.role == ProxyRole::Trigger && body)) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kMovingGroup;
        built.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static objects never wake; pairs with them are tested while the other side is awake.
        built.object->setActivationState(ISLAND_SLEEPING);
    }
    if (built.role == ProxyRole::Trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    built.object->setCollisionFlags(flags);
    ApplyMaterial(built);
    built.object->setWorldTransform(ToBullet(built.ShapePosition(built.syncedPosition, built.syncedRotation),
                                             built.ShapeRotation(built.syncedRotation)));
    dynamics_->addCollisionObject(built.object.get(), group, kAllGroups);
    if (body) {
        body->triggers.push_back(&built);
        PlaceFollowers(*body);
    }
}

void PhysicsWorld::DestroyProxy(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy)
        return;
    collider.proxy_ = nullptr;
    if (proxy->object)
        dynamics_->removeCollisionObject(proxy->object.get());
    if (BodyProxy* body = proxy->body) {
        std::erase(body->triggers, proxy);
        if (proxy->role == ProxyRole::BodyPart) {
            std::erase(body->parts, proxy);
            // The compound still points at the part's shape: rebuild it before the shape goes.
            RebuildBody(*body);
        }
    }
    SwapRemove(proxies_, *proxy);
}

void PhysicsWorld::RebuildBody(BodyProxy& proxy) {
    Rigidbody& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    dynamics_->removeRigidBody(&body);
    const Transform& transform = rigidbody.transform();
    const Vector3 origin = transform.position();
    const Quaternion inverse = Quaternion::Inverse(transform.rotation());
    auto compound = std::make_unique<btCompoundShape>();
    bool centred = true;
    for (std::size_t i = 0; i < proxy.parts.size(); ++i) {
        ColliderProxy& part = *proxy.parts[i];
        const Transform& own = part.collider->transform();
        const Quaternion rotation = inverse * own.rotation();
        const Vector3 position = inverse * (part.ShapePosition(own.position(), own.rotation()) - origin);
        centred = centred && position.sqrMagnitude() < 1e-12f &&
                  Quaternion::IsExactlyEqual(rotation, Quaternion::identity);
        compound->addChildShape(ToBullet(position, rotation), part.shape.get());
        part.childIndex = static_cast<int>(i);
    }
    body.setCollisionShape(compound.get());
    proxy.compound = std::move(compound);

    const bool kinematic = rigidbody.isKinematic();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (proxy.parts.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    const float mass = kinematic ? 0.0f : rigidbody.mass();
    if (!kinematic) {
        if (proxy.parts.size() == 1 && centred)
            proxy.parts[0]->shape->calculateLocalInertia(mass, inertia);
        else if (!proxy.parts.empty())
            proxy.compound->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(mass, mass, mass);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(1 - std::exp(-rigidbody.drag()), 1 - std::exp(-rigidbody.angularDrag()));
    body.setFlags(rigidbody.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                         : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (proxy.fresh) {
        body.setLinearVelocity(ToBullet(rigidbody.velocity_));
        body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    }
    proxy.fresh = false;
    dynamics_->addRigidBody(&body, kMovingGroup, kAllGroups);
    if (!rigidbody.useGravity())
        body.setGravity(btVector3(0, 0, 0));
    if (!proxy.parts.empty())
        ApplyMaterial(*proxy.parts[0]);
    proxy.partsChanged = false;
}

void PhysicsWorld::PlaceFollowers(BodyProxy& body) {
    if (body.triggers.empty())
        return;
    const btTransform& pose = body.body->getWorldTransform();
    const Vector3 position = FromBullet(pose.getOrigin());
    const Quaternion rotation = FromBullet(pose.getRotation());
    for (ColliderProxy* trigger : body.triggers) {
        // A trigger on a child object keeps its place relative to the body's object.
        const Transform& own = trigger->collider->transform();
        const Transform& bodyTransform = body.rigidbody->transform();
        const Quaternion relative = Quaternion::Inverse(bodyTransform.rotation()) * own.rotation();
        const Vector3 local =
            Quaternion::Inverse(bodyTransform.rotation()) * (own.position() - bodyTransform.position());
        const Quaternion worldRotation = rotation * relative;
        const Vector3 worldPosition = position + rotation * local;
        trigger->object->setWorldTransform(
            ToBullet(trigger->ShapePosition(worldPosition, worldRotation), worldRotation));
        dynamics_->updateSingleAabb(trigger->object.get());
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    TransformChangeLog& changes = world_.transformChanges();
    if (changes.empty())
        return;
    // When about as many transforms changed as there are mirrored ones (the animators posed every
    // bone), a plain pass over every proxy costs less than the walks and the lookups.
    if (2 * changes.size() >= mirrors_.size()) {
        for (const auto& proxy : proxies_) SyncCollider(*proxy);
        for (const auto& body : bodies_) SyncBody(*body);
        changes.Clear();
        Flush();
        return;
    }
    // By index: a refused pose put back is recorded behind the walk. What has a changed ancestor
    // is synced from there, so every proxy is looked at once.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Transform* moved = changes[i];
        if (!moved)
            continue;
        bool ancestorChanged = false;
        for (const Transform* up = moved->parent(); up && !ancestorChanged; up = up->parent())
            ancestorChanged = changes.Contains(*up);
        if (!ancestorChanged)
            SyncBelow(*moved);
    }
    changes.Clear();
    Flush();
}

void PhysicsWorld::SyncBelow(Transform& moved) {
    syncStack_.clear();
    syncStack_.push_back(&moved);
    while (!syncStack_.empty()) {
        const Transform& transform = *syncStack_.back();
        syncStack_.pop_back();
        if (const auto mirror = mirrors_.find(&transform); mirror != mirrors_.end()) {
            for (Collider* collider : mirror->second.colliders) {
                if (collider->proxy_)
                    SyncCollider(*collider->proxy_);
            }
            if (Rigidbody* body = mirror->second.body)
                SyncBody(*body->proxy_);
        }
        for (Transform* child : transform.children()) {
            if (child->watched())
                syncStack_.push_back(child);
        }
    }
}

void PhysicsWorld::SyncCollider(ColliderProxy& proxy) {
    Transform& transform = proxy.collider->transform();
    if (transform.lossyScale() != proxy.scale) {
        Queue(*proxy.collider);
        return;
    }
    if (!proxy.object || (proxy.role == ProxyRole::Trigger && proxy.body))
        return;
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (position == proxy.syncedPosition && Quaternion::IsExactlyEqual(rotation, proxy.syncedRotation))
        return;
    if (!IsFinite(position) || !IsFinite(rotation)) {
        Log::Error("physics: \"" + proxy.collider->gameObject().name() +
                   "\" was moved to a non-finite pose; put back where it was");
        transform.SetPositionAndRotation(proxy.syncedPosition, proxy.syncedRotation);
        return;
    }
    proxy.syncedPosition = position;
    proxy.syncedRotation = rotation;
    proxy.object->setWorldTransform(
        ToBullet(proxy.ShapePosition(position, rotation), proxy.ShapeRotation(rotation)));
    dynamics_->updateSingleAabb(proxy.object.get());
}

ColliderProxy* PhysicsWorld::ProxyOf(Collider& collider) {
    if (collider.world_ != this)
        return nullptr;
    Flush();
    return collider.proxy_;
}

void PhysicsWorld::MoveController(ColliderProxy& proxy, const Vector3& position) {
    Transform& transform = proxy.collider->transform();
    TransformChangeLog& changes = world_.transformChanges();
    const bool changedBefore = changes.Contains(transform);
    transform.SetPosition(position);
    // Colliders on children or beside it would have moved too, and need the next sync to follow.
    const Mirrors& mirror = mirrors_.find(&transform)->second;
    if (!changedBefore && transform.childCount() == 0 && mirror.colliders.size() == 1 && !mirror.body)
        changes.Forget(transform);
    proxy.syncedPosition = transform.position();
    proxy.syncedRotation = transform.rotation();
    proxy.object->setWorldTransform(
        ToBullet(proxy.ShapePosition(proxy.syncedPosition, proxy.syncedRotation), Quaternion::identity));
    dynamics_->updateSingleAabb(proxy.object.get());
}

void PhysicsWorld::SyncBody(BodyProxy& body) {
    Transform& transform = body.rigidbody->transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (position == body.writtenPosition && Quaternion::IsExactlyEqual(rotation, body.writtenRotation))
        return;
    if (!IsFinite(position) || !IsFinite(rotation)) {
        Log::Error("physics: body \"" + body.rigidbody->gameObject().name() +
                   "\" was moved to a non-finite pose; put back where it was");
        transform.SetPositionAndRotation(body.writtenPosition, body.writtenRotation);
        return;
    }
    const btTransform pose = ToBullet(position, rotation);
    body.body->setWorldTransform(pose);
    if (!body.rigidbody->isKinematic()) {
        // A teleport: no motion between the old pose and the new one.
        body.body->setInterpolationWorldTransform(pose);
        body.previousPosition = position;
        body.previousRotation = rotation;
        body.body->activate(true);
    }
    body.writtenPosition = position;
    body.writtenRotation = rotation;
    dynamics_->updateSingleAabb(body.body.get());
    PlaceFollowers(body);
}

void PhysicsWorld::ApplyMaterial(ColliderProxy& proxy) {
    const auto& material = proxy.collider->sharedMaterial();
    proxy.friction = material ? material->friction() : PhysicMaterial::kDefaultFriction;
    proxy.bounciness = material ? material->bounciness() : 0.0f;
    btCollisionObject* object = proxy.object ? proxy.object.get()
                                : proxy.body ? proxy.body->body.get()
                                             : nullptr;
    if (!object)
        return;
    object->setFriction(Combinable(proxy.friction));
    object->setRestitution(Combinable(proxy.bounciness));
}

void PhysicsWorld::ApplyMaterials() {
    for (const auto& proxy : proxies_) {
        if (proxy->role == ProxyRole::BodyPart && proxy->body->parts.front() != proxy.get())
            continue;
        const auto& material = proxy->collider->sharedMaterial();
        const float friction = material ? material->friction() : PhysicMaterial::kDefaultFriction;
        const float bounciness = material ? material->bounciness() : 0.0f;
        if (friction != proxy->friction || bounciness != proxy->bounciness)
            ApplyMaterial(*proxy);
    }
}

}  // namespace eng::detail
