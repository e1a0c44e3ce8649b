#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/math/Color.h"

namespace eng {

class World;

/// Shows a world's physics as debug lines (`world.Service<PhysicsDebugDraw>()`): while switched
/// on, every frame adds to the world's DebugLines each collider as the physics world holds it,
/// boxes as their 12 edges, spheres and capsules as DebugLines draws them, mesh and terrain
/// colliders as their triangles' edges (at most kMaxMeshSegments each), in kStaticColor for static
/// colliders, kBodyColor for the parts of bodies (dynamic or kinematic) and character controllers
/// and kTriggerColor for triggers; and each contact point of touching pairs as a small cross with
/// its normal, in kContactColor. Off by default. Main thread only.
class PhysicsDebugDraw {
public:
    static constexpr Color kStaticColor{0.55f, 0.55f, 0.6f, 1};
    static constexpr Color kBodyColor{0.2f, 1, 0.3f, 1};
    static constexpr Color kTriggerColor{1, 0.75f, 0.1f, 1};
    static constexpr Color kContactColor{1, 0.15f, 0.15f, 1};
    static constexpr std::size_t kMaxMeshSegments = 30000;
    /// Length of a contact's normal line and of each arm of its cross, metres.
    static constexpr float kNormalLength = 0.3f;
    static constexpr float kCrossSize = 0.05f;

    explicit PhysicsDebugDraw(World& world);
    ~PhysicsDebugDraw();
    PhysicsDebugDraw(const PhysicsDebugDraw&) = delete;
    PhysicsDebugDraw& operator=(const PhysicsDebugDraw&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    /// Adds the lines for the physics world as it is now. While enabled, the world's Animation
    /// phase calls it every frame, after the frame's physics steps and before the Render phase.
    void Draw();

private:
    World& world_;
    std::uint64_t system_ = 0;
    bool enabled_ = false;
};

}  // namespace eng
