#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// Weighted sums of bone rotations and positions for one layer, by bone slot. Rotations are summed
/// on the hemisphere of the bone's rest rotation and normalised when read (a normalised linear
/// blend). The summed weight says how much of the bone the layer animates.
class PoseBuffer {
public:
    void Resize(std::size_t slots) { channels_.assign(slots, {}); }
    void Clear();
    void AddRotation(std::size_t slot, Quaternion rotation, Quaternion rest, float weight);
    void AddPosition(std::size_t slot, Vector3 position, float weight);

    float RotationWeight(std::size_t slot) const { return channels_[slot].rotationWeight; }
    float PositionWeight(std::size_t slot) const { return channels_[slot].positionWeight; }
    /// The weighted blend of what was added; only when its weight is above 0.
    Quaternion Rotation(std::size_t slot) const;
    Vector3 Position(std::size_t slot) const;

private:
    struct Channel {
        Quaternion rotation{0, 0, 0, 0};
        Vector3 position;
        float rotationWeight = 0;
        float positionWeight = 0;
    };
    std::vector<Channel> channels_;
};

}  // namespace eng::detail
