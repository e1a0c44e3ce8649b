#pragma once

#include <memory>
#include <optional>

#include "engine/core/math/Vector3.h"
#include "engine/nav/detail/NavPolyRef.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng::detail {

struct BakedNavMesh;

/// A baked nav mesh loaded into the path finder, with a query object and the filter every agent
/// walks with. Main thread only.
class NavMeshRuntime {
public:
    struct Point {
        NavPolyRef poly = 0;
        Vector3 position;
    };

    /// Null, after one logged error, when the path finder refuses the mesh (it is never handed
    /// tiles that failed the cache's checks).
    static std::unique_ptr<NavMeshRuntime> Load(const BakedNavMesh& mesh);
    ~NavMeshRuntime();
    NavMeshRuntime(const NavMeshRuntime&) = delete;
    NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

    /// The point of the mesh nearest to `point` within a box of half sizes `extent` around it.
    std::optional<Point> Nearest(const Vector3& point, const Vector3& extent) const;
    /// The length of the shortest way from `from` to `to` through a corridor of `count` polygons
    /// (the first one under `from`, the last one under `to`).
    float CorridorLength(const Vector3& from, const Vector3& to, const NavPolyRef* polys, int count) const;

    dtNavMesh& navMesh() { return *navMesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMeshRuntime();

    struct NavMeshFree {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryFree {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, NavMeshFree> navMesh_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace eng::detail
