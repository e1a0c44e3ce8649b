#pragma once

#include <cstdint>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace eng {

/// Seeded pseudo-random source (xoshiro128**). Every mapping to ranges and shapes is done here with
/// integer and basic IEEE float arithmetic only, so one seed gives the same sequence on every machine
/// and build: replays and tests depend on that. Copying a generator copies its state.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }

    /// Restarts the sequence for this seed.
    void InitState(uint32_t seed);

    /// Next raw 32-bit output.
    uint32_t NextUInt();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float between the bounds, both included; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included (steps of 1 / (2^24 - 1)).
    float Value();
    /// Uniform point in the unit ball (surface included).
    Vector3 InsideUnitSphere();
    /// Uniform point in the unit disc (rim included).
    Vector2 InsideUnitCircle();
    /// Uniform unit-length direction.
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation (unit quaternion).
    Quaternion RotationUniform();

private:
    /// Uniform in [-1, 1].
    float SignedValue() { return Value() * 2.0f - 1.0f; }

    uint32_t state_[4] = {};
};

}  // namespace eng
