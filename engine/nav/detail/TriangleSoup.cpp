/*
 * Flattens meshes and boxes into one shared set of vertex, triangle and flag arrays, growing the
 * bounds with each vertex. From adds all meshes first and then the boxes, with SoupWriter as the
 * single place that appends. Geometry that is not walkable goes in too, with flag 0.
 */
#include "engine/nav/detail/TriangleSoup.h"

#include <limits>
#include <utility>

#include "engine/nav/NavMeshSources.h"

namespace eng::detail {
namespace {

// Corner i of a unit box has its x, y, z sign from bits 0, 1, 2; each face is two triangles.
constexpr int kBoxTriangles[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                      {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};

// Appends to a soup it only refers to, so the soup must outlive it. AddVertex returns the new
// vertex's index, which AddTriangle expects.
class SoupWriter {
public:
    explicit SoupWriter(TriangleSoup& soup) : soup_(soup) {}

    int AddVertex(const Vector3& v) {
        soup_.vertices.insert(soup_.vertices.end(), {v.x, v.y, v.z});
        soup_.boundsMin = Vector3::Min(soup_.boundsMin, v);
        soup_.boundsMax = Vector3::Max(soup_.boundsMax, v);
        return soup_.vertexCount() - 1;
    }
    void AddTriangle(int a, int b, int c, bool walkable) {
        soup_.triangles.insert(soup_.triangles.end(), {a, b, c});
        soup_.walkable.push_back(walkable ? 1 : 0);
    }
    Vector3 Vertex(int i) const {
        return {soup_.vertices[3 * i], soup_.vertices[3 * i + 1], soup_.vertices[3 * i + 2]};
    }

private:
    TriangleSoup& soup_;
};

void AddBox(SoupWriter& out, const NavMeshSources::Box& box) {
    int corners[8];
    // Corner 5 is binary 101, so it lies at +x, -y, +z, half the size from the centre on each axis
    // before rotation.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1 ? 0.5f : -0.5f) * box.size.x, (i & 2 ? 0.5f : -0.5f) * box.size.y,
                            (i & 4 ? 0.5f : -0.5f) * box.size.z};
        corners[i] = out.AddVertex(box.center + box.rotation * local);
    }
    const bool walkable = box.area == NavMeshArea::Walkable;
    for (const auto& t : kBoxTriangles) {
        int a = corners[t[0]], b = corners[t[1]], c = corners[t[2]];
        const Vector3 pa = out.Vertex(a), pb = out.Vertex(b), pc = out.Vertex(c);
        // The voxeliser takes (b - a) x (c - a) as the up side; wind each face away from the centre
        // whatever the rotation did to the table's order.
        const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
        // A negative dot product means the normal points at the centre; swapping two corners flips
        // it.
        if (Vector3::Dot(normal, (pa + pb + pc) / 3.0f - box.center) < 0)
            std::swap(b, c);
        out.AddTriangle(a, b, c, walkable);
    }
}

}  // namespace

TriangleSoup TriangleSoup::From(const NavMeshSources& sources) {
    TriangleSoup soup;
    constexpr float kHuge = std::numeric_limits<float>::max();
    // Inverted bounds let the first vertex set both ends. With no vertices at all they stay
    // inverted, minimum above maximum.
    soup.boundsMin = {kHuge, kHuge, kHuge};
    soup.boundsMax = {-kHuge, -kHuge, -kHuge};
    SoupWriter out(soup);
    for (const NavMeshSources::Mesh& mesh : sources.meshes()) {
        // Taken before the mesh's vertices go in: after 100 earlier vertices, its index 0 becomes
        // 100.
        const int base = soup.vertexCount();
        for (const Vector3& v : mesh.vertices) out.AddVertex(v);
        // One or two left-over indices are dropped, so 7 indices give two triangles; writing i + 2
        // keeps an empty list from wrapping below zero.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            out.AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2],
                            mesh.area == NavMeshArea::Walkable);
        }
    }
    for (const NavMeshSources::Box& box : sources.boxes()) AddBox(out, box);
    return soup;
}

}  // namespace eng::detail
