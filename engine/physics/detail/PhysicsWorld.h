#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/LayerMatrix.h"

class btCollisionConfiguration;
class btDbvtBroadphase;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace eng {
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class World;
}  // namespace eng

namespace eng::detail {

struct BodyProxy;
class BroadphaseQuery;
struct ColliderProxy;
class ContactTracker;
class Vehicles;

/// A world's physics (a world service): the Bullet world, a proxy for every collider and body in
/// it, the layer matrix, the wheels and the queries. In every fixed step (FramePhase::FixedStep,
/// after FixedUpdate) it brings the proxies to their transforms, steps Bullet by the fixed delta
/// (in as many sub-steps as the wheels ask for, their forces applied before each), writes the
/// bodies' poses back and sends the contact messages. After the frame's last fixed step (or at its start when
/// it has none) interpolated bodies show the pose between their last two steps.
///
/// Registration follows the components' OnEnable/OnDisable; building the Bullet side of what was
/// added or changed waits for the next query or step, removal happens at once.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }

    void AddCollider(Collider& collider);
    /// Ends the collider's contacts (exits are sent at once) and takes it out of the world.
    void RemoveCollider(Collider& collider);
    /// Rebuilds the collider's shape before the next query or step.
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Reapplies mass, drag, gravity and kinematic settings before the next query or step.
    void BodyChanged(Rigidbody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);

    /// Builds what registrations and changes left pending.
    void Flush();
    /// Flush, then moves every proxy whose transform game code moved (a non-finite pose is refused:
    /// logged, and the transform put back). Queries and steps call it first. Only what is on or
    /// below the transforms in the world's change log is looked at; the log is cleared.
    void SyncTransforms();

    Vector3 gravity() const { return gravity_; }
    /// A non-finite gravity is refused and logged.
    void SetGravity(const Vector3& gravity);
    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }
    bool queriesHitTriggers = true;
    /// Whether a query with this option reports triggers.
    bool HitsTriggers(QueryTriggerInteraction option) const;

    // Queries: directions need not be unit length; a zero or non-finite argument is logged and
    // gives no hit. Results in the returned lists stay valid until the next query of that kind.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    const std::vector<RaycastHit>& RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, LayerMask mask,
                                              QueryTriggerInteraction triggers);
    bool Linecast(const Vector3& start, const Vector3& end, LayerMask mask, QueryTriggerInteraction triggers,
                  RaycastHit* hit);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    LayerMask mask, QueryTriggerInteraction triggers, RaycastHit* hit);
    const std::vector<Collider*>& OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                QueryTriggerInteraction triggers);
    bool CheckSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers);

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    /// The broadphase side of the queries, for the character controllers' queries too.
    BroadphaseQuery& broadphaseQuery() { return *broadphaseQuery_; }
    /// Flush, then the proxy of a body or collider in this world (null when it has none).
    BodyProxy* ProxyOf(Rigidbody& body);
    /// Counts the bodies that joined or left the world: which body is the nearest above an object
    /// stays the same while this and the object's parents do.
    std::uint64_t bodyChanges() const { return bodyChanges_; }
    ColliderProxy* ProxyOf(Collider& collider);
    /// Moves a controller's object (and its capsule) so that its origin is at `position`. When the
    /// controller is all there is on its object and below it, the move leaves nothing to sync.
    void MoveController(ColliderProxy& controller, const Vector3& position);

private:
    void Step();
    void StepBullet(float seconds);
    void RememberPoses();
    void WriteBackBodies();
    void ShowInterpolated();
    bool StepsThisFrame() const;
    void Queue(Collider& collider);
    void BuildProxy(Collider& collider);
    void DestroyProxy(Collider& collider);
    void RebuildBody(BodyProxy& body);
    void PlaceFollowers(BodyProxy& body);
    /// Syncs the proxies on `moved` and on every watched transform below it.
    void SyncBelow(Transform& moved);
    void SyncCollider(ColliderProxy& proxy);
    void SyncBody(BodyProxy& body);
    void ApplyMaterial(ColliderProxy& proxy);
    void ApplyMaterials();
    float RayLength(const Vector3& origin, float maxDistance) const;
    /// Raycast's search, for a checked origin and a unit direction.
    bool NearestAlong(const Vector3& origin, const Vector3& unit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers, RaycastHit* hit);
    /// Whether anything the query sees touches or is inside the sphere; with `found`, every such
    /// collider is added to it, otherwise the first one ends the test.
    bool TestSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                    std::vector<Collider*>* found);

    World& world_;
    LayerMatrix layers_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<BroadphaseQuery> broadphaseQuery_;
    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<Collider*> colliders_;  // every collider in the world, built or not
    std::vector<Collider*> queued_;
    bool bodiesChanged_ = false;
    std::uint64_t bodyChanges_ = 0;
    // What mirrors each watched transform that has a collider or body of this world on it.
    struct Mirrors {
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
    };
    std::unordered_map<const Transform*, Mirrors> mirrors_;
    std::vector<Transform*> syncStack_;  // kept from sync to sync
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<Vehicles> vehicles_;
    double simulatedTime_ = 0;  // game time the last step reached
    std::vector<RaycastHit> hits_;
    std::vector<Collider*> overlaps_;
    std::uint64_t inputSystem_ = 0;
    std::uint64_t stepSystem_ = 0;
};

}  // namespace eng::detail
