/*
 * Answers a character controller's movement questions by running Bullet's exact tests on the few
 * objects the broadphase lets through. Sweeps and ground rays walk candidates sorted by entry
 * distance and stop once none can be nearer; overlap tests visit every candidate in the box and
 * keep the deepest contact. Each query builds a filter that leaves out the controller and its own
 * character's colliders. The candidate lists belong to the world's BroadphaseQuery and are reused,
 * so a loop over one must not start another query of the same kind.
 */
#include "engine/physics/detail/CapsuleSweeper.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BroadphaseQuery.h"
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
// A push out of one surface can lead into another, so the probe is tested again after each push.
// The limit bounds the cost, and the last push is not checked again.
constexpr int kDepenetrationRounds = 4;
// The overlap probe reaches this much less than its margin, and what it finds is pushed the full
// margin away: a capsule resting a margin from a surface then leaves that surface out of the
// broadphase instead of paying a penetration query for a contact of depth zero every move.
constexpr float kRestingGap = 2 * kTouch;

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

// A character's own colliders (hit boxes on its bones, a carried weapon) are never in its way.
bool InsideCharacter(const btCollisionObject& object, const Transform* character) {
    // Without a transform for the controller there is no hierarchy to compare, so nothing counts
    // as its own.
    if (!character)
        return false;
    const ColliderProxy* proxy = ColliderHit(object, -1);
    return proxy && proxy->collider && proxy->collider->transform().IsChildOf(*character);
}

// Looked up once when a filter is built, rather than for each proxy the trees offer.
const Transform* CharacterOf(const btCollisionObject& self) {
    const ColliderProxy* proxy = ColliderHit(self, -1);
    return proxy && proxy->collider ? &proxy->collider->transform() : nullptr;
}

class SolidFilter final : public ProxyFilter {
public:
    SolidFilter(const btCollisionObject& self, const LayerMatrix& layers, int layer)
        : self_(self), layers_(layers), layer_(layer), character_(CharacterOf(self)) {}
    bool Accepts(const btBroadphaseProxy& proxy) const override {
        const btCollisionObject& object = ObjectOf(proxy);
        // The controller must be ruled out by identity, since every query starts inside its own
        // shape. The hierarchy check comes last, so objects already refused skip it.
        return &object != &self_ && BlocksController(layer_, SideOf(object), layers_) &&
               !InsideCharacter(object, character_);
    }

private:
    const btCollisionObject& self_;
    const LayerMatrix& layers_;
    int layer_;
    const Transform* character_;
};

// Keeps the nearest blocking hit over several objects. The closest fraction starts at 1 and only
// shrinks, so one instance can be passed to each candidate in turn.
class FirstSolid final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit FirstSolid(const btVector3& direction) : direction_(direction) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     result.m_hitNormalLocal;
        // Surfaces the capsule slides along or leaves do not stop it; this also drops the ones
        // it merely touches where it starts.
        if (result.m_hitFraction >= m_closestHitFraction || n.dot(direction_) > -1e-4f)
            return m_closestHitFraction;
        // A hit that maps to no collider leaves the fraction alone, so it cannot hide a farther
        // surface that does have one.
        ColliderProxy* proxy =
            ColliderHit(*result.m_hitCollisionObject,
                        result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        if (!proxy)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = proxy;
        // Despite its name, Bullet fills this member with a world-space point for convex sweeps.
        point = result.m_hitPointLocal;
        normal = n.normalized();
        return m_closestHitFraction;
    }

    ColliderProxy* hit = nullptr;
    btVector3 point;
    btVector3 normal;

private:
    btVector3 direction_;
};

/// The deepest overlap of a probe with anything solid: its depth and the way out.
class DeepestOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestOverlap(const btCollisionObject& probe) : probe_(probe) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative when shapes overlap: -0.03 becomes a depth of 0.03. As the
        // depth starts at 0, separated contact points are never kept.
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
    const btCollisionObject& probe_;
};

/// The deepest overlap of what the filter lets through with the probe where it stands.
DeepestOverlap DeepestAt(PhysicsWorld& world, btCollisionObject& probe, const SolidFilter& filter) {
    // One result object goes through every pair test, so the depth kept is the largest over all
    // objects. The probe needs its shape and transform set beforehand; it is never added to the
    // world.
    DeepestOverlap overlap(probe);
    btVector3 low;
    btVector3 high;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
    for (btCollisionObject* object : world.broadphaseQuery().InBox(FromBullet(low), FromBullet(high), filter))
        world.dynamics().contactPairTest(&probe, object, overlap);
    return overlap;
}

}  // namespace

