#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/nav/NavBakeCounters.h"

namespace eng {

class NavDebugDraw;
class NavMeshAgent;
class NavMeshSources;
class World;
struct NavMeshBuildSettings;
namespace detail {
class NavCrowd;
class NavMeshRuntime;
}  // namespace detail

/// A world's navigation (`world.Service<Navigation>()`): its one nav mesh, the on-disk cache of
/// bakes, and the crowd of enabled NavMeshAgents moving on the mesh, stepped in the world's
/// AfterUpdate phase by the frame's scaled time. Main thread only.
class Navigation {
public:
    explicit Navigation(World& world);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /// The folder bakes are cached in (created when first written); "" (the default) keeps no
    /// cache. The application puts it under its data directory.
    void SetCacheDirectory(std::string directory);
    const std::string& cacheDirectory() const { return cacheDirectory_; }

    /// Makes the world's nav mesh from `sources` for an agent of `settings` (bad values corrected
    /// and logged), replacing the previous one; every agent moves onto the new mesh. The result is
    /// taken from the cache when a valid file for exactly this geometry and these settings is
    /// there; otherwise it is baked and stored. Geometry with nothing walkable logs one warning and
    /// leaves the world without a nav mesh, so agents report invalid paths. Returns whether the
    /// world has a nav mesh now. Rebaking the geometry and settings the world already has does
    /// nothing.
    bool Bake(const NavMeshSources& sources, const NavMeshBuildSettings& settings);
    /// Drops the nav mesh; agents stay where they are and have no path.
    void Clear();
    bool hasNavMesh() const { return runtime_ != nullptr; }
    const NavBakeCounters& counters() const { return counters_; }

    /// The point of the nav mesh nearest to `point` within `extent` (half sizes of a box around it).
    std::optional<Vector3> SamplePosition(const Vector3& point, const Vector3& extent) const;

private:
    friend class NavMeshAgent;
    friend class NavDebugDraw;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    detail::NavCrowd* crowd() { return crowd_.get(); }
    detail::NavMeshRuntime* runtime() { return runtime_.get(); }
    /// The agent in a crowd slot, or null.
    const NavMeshAgent* AgentInSlot(int slot) const;
    void Replace(std::unique_ptr<detail::NavMeshRuntime> runtime, std::uint64_t key);
    void StepCrowd();

    World& world_;
    std::uint64_t systemId_;
    std::string cacheDirectory_;
    NavBakeCounters counters_;
    std::uint64_t key_ = 0;
    std::unique_ptr<detail::NavMeshRuntime> runtime_;
    std::unique_ptr<detail::NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> slots_;  // by crowd slot
};

}  // namespace eng
