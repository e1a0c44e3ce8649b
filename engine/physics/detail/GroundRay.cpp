#include "engine/physics/detail/GroundRay.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/BroadphaseQuery.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairRules.h"
#include "engine/physics/detail/ProxyOwner.h"
#include "engine/physics/detail/RayBox.h"

namespace eng::detail {
namespace {

/// What a body's ground ray may meet.
class GroundFilter final : public ProxyFilter {
public:
    GroundFilter(const BodyProxy& body, const LayerMatrix& layers)
        : body_(body), layers_(layers), layer_(body.rigidbody->gameObject().layer()) {}
    bool Accepts(const btBroadphaseProxy& proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        if (BodyOwner(object) == &body_ || !object.hasContactResponse())
            return false;
        const PairSide side = SideOf(object);
        return !side.ghost && layers_.Collide(layer_, side.layer);
    }

private:
    const BodyProxy& body_;
    const LayerMatrix& layers_;
    int layer_;
};

OrientedBox BoxAt(const btBoxShape& shape, const btTransform& pose) {
    OrientedBox box;
    box.center = FromBullet(pose.getOrigin());
    const btVector3 half = shape.getHalfExtentsWithMargin();
    for (int axis = 0; axis < 3; ++axis) {
        box.axes[axis] = FromBullet(pose.getBasis().getColumn(axis));
        box.half[axis] = half[axis];
    }
    return box;
}

/// Keeps the nearer of `hit` and where the segment enters the box.
void Nearer(const Vector3& from, const Vector3& to, const btBoxShape& shape, const btTransform& pose,
            GroundHit& hit, bool& found) {
    float fraction = 1;
    Vector3 normal;
    if (SegmentEntersBox(from, to, BoxAt(shape, pose), fraction, normal) && fraction < hit.fraction) {
        hit.fraction = fraction;
        hit.normal = normal;
        found = true;
    }
}

/// Whether the shape is a box, or a compound of boxes only.
bool MadeOfBoxes(const btCollisionShape& shape) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return true;
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return false;
    }
    return true;
}

}  // namespace

bool CastGroundRay(BroadphaseQuery& broadphase, const Vector3& from, const Vector3& to, const BodyProxy& body,
                   const LayerMatrix& layers, GroundHit& hit) {
    const GroundFilter filter(body, layers);
    const float length = Vector3::Distance(from, to);
    hit.fraction = 1;
    bool found = false;
    for (const SegmentCandidate& candidate :
         broadphase.AlongSegment(from, to, Vector3::zero, Vector3::zero, filter)) {
        if (found && candidate.entry >= hit.fraction * length)
            break;
        const btCollisionObject& object = *candidate.object;
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (!MadeOfBoxes(shape)) {
            btCollisionWorld::ClosestRayResultCallback ray(ToBullet(from), ToBullet(to));
            ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
            ray.m_closestHitFraction = hit.fraction;
            btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), ray.m_rayFromWorld),
                                            btTransform(btMatrix3x3::getIdentity(), ray.m_rayToWorld),
                                            candidate.object, &shape, pose, ray);
            if (ray.hasHit() && ray.m_closestHitFraction < hit.fraction) {
                hit.fraction = ray.m_closestHitFraction;
                hit.normal = FromBullet(ray.m_hitNormalWorld.normalized());
                found = true;
            }
        } else if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            Nearer(from, to, static_cast<const btBoxShape&>(shape), pose, hit, found);
        } else {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                Nearer(from, to, static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                       pose * compound.getChildTransform(i), hit, found);
            }
        }
    }
    return found;
}

}  // namespace eng::detail
