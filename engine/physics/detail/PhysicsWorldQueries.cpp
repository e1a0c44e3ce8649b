#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BroadphaseQuery.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ProxyOwner.h"

// The queries walk the broadphase themselves (BroadphaseQuery) and hand each object found to
// Bullet's tests for one object (rayTestSingle, objectQuerySingle, contactPairTest), the same
// tests Bullet's world queries make. Closest-hit queries take the objects nearest first and stop
// at the first whose bounds begin beyond the nearest hit so far.

namespace eng::detail {
namespace {

/// Which colliders a query sees.
class QueryFilter final : public ProxyFilter {
public:
    QueryFilter(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}

    bool Sees(const ColliderProxy& proxy) const {
        return mask_.Contains(proxy.collider->gameObject().layer()) &&
               (triggers_ || proxy.role != ProxyRole::Trigger);
    }
    /// The collider behind a hit, or null when the query does not see it.
    ColliderProxy* Seen(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) const {
        ColliderProxy* proxy = ColliderHit(object, info ? info->m_triangleIndex : -1);
        return proxy && Sees(*proxy) ? proxy : nullptr;
    }
    /// A collision object's own collider can be rejected before its shape is tested; a body's
    /// parts are told apart by their hits.
    bool Accepts(const btBroadphaseProxy& proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        const ColliderProxy* own = ColliderOwner(object);
        return !own || Sees(*own);
    }

private:
    LayerMask mask_;
    bool triggers_;
};

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    return normalInWorldSpace
               ? result.m_hitNormalLocal
               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
}

class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRay(const QueryFilter& filter) : filter_(filter) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderProxy* proxy = filter_.Seen(*result.m_collisionObject, result.m_localShapeInfo);
        if (!proxy || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = proxy;
        normal = WorldNormal(result, normalInWorldSpace);
        return m_closestHitFraction;
    }

    ColliderProxy* hit = nullptr;
    btVector3 normal;

private:
    const QueryFilter& filter_;
};

class EveryRayHit final : public btCollisionWorld::RayResultCallback {
public:
    EveryRayHit(const QueryFilter& filter, std::vector<RaycastHit>& hits, const Vector3& origin,
                const Vector3& direction, float length)
        : filter_(filter), hits_(hits), origin_(origin), direction_(direction), length_(length) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderProxy* proxy = filter_.Seen(*result.m_collisionObject, result.m_localShapeInfo);
        if (!proxy)
            return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        const btVector3 normal = WorldNormal(result, normalInWorldSpace);
        RaycastHit hit;
        hit.distance = result.m_hitFraction * length_;
        hit.point = origin_ + direction_ * hit.distance;
        hit.normal = FromBullet(normal.normalized());
        hit.collider = proxy->collider;
        hits_.push_back(hit);
        // Every hit is wanted: keep the whole ray open.
        return m_closestHitFraction;
    }

private:
    const QueryFilter& filter_;
    std::vector<RaycastHit>& hits_;
    Vector3 origin_;
    Vector3 direction_;
    float length_;
};

class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit ClosestSweep(const QueryFilter& filter) : filter_(filter) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A collider the shape already overlaps where it starts is reported by Bullet at fraction 0; a
        // cast leaves it out (the caster is often inside its own collider), as OverlapSphere covers it.
        if (result.m_hitFraction <= 0)
            return m_closestHitFraction;
        ColliderProxy* proxy = filter_.Seen(*result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!proxy || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = proxy;
        point = result.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    ColliderProxy* hit = nullptr;
    btVector3 point;
    btVector3 normal;

private:
    const QueryFilter& filter_;
};

