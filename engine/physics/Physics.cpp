/*
 * Forwards the static Physics calls to the PhysicsWorld service of the current world. It keeps no
 * state of its own, so gravity, the trigger setting and the layer matrix belong to that world and
 * do not follow when another one becomes current. Query results come straight from PhysicsWorld,
 * lists included.
 */
#include "engine/physics/Physics.h"

#include "engine/core/world/World.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {

// Looked up on each call rather than cached, because the current world can change between calls.
detail::PhysicsWorld& Current() {
    return World::Current().Service<detail::PhysicsWorld>();
}

}  // namespace

Vector3 Physics::gravity() {
    return Current().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    Current().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    Current().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Current().layers().Ignore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Current().layers().Ignored(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    // The argument order changes here: hit is third in the public call but last in the
    // PhysicsWorld one.
    return Current().Raycast(origin, direction, maxDistance, mask, triggers, hit);
}

const std::vector<RaycastHit>& Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    // The reference is passed on without a copy, which is why a later RaycastAll changes a list
    // the caller still refers to.
    return Current().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    return Current().Linecast(start, end, mask, triggers, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return Current().SphereCast(origin, radius, direction, maxDistance, mask, triggers, hit);
}

const std::vector<Collider*>& Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                     QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, mask, triggers);
}

// With default masks this can return false where OverlapSphere lists a collider: this one leaves
// out the Ignore Raycast layer, while OverlapSphere covers AllLayers.
bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                          QueryTriggerInteraction triggers) {
    return Current().CheckSphere(center, radius, mask, triggers);
}

void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

}  // namespace eng
