#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ProxyOwner.h"

namespace eng::detail {
namespace {

/// Which colliders a query sees.
struct QueryFilter {
    LayerMask mask;
    bool triggers = true;

    bool Accepts(const ColliderProxy& proxy) const {
        return mask.Contains(proxy.collider->gameObject().layer()) &&
               (triggers || proxy.role != ProxyRole::Trigger);
    }
    /// The collider behind a hit, or null when the query does not see it.
    ColliderProxy* Seen(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info) const {
        ColliderProxy* proxy = ColliderHit(object, info ? info->m_triangleIndex : -1);
        return proxy && Accepts(*proxy) ? proxy : nullptr;
    }
    /// A collision object's own collider can be rejected before its shape is tested.
    bool MayHit(const btBroadphaseProxy& proxy) const {
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        const ColliderProxy* own = ColliderOwner(object);
        return !own || Accepts(*own);
    }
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
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayHit(*proxy); }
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
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayHit(*proxy); }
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
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayHit(*proxy); }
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
    Overlaps(const QueryFilter& filter, std::vector<Collider*>* found) : filter_(filter), found_(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (!found_ && any) ? false : filter_.MayHit(*proxy);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int index) override {
        if (point.getDistance() > 0)
            return 0;
        btCollisionWorld::LocalShapeInfo info{-1, index};
        ColliderProxy* proxy = filter_.Seen(*other->getCollisionObject(), &info);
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

void TestSphere(btCollisionWorld& world, const Vector3& center, float radius,
                btCollisionWorld::ContactResultCallback& callback) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    world.contactTest(&probe, callback);
}

}  // namespace

float PhysicsWorld::RayLength(const Vector3& origin, float maxDistance) const {
    btVector3 low;
    btVector3 high;
    broadphase_->getBroadphaseAabb(low, high);
    // Past the farthest corner of everything in the world a ray can meet nothing, and a shorter ray
    // keeps the hit fraction precise.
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
    SyncTransforms();
    const Vector3 unit = direction.normalized();
    const float length = RayLength(origin, maxDistance);
    const QueryFilter filter{mask, HitsTriggers(triggers)};
    ClosestRay ray(filter);
    dynamics_->rayTest(ToBullet(origin), ToBullet(origin + unit * length), ray);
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
    const QueryFilter filter{mask, HitsTriggers(triggers)};
    EveryRayHit ray(filter, hits_, origin, unit, length);
    dynamics_->rayTest(ToBullet(origin), ToBullet(origin + unit * length), ray);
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
    return Raycast(start, segment / length, length, mask, triggers, hit);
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
    const QueryFilter filter{mask, HitsTriggers(triggers)};
    ClosestSweep sweep(filter);
    const btSphereShape sphere(radius);
    const btQuaternion identity = btQuaternion::getIdentity();
    dynamics_->convexSweepTest(&sphere, btTransform(identity, ToBullet(origin)),
                               btTransform(identity, ToBullet(origin + unit * length)), sweep);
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

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                          QueryTriggerInteraction triggers) {
    overlaps_.clear();
    if (!AcceptFinite("Physics.OverlapSphere centre", center) ||
        !AcceptFinite("Physics.OverlapSphere radius", radius) || radius <= 0)
        return overlaps_;
    SyncTransforms();
    const QueryFilter filter{mask, HitsTriggers(triggers)};
    Overlaps overlaps(filter, &overlaps_);
    TestSphere(*dynamics_, center, radius, overlaps);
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
    const QueryFilter filter{mask, HitsTriggers(triggers)};
    Overlaps overlaps(filter, nullptr);
    TestSphere(*dynamics_, center, radius, overlaps);
    return overlaps.any;
}

}  // namespace eng::detail
