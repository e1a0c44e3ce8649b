#pragma once

#include "engine/core/math/Vector3.h"

namespace eng {
class Transform;
}

namespace eng::detail {

/// Turns a limb of two bones (upper → lower → end, e.g. upper arm, forearm, hand) so that its end
/// reaches a world-space target, by the law of cosines. The limb bends in the plane of the target
/// and `hint` (a world point the middle joint should point towards; null: the way it bends now).
/// A target beyond reach straightens the limb towards it; a target at the limb's root leaves it as
/// it is. The end bone must be a child of the lower one, the lower one of the upper one.
class TwoBoneIK {
public:
    /// `weight` 0 to 1 blends from the current end position to the target.
    static void Solve(Transform& upper, Transform& lower, Transform& end, Vector3 target, const Vector3* hint,
                      float weight);
};

}  // namespace eng::detail
