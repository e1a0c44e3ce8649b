/*
 * Turns a collider into world-space geometry for the nav-mesh bake, marked as walkable.
 * ColliderGeometry::AddTo drops colliders that don't count, then picks a helper by the collider's
 * dynamic type. Boxes stay oriented boxes, while spheres and capsules both go through AddCapsule,
 * which builds a faceted mesh; mesh and terrain colliders give their own triangles. Helpers apply
 * the transform's scale themselves, because NavMeshSources takes finished world-space values. The
 * owner string only serves to name the object in log lines.
 */
#include "engine/nav/detail/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/GameObjectQueries.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshSources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace eng::detail {
namespace {

// Facets of a sphere or capsule: around its axis, and from the equator to each pole.
constexpr int kAround = 12;
// Rings are 30 degrees of latitude apart, the same angle as between neighbours on a ring.
constexpr int kToPole = 3;

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// A capsule (a sphere when `halfLength` is 0) as a closed triangle mesh wound outwards.
void AddCapsule(NavMeshSources& sources, const Vector3& center, const Vector3& axis, float radius,
                float halfLength, const std::string& owner) {
    // Two directions across the axis.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up : Vector3::right;
    // The helper direction changes for a near-vertical axis because the cross product of parallel
    // vectors is zero and can't be normalized. The axis must have length 1: v is not normalized,
    // and ring heights are measured along it.
    const Vector3 u = Vector3::Cross(axis, helper).normalized();
    const Vector3 v = Vector3::Cross(axis, u);
    std::vector<Vector3> vertices;
    // Rings from the bottom pole to the top one; each hemisphere has kToPole rings of its own, the
    // two equators are the cylinder's ends.
    std::vector<float> ringHeights;
    std::vector<float> ringRadii;
    for (int i = kToPole; i >= 0; --i) {
        // With radius 1 and halfLength 0, steps 3, 2, 1, 0 give heights -1, -0.87, -0.5, 0 and
        // ring radii 0, 0.5, 0.87, 1.
        const float a = static_cast<float>(i) / kToPole * std::numbers::pi_v<float> / 2;
        ringHeights.push_back(-halfLength - radius * std::sin(a));
        ringRadii.push_back(radius * std::cos(a));
    }
    // A sphere's two equators are one ring.
    for (int i = halfLength > 0 ? 0 : 1; i <= kToPole; ++i) {
        const float a = static_cast<float>(i) / kToPole * std::numbers::pi_v<float> / 2;
        ringHeights.push_back(halfLength + radius * std::sin(a));
        ringRadii.push_back(radius * std::cos(a));
    }
    // A capsule has 4 + 4 = 8 rings, a sphere 4 + 3 = 7.
    const int rings = static_cast<int>(ringHeights.size());
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < kAround; ++k) {
            const float a = static_cast<float>(k) / kAround * 2 * std::numbers::pi_v<float>;
            // Vertex k of ring r gets index r * kAround + k, which the index loop relies on. The
            // pole rings also hold kAround vertices, all at practically one point.
            vertices.push_back(center + axis * ringHeights[r] +
                               (u * std::cos(a) + v * std::sin(a)) * ringRadii[r]);
        }
    }
    std::vector<int> indices;
    // Corners may be given in either order: a triangle whose normal points inwards has two of them
    // swapped.
    const auto add = [&](int a, int b, int c) {
        const Vector3 normal = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Facing away from the axis point level with the triangle.
        const Vector3 centroid = (vertices[a] + vertices[b] + vertices[c]) / 3.0f;
        // The clamp makes cap triangles be judged from the centre of their own hemisphere, and a
        // sphere's from its centre.
        const float along = std::clamp(Vector3::Dot(centroid - center, axis), -halfLength, halfLength);
        if (Vector3::Dot(normal, centroid - (center + axis * along)) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < kAround; ++k) {
            const int a = r * kAround + k;
            // The modulo closes the ring: after k = 11 comes vertex 0.
            const int b = r * kAround + (k + 1) % kAround;
            const int c = (r + 1) * kAround + k;
            const int d = (r + 1) * kAround + (k + 1) % kAround;
            // The pole rings are points: their quads are single triangles.
            if (r != 0)
                add(a, b, d);
            // In the last band c and d coincide, so this triangle would have no area. A sphere
            // ends up with 2 * 12 + 4 * 24 = 120 triangles.
            if (r + 2 != rings)
                add(a, d, c);
        }
    }
    sources.AddMesh(std::move(vertices), std::move(indices), NavMeshArea::Walkable, owner.c_str());
}

void AddBox(const BoxCollider& box, NavMeshSources& sources, const std::string& owner) {
    const Transform& t = box.transform();
    // The centre goes through the whole transform, but rotation and size are passed apart, so the
    // scale is multiplied in here, without signs because negative sizes are refused.
    sources.AddBox(t.TransformPoint(box.center()), t.rotation(),
                   Vector3::Scale(Abs(box.size()), Abs(t.lossyScale())), NavMeshArea::Walkable,
                   owner.c_str());
}