class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const QueryFilter& filter, const btCollisionObject& probe, std::vector<Collider*>* found)
        : filter_(filter), probe_(probe), found_(found) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        if (point.getDistance() > 0)
            return 0;
        // Against a body's compound shape the pair comes back swapped: the probe is then second.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObject& other = *(probeFirst ? second : first)->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info{-1, probeFirst ? secondIndex : firstIndex};
        ColliderProxy* proxy = filter_.Seen(other, &info);
        if (!proxy)
            return 0;
        any = true;
        if (found_ && std::find(found_->begin(), found_->end(), proxy->collider) == found_->end())
            found_->push_back(proxy->collider);
        return 0;
    }

    bool any = false;

private:
    const QueryFilter& filter_;
    const btCollisionObject& probe_;
    std::vector<Collider*>* found_;
};

bool ValidRay(std::string_view query, const Vector3& origin, const Vector3& direction, float maxDistance) {
    if (!IsFinite(origin) || !IsFinite(direction)) {
        AcceptFinite("Physics." + std::string(query) + (IsFinite(origin) ? " direction" : " origin"),
                     IsFinite(origin) ? direction : origin);
        return false;
    }
    return !std::isnan(maxDistance) && maxDistance > 0 && direction.sqrMagnitude() > 1e-20f;
}

btTransform At(const Vector3& point) {
    return btTransform(btMatrix3x3::getIdentity(), ToBullet(point));
}

}  // namespace

float PhysicsWorld::RayLength(const Vector3& origin, float maxDistance) const {
    btVector3 low;
    btVector3 high;
    broadphase_->getBroadphaseAabb(low, high);
    // Past the farthest corner of everything in the world a ray can meet nothing, and a shorter ray
    // keeps the hit fraction precise. No ray within the bounds' half diagonal reaches that far.
    if (maxDistance <= 0.5f * (high - low).length())
        return maxDistance;
    float farthest = 1;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 c{corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                        corner & 4 ? high.z() : low.z()};
        farthest = std::max(farthest, Vector3::Distance(origin, c) + 1);
    }
    return std::min(maxDistance, farthest);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (!ValidRay("Raycast", origin, direction, maxDistance))
        return false;
    return NearestAlong(origin, direction.normalized(), maxDistance, mask, triggers, hit);
}

bool PhysicsWorld::NearestAlong(const Vector3& origin, const Vector3& unit, float maxDistance, LayerMask mask,
                                QueryTriggerInteraction triggers, RaycastHit* hit) {
    SyncTransforms();
    const float length = RayLength(origin, maxDistance);
    const Vector3 end = origin + unit * length;
    const QueryFilter filter(mask, HitsTriggers(triggers));
    ClosestRay ray(filter);
    const btTransform from = At(origin);
    const btTransform to = At(end);
    for (const SegmentCandidate& candidate :
         broadphaseQuery_->AlongSegment(origin, end, Vector3::zero, Vector3::zero, filter)) {
        if (candidate.entry >= ray.m_closestHitFraction * length)
            break;
        btCollisionWorld::rayTestSingle(from, to, candidate.object, candidate.object->getCollisionShape(),
                                        candidate.object->getWorldTransform(), ray);
    }
    if (!ray.hit)
        return false;
    if (hit) {
        hit->distance = ray.m_closestHitFraction * length;
        hit->point = origin + unit * hit->distance;
        hit->normal = FromBullet(ray.normal.normalized());
        hit->collider = ray.hit->collider;
    }
    return true;
}

