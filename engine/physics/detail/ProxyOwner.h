#pragma once

class btCollisionObject;

namespace eng::detail {

struct BodyProxy;
struct ColliderProxy;

/// Marks a collision object as standing for a collider's own object or for a body.
void SetOwner(btCollisionObject& object, ColliderProxy& proxy);
void SetOwner(btCollisionObject& object, BodyProxy& body);
/// The body the object stands for, or null when it is a collider's own object.
BodyProxy* BodyOwner(const btCollisionObject& object);
/// The collider whose own object it is, or null when it stands for a body.
ColliderProxy* ColliderOwner(const btCollisionObject& object);
/// The collider hit on `object`: its own collider, or the body's part at compound child `child`
/// (null when out of range).
ColliderProxy* ColliderHit(const btCollisionObject& object, int child);

}  // namespace eng::detail
