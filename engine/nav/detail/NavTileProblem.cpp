/*
 * Vets a serialized Detour tile before anything follows the indices in it. The checks build on
 * each other: the header must fit before it is copied, its counts must be in range before section
 * sizes are computed, and those sizes must add up before any section is read. Only then are
 * polygons, detail meshes and bounding-volume nodes checked against the counts. Each step reports
 * by returning text, and an empty string means go on.
 */
#include "engine/nav/detail/NavTileProblem.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace eng::detail {
namespace {

// Rounds up to a multiple of four, as Detour does for each tile section: 5 becomes 8 and 8 stays
// 8.
std::size_t Align4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}

/// Copies `count` records of T from a possibly unaligned section.
template <class T>
std::vector<T> Section(const std::uint8_t* at, int count) {
    std::vector<T> out(static_cast<std::size_t>(count));
    std::memcpy(out.data(), at, out.size() * sizeof(T));
    return out;
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

std::string PolyProblem(const dtPoly& poly, const dtMeshHeader& h) {
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
        return "a polygon has " + std::to_string(poly.vertCount) + " corners";
    if (poly.getType() != DT_POLYTYPE_GROUND)
        return "a polygon is not a ground polygon";
    for (int j = 0; j < poly.vertCount; ++j) {
        if (poly.verts[j] >= h.vertCount)
            return "a polygon corner is past the vertices";
        const unsigned short nei = poly.neis[j];
        // Neighbours count from one and 0 means none, so with 10 polygons 10 names the last and 11
        // is refused. Values with DT_EXT_LINK mark a border to another tile and hold no polygon
        // index.
        if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
            return "a polygon neighbour is past the polygons";
    }
    return {};
}

std::string DetailProblem(const dtPolyDetail& detail, const dtPoly& poly, const dtMeshHeader& h,
                          const std::uint8_t* tris) {
    if (detail.vertBase + detail.vertCount > static_cast<unsigned>(h.detailVertCount) ||
        detail.triBase + detail.triCount > static_cast<unsigned>(h.detailTriCount))
        return "a detail mesh is past the detail arrays";
    for (unsigned t = 0; t < detail.triCount; ++t) {
        // triBase counts triangles, and each takes four bytes: three corners and one of edge
        // flags, which is not checked.
        const std::uint8_t* tri = tris + 4 * (detail.triBase + t);
        for (int k = 0; k < 3; ++k) {
            // Low numbers mean the polygon's own corners and the rest its extra detail vertices:
            // with 4 corners and 2 extras, 0 to 5 are valid.
            if (tri[k] >= poly.vertCount + detail.vertCount)
                return "a detail triangle corner is past its vertices";
        }
    }
    return {};
}

}  // namespace

std::string NavTileProblem(const std::uint8_t* data, std::size_t size, int x, int z) {
    if (size < sizeof(dtMeshHeader))
        return "tile shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "tile header magic or version is wrong";
    // Detour calls the second grid axis y; here it holds the cell's z.
    if (h.x != x || h.y != z || h.layer != 0)
        return "tile header names another place";
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount};
    // The cap of 1048576 keeps int products such as 3 * vertCount from overflowing, and refusing
    // negatives keeps them from turning into huge sizes below.
    for (int c : counts) {
        if (c < 0 || c > (1 << 20))
            return "tile count out of range";
    }
    // One detail mesh per polygon is what lets the loop below index both lists with the same i.
    if (h.polyCount == 0 || h.vertCount == 0 || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount ||
        h.detailMeshCount != h.polyCount)
        return "tile counts do not fit together";
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor))
        return "tile bounds are not finite";

    // The sections follow in Detour's own order, so this list and the pointer steps below must
    // change together.
    const std::size_t header = Align4(sizeof(dtMeshHeader));
    const std::size_t verts = Align4(sizeof(float) * 3 * h.vertCount);
    const std::size_t polys = Align4(sizeof(dtPoly) * h.polyCount);
    const std::size_t links = Align4(sizeof(dtLink) * h.maxLinkCount);
    const std::size_t details = Align4(sizeof(dtPolyDetail) * h.detailMeshCount);
    const std::size_t detailVerts = Align4(sizeof(float) * 3 * h.detailVertCount);
    const std::size_t detailTris = Align4(4 * h.detailTriCount);
    const std::size_t bvNodes = Align4(sizeof(dtBVNode) * h.bvNodeCount);
    // An exact match puts every section inside `data`; the reads below depend on it.
    if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes != size)
        return "tile size does not match its counts";

    const auto vertList = Section<float>(data + header, 3 * h.vertCount);
    if (!Finite(vertList.data(), 3 * h.vertCount))
        return "a tile vertex is not finite";
    const std::uint8_t* at = data + header + verts;
    const auto polyList = Section<dtPoly>(at, h.polyCount);
    // The link section is stepped over unread, since Detour fills it in when the tile is added.
    at += polys + links;
    const auto detailList = Section<dtPolyDetail>(at, h.detailMeshCount);
    at += details + detailVerts;
    const std::uint8_t* tris = at;
    at += detailTris;
    const auto nodes = Section<dtBVNode>(at, h.bvNodeCount);

    for (int i = 0; i < h.polyCount; ++i) {
        std::string problem = PolyProblem(polyList[i], h);
        // The detail check relies on the polygon's corner count, so it runs only once the polygon
        // has passed.
        if (problem.empty())
            problem = DetailProblem(detailList[i], polyList[i], h, tris);
        if (!problem.empty())
            return problem;
    }
    for (const dtBVNode& node : nodes) {
        // A negative i is an inner node's skip distance, not a polygon, so only the upper end is
        // tested.
        if (node.i >= h.polyCount)
            return "a bounding-volume node names a polygon past the polygons";
    }
    return {};
}

// Copies the header without any check of its own, so the bytes must have passed NavTileProblem
// first.
int NavTilePolyCount(const std::uint8_t* data) {
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    return h.polyCount;
}

}  // namespace eng::detail
