#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/detail/CapsuleSweeper.h"

namespace eng::detail {

/// How a character controller's capsule moves (world units).
struct SlideSettings {
    /// The gap kept between the capsule and every surface.
    float skinWidth = 0.08f;
    /// The highest step it climbs while walking on ground, above the capsule's foot.
    float stepOffset = 0.3f;
    /// From the capsule's centre down to its foot.
    float halfHeight = 1;
    /// Ground whose normal has at least this upward component (the cosine of the slope limit) is
    /// walkable; steeper surfaces are walls.
    float walkableNormalY = 0.7071f;
};

/// A surface met during a move, and how the capsule was moving when it met it.
struct SlideContact {
    SweepHit hit;
    Vector3 moveDirection;
    float moveLength = 0;
};

struct SlideResult {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
};

/// Collide-and-slide of a capsule over sweeps, in three passes: up (the rising part of the motion,
/// plus the step offset when stepping), sideways (the horizontal part), and down (the falling part
/// plus what the step raised). It steps only when walking on ground into something that blocks it
/// sideways, and keeps the step when it gets further and lands no higher than the step offset. Each pass
/// sweeps, stops the skin width short of what it meets and slides the rest along the surface, a few times at
/// most, and stops when the slid direction turns against the pass's own (which ends jitter in corners).
/// Walkable ground stops the down pass, so the capsule does not creep down slopes it can stand on; steeper
/// surfaces turn the sideways pass like a vertical wall and let the down pass slide down them. It stands on
/// the edge of walkable ground as long as its capsule rests on it. A step that lands on a steep surface is
/// not taken. Walking off an edge, it follows ground up to the step offset below.
class CollideAndSlide {
public:
    CollideAndSlide(const CapsuleSweeper& sweeper, const SlideSettings& settings,
                    std::vector<SlideContact>& contacts);

    /// Moves a capsule centred at `center` by `motion`; `grounded` says whether it stood on
    /// walkable ground before. Every surface met is added to the contacts.
    SlideResult Move(const Vector3& center, const Vector3& motion, bool grounded);

private:
    enum class Pass { Up, Side, Down };
    struct Attempt {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
        bool steepLanding = false;
        bool sideBlocked = false;
        float lowestBlock = 1e30f;  // height of the lowest contact that blocked it sideways
        float groundHeight = 0;     // of the point it landed on, with Below
    };

    Attempt Try(const Vector3& center, const Vector3& motion, bool walking, bool step);
    Vector3 Slide(const Vector3& center, const Vector3& motion, Pass pass, Attempt& attempt);
    /// Whether a surface met from above can be stood on: walkable by its normal, or the edge of
    /// walkable ground (the normal of a contact on an edge leans by where the capsule touches it).
    bool Walkable(const SweepHit& hit, const Vector3& center) const;
    /// Lowers the capsule onto walkable ground at most the step offset below, if there is any.
    void FollowGround(Attempt& attempt);

    const CapsuleSweeper& sweeper_;
    SlideSettings settings_;
    std::vector<SlideContact>& contacts_;
};

}  // namespace eng::detail
