#pragma once

#include <cstdint>

#include "engine/core/math/Color.h"

namespace eng {

class World;

/// Shows a world's navigation as debug lines (`world.Service<NavDebugDraw>()`): while switched on,
/// every frame adds to the world's DebugLines the edges of the nav mesh's polygons (kEdgeColor
/// between polygons, kBorderColor where the walkable area ends, each edge once per tile) and, for
/// every agent in the crowd, its path from where it stands through its next corners (kPathColor)
/// and a post of kMarkerHeight at its steering target (kTargetColor). Off by default. Main thread
/// only.
class NavDebugDraw {
public:
    static constexpr Color kEdgeColor{0.1f, 0.55f, 0.9f, 1};
    static constexpr Color kBorderColor{0.3f, 0.85f, 1, 1};
    static constexpr Color kPathColor{1, 1, 0.2f, 1};
    static constexpr Color kTargetColor{1, 0.3f, 0.9f, 1};
    static constexpr float kMarkerHeight = 1;

    explicit NavDebugDraw(World& world);
    ~NavDebugDraw();
    NavDebugDraw(const NavDebugDraw&) = delete;
    NavDebugDraw& operator=(const NavDebugDraw&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    /// Adds the lines for the nav mesh and the agents as they are now. While enabled, the world's
    /// Animation phase calls it every frame, after the crowd has moved and before the Render phase.
    void Draw();

private:
    void DrawMesh();
    void DrawAgents();

    World& world_;
    std::uint64_t system_ = 0;
    bool enabled_ = false;
};

}  // namespace eng
