#include "engine/physics/detail/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/BroadphaseQuery.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/Vehicles.h"

namespace eng::detail {
namespace {

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

// Keeps pairs the rules exclude out of the broadphase's pair cache.
class RuleFilter final : public btOverlapFilterCallback {
public:
    explicit RuleFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return ShouldCollide(SideOf(ObjectOf(*a)), SideOf(ObjectOf(*b)), layers_);
    }

private:
    const LayerMatrix& layers_;
};

// Asks the rules again for every cached pair before the narrow phase, so a layer or body change
// takes effect for pairs that already overlap.
class RuleDispatcher final : public btCollisionDispatcher {
public:
    RuleDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& layers)
        : btCollisionDispatcher(configuration), layers_(layers) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive())
            return false;
        return ShouldCollide(SideOf(*a), SideOf(*b), layers_);
    }

private:
    const LayerMatrix& layers_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<RuleDispatcher>(configuration_.get(), layers_)),
      filter_(std::make_unique<RuleFilter>(layers_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      broadphaseQuery_(std::make_unique<BroadphaseQuery>(*broadphase_)),
      contacts_(std::make_unique<ContactTracker>()),
      vehicles_(std::make_unique<Vehicles>()),
      simulatedTime_(world.clock().fixedTime()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(ToBullet(gravity_));
    // Static objects are placed by hand (with their bounds) when they move; only moving ones need
    // their bounds refreshed every step.
    dynamics_->setForceUpdateAllAabbs(false);
    inputSystem_ = world.AddSystem(FramePhase::Input, [this] {
        if (!StepsThisFrame())
            ShowInterpolated();
    });
    stepSystem_ = world.AddSystem(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(inputSystem_);
    world_.RemoveSystem(stepSystem_);
    vehicles_.reset();
    // Components outlive the world's services: they must not reach back here.
    for (const auto& proxy : proxies_) {
        if (proxy->object)
            dynamics_->removeCollisionObject(proxy->object.get());
    }
    for (const auto& body : bodies_) {
        dynamics_->removeRigidBody(body->body.get());
        body->rigidbody->world_ = nullptr;
        body->rigidbody->proxy_ = nullptr;
    }
    for (const auto& proxy : proxies_) proxy->collider->proxy_ = nullptr;
    for (Collider* collider : queued_) collider->queued_ = false;
    proxies_.clear();
    bodies_.clear();
    for (Collider* collider : colliders_) collider->world_ = nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!AcceptFinite("Physics gravity", gravity))
        return;
    gravity_ = gravity;
    dynamics_->setGravity(ToBullet(gravity));
    for (const auto& body : bodies_) {
        if (body->rigidbody->useGravity()) {
            body->body->setGravity(ToBullet(gravity));
            body->body->activate(true);
        }
    }
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction option) const {
    return option == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                        : option == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::StepsThisFrame() const {
    const Clock& clock = world_.clock();
    // The clock's own test for a step, on the time it has not simulated yet.
    return clock.fixedDeltaTime > 0 && clock.timeExact() - simulatedTime_ + 1e-7 >= clock.fixedDeltaTime;
}

void PhysicsWorld::Step() {
    const float dt = world_.clock().fixedDeltaTime;
    SyncTransforms();
    ApplyMaterials();
    RememberPoses();
    StepBullet(dt);
    simulatedTime_ += dt;
    WriteBackBodies();
    contacts_->Update(*dispatcher_);
    if (!StepsThisFrame())
        ShowInterpolated();
}

void PhysicsWorld::StepBullet(float seconds) {
    const int substeps = vehicles_->Prepare(*this);
    const float substep = seconds / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        vehicles_->Drive(*this, substep);
        dynamics_->stepSimulation(substep, 0);
    }
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    vehicles_->Add(wheel, *this);
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    vehicles_->Remove(wheel);
}

void PhysicsWorld::RememberPoses() {
    for (const auto& body : bodies_) {
        const btTransform& pose = body->body->getWorldTransform();
        body->previousPosition = FromBullet(pose.getOrigin());
        body->previousRotation = FromBullet(pose.getRotation());
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (const auto& body : bodies_) {
        if (body->rigidbody->isKinematic())
            continue;
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = body->rigidbody->transform();
        body->writtenPosition = FromBullet(pose.getOrigin());
        body->writtenRotation = FromBullet(pose.getRotation());
        transform.SetPositionAndRotation(body->writtenPosition, body->writtenRotation);
        // Read back what the transform holds, so a parent's rounding is not taken for a move.
        body->writtenPosition = transform.position();
        body->writtenRotation = transform.rotation();
        PlaceFollowers(*body);
    }
}

void PhysicsWorld::ShowInterpolated() {
    const Clock& clock = world_.clock();
    if (clock.fixedDeltaTime <= 0)
        return;
    const float alpha =
        static_cast<float>(std::clamp((clock.timeExact() - simulatedTime_) / clock.fixedDeltaTime, 0.0, 1.0));
    for (const auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic() || rigidbody.interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        const btTransform& pose = body->body->getWorldTransform();
        const Vector3 position =
            Vector3::LerpUnclamped(body->previousPosition, FromBullet(pose.getOrigin()), alpha);
        const Quaternion rotation =
            Quaternion::Slerp(body->previousRotation, FromBullet(pose.getRotation()), alpha);
        Transform& transform = rigidbody.transform();
        transform.SetPositionAndRotation(position, rotation);
        body->writtenPosition = transform.position();
        body->writtenRotation = transform.rotation();
    }
}

}  // namespace eng::detail
