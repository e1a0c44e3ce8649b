#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/nav/NavPathStatus.h"

namespace eng {

template <class T>
class TypeBuilder;
class Navigation;

/// Moves its object over the world's nav mesh towards a destination, avoiding other agents.
/// While enabled on an active object it is part of its world's crowd (Navigation), which plans
/// its path and steps it after Update each frame; it joins the crowd at the point of the mesh
/// nearest its object (within kSearchExtent). Without a nav mesh it stays put and refuses
/// destinations. While updatePosition is on the agent owns its object's position (move it with
/// Warp). Lengths in metres, speeds in metres per second, angles in degrees.
///
/// An agent arrives when its way left along the path is within stoppingDistance (at least
/// kArrivalTolerance): it stops there, its path ends (hasPath false) and pathStatus stays as it was.
/// It also arrives when an agent that has arrived at (nearly, within their two radii) the same
/// destination touches it, or holds it up (barely moving for half a second) from close by, so that
/// a group sent to one point gathers round it instead of pushing into its middle; and when, held
/// up next to its destination, it finds another agent standing there, so that a group reaching
/// the point together settles round it too.
class NavMeshAgent final : public Behaviour {
public:
    /// Half sizes of the box searched for the mesh around a destination or warp point.
    static constexpr Vector3 kSearchExtent{2.0f, 2.0f, 2.0f};
    static constexpr float kArrivalTolerance = 0.05f;

    NavMeshAgent();
    ~NavMeshAgent() override;

    /// The top speed; 0 or more.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// How fast the agent speeds up and slows down (m/s²); more than 0.
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    /// How fast the object turns to face where it moves (deg/s); 0 or more.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    /// Slows down ahead of the path's end so as to stop there at the acceleration; without it the
    /// agent keeps its speed until the last corner is close.
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool braking) { autoBraking_ = braking; }
    /// The agent's size for avoiding others; positive.
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetSize(float radius, float height);

    /// Asks for a path to the point of the mesh nearest `target` (within kSearchExtent); the path
    /// is found by the next crowd step (pathPending until then). Refused, with one log line, when
    /// the target is not finite, no mesh lies near it, or the agent is not on a nav mesh.
    bool SetDestination(const Vector3& target);
    /// The point of the mesh the latest destination snapped to.
    const Vector3& destination() const { return destination_; }
    /// Ends the path; the agent slows down and stays.
    void ResetPath();

    /// A stopped agent keeps its path but slows to a standstill until resumed.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }

    /// Following a path (found or pending) that has not been arrived at or reset.
    bool hasPath() const { return following_; }
    bool pathPending() const { return following_ && pending_; }
    /// The status of the latest path found; Invalid before any.
    NavPathStatus pathStatus() const { return status_; }
    /// The way left along the path; 0 without a path, the straight distance to the destination
    /// while the path is pending.
    float remainingDistance() const;
    /// The next corner of the path (the destination on the last leg); the agent's own position
    /// without a path.
    const Vector3& steeringTarget() const { return steeringTarget_; }
    /// The velocity of the latest step, after avoidance.
    const Vector3& velocity() const { return velocity_; }
    /// Overrides the current velocity (the crowd accelerates from it on its next step); ignored
    /// while the agent is not on a nav mesh or `velocity` is not finite.
    void SetVelocity(const Vector3& velocity);
    /// The velocity the path asked for in the latest step, before avoidance.
    const Vector3& desiredVelocity() const { return desiredVelocity_; }

    /// Whether each step moves the object (off: only nextPosition moves, and game code moves the
    /// object itself, usually towards nextPosition). Switching it on puts the object there.
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool update);
    /// Whether each step turns the object about Y to face its velocity, at angularSpeed.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    /// The simulated position on the mesh.
    const Vector3& nextPosition() const { return nextPosition_; }
    /// Moves the simulated position along the mesh towards `position` (as far as the mesh
    /// allows), keeping the path: how game code that moves the object reports where it went.
    /// Ignored while the agent is not on a nav mesh.
    void SetNextPosition(const Vector3& position);
    /// Puts the agent and its object at the point of the mesh nearest `position` (within
    /// kSearchExtent), ending its path. Refused with one log line when no mesh is near.
    bool Warp(const Vector3& position);
    /// In the crowd of a nav mesh.
    bool isOnNavMesh() const { return index_ >= 0; }

    static void Reflect(TypeBuilder<NavMeshAgent>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Corrects out-of-range settings from the file.
    void OnValidate() override;

private:
    friend class Navigation;

    /// Joins the navigation's crowd at the nearest point of its mesh.
    void Attach();
    /// Leaves the crowd, keeping the destination for the next mesh.
    void Detach();
    /// The navigation is going away.
    void Leave();
    void BeforeStep();
    void AfterStep(float seconds);
    bool RequestPath();
    /// Whether an agent that arrived at (nearly) the same destination touches this one or, when
    /// `heldUp`, is one of its neighbours.
    bool NextToAgentArrivedAtSameSpot(bool heldUp) const;
    /// Whether a neighbour stands too near the destination for this agent, itself next to it, to
    /// get there: agents that reach one point together, none of them arrived yet.
    bool SpotTakenByNeighbour() const;
    void Arrive();
    void Turn(float seconds);
    std::string Describe(const Vector3& point) const;
    void ReportOnce(std::uint8_t kind, const std::string& message);

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    Navigation* navigation_ = nullptr;  // set while enabled
    int index_ = -1;                    // crowd slot
    Vector3 destination_;
    Vector3 requested_;  // as given, for snapping again on a new mesh
    bool following_ = false;
    bool pending_ = false;
    bool arrived_ = false;  // halted at destination_ and not sent anywhere since
    float stalledSeconds_ = 0;
    bool stopped_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    /// The way along the path's last corners, when they reach its end; negative otherwise.
    float cornerDistance_ = -1;
    Vector3 steeringTarget_;
    Vector3 velocity_;
    Vector3 desiredVelocity_;
    Vector3 nextPosition_;
    std::uint8_t reported_ = 0;
};

}  // namespace eng
