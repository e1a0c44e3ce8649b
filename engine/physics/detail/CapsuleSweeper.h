#pragma once

#include "engine/core/math/Vector3.h"

class btCollisionObject;
class btConvexShape;

namespace eng {
class Collider;
}

namespace eng::detail {

class LayerMatrix;
class PhysicsWorld;
struct ColliderProxy;

/// Where a swept capsule first met something solid.
struct SweepHit {
    /// How far the capsule's centre travelled along the sweep's direction.
    float distance = 0;
    Vector3 point;
    /// Unit surface normal, facing the capsule.
    Vector3 normal;
    Collider* collider = nullptr;
};

/// Queries for one character controller's capsule: what stops it (PairRules'
/// BlocksController), never the controller itself. Holds references only; made per move.
class CapsuleSweeper {
public:
    CapsuleSweeper(PhysicsWorld& world, const ColliderProxy& controller);

    /// From the capsule's centre to its foot.
    float HalfHeight() const;
    /// The first solid surface the capsule meets moving its centre from `from` along the unit
    /// `direction` for `distance`. Surfaces it moves away from or along are not reported.
    bool Sweep(const Vector3& from, const Vector3& direction, float distance, SweepHit& hit) const;
    /// The centre moved out of what a capsule `margin` larger than the controller's overlaps at
    /// `center`, deepest overlap first, a few rounds at most.
    Vector3 Depenetrate(const Vector3& center, float margin) const;
    /// The normal of the solid surface a ray from `from` straight down meets within `distance`.
    bool GroundBelow(const Vector3& from, float distance, Vector3& normal) const;
    /// Whether an upright capsule of `radius` and `height` (end to end) at `center` overlaps
    /// anything solid by more than a touch.
    bool Overlaps(const Vector3& center, float radius, float height) const;

private:
    PhysicsWorld& world_;
    const btCollisionObject& self_;
    const btConvexShape& shape_;
    const LayerMatrix& layers_;
    int layer_;
};

}  // namespace eng::detail
