#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/nav/detail/NavPolyRef.h"

class dtCrowd;

namespace eng::detail {

class NavMeshRuntime;

/// The crowd simulation on one loaded nav mesh: agents steered along their corridors with local
/// avoidance and pushed apart where they touch. Agents are slots named by index. Main thread only.
class NavCrowd {
public:
    static constexpr int kCapacity = 512;
    /// Sets the size of the crowd's neighbour grid (three times this); wider agents work, only
    /// their neighbour search looks through more cells.
    static constexpr float kGridAgentRadius = 0.5f;
    static constexpr int kMaxCorners = 4;
    static constexpr int kMaxNeighbours = 6;

    struct AgentParams {
        float radius = 0.5f;
        float height = 2.0f;
        float maxSpeed = 3.5f;
        float maxAcceleration = 8.0f;
    };
    enum class PathState : std::uint8_t { None, Pending, Complete, Partial, Failed };
    struct AgentState {
        Vector3 position;
        Vector3 velocity;
        /// Along the path before avoidance.
        Vector3 desiredVelocity;
        std::array<Vector3, kMaxCorners> corners{};
        int cornerCount = 0;
        /// The last corner is the end of the path.
        bool cornersReachEnd = false;
        PathState path = PathState::None;
        /// The path's end: the destination, or the reachable point nearest to it.
        Vector3 target;
    };

    /// `mesh` must outlive the crowd.
    explicit NavCrowd(NavMeshRuntime& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// The new agent's index, or -1 when the crowd is full or the position is not on the mesh.
    int Add(const Vector3& position, const AgentParams& params);
    void Remove(int agent);
    void SetParams(int agent, const AgentParams& params);
    /// Asks for a path to `target` on `poly`; it is found during the coming updates, unless the
    /// target lies just along the mesh from the end of the agent's path, which then moves there.
    bool RequestMove(int agent, NavPolyRef poly, const Vector3& target);
    /// Drops the agent's path; it slows down at its acceleration.
    void ResetMove(int agent);
    /// Drops the agent's path and its speed at once.
    void Halt(int agent);
    /// Sets the agent's current velocity, keeping its path.
    void SetVelocity(int agent, const Vector3& velocity);
    /// Moves the agent to the point of the mesh next to it nearest `position`, keeping its path.
    void MoveTo(int agent, const Vector3& position);
    void Update(float seconds);

    AgentState State(int agent) const;
    /// The agents nearest to `agent` as of the latest update (up to kMaxNeighbours, within its
    /// collision query range); returns how many were written.
    int Neighbours(int agent, std::array<int, kMaxNeighbours>& out) const;
    /// The length of the agent's way along its path to the path's end.
    float RemainingDistance(int agent) const;

private:
    NavMeshRuntime& mesh_;
    struct CrowdFree {
        void operator()(dtCrowd* crowd) const;
    };
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
};

}  // namespace eng::detail
