#include "engine/nav/detail/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <cstring>

#include "engine/nav/detail/NavMeshRuntime.h"

namespace eng::detail {
namespace {

// How far a destination may move from the end of its path to move that end rather than search
// again (metres), and how near the moved end must come to it (square metres).
constexpr float kRetargetReach = 1.0f;
constexpr float kRetargetSlack = 1e-4f;

const float* Raw(const Vector3& v) {
    return &v.x;
}
Vector3 FromRaw(const float* v) {
    return {v[0], v[1], v[2]};
}

dtCrowdAgentParams MakeParams(const NavCrowd::AgentParams& p) {
    dtCrowdAgentParams params{};
    params.radius = p.radius;
    params.height = p.height;
    params.maxAcceleration = p.maxAcceleration;
    params.maxSpeed = p.maxSpeed;
    // The crowd sees at most 32 agents in the grid cells around this range, not the nearest 32: in a
    // dense group a wide range hides the touching neighbours and agents sink into each other.
    params.collisionQueryRange = p.radius * 3.0f;
    params.pathOptimizationRange = p.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

NavCrowd::PathState PathStateOf(const dtCrowdAgent& agent) {
    switch (agent.targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return NavCrowd::PathState::Pending;
        case DT_CROWDAGENT_TARGET_VALID:
            return agent.partial ? NavCrowd::PathState::Partial : NavCrowd::PathState::Complete;
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavCrowd::PathState::Failed;
        default:
            return NavCrowd::PathState::None;
    }
}

}  // namespace

static_assert(NavCrowd::kMaxCorners == DT_CROWDAGENT_MAX_CORNERS);
static_assert(NavCrowd::kMaxNeighbours == DT_CROWDAGENT_MAX_NEIGHBOURS);
static_assert(sizeof(Vector3) == 3 * sizeof(float));

void NavCrowd::CrowdFree::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(NavMeshRuntime& mesh) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    crowd_->init(kCapacity, kGridAgentRadius, &mesh.navMesh());
    dtObstacleAvoidanceParams avoidance;
    std::memcpy(&avoidance, crowd_->getObstacleAvoidanceParams(0), sizeof avoidance);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const Vector3& position, const AgentParams& params) {
    const dtCrowdAgentParams p = MakeParams(params);
    const int index = crowd_->addAgent(Raw(position), &p);
    if (index >= 0 && crowd_->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(index);
        return -1;
    }
    return index;
}

void NavCrowd::Remove(int agent) {
    crowd_->removeAgent(agent);
}

void NavCrowd::SetParams(int agent, const AgentParams& params) {
    const dtCrowdAgentParams p = MakeParams(params);
    crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::RequestMove(int agent, NavPolyRef poly, const Vector3& target) {
    // A destination a little way along the mesh from the end of a path already found moves the
    // path's end there instead of starting a new search, which is what agents that chase something
    // ask for every few frames. Where the mesh does not lead straight there, it is searched for.
    dtCrowdAgent& a = *crowd_->getEditableAgent(agent);
    if (a.targetState == DT_CROWDAGENT_TARGET_VALID && !a.partial && !a.targetReplan &&
        dtVdistSqr(a.corridor.getTarget(), Raw(target)) <= kRetargetReach * kRetargetReach &&
        a.corridor.moveTargetPosition(Raw(target), &mesh_.query(), &mesh_.filter()) &&
        a.corridor.getLastPoly() == poly &&
        dtVdistSqr(a.corridor.getTarget(), Raw(target)) < kRetargetSlack) {
        a.targetRef = poly;
        dtVcopy(a.targetPos, Raw(target));
        return true;
    }
    return crowd_->requestMoveTarget(agent, poly, Raw(target));
}

void NavCrowd::ResetMove(int agent) {
    crowd_->resetMoveTarget(agent);
}

void NavCrowd::Halt(int agent) {
    crowd_->resetMoveTarget(agent);
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    for (float* v : {a->vel, a->dvel, a->nvel}) v[0] = v[1] = v[2] = 0;
}

void NavCrowd::SetVelocity(int agent, const Vector3& velocity) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    const Vector3 v = velocity;
    for (float* out : {a->vel, a->nvel}) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
}

void NavCrowd::MoveTo(int agent, const Vector3& position) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    a->corridor.movePosition(Raw(position), &mesh_.query(), &mesh_.filter());
    std::memcpy(a->npos, a->corridor.getPos(), sizeof a->npos);
}

void NavCrowd::Update(float seconds) {
    crowd_->update(seconds, nullptr);
}

NavCrowd::AgentState NavCrowd::State(int agent) const {
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    AgentState s;
    s.position = FromRaw(a.npos);
    s.velocity = FromRaw(a.vel);
    s.desiredVelocity = FromRaw(a.dvel);
    s.cornerCount = a.ncorners;
    for (int i = 0; i < a.ncorners; ++i) s.corners[i] = FromRaw(&a.cornerVerts[3 * i]);
    s.cornersReachEnd = a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
    s.path = PathStateOf(a);
    s.target = FromRaw(a.corridor.getTarget());
    return s;
}

int NavCrowd::Neighbours(int agent, std::array<int, kMaxNeighbours>& out) const {
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    for (int i = 0; i < a.nneis; ++i) out[i] = a.neis[i].idx;
    return a.nneis;
}

float NavCrowd::RemainingDistance(int agent) const {
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    return mesh_.CorridorLength(FromRaw(a.npos), FromRaw(a.corridor.getTarget()), a.corridor.getPath(),
                                a.corridor.getPathCount());
}

}  // namespace eng::detail
