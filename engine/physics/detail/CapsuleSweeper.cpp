#include "engine/physics/detail/CapsuleSweeper.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ProxyOwner.h"

namespace eng::detail {
namespace {

// Contacts shallower than this are touches, not overlaps: Bullet's contact points jitter by about
// this much.
constexpr float kTouch = 0.001f;
constexpr int kDepenetrationRounds = 4;

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

// A character's own colliders (hit boxes on its bones, a carried weapon) are never in its way.
bool InsideCharacter(const btCollisionObject& object, const Transform* character) {
    if (!character)
        return false;
    const ColliderProxy* proxy = ColliderHit(object, -1);
    return proxy && proxy->collider && proxy->collider->transform().IsChildOf(*character);
}

const Transform* CharacterOf(const btCollisionObject& self) {
    const ColliderProxy* proxy = ColliderHit(self, -1);
    return proxy && proxy->collider ? &proxy->collider->transform() : nullptr;
}

struct SolidFilter {
    const btCollisionObject& self;
    const LayerMatrix& layers;
    int layer;
    const Transform* character = CharacterOf(self);

    bool Blocks(const btBroadphaseProxy& proxy) const {
        const btCollisionObject& object = ObjectOf(proxy);
        return &object != &self && BlocksController(layer, SideOf(object), layers) &&
               !InsideCharacter(object, character);
    }
};

class FirstSolid final : public btCollisionWorld::ConvexResultCallback {
public:
    FirstSolid(const SolidFilter& filter, const btVector3& direction)
        : filter_(filter), direction_(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     result.m_hitNormalLocal;
        // Surfaces the capsule slides along or leaves do not stop it; this also drops the ones
        // it merely touches where it starts.
        if (result.m_hitFraction >= m_closestHitFraction || n.dot(direction_) > -1e-4f)
            return m_closestHitFraction;
        ColliderProxy* proxy =
            ColliderHit(*result.m_hitCollisionObject,
                        result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        if (!proxy)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = proxy;
        point = result.m_hitPointLocal;
        normal = n.normalized();
        return m_closestHitFraction;
    }

    ColliderProxy* hit = nullptr;
    btVector3 point;
    btVector3 normal;

private:
    const SolidFilter& filter_;
    btVector3 direction_;
};

class FirstSolidRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    FirstSolidRay(const SolidFilter& filter, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter_(filter) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(*proxy); }

private:
    const SolidFilter& filter_;
};

/// The deepest overlap of a probe with anything solid: its depth and the way out.
class DeepestOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    DeepestOverlap(const SolidFilter& filter, const btCollisionObject& probe)
        : filter_(filter), probe_(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(*proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth > this->depth) {
            this->depth = depth;
            // Bullet's normal points from the second object to the first.
            out = a->getCollisionObject() == &probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
    }

    float depth = 0;
    btVector3 out{0, 0, 0};

private:
    const SolidFilter& filter_;
    const btCollisionObject& probe_;
};

}  // namespace

CapsuleSweeper::CapsuleSweeper(PhysicsWorld& world, const ColliderProxy& controller)
    : world_(world.dynamics()),
      self_(*controller.object),
      shape_(static_cast<const btConvexShape&>(*controller.shape)),
      layers_(world.layers()),
      layer_(controller.collider->gameObject().layer()) {}

float CapsuleSweeper::HalfHeight() const {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
    return capsule.getHalfHeight() + capsule.getRadius();
}

bool CapsuleSweeper::Sweep(const Vector3& from, const Vector3& direction, float distance,
                           SweepHit& hit) const {
    const SolidFilter filter{self_, layers_, layer_};
    const btVector3 dir = ToBullet(direction);
    FirstSolid sweep(filter, dir);
    const btQuaternion identity = btQuaternion::getIdentity();
    const btVector3 start = ToBullet(from);
    world_.convexSweepTest(&shape_, btTransform(identity, start),
                           btTransform(identity, start + dir * distance), sweep);
    if (!sweep.hit)
        return false;
    hit.distance = sweep.m_closestHitFraction * distance;
    hit.point = FromBullet(sweep.point);
    hit.normal = FromBullet(sweep.normal);
    hit.collider = sweep.hit->collider;
    return true;
}

Vector3 CapsuleSweeper::Depenetrate(const Vector3& center, float margin) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
    btCapsuleShape inflated(capsule.getRadius() + margin, 2 * capsule.getHalfHeight());
    btCollisionObject probe;
    probe.setCollisionShape(&inflated);
    const SolidFilter filter{self_, layers_, layer_};
    Vector3 at = center;
    for (int round = 0; round < kDepenetrationRounds; ++round) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        DeepestOverlap overlap(filter, probe);
        world_.contactTest(&probe, overlap);
        if (overlap.depth <= kTouch)
            break;
        at += FromBullet(overlap.out) * overlap.depth;
    }
    return at;
}

bool CapsuleSweeper::GroundBelow(const Vector3& from, float distance, Vector3& normal) const {
    const SolidFilter filter{self_, layers_, layer_};
    const btVector3 start = ToBullet(from);
    FirstSolidRay ray(filter, start, start - btVector3(0, distance, 0));
    world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit())
        return false;
    normal = FromBullet(ray.m_hitNormalWorld.normalized());
    return true;
}

bool CapsuleSweeper::Overlaps(const Vector3& center, float radius, float height) const {
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    const SolidFilter filter{self_, layers_, layer_};
    DeepestOverlap overlap(filter, probe);
    world_.contactTest(&probe, overlap);
    return overlap.depth > kTouch;
}

}  // namespace eng::detail
