/*
 * Turns a triangle soup into nav mesh tiles with Recast and packs each one in Detour's tile
 * format. Build marks the walkable triangles, lays a grid over the soup's bounds, sorts the
 * triangles into the grid's cells and lets several threads bake the cells. Each thread owns one
 * TileBaker, takes the next cell number from a shared atomic counter and writes only to that
 * cell's result slot, so no lock is needed. Cells that give no tile are dropped, and the rest are
 * gathered in grid order once the helper threads have joined.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/detail/NavTileProblem.h"
#include "engine/nav/detail/TriangleSoup.h"

namespace eng::detail {
namespace {

// Detour's own limit on polygon corners; dtCreateNavMeshData refuses a mesh with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;

// One deleter for the Recast types used here: the pointer's type picks the matching free function,
// so an early return in Bake releases what was allocated up to then.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Turns world units into voxel counts, rounding against the agent: height and radius up, climb
// down. With cellSize 0.25 the cell height is 0.125, so a height of 2 gives 16 cells, a climb of
// 0.4 gives 3 (from 3.2) and a radius of 0.6 gives 3 (from 2.4).
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellSize * 0.5f;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast requires at least 3 cells of headroom, which coarse cells with a low agent would
    // undercut.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = NavMeshBuilder::kTileCells;
    // Erosion eats walkableRadius cells inwards from the rim of the voxel field, so the field is
    // widened by that much plus 3 cells on each side to keep the tile's own area out of it. A
    // radius of 3 cells gives a border of 6 and a field of 64 + 12 = 76 cells.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

/// The soup's triangles in one tile's reach (its area plus the border the bake reads around it),
/// with their area marks, ready for rasterising.
struct TileInput {
    int x = 0;
    int z = 0;
    // Three vertex indices per triangle into the soup's shared vertices; `areas` has one entry per
    // triangle in the same order.
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

/// Bakes tiles one after another with one voxeliser context; one per thread.
class TileBaker {
public:
    // Keeps references to the soup and the settings, which must outlive the baker. Passing false
    // to the context turns off Recast's logging and timers.
    TileBaker(const TriangleSoup& soup, const NavMeshBuildSettings& settings, const rcConfig& cfg,
              const Vector3& origin)
        : soup_(soup), settings_(settings), base_(cfg), origin_(origin), context_(false) {}

    // Runs the Recast stages for one tile, each feeding the next. An empty result stands for a
    // failed stage as well as for a tile with no surface left; Build skips both alike.
    std::optional<BakedNavTile> Bake(const TileInput& input) {
        rcConfig cfg = base_;
        const float tileWorld = cfg.tileSize * cfg.cs;
        const float border = cfg.borderSize * cfg.cs;
        // The voxel field starts one border outside the tile: with 0.25 cells and a 6-cell border,
        // tile 1 covers 16 to 32 from the origin and its field 14.5 to 33.5. The height range is
        // the whole soup's, so voxel layers line up between neighbouring tiles.
        cfg.bmin[0] = origin_.x + input.x * tileWorld - border;
        cfg.bmin[1] = soup_.boundsMin.y;
        cfg.bmin[2] = origin_.z + input.z * tileWorld - border;
        cfg.bmax[0] = origin_.x + (input.x + 1) * tileWorld + border;
        cfg.bmax[1] = soup_.boundsMax.y;
        cfg.bmax[2] = origin_.z + (input.z + 1) * tileWorld + border;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&context_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch))
            return std::nullopt;
        const int count = static_cast<int>(input.areas.size());
        if (!rcRasterizeTriangles(&context_, soup_.vertices.data(), soup_.vertexCount(),
                                  input.triangles.data(), input.areas.data(), count, *solid,
                                  cfg.walkableClimb))
            return std::nullopt;
        // The order matters: this filter marks spans on low obstacles walkable again and would
        // undo the ledge filter if it ran after it. The filters work on the solid spans, so they
        // must finish before the compact field is built from them.
        rcFilterLowHangingWalkableObstacles(&context_, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf ||
            !rcBuildCompactHeightfield(&context_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return std::nullopt;
        solid.reset();
        // Erosion comes first so that distances and regions cover only ground the agent's centre
        // can stand on; rcBuildRegions then needs the distance field.
        if (!rcErodeWalkableArea(&context_, cfg.walkableRadius, *chf) ||
            !rcBuildDistanceField(&context_, *chf) ||
            !rcBuildRegions(&context_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return std::nullopt;

        RecastPtr<rcContourSet> contours(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&context_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return std::nullopt;
        if (contours->nconts == 0)
            return std::nullopt;
        RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
        if (!polys || !rcBuildPolyMesh(&context_, *contours, cfg.maxVertsPerPoly, *polys))
            return std::nullopt;
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&context_, *polys, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail))
            return std::nullopt;
        // Detour keeps vertex indices in 16 bits and refuses a tile with 0xffff vertices or more.
        if (polys->npolys == 0 || polys->nverts >= 0xffff)
            return std::nullopt;
        // A Detour query filter passes only polygons that share a flag bit with it, so a polygon
        // left at 0 is closed to path searches.
        for (int i = 0; i < polys->npolys; ++i)
            polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        return MakeTile(input, cfg, *polys, *detail);
    }

private:
    std::optional<BakedNavTile> MakeTile(const TileInput& input, const rcConfig& cfg, const rcPolyMesh& polys,
                                         const rcPolyMeshDetail& detail) const {
        dtNavMeshCreateParams params{};
        params.verts = polys.verts;
        params.vertCount = polys.nverts;
        params.polys = polys.polys;
        params.polyAreas = polys.areas;
        params.polyFlags = polys.flags;
        params.polyCount = polys.npolys;
        params.nvp = polys.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        // These three are in world units, unlike the cell counts of the same names in `cfg`.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentMaxClimb;
        params.tileX = input.x;
        params.tileY = input.z;
        // The polygon mesh's bounds already leave out the border, unlike those in `cfg`, so
        // neighbouring tiles meet at their edges.
        rcVcopy(params.bmin, polys.bmin);
        rcVcopy(params.bmax, polys.bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size))
            return std::nullopt;
        // The bytes are copied because the buffer comes from Detour's allocator and has to go back
        // through dtFree.
        BakedNavTile tile{input.x, input.z, std::vector<std::uint8_t>(data, data + size)};
        dtFree(data);
        return tile;
    }

    const TriangleSoup& soup_;
    const NavMeshBuildSettings& settings_;
    const rcConfig base_;
    const Vector3 origin_;
    rcContext context_;
};

/// Marks each triangle walkable (slope within the limit, from a walkable source) or not.
std::vector<unsigned char> TriangleAreas(const TriangleSoup& soup, float maxSlope) {
    std::vector<unsigned char> areas(soup.walkable.size(), RC_NULL_AREA);
    rcContext context(false);
    rcMarkWalkableTriangles(&context, maxSlope, soup.vertices.data(), soup.vertexCount(),
                            soup.triangles.data(), soup.triangleCount(), areas.data());
    // Recast judges by slope alone, so triangles from non-walkable sources are cleared again. They
    // are still rasterised, with a null area, and so keep blocking the space they fill.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!soup.walkable[i])
            areas[i] = RC_NULL_AREA;
    }
    return areas;
}

/// Hands each triangle to every tile whose reach its footprint overlaps.
std::vector<TileInput> SplitIntoTiles(const TriangleSoup& soup, const std::vector<unsigned char>& areas,
                                      const rcConfig& cfg, const Vector3& origin, int tilesX, int tilesZ) {
    std::vector<TileInput> tiles(static_cast<std::size_t>(tilesX) * tilesZ);
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            tiles[static_cast<std::size_t>(z) * tilesX + x].x = x;
            tiles[static_cast<std::size_t>(z) * tilesX + x].z = z;
        }
    }
    const float tileWorld = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    const auto cell = [&](float v, float o, int count) {
        return std::clamp(static_cast<int>(std::floor((v - o) / tileWorld)), 0, count - 1);
    };
    for (int t = 0; t < soup.triangleCount(); ++t) {
        float minX = soup.vertices[3 * soup.triangles[3 * t]], maxX = minX;
        float minZ = soup.vertices[3 * soup.triangles[3 * t] + 2], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const int v = soup.triangles[3 * t + k];
            minX = std::min(minX, soup.vertices[3 * v]);
            maxX = std::max(maxX, soup.vertices[3 * v]);
            minZ = std::min(minZ, soup.vertices[3 * v + 2]);
            maxZ = std::max(maxZ, soup.vertices[3 * v + 2]);
        }
        // Widening by the border also hands the triangle to tiles that see it only in their
        // margin. With 16-unit tiles and a border of 1.5, one from x 10 to 15 becomes 8.5 to 16.5
        // and goes to columns 0 and 1. At the grid's rim the result can be -1 or `tilesX`, which
        // the clamp in `cell` brings back inside.
        const int x0 = cell(minX - border, origin.x, tilesX), x1 = cell(maxX + border, origin.x, tilesX);
        const int z0 = cell(minZ - border, origin.z, tilesZ), z1 = cell(maxZ + border, origin.z, tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                TileInput& tile = tiles[static_cast<std::size_t>(z) * tilesX + x];
                tile.triangles.insert(tile.triangles.end(), &soup.triangles[3 * t],
                                      &soup.triangles[3 * t] + 3);
                tile.areas.push_back(areas[t]);
            }
        }
    }
    return tiles;
}

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 1 or less gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

BakedNavMesh NavMeshBuilder::Build(const TriangleSoup& soup, const NavMeshBuildSettings& settings) {
    BakedNavMesh baked;
    const std::vector<unsigned char> areas = TriangleAreas(soup, settings.agentMaxSlope);
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; }))
        return baked;

    const rcConfig cfg = MakeConfig(settings);
    baked.origin = soup.boundsMin;
    baked.tileWorldSize = cfg.tileSize * cfg.cs;
    // Rounded up so that the last column covers the remainder: 40 units of 16-unit tiles give 3.
    // The minimum of 1 keeps a soup with no extent along this axis in one tile.
    baked.tilesX =
        std::max(1, static_cast<int>(std::ceil((soup.boundsMax.x - soup.boundsMin.x) / baked.tileWorldSize)));
    baked.tilesZ =
        std::max(1, static_cast<int>(std::ceil((soup.boundsMax.z - soup.boundsMin.z) / baked.tileWorldSize)));
    const std::vector<TileInput> inputs =
        SplitIntoTiles(soup, areas, cfg, baked.origin, baked.tilesX, baked.tilesZ);

    std::vector<std::optional<BakedNavTile>> results(inputs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        TileBaker baker(soup, settings, cfg, baked.origin);
        for (std::size_t i = next++; i < inputs.size(); i = next++) {
            if (!inputs[i].areas.empty())
                results[i] = baker.Bake(inputs[i]);
        }
    };
    // hardware_concurrency may return 0, hence the lower bound. The calling thread bakes too, so 6
    // tiles on an 8-thread machine start 5 helpers.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::min<std::size_t>(inputs.size(), 16));
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    // Destroying the jthreads joins them; without this the loop below could read slots that are
    // still being written.
    helpers.clear();

    int maxPolys = 1;
    for (std::optional<BakedNavTile>& tile : results) {
        if (!tile)
            continue;
        maxPolys = std::max(maxPolys, NavTilePolyCount(tile->data.data()));
        baked.tiles.push_back(std::move(*tile));
    }
    // NavMeshCacheFile refuses a limit that is not a power of two, so a stored bake depends on
    // this rounding.
    baked.maxPolysPerTile = NextPowerOfTwo(maxPolys);
    return baked;
}

}  // namespace eng::detail
