/*
 * Maps a HumanBone to its transform name by indexing a table with the enum's value.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace eng {
namespace {

// The order must match the enum: LeftHand is 7 and finds entry 7.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    return kNames[static_cast<std::size_t>(bone)];
}

}  // namespace eng
