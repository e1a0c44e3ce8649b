/*
 * Turns the world's nav mesh and crowd into debug lines. The constructor registers a per-frame
 * system that calls Draw while the switch is on, and the destructor removes it because the
 * callback captures this. Draw reads the mesh and the agents afresh on each call and skips
 * whichever of the two does not exist.
 */
#include "engine/nav/NavDebugDraw.h"

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/world/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavMeshRuntime.h"
#include "engine/render/DebugLines.h"

namespace eng {
namespace {

// Vertices are packed as x, y, z floats, so index 4 starts at float 12.
Vector3 Vertex(const dtMeshTile& tile, unsigned short index) {
    const float* v = &tile.verts[index * 3];
    return {v[0], v[1], v[2]};
}

}  // namespace

NavDebugDraw::NavDebugDraw(World& world) : world_(world) {
    // The last phase systems run in before Render: the crowd has been stepped by then.
    system_ = world_.AddSystem(FramePhase::Animation, [this] {
        if (enabled_)
            Draw();
    });
}

NavDebugDraw::~NavDebugDraw() {
    world_.RemoveSystem(system_);
}

void NavDebugDraw::Draw() {
    DrawMesh();
    DrawAgents();
}

void NavDebugDraw::DrawMesh() {
    detail::NavMeshRuntime* runtime = world_.Service<Navigation>().runtime();
    if (!runtime)
        return;
    DebugLines& lines = world_.Service<DebugLines>();
    const dtNavMesh& mesh = runtime->navMesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots, not loaded tiles; an empty slot has no header.
        if (!tile || !tile->header)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            for (int e = 0; e < poly.vertCount; ++e) {
                // neis holds 0 for a border, an index plus one for a polygon of the same tile, or
                // a value with DT_EXT_LINK set at a tile boundary. If polygons 2 and 5 share an
                // edge, 2 sees 6 and draws it, while 5 sees 3 and skips it.
                const unsigned short neighbour = poly.neis[e];
                const bool inner = neighbour != 0 && (neighbour & DT_EXT_LINK) == 0;
                // An edge between two polygons of the tile is drawn from the lower-numbered one.
                if (inner && neighbour - 1 < p)
                    continue;
                const Vector3 a = Vertex(*tile, poly.verts[e]);
                const Vector3 b = Vertex(*tile, poly.verts[(e + 1) % poly.vertCount]);
                lines.DrawLine(a, b, neighbour == 0 ? kBorderColor : kEdgeColor);
            }
        }
    }
}

void NavDebugDraw::DrawAgents() {
    Navigation& navigation = world_.Service<Navigation>();
    detail::NavCrowd* crowd = navigation.crowd();
    if (!crowd)
        return;
    DebugLines& lines = world_.Service<DebugLines>();
    for (int slot = 0; slot < detail::NavCrowd::kCapacity; ++slot) {
        const NavMeshAgent* agent = navigation.AgentInSlot(slot);
        if (!agent || !agent->isOnNavMesh())
            continue;
        const detail::NavCrowd::AgentState state = crowd->State(slot);
        // The path starts at the crowd's position, which can differ from the object's while
        // updatePosition is off.
        Vector3 from = state.position;
        for (int c = 0; c < state.cornerCount; ++c) {
            lines.DrawLine(from, state.corners[c], kPathColor);
            from = state.corners[c];
        }
        const Vector3 target = agent->steeringTarget();
        lines.DrawLine(target, target + Vector3::up * kMarkerHeight, kTargetColor);
    }
}

}  // namespace eng
