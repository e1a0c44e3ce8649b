#include "engine/physics/detail/BroadphaseQuery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/detail/BulletMath.h"

namespace eng::detail {
namespace {

// Moves up to this long (metres) walk the trees with their swept box rather than as a ray.
constexpr btScalar kBoxWalkLength = 4;
constexpr std::size_t kReserved = 128;

class SegmentCollector final : public btDbvt::ICollide {
public:
    SegmentCollector(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high,
                     const ProxyFilter& filter, std::vector<SegmentCandidate>& out)
        : from_(from), to_(to), low_(low), high_(high), filter_(filter), out_(out) {
        btVector3 direction = to - from;
        length_ = direction.length();
        direction /= length_;
        for (int i = 0; i < 3; ++i) {
            inverse_[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            signs_[i] = inverse_[i] < 0;
        }
    }
    void Walk(const btDbvt& tree, btNodeStack& stack) {
        // A short move's swept box is small enough that testing nodes against it is quicker than
        // the ray's slab test, and finds little more; each leaf gets the slab test either way.
        if (length_ > kBoxWalkLength) {
            tree.rayTestInternal(tree.m_root, from_, from_, inverse_, signs_, length_, low_, high_, stack,
                                 *this);
            return;
        }
        btVector3 low = from_;
        btVector3 high = from_;
        low.setMin(to_);
        high.setMax(to_);
        tree.collideTVNoStackAlloc(tree.m_root, btDbvtVolume::FromMM(low + low_, high + high_), stack, *this);
    }
    void Process(const btDbvtNode* leaf) override {
        const auto& proxy = *static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!filter_.Accepts(proxy))
            return;
        const btVector3 bounds[2] = {proxy.m_aabbMin - high_, proxy.m_aabbMax - low_};
        btScalar entry = 0;
        if (btRayAabb2(from_, inverse_, signs_, bounds, entry, 0, length_))
            out_.push_back({static_cast<btCollisionObject*>(proxy.m_clientObject), entry});
    }

private:
    btVector3 from_;
    btVector3 to_;
    btVector3 low_;
    btVector3 high_;
    btVector3 inverse_;
    unsigned signs_[3];
    btScalar length_;
    const ProxyFilter& filter_;
    std::vector<SegmentCandidate>& out_;
};

class BoxCollector final : public btDbvt::ICollide {
public:
    BoxCollector(const ProxyFilter& filter, std::vector<btCollisionObject*>& out)
        : filter_(filter), out_(out) {}
    void Process(const btDbvtNode* leaf) override {
        const auto& proxy = *static_cast<const btBroadphaseProxy*>(leaf->data);
        if (filter_.Accepts(proxy))
            out_.push_back(static_cast<btCollisionObject*>(proxy.m_clientObject));
    }

private:
    const ProxyFilter& filter_;
    std::vector<btCollisionObject*>& out_;
};

}  // namespace

struct BroadphaseQuery::Stacks {
    btNodeStack nodes;
};

BroadphaseQuery::BroadphaseQuery(btDbvtBroadphase& broadphase)
    : broadphase_(broadphase), stacks_(std::make_unique<Stacks>()) {
    // Room for what a query usually meets, so that the first queries do not grow the lists.
    candidates_.reserve(kReserved);
    overlaps_.reserve(kReserved);
}

BroadphaseQuery::~BroadphaseQuery() = default;

const std::vector<SegmentCandidate>& BroadphaseQuery::AlongSegment(const Vector3& from, const Vector3& to,
                                                                   const Vector3& low, const Vector3& high,
                                                                   const ProxyFilter& filter) {
    candidates_.clear();
    SegmentCollector collector(ToBullet(from), ToBullet(to), ToBullet(low), ToBullet(high), filter,
                               candidates_);
    // The moving set (bodies, controllers, what moved lately) and the set of what stays put.
    for (const btDbvt& tree : broadphase_.m_sets) collector.Walk(tree, stacks_->nodes);
    std::sort(candidates_.begin(), candidates_.end(),
              [](const SegmentCandidate& a, const SegmentCandidate& b) { return a.entry < b.entry; });
    return candidates_;
}

const std::vector<btCollisionObject*>& BroadphaseQuery::InBox(const Vector3& low, const Vector3& high,
                                                              const ProxyFilter& filter) {
    overlaps_.clear();
    BoxCollector collector(filter, overlaps_);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(low), ToBullet(high));
    for (const btDbvt& tree : broadphase_.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, box, stacks_->nodes, collector);
    return overlaps_;
}

}  // namespace eng::detail
