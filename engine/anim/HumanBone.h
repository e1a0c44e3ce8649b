#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

/// The named bones of a humanoid rig, parents before children.
enum class HumanBone : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBone::Count);

/// The bone's transform name in a rig ("LeftHand").
std::string_view HumanBoneName(HumanBone bone);

}  // namespace eng
