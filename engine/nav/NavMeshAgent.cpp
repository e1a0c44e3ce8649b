/*
 * Steers one agent through its navigation's crowd and copies the result back to the object. Attach
 * takes a crowd slot, SetDestination snaps a target and queues a path, BeforeStep hands the crowd
 * this step's limits, and AfterStep reads back the outcome and decides whether the agent has
 * arrived. An index_ of -1 means the agent has no slot. cornerDistance_ carries the way left from
 * one AfterStep to the next BeforeStep, with a negative value meaning unknown.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavMeshRuntime.h"

namespace eng {
namespace {

// Bits for reported_, one per kind of warning. The range-checked setters share kSettings, so after
// one refused speed a refused radius is no longer logged.
enum Report : std::uint8_t {
    kSettings = 1,
    kNotOnMesh = 2,
    kCrowdFull = 4,
    kNoMesh = 8,
};

// Below this the object keeps its heading rather than turn towards noise.
constexpr float kTurnSpeed = 0.1f;
// How near to an arrived agent counts as touching it.
constexpr float kContactSlack = 0.1f;
// An agent slower than this share of its speed for kStallSeconds is held up.
constexpr float kStallSpeedShare = 0.1f;
constexpr float kStallSeconds = 0.5f;

// Stream output keeps the number short: 3.5 where std::to_string would give 3.500000.
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

const EngineType<NavMeshAgent, Behaviour> kNavMeshAgentType("NavMeshAgent");

// Fields are bound to the members themselves, not to the setters, so the range checks on loaded
// values come from OnValidate.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Field<&NavMeshAgent::speed_>("speed")
        .Field<&NavMeshAgent::acceleration_>("acceleration")
        .Field<&NavMeshAgent::angularSpeed_>("angularSpeed")
        .Field<&NavMeshAgent::stoppingDistance_>("stoppingDistance")
        .Field<&NavMeshAgent::autoBraking_>("autoBraking")
        .Field<&NavMeshAgent::radius_>("radius")
        .Field<&NavMeshAgent::height_>("height")
        .Op<&NavMeshAgent::Stop>("Stop")
        .Op<&NavMeshAgent::Resume>("Resume")
        .Op<&NavMeshAgent::ResetPath>("ResetPath");
}

std::string NavMeshAgent::Describe(const Vector3& p) const {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

void NavMeshAgent::ReportOnce(std::uint8_t kind, const std::string& message) {
    if (reported_ & kind)
        return;
    reported_ |= kind;
    Log::Warning("nav mesh agent on \"" + gameObject().name() + "\": " + message);
}

void NavMeshAgent::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0)
        ReportOnce(kSettings, "speed must be 0 or more; kept " + Text(speed_));
    else
        speed_ = speed;
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (!std::isfinite(acceleration) || acceleration <= 0)
        ReportOnce(kSettings, "acceleration must be more than 0; kept " + Text(acceleration_));
    else
        acceleration_ = acceleration;
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || degreesPerSecond < 0)
        ReportOnce(kSettings, "angular speed must be 0 or more; kept " + Text(angularSpeed_));
    else
        angularSpeed_ = degreesPerSecond;
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0)
        ReportOnce(kSettings, "stopping distance must be 0 or more; kept " + Text(stoppingDistance_));
    else
        stoppingDistance_ = distance;
}

// Both sizes are checked before either is stored, so a bad height also discards a good radius.
void NavMeshAgent::SetSize(float radius, float height) {
    if (!std::isfinite(radius) || radius <= 0 || !std::isfinite(height) || height <= 0) {
        ReportOnce(kSettings,
                   "radius and height must be more than 0; kept " + Text(radius_) + " and " + Text(height_));
        return;
    }
    radius_ = radius;
    height_ = height;
}

// Puts the defaults back first, because a setter that refuses a value keeps what the member holds.
// A loaded speed of -2 thus ends as 3.5, while 6 passes the check and replaces it.
void NavMeshAgent::OnValidate() {
    const NavMeshAgent defaults;
    const float speed = speed_, acceleration = acceleration_, angular = angularSpeed_,
                stop = stoppingDistance_;
    const float radius = radius_, height = height_;
    speed_ = defaults.speed_;
    acceleration_ = defaults.acceleration_;
    angularSpeed_ = defaults.angularSpeed_;
    stoppingDistance_ = defaults.stoppingDistance_;
    radius_ = defaults.radius_;
    height_ = defaults.height_;
    SetSpeed(speed);
    SetAcceleration(acceleration);
    SetAngularSpeed(angular);
    SetStoppingDistance(stop);
    SetSize(radius, height);
}

void NavMeshAgent::OnEnable() {
    navigation_ = &gameObject().world().Service<Navigation>();
    navigation_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Null here when Leave has already cut the tie.
    if (navigation_)
        navigation_->RemoveAgent(*this);
    navigation_ = nullptr;
    // Attach asks for a path again only while this is set, so disabling gives up the trip.
    following_ = false;
    velocity_ = desiredVelocity_ = Vector3::zero;
}

void NavMeshAgent::Leave() {
    index_ = -1;
    navigation_ = nullptr;
}

// Requires navigation_, its runtime and its crowd to be non-null. A trip kept through Detach is
// planned again here from requested_, which needs the slot to be assigned first.
void NavMeshAgent::Attach() {
    detail::NavMeshRuntime& mesh = *navigation_->runtime();
    const Vector3 from = transform().position();
    const auto start = mesh.Nearest(from, kSearchExtent);
    if (!start) {
        ReportOnce(kNotOnMesh, "no nav mesh near " + Describe(from) + "; the agent stays off the mesh");
        return;
    }
    index_ = navigation_->crowd()->Add(start->position, {radius_, height_, speed_, acceleration_});
    if (index_ < 0) {
        ReportOnce(kCrowdFull, "the crowd already holds " + std::to_string(detail::NavCrowd::kCapacity) +
                                   " agents; this one stays off the mesh");
        return;
    }
    nextPosition_ = steeringTarget_ = start->position;
    if (following_ && !RequestPath())
        following_ = false;
}

// Leaves following_ and requested_ alone so that a later Attach can resume the trip. If the crowd
// is already gone, only the agent's own state is reset.
void NavMeshAgent::Detach() {
    if (index_ >= 0 && navigation_->crowd())
        navigation_->crowd()->Remove(index_);
    index_ = -1;
    cornerDistance_ = -1;
    arrived_ = false;
}

// Requires a slot. Nothing changes until the target has snapped, so a refusal leaves the current
// path running.
bool NavMeshAgent::RequestPath() {
    const auto end = navigation_->runtime()->Nearest(requested_, kSearchExtent);
    if (!end) {
        Log::Warning("nav mesh agent on \"" + gameObject().name() + "\": destination " +
                     Describe(requested_) + " is off the nav mesh; refused");
        return false;
    }
    navigation_->crowd()->RequestMove(index_, end->poly, end->position);
    destination_ = end->position;
    arrived_ = false;
    pending_ = true;
    // Otherwise BeforeStep would brake for the end of the previous path.
    cornerDistance_ = -1;
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) {
        Log::Warning("nav mesh agent on \"" + gameObject().name() + "\": destination " + Describe(target) +
                     " is not a finite point; refused");
        return false;
    }
    if (index_ < 0) {
        ReportOnce(kNoMesh, "not on a nav mesh; destinations are refused");
        status_ = NavPathStatus::Invalid;
        return false;
    }
    const Vector3 previous = requested_;
    // RequestPath reads requested_, so it is set first and put back on refusal; a later Attach
    // then resumes the accepted destination.
    requested_ = target;
    if (!RequestPath()) {
        requested_ = previous;
        return false;
    }
    following_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    following_ = false;
    arrived_ = false;
    pending_ = false;
    cornerDistance_ = -1;
    if (index_ >= 0)
        navigation_->crowd()->ResetMove(index_);
}

// Picks the distance by what is known: straight to the destination while pending, the summed
// corners when they reach the end, otherwise the crowd's own figure.
float NavMeshAgent::remainingDistance() const {
    if (!following_ || index_ < 0)
        return 0;
    if (pending_)
        return Vector3::Distance(nextPosition_, destination_);
    if (cornerDistance_ >= 0)
        return cornerDistance_;
    return navigation_->crowd()->RemainingDistance(index_);
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    if (update && !updatePosition_)
        transform().SetPosition(nextPosition_);
    updatePosition_ = update;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (!Finite(position) || index_ < 0)
        return;
    navigation_->crowd()->MoveTo(index_, position);
    nextPosition_ = navigation_->crowd()->State(index_).position;
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity) || index_ < 0)
        return;
    navigation_->crowd()->SetVelocity(index_, velocity);
    // Stored here too, so velocity() gives the new value before the next step.
    velocity_ = velocity;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const auto at = navigation_ && navigation_->runtime() && Finite(position)
                        ? navigation_->runtime()->Nearest(position, kSearchExtent)
                        : std::nullopt;
    if (!at) {
        Log::Warning("nav mesh agent on \"" + gameObject().name() + "\": cannot warp to " +
                     Describe(position) + ", no nav mesh is near it");
        return false;
    }
    // The order matters: ResetPath needs the slot that Detach gives up, and it clears following_
    // so that Attach plans no path. Attach searches from the object's position, so the object
    // moves first.
    ResetPath();
    Detach();
    transform().SetPosition(at->position);
    Attach();
    return isOnNavMesh();
}

void NavMeshAgent::BeforeStep() {
    if (index_ < 0)
        return;
    float maxSpeed = stopped_ ? 0.0f : speed_;
    if (autoBraking_ && following_ && cornerDistance_ >= 0) {
        // Braking from speed v takes v² / 2a metres, so the highest speed that still fits is
        // sqrt(2a · left). With acceleration 8 and 0.25 m left that is 2 m/s; with 1 m left it is
        // 4, and the default speed of 3.5 is the limit instead.
        const float left = std::max(0.0f, cornerDistance_ - stoppingDistance_);
        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * acceleration_ * left));
    }
    navigation_->crowd()->SetParams(index_, {radius_, height_, maxSpeed, acceleration_});
}

void NavMeshAgent::AfterStep(float seconds) {
    if (index_ < 0)
        return;
    detail::NavCrowd& crowd = *navigation_->crowd();
    const detail::NavCrowd::AgentState state = crowd.State(index_);
    nextPosition_ = state.position;
    velocity_ = state.velocity;
    desiredVelocity_ = state.desiredVelocity;
    if (updatePosition_)
        transform().SetPosition(nextPosition_);
    if (updateRotation_)
        Turn(seconds);

    // Cleared ahead of the early return, so an agent without a path has no distance and its
    // steering target is its own position.
    cornerDistance_ = -1;
    steeringTarget_ = nextPosition_;
    if (!following_)
        return;
    pending_ = state.path == detail::NavCrowd::PathState::Pending;
    switch (state.path) {
        case detail::NavCrowd::PathState::Complete:
            status_ = NavPathStatus::Complete;
            break;
        case detail::NavCrowd::PathState::Partial:
            status_ = NavPathStatus::Partial;
            break;
        case detail::NavCrowd::PathState::Failed:
            status_ = NavPathStatus::Invalid;
            following_ = false;
            return;
        default:
            break;
    }
    steeringTarget_ = state.cornerCount > 0 ? state.corners[0] : state.target;
    if (pending_)
        return;
    // The sum is known only when the corners reach the path's end. From (0, 0, 0) over (3, 0, 0)
    // to (3, 0, 4) it is 3 + 4 = 7; with no corners left it is 0, which counts as reached.
    if (state.cornersReachEnd) {
        cornerDistance_ = 0;
        Vector3 from = nextPosition_;
        for (int i = 0; i < state.cornerCount; ++i) {
            cornerDistance_ += Vector3::Distance(from, state.corners[i]);
            from = state.corners[i];
        }
    }
    const bool reached =
        cornerDistance_ >= 0 && cornerDistance_ <= std::max(stoppingDistance_, kArrivalTolerance);
    // At speed 3.5, slow means under 0.35 m/s. Two slow steps of 0.25 s in a row make the agent
    // held up; one faster step, or being stopped, sets the clock back to 0.
    const bool slow = velocity_.magnitude() < kStallSpeedShare * speed_;
    stalledSeconds_ = slow && !stopped_ ? stalledSeconds_ + seconds : 0;
    const bool heldUp = stalledSeconds_ >= kStallSeconds;
    if (reached || NextToAgentArrivedAtSameSpot(heldUp) || (heldUp && SpotTakenByNeighbour()))
        Arrive();
}

// With radii of 0.5 each, contact is 1: this agent must have at most 1.1 m left along its path,
// and the neighbour must stand less than 1 m from the destination in a straight line, arrived or
// not.
bool NavMeshAgent::SpotTakenByNeighbour() const {
    if (cornerDistance_ < 0)
        return false;
    std::array<int, detail::NavCrowd::kMaxNeighbours> neighbours;
    const int count = navigation_->crowd()->Neighbours(index_, neighbours);
    for (int i = 0; i < count; ++i) {
        const NavMeshAgent* other = navigation_->AgentInSlot(neighbours[i]);
        if (!other)
            continue;
        const float contact = radius_ + other->radius_;
        if (cornerDistance_ <= contact + kContactSlack &&
            Vector3::Distance(other->nextPosition_, destination_) < contact)
            return true;
    }
    return false;
}

// Compares destinations, not where the neighbour ended up, so arrival passes outward: an agent
// touching an arrived one may arrive too, then the next behind it. With radii of 0.5, destinations
// up to 1 m apart count as the same.
bool NavMeshAgent::NextToAgentArrivedAtSameSpot(bool heldUp) const {
    std::array<int, detail::NavCrowd::kMaxNeighbours> neighbours;
    const int count = navigation_->crowd()->Neighbours(index_, neighbours);
    for (int i = 0; i < count; ++i) {
        const NavMeshAgent* other = navigation_->AgentInSlot(neighbours[i]);
        if (!other || !other->arrived_)
            continue;
        const float contact = radius_ + other->radius_;
        // Held up, the arrived agent is among those in the way (the crowd's neighbours are the
        // agents its avoidance steers round).
        const bool near =
            heldUp || Vector3::Distance(other->nextPosition_, nextPosition_) <= contact + kContactSlack;
        if (near && Vector3::Distance(other->destination_, destination_) <= contact)
            return true;
    }
    return false;
}

// Keeps destination_, which neighbours compare with their own. Setting arrived_ lets them settle
// against this agent until a new request, a reset or Detach clears it.
void NavMeshAgent::Arrive() {
    navigation_->crowd()->Halt(index_);
    following_ = false;
    arrived_ = true;
    stalledSeconds_ = 0;
    cornerDistance_ = -1;
    // The values copied in AfterStep date from before the halt.
    velocity_ = desiredVelocity_ = Vector3::zero;
}

// Drops the vertical part so that slopes do not tilt the object. At 120 degrees per second a step
// of 0.25 s turns it at most 30 degrees, so a quarter turn takes three steps.
void NavMeshAgent::Turn(float seconds) {
    const Vector3 flat{velocity_.x, 0, velocity_.z};
    if (flat.magnitude() < kTurnSpeed)
        return;
    const Quaternion facing = Quaternion::LookRotation(flat);
    transform().SetRotation(
        Quaternion::RotateTowards(transform().rotation(), facing, angularSpeed_ * seconds));
}

}  // namespace eng
