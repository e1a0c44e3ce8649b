/*
 * Turns a baked mesh into a live Detour nav mesh and answers distance questions on it. Load builds
 * everything in a fixed order (mesh parameters, tiles, then the query over the finished mesh) and
 * drops the half-built runtime on the first failure. Nearest and CorridorLength then read through
 * that query, with Nearest also using the shared filter.
 */
#include "engine/nav/detail/NavMeshRuntime.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/nav/detail/BakedNavMesh.h"

namespace eng::detail {
namespace {

// CorridorLength hands NavPolyRef arrays straight to Detour, so the build must stop if Detour is
// set up with 64-bit references.
static_assert(std::is_same_v<dtPolyRef, NavPolyRef>);

constexpr int kQueryNodes = 4096;
constexpr int kMaxStraightPath = 256;

}  // namespace

void NavMeshRuntime::NavMeshFree::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMeshRuntime::QueryFree::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// Defined here because destroying the filter's unique_ptr needs the complete dtQueryFilter, which
// the header only declares.
NavMeshRuntime::NavMeshRuntime() = default;
NavMeshRuntime::~NavMeshRuntime() = default;

std::unique_ptr<NavMeshRuntime> NavMeshRuntime::Load(const BakedNavMesh& mesh) {
    std::unique_ptr<NavMeshRuntime> runtime(new NavMeshRuntime());
    runtime->navMesh_.reset(dtAllocNavMesh());
    runtime->query_.reset(dtAllocNavMeshQuery());
    runtime->filter_ = std::make_unique<dtQueryFilter>();
    dtNavMeshParams params{};
    params.orig[0] = mesh.origin.x;
    params.orig[1] = mesh.origin.y;
    params.orig[2] = mesh.origin.z;
    params.tileWidth = mesh.tileWorldSize;
    params.tileHeight = mesh.tileWorldSize;
    // Detour spends whole bits of a reference on the tile index, so the count is rounded up to a
    // power of two: 5 tiles give 8, and 0 or 1 give 1.
    params.maxTiles = 1;
    while (params.maxTiles < static_cast<int>(mesh.tiles.size())) params.maxTiles <<= 1;
    params.maxPolys = mesh.maxPolysPerTile;
    // Tile and polygon bits share a 32-bit reference with the salt; init fails when too few are
    // left for the salt, hence the wording of the error.
    if (!runtime->navMesh_ || !runtime->query_ || dtStatusFailed(runtime->navMesh_->init(&params))) {
        Log::Error("nav mesh: the path finder refused a mesh of " + std::to_string(mesh.tiles.size()) +
                   " tiles with up to " + std::to_string(mesh.maxPolysPerTile) + " polygons each; too large");
        return nullptr;
    }
    for (const BakedNavTile& tile : mesh.tiles) {
        // Detour keeps and modifies the tile's bytes, so it gets its own copy, made with dtAlloc
        // because DT_TILE_FREE_DATA makes the nav mesh release it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.data.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(runtime->navMesh_->addTile(data, static_cast<int>(tile.data.size()),
                                                      DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile still belongs to the caller; tiles added earlier go when the
            // runtime's nav mesh is destroyed.
            dtFree(data);
            Log::Error("nav mesh: the path finder refused tile (" + std::to_string(tile.x) + ", " +
                       std::to_string(tile.z) + ")");
            return nullptr;
        }
    }
    // The query holds a plain pointer to the nav mesh. Members are destroyed in reverse order, so
    // query_ must stay declared after navMesh_.
    if (dtStatusFailed(runtime->query_->init(runtime->navMesh_.get(), kQueryNodes))) {
        Log::Error("nav mesh: could not make a path query");
        return nullptr;
    }
    return runtime;
}

std::optional<NavMeshRuntime::Point> NavMeshRuntime::Nearest(const Vector3& point,
                                                             const Vector3& extent) const {
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {extent.x, extent.y, extent.z};
    Point found;
    float nearest[3];
    // Finding nothing is still a success for Detour and leaves the polygon at 0, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(center, half, filter_.get(), &found.poly, nearest)) ||
        !found.poly)
        return std::nullopt;
    found.position = {nearest[0], nearest[1], nearest[2]};
    // Detour takes any polygon whose bounds reach into the box, and its nearest point can lie
    // outside the box; then nothing of the mesh is within it.
    const Vector3 off = found.position - point;
    constexpr float kSlack = 1e-4f;
    // With an extent of 1, a point 1.00005 away on an axis passes as rounding and one 1.5 away is
    // refused.
    if (std::fabs(off.x) > extent.x + kSlack || std::fabs(off.y) > extent.y + kSlack ||
        std::fabs(off.z) > extent.z + kSlack)
        return std::nullopt;
    return found;
}

float NavMeshRuntime::CorridorLength(const Vector3& from, const Vector3& to, const NavPolyRef* polys,
                                     int count) const {
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    std::vector<float> points(3 * kMaxStraightPath);
    int pointCount = 0;
    // With no corridor, or one Detour rejects, the straight-line distance stands in, so callers
    // always get a length.
    if (count <= 0 ||
        dtStatusFailed(query_->findStraightPath(start, end, polys, count, points.data(), nullptr, nullptr,
                                                &pointCount, kMaxStraightPath)))
        return Vector3::Distance(from, to);
    float length = 0;
    // Starting at `from` also counts any gap to the first path point. Points (0,0,0), (3,0,0),
    // (3,0,4) between matching ends give 0 + 3 + 4 + 0 = 7.
    Vector3 previous = from;
    for (int i = 0; i < pointCount; ++i) {
        const Vector3 p{points[3 * i], points[3 * i + 1], points[3 * i + 2]};
        length += Vector3::Distance(previous, p);
        previous = p;
    }
    // A corridor longer than the straight path buffer ends early; the rest is at least this far.
    return length + Vector3::Distance(previous, to);
}

}  // namespace eng::detail
