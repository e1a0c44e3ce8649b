#pragma once

#include <cstdint>

#include "engine/core/math/Color.h"
#include "engine/input/KeyCode.h"

namespace eng {
class World;
}

namespace Kelvane {

class EnemyBehaviour;
class EnemyCharacter;

/// Draws, while enabled, what every soldier and zombie of the active scene perceives
/// (`world.Service<EnemyDebugDraw>()`), as debug lines made in the Animation phase: its view cone
/// (the two edges and the arc at its reach: a soldier's inner attack radius, a zombie's detection
/// radius; kSeenColor while it sees the player), the circle within which it hears the player now
/// (the player's noise, about the enemy; kHeardColor while the player is inside), its path to its
/// agent's destination and, for a soldier attacking, the line from its eyes to its aim point. A
/// press of kKey switches it, read from the world's input in its AfterUpdate phase.
class EnemyDebugDraw {
public:
    static constexpr eng::KeyCode kKey = eng::KeyCode::F5;
    static constexpr eng::Color kConeColor{0.95f, 0.85f, 0.2f, 1};
    static constexpr eng::Color kSeenColor{1, 0.25f, 0.2f, 1};
    static constexpr eng::Color kHearingColor{0.3f, 0.6f, 1, 1};
    static constexpr eng::Color kHeardColor{0.9f, 0.3f, 1, 1};
    static constexpr eng::Color kPathColor{0.3f, 1, 0.4f, 1};
    static constexpr eng::Color kAimColor{1, 0.45f, 0.1f, 1};

    explicit EnemyDebugDraw(eng::World& world);
    ~EnemyDebugDraw();
    EnemyDebugDraw(const EnemyDebugDraw&) = delete;
    EnemyDebugDraw& operator=(const EnemyDebugDraw&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    void Draw();
    void DrawSoldier(const EnemyBehaviour& soldier);
    /// The cone reaching `coneReach`, the hearing circle and the path; false (nothing drawn) for a
    /// dead enemy.
    bool DrawEnemy(const EnemyCharacter& enemy, float coneReach);

    eng::World& world_;
    std::uint64_t keySystem_ = 0;
    std::uint64_t drawSystem_ = 0;
    bool enabled_ = false;
};

}  // namespace Kelvane
