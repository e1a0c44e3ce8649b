#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/Vector3.h"

class btBroadphaseProxy;
class btCollisionObject;
class btDbvtBroadphase;

namespace eng::detail {

/// Which broadphase proxies a query looks at.
class ProxyFilter {
public:
    virtual bool Accepts(const btBroadphaseProxy& proxy) const = 0;

protected:
    ~ProxyFilter() = default;
};

/// An object a moving point or box may meet, and how far it moves (world units) before its bounds
/// reach the object's.
struct SegmentCandidate {
    btCollisionObject* object = nullptr;
    float entry = 0;
};

/// The broadphase side of a world's queries: the objects whose bounds a query reaches, found in
/// Bullet's trees with stacks and lists that are kept from one query to the next (Bullet's own
/// world queries make and fill a new stack every time). The lists returned are reused by the next
/// query of the same kind. Main thread only.
class BroadphaseQuery {
public:
    explicit BroadphaseQuery(btDbvtBroadphase& broadphase);
    ~BroadphaseQuery();
    BroadphaseQuery(const BroadphaseQuery&) = delete;
    BroadphaseQuery& operator=(const BroadphaseQuery&) = delete;

    /// The objects whose bounds a box from `low` to `high` around a point meets as the point moves
    /// from `from` to `to` (a zero box for a ray), nearest first. `from` and `to` must differ.
    const std::vector<SegmentCandidate>& AlongSegment(const Vector3& from, const Vector3& to,
                                                      const Vector3& low, const Vector3& high,
                                                      const ProxyFilter& filter);
    /// The objects whose bounds overlap the box from `low` to `high`, in the trees' order.
    const std::vector<btCollisionObject*>& InBox(const Vector3& low, const Vector3& high,
                                                 const ProxyFilter& filter);

private:
    struct Stacks;

    btDbvtBroadphase& broadphase_;
    std::unique_ptr<Stacks> stacks_;
    std::vector<SegmentCandidate> candidates_;
    std::vector<btCollisionObject*> overlaps_;
};

}  // namespace eng::detail