void AddSphere(const SphereCollider& sphere, NavMeshSources& sources, const std::string& owner) {
    const Transform& t = sphere.transform();
    const Vector3 s = Abs(t.lossyScale());
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5. Its rotation doesn't matter, so any unit axis will do.
    AddCapsule(sources, t.TransformPoint(sphere.center()), Vector3::up,
               sphere.radius() * std::max({s.x, s.y, s.z}), 0, owner);
}

void AddCapsuleCollider(const CapsuleCollider& capsule, NavMeshSources& sources, const std::string& owner) {
    const Transform& t = capsule.transform();
    const Vector3 s = Abs(t.lossyScale());
    const int axis = std::clamp(capsule.direction(), 0, 2);
    // The radius follows the larger scale of the two axes across the capsule, the height only the
    // scale along it.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float radius = capsule.radius() * across;
    // Half the straight part, without the caps. Height 2 and radius 0.5 along Y at scale (1, 2, 3)
    // give radius 1.5 and 2 - 1.5 = 0.5. A capsule too short for its caps gets 0 and becomes a
    // sphere.
    const float halfLength = std::max(0.0f, capsule.height() * s[axis] / 2 - radius);
    Vector3 local;
    local[axis] = 1;
    // The axis is only rotated, not scaled, so it keeps the unit length AddCapsule needs.
    AddCapsule(sources, t.TransformPoint(capsule.center()), t.rotation() * local, radius, halfLength, owner);
}

bool AddMesh(const MeshCollider& collider, NavMeshSources& sources, const std::string& owner) {
    const auto& mesh = collider.mesh();
    // A collider with no mesh or no triangles adds nothing and logs nothing.
    if (!mesh || mesh->indices.empty())
        return false;
    const Transform& t = collider.transform();
    std::vector<Vector3> vertices;
    vertices.reserve(mesh->vertices.size());
    // The collider's centre is an offset in object space, so it is added before the transform.
    for (const Vector3& v : mesh->vertices) vertices.push_back(t.TransformPoint(collider.center() + v));
    return sources.AddMesh(std::move(vertices), {mesh->indices.begin(), mesh->indices.end()},
                           NavMeshArea::Walkable, owner.c_str());
}

bool AddTerrain(const TerrainCollider& collider, NavMeshSources& sources, const std::string& owner) {
    const auto& field = collider.heightField();
    if (!field)
        return false;
    const Transform& t = collider.transform();
    // Samples sit on cell corners, so 5 columns across 100 units make 4 cells of 25. The grid
    // needs at least two columns and two rows.
    const float cellX = field->size.x / static_cast<float>(field->columns - 1);
    const float cellZ = field->size.z / static_cast<float>(field->rows - 1);
    std::vector<Vector3> vertices;
    vertices.reserve(field->heights.size());
    for (int z = 0; z < field->rows; ++z) {
        for (int x = 0; x < field->columns; ++x) {
            // Heights are stored row by row along X and are multiplied by size.y to get
            // object-space height.
            const float h = field->heights[static_cast<std::size_t>(z * field->columns + x)] * field->size.y;
            vertices.push_back(t.TransformPoint(collider.center() + Vector3{x * cellX, h, z * cellZ}));
        }
    }
    std::vector<int> indices;
    // Two triangles, so six indices, for each cell: 3 by 3 samples make 4 cells and 24 indices.
    indices.reserve(static_cast<std::size_t>((field->columns - 1) * (field->rows - 1) * 6));
    for (int z = 0; z + 1 < field->rows; ++z) {
        for (int x = 0; x + 1 < field->columns; ++x) {
            // With 3 columns, the cell at x = 1, z = 0 has a = 1, b = 4, c = 5, d = 2 and gives
            // triangles (1, 4, 5) and (1, 5, 2).
            const int a = z * field->columns + x;  // (x, z); b one along +Z, c diagonal, d one along +X
            const int b = a + field->columns;
            const int c = b + 1;
            const int d = a + 1;
            // Clockwise seen from above: the top is the front.
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    return sources.AddMesh(std::move(vertices), std::move(indices), NavMeshArea::Walkable, owner.c_str());
}

}  // namespace

bool ColliderGeometry::AddTo(const Collider& collider, NavMeshSources& sources) {
    // Triggers don't block anything, and a CharacterController is a moving character rather than
    // ground.
    if (collider.isTrigger() || dynamic_cast<const CharacterController*>(&collider))
        return false;
    const std::string owner = "collider on \"" + collider.gameObject().name() + "\"";
    // Mesh and terrain colliders are handled before the Rigidbody test, so a Rigidbody does not
    // keep them out of the bake.
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return AddMesh(*mesh, sources, owner);
    if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&collider))
        return AddTerrain(*terrain, sources, owner);
    // A box, sphere or capsule that belongs to a Rigidbody can move, so it is not part of the
    // static geometry.
    if (collider.gameObject().GetComponentInParent<Rigidbody>(true))
        return false;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(*box, sources, owner);
        return true;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AddSphere(*sphere, sources, owner);
        return true;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        AddCapsuleCollider(*capsule, sources, owner);
        return true;
    }
    // A collider of some other type adds nothing; a new shape needs its own branch above.
    return false;
}

}  // namespace eng::detail
