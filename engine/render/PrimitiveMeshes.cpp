/*
 * Generates the built-in shapes by feeding quads, grids and discs to a MeshBuilder. Grid shapes
 * supply a function that maps u and v to a position and a normal. Round shapes call themselves
 * once more with fewer segments and hand the result to Build as the coarser version. ByName maps
 * names to shapes with their default detail.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/render/detail/MeshBuilder.h"

namespace eng {
namespace {

using detail::MeshBuilder;

// Round shapes with more segments than this carry a version with this many, for where they span
// only a few pixels.
constexpr int kDistantSegments = 8;
// These two are upper limits: a shape made with fewer rings keeps its own count in the coarser
// version.
constexpr int kDistantRings = 6;
constexpr int kDistantCapRings = 2;

// Point on a surface of revolution about Y: radius r at height y, angle a (turns) around.
Vector3 Around(float r, float y, float a) {
    // Angle 0 points along +Z and a quarter turn along +X.
    const float angle = a * 2.0f * Mathf::PI;
    return {r * std::sin(angle), y, r * std::cos(angle)};
}

// Builds a fan around a centre vertex, with `facing` as the normal's y. The rim's first point is
// added again at the end, so the last triangle can use s + 1 like the others.
void AddDisc(MeshBuilder& b, float y, float radius, int segments, float facing) {
    const std::uint32_t center = b.AddVertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(center + 1);
    for (int s = 0; s <= segments; ++s) {
        const Vector3 p = Around(radius, y, static_cast<float>(s) / static_cast<float>(segments));
        // With radius 0.5 the uvs run from 0 to 1 across the disc.
        b.AddVertex(p, {0, facing, 0}, {0.5f + p.x, 0.5f + p.z});
    }
    for (int s = 0; s < segments; ++s)
        b.AddTriangle(center, first + static_cast<std::uint32_t>(s),
                      first + static_cast<std::uint32_t>(s + 1));
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMeshes::Box() {
    MeshBuilder b;
    const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    // Each axis gives two opposite faces, with the next two axes in cyclic order as half edges.
    // For a = 2 the normal is forward, u is right and v is up. The result is a unit cube centred
    // on the origin.
    for (int a = 0; a < 3; ++a) {
        const Vector3 n = axes[a];
        const Vector3 u = axes[(a + 1) % 3] * 0.5f;
        const Vector3 v = axes[(a + 2) % 3] * 0.5f;
        b.AddQuad(n * 0.5f, n, u, v);
        b.AddQuad(n * -0.5f, n * -1.0f, u, v);
    }
    return b.Build();
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Sphere(int segments, int rings) {
    MeshBuilder b;
    b.AddGrid(segments + 1, rings + 1, [](float u, float v, Vector3& p, Vector3& n) {
        // Latitude runs from -90 degrees at v = 0 to 90 at v = 1. The normal is a unit vector, and
        // half of it is the position, so the sphere is 1 unit across.
        const float lat = (v - 0.5f) * Mathf::PI;
        n = Around(std::cos(lat), std::sin(lat), u);
        p = n * 0.5f;
    });
    // The recursion stops after one level, because 8 segments is not more than the limit.
    // Sphere(24, 16) gets Sphere(8, 6) as its coarser version.
    return b.Build(segments > kDistantSegments ? Sphere(kDistantSegments, std::min(rings, kDistantRings))
                                               : nullptr);
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Capsule(int segments, int capRings) {
    MeshBuilder b;
    // One grid from the bottom pole to the top: the lower cap's rings, the straight side, the upper cap's.
    const int rows = capRings * 2 + 2;
    b.AddGrid(segments + 1, rows, [capRings](float u, float v, Vector3& p, Vector3& n) {
        // Recovers the whole row number from v; rounding matters because v times the row count may
        // fall just below an integer.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(capRings * 2 + 1)));
        const bool upper = row > capRings;
        // The equator appears twice, once per cap, and the gap between the copies is the straight
        // side. With capRings 2, rows 2 and 3 both have latitude 0 but sit at y -0.5 and 0.5.
        const int capRow = upper ? row - 1 : row;
        const float lat = (static_cast<float>(capRow) / static_cast<float>(capRings * 2) - 0.5f) * Mathf::PI;
        n = Around(std::cos(lat), std::sin(lat), u);
        // Each half sphere is shifted by 0.5, which makes the capsule 2 units tall and 1 across.
        p = n * 0.5f + Vector3(0, upper ? 0.5f : -0.5f, 0);
    });
    return b.Build(segments > kDistantSegments
                       ? Capsule(kDistantSegments, std::min(capRings, kDistantCapRings))
                       : nullptr);
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Cylinder(int segments) {
    MeshBuilder b;
    // Two rows suffice for the straight side, at y -1 and 1. The end discs add their own rim
    // vertices, so the normals stay sharp at the edges.
    b.AddGrid(segments + 1, 2, [](float u, float v, Vector3& p, Vector3& n) {
        n = Around(1, 0, u);
        p = Around(0.5f, v * 2.0f - 1.0f, u);
    });
    AddDisc(b, 1, 0.5f, segments, 1);
    AddDisc(b, -1, 0.5f, segments, -1);
    return b.Build(segments > kDistantSegments ? Cylinder(kDistantSegments) : nullptr);
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Plane() {
    MeshBuilder b;
    // Eleven points per side make ten cells of 1 unit each, 10 units across in all.
    b.AddGrid(11, 11, [](float u, float v, Vector3& p, Vector3& n) {
        n = Vector3::up;
        p = {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f};
    });
    return b.Build();
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Quad() {
    MeshBuilder b;
    // Faces -Z and is 1 unit on each side.
    b.AddQuad(Vector3::zero, Vector3::back, Vector3::right * 0.5f, Vector3::up * 0.5f);
    return b.Build();
}

// Matches exact, case-sensitive names and builds a new mesh on each call; MeshLibrary does the
// caching. Null tells it to try a file instead.
std::shared_ptr<const Mesh> PrimitiveMeshes::ByName(std::string_view name) {
    if (name == "box")
        return Box();
    if (name == "sphere")
        return Sphere();
    if (name == "capsule")
        return Capsule();
    if (name == "cylinder")
        return Cylinder();
    if (name == "plane")
        return Plane();
    if (name == "quad")
        return Quad();
    return nullptr;
}

}  // namespace eng