const std::vector<RaycastHit>& PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                        float maxDistance, LayerMask mask,
                                                        QueryTriggerInteraction triggers) {
    hits_.clear();
    if (!ValidRay("RaycastAll", origin, direction, maxDistance))
        return hits_;
    SyncTransforms();
    const Vector3 unit = direction.normalized();
    const float length = RayLength(origin, maxDistance);
    const Vector3 end = origin + unit * length;
    const QueryFilter filter(mask, HitsTriggers(triggers));
    EveryRayHit ray(filter, hits_, origin, unit, length);
    const btTransform from = At(origin);
    const btTransform to = At(end);
    for (const SegmentCandidate& candidate :
         broadphaseQuery_->AlongSegment(origin, end, Vector3::zero, Vector3::zero, filter)) {
        btCollisionWorld::rayTestSingle(from, to, candidate.object, candidate.object->getCollisionShape(),
                                        candidate.object->getWorldTransform(), ray);
    }
    // One hit per collider, its nearest, then nearest first.
    std::sort(hits_.begin(), hits_.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider != b.collider ? a.collider->InstanceId() < b.collider->InstanceId()
                                        : a.distance < b.distance;
    });
    hits_.erase(
        std::unique(hits_.begin(), hits_.end(),
                    [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
        hits_.end());
    std::sort(hits_.begin(), hits_.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits_;
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, LayerMask mask,
                            QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (!AcceptFinite("Physics.Linecast start", start) || !AcceptFinite("Physics.Linecast end", end))
        return false;
    const Vector3 segment = end - start;
    const float length = segment.magnitude();
    // A segment of no length meets nothing.
    if (length < 1e-6f)
        return false;
    return NearestAlong(start, segment / length, length, mask, triggers, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
    if (!ValidRay("SphereCast", origin, direction, maxDistance) ||
        !AcceptFinite("Physics.SphereCast radius", radius) || radius <= 0)
        return false;
    SyncTransforms();
    const Vector3 unit = direction.normalized();
    const float length = RayLength(origin, maxDistance);
    const Vector3 end = origin + unit * length;
    const QueryFilter filter(mask, HitsTriggers(triggers));
    ClosestSweep sweep(filter);
    const btSphereShape sphere(radius);
    btVector3 low;
    btVector3 high;
    sphere.getAabb(btTransform::getIdentity(), low, high);
    const btTransform from = At(origin);
    const btTransform to = At(end);
    for (const SegmentCandidate& candidate :
         broadphaseQuery_->AlongSegment(origin, end, FromBullet(low), FromBullet(high), filter)) {
        if (candidate.entry >= sweep.m_closestHitFraction * length)
            break;
        btCollisionWorld::objectQuerySingle(&sphere, from, to, candidate.object,
                                            candidate.object->getCollisionShape(),
                                            candidate.object->getWorldTransform(), sweep, 0);
    }
    if (!sweep.hit)
        return false;
    if (hit) {
        hit->distance = sweep.m_closestHitFraction * length;
        hit->point = FromBullet(sweep.point);
        hit->normal = FromBullet(sweep.normal.normalized());
        hit->collider = sweep.hit->collider;
    }
    return true;
}

bool PhysicsWorld::TestSphere(const Vector3& center, float radius, LayerMask mask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>* found) {
    const QueryFilter filter(mask, HitsTriggers(triggers));
    btSphereShape sphere(radius);
    btCollisionObject probe;
    Overlaps overlaps(filter, probe, found);
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(At(center));
    btVector3 low;
    btVector3 high;
    sphere.getAabb(probe.getWorldTransform(), low, high);
    for (btCollisionObject* object : broadphaseQuery_->InBox(FromBullet(low), FromBullet(high), filter)) {
        dynamics_->contactPairTest(&probe, object, overlaps);
        if (overlaps.any && !found)
            break;
    }
    return overlaps.any;
}

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                          QueryTriggerInteraction triggers) {
    overlaps_.clear();
    if (!AcceptFinite("Physics.OverlapSphere centre", center) ||
        !AcceptFinite("Physics.OverlapSphere radius", radius) || radius <= 0)
        return overlaps_;
    SyncTransforms();
    TestSphere(center, radius, mask, triggers, &overlaps_);
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return overlaps_;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
    if (!AcceptFinite("Physics.CheckSphere centre", center) ||
        !AcceptFinite("Physics.CheckSphere radius", radius) || radius <= 0)
        return false;
    SyncTransforms();
    return TestSphere(center, radius, mask, triggers, nullptr);
}

}  // namespace eng::detail
