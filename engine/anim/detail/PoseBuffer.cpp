/*
 * Sums weighted bone transforms per slot and turns the sums into averages when they are read.
 */
#include "engine/anim/detail/PoseBuffer.h"

namespace eng::detail {

void PoseBuffer::Clear() {
    for (Channel& c : channels_) c = {};
}

void PoseBuffer::AddRotation(std::size_t slot, Quaternion rotation, Quaternion rest, float weight) {
    Channel& c = channels_[slot];
    // q and -q are the same rotation, but summed they would cancel; a negated weight flips those
    // facing away from the rest rotation.
    const float sign = Quaternion::Dot(rotation, rest) < 0 ? -weight : weight;
    c.rotation = {c.rotation.x + rotation.x * sign, c.rotation.y + rotation.y * sign,
                  c.rotation.z + rotation.z * sign, c.rotation.w + rotation.w * sign};
    c.rotationWeight += weight;
}

void PoseBuffer::AddPosition(std::size_t slot, Vector3 position, float weight) {
    Channel& c = channels_[slot];
    c.position += position * weight;
    c.positionWeight += weight;
}

Quaternion PoseBuffer::Rotation(std::size_t slot) const {
    return channels_[slot].rotation.normalized();
}

Vector3 PoseBuffer::Position(std::size_t slot) const {
    const Channel& c = channels_[slot];
    // Positions 2 and 4 at weight 0.25 each sum to 1.5; divided by 0.5 that gives 3.
    return c.position / c.positionWeight;
}

}  // namespace eng::detail
