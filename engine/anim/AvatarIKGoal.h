#pragma once

#include <cstdint>

namespace eng {

/// The ends of the two-bone limb chains an Animator can pull towards a goal.
enum class AvatarIKGoal : std::uint8_t { LeftHand, RightHand, LeftFoot, RightFoot, Count };

}  // namespace eng
