#pragma once

#include <cstdint>

#include "engine/core/math/RandomGenerator.h"

namespace eng {

/// The process-wide random source: each call forwards to one shared RandomGenerator (see there for
/// the ranges). The application seeds it at start-up; until then it runs from seed 0. Main thread only.
class Random {
public:
    static void InitState(uint32_t seed) { Global().InitState(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Global().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Global().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Global().Value(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Global().RotationUniform(); }

    /// The shared generator, for code that takes a RandomGenerator& (copy it to save the state).
    static RandomGenerator& Global();
};

}  // namespace eng
