#pragma once

namespace eng {
class Collider;
class NavMeshSources;
}  // namespace eng

namespace eng::detail {

/// Static physics colliders as nav-mesh source geometry. A collider counts when it is solid level
/// geometry: not a trigger, not a character controller, and not part of a Rigidbody (mesh and
/// terrain colliders never are). Its shape goes in as physics sees it, in world space: boxes as
/// boxes, meshes and terrains as their triangles, spheres and capsules as faceted solids; all of
/// it walkable where its slope allows.
class ColliderGeometry {
public:
    /// Adds the collider's shape; false (nothing added) when it does not count or has no shape.
    static bool AddTo(const Collider& collider, NavMeshSources& sources);
};

}  // namespace eng::detail