// The controller's proxy must have its object, shape and collider set. The layer is copied here,
// so a later layer change needs a new sweeper.
CapsuleSweeper::CapsuleSweeper(PhysicsWorld& world, const ColliderProxy& controller)
    : world_(world),
      self_(*controller.object),
      shape_(static_cast<const btConvexShape&>(*controller.shape)),
      layers_(world.layers()),
      layer_(controller.collider->gameObject().layer()) {}

float CapsuleSweeper::HalfHeight() const {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
    // Bullet's half height covers only the cylinder, so the cap is added: 0.6 with a radius of 0.3
    // gives 0.9.
    return capsule.getHalfHeight() + capsule.getRadius();
}

bool CapsuleSweeper::Sweep(const Vector3& from, const Vector3& direction, float distance,
                           SweepHit& hit) const {
    // The segment walk divides by the length of the move, so an empty one must stop here.
    if (distance <= 0)
        return false;
    const SolidFilter filter(self_, layers_, layer_);
    FirstSolid sweep(ToBullet(direction));
    const Vector3 to = from + direction * distance;
    btVector3 low;
    btVector3 high;
    // Taken at the origin, the bounds are offsets from the centre, which is the form AlongSegment
    // expects.
    shape_.getAabb(btTransform::getIdentity(), low, high);
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    for (const SegmentCandidate& candidate :
         world_.broadphaseQuery().AlongSegment(from, to, FromBullet(low), FromBullet(high), filter)) {
        // Entries are distances while Bullet reports fractions. After a hit at 0.25 of a 2 m
        // sweep, a candidate entered at 0.6 m cannot beat 0.5 m, and neither can those sorted
        // after it.
        if (candidate.entry >= sweep.m_closestHitFraction * distance)
            break;
        btCollisionWorld::objectQuerySingle(&shape_, start, end, candidate.object,
                                            candidate.object->getCollisionShape(),
                                            candidate.object->getWorldTransform(), sweep, 0);
    }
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
    // Capped by the margin, so a tiny margin never makes the probe thinner than the controller.
    const float gap = std::min(kRestingGap, margin);
    // Bullet takes the full cylinder length here, hence the doubling. Only the radius grows, which
    // also extends both ends by the same amount.
    btCapsuleShape inflated(capsule.getRadius() + margin - gap, 2 * capsule.getHalfHeight());
    btCollisionObject probe;
    probe.setCollisionShape(&inflated);
    const SolidFilter filter(self_, layers_, layer_);
    Vector3 at = center;
    for (int round = 0; round < kDepenetrationRounds; ++round) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        const DeepestOverlap overlap = DeepestAt(world_, probe, filter);
        if (overlap.depth <= kTouch)
            break;
        // With radius 0.4, margin 0.08 and gap 0.002 the probe's radius is 0.478. A depth of 0.028
        // puts the surface 0.45 from the capsule's core, and moving 0.03 leaves it at 0.48, the
        // full margin away.
        at += FromBullet(overlap.out) * (overlap.depth + gap);
    }
    return at;
}

bool CapsuleSweeper::GroundBelow(const Vector3& from, float distance, Vector3& normal) const {
    if (distance <= 0)
        return false;
    const SolidFilter filter(self_, layers_, layer_);
    const Vector3 to = from - Vector3{0, distance, 0};
    btCollisionWorld::ClosestRayResultCallback ray(ToBullet(from), ToBullet(to));
    // Triangles facing away from the ray are skipped, so a ray starting beneath a mesh surface
    // does not take its underside for ground.
    ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    const btTransform start(btQuaternion::getIdentity(), ray.m_rayFromWorld);
    const btTransform end(btQuaternion::getIdentity(), ray.m_rayToWorld);
    for (const SegmentCandidate& candidate :
         world_.broadphaseQuery().AlongSegment(from, to, Vector3::zero, Vector3::zero, filter)) {
        if (candidate.entry >= ray.m_closestHitFraction * distance)
            break;
        btCollisionWorld::rayTestSingle(start, end, candidate.object, candidate.object->getCollisionShape(),
                                        candidate.object->getWorldTransform(), ray);
    }
    // On failure `normal` keeps whatever the caller had in it.
    if (!ray.hasHit())
        return false;
    normal = FromBullet(ray.m_hitNormalWorld.normalized());
    return true;
}

bool CapsuleSweeper::Overlaps(const Vector3& center, float radius, float height) const {
    // The caps are taken off the end-to-end height: 1.8 with radius 0.3 leaves a 1.2 cylinder. A
    // height under two radii gives a sphere, which is then taller than asked.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    const SolidFilter filter(self_, layers_, layer_);
    return DeepestAt(world_, probe, filter).depth > kTouch;
}

}  // namespace eng::detail
