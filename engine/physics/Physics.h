#pragma once

#include <limits>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Layers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

/// The current world's physics: gravity, the layer collision matrix and the queries.
///
/// Queries see every collider as it stands now, poses that game code set this frame included, and
/// allocate nothing once their result lists have grown to size. Masks select layers by bit (the
/// default, DefaultRaycastLayers, is every layer but "Ignore Raycast"). A query whose origin
/// starts inside a collider does not report that collider; triangles and terrain are hit from their
/// front only. A zero direction, a non-positive distance or radius gives no hit; a non-finite
/// argument is logged and gives no hit.
class Physics {
public:
    static constexpr LayerMask DefaultRaycastLayers{~(1u << Layers::IgnoreRaycast)};
    static constexpr LayerMask AllLayers{0xffffffffu};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// m/s²; (0, -9.81, 0) at first. A non-finite value is refused and logged.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true at first).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Makes colliders on the two layers pass through each other (or collide again) and keeps their
    /// contacts from reporting; pairs touching now end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// The nearest collider along the ray, up to maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfinity, LayerMask mask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray (its nearest point), nearest first. The list is reused by the
    /// next RaycastAll: copy what must be kept.
    static const std::vector<RaycastHit>& RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        LayerMask mask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest collider on the segment from start to end; a segment of no length hits nothing.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                         LayerMask mask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider a sphere of `radius` meets moving from origin along direction; the hit's
    /// distance is how far the centre travelled. Colliders the sphere overlaps at the origin are not
    /// reported (use OverlapSphere for those), so a caster inside its own collider does not meet it.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                           LayerMask mask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in a stable order. The list is reused by the
    /// next OverlapSphere.
    static const std::vector<Collider*>& OverlapSphere(
        const Vector3& center, float radius, LayerMask mask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Moves what game code moved into the physics world now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace eng
