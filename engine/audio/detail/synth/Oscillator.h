#pragma once

#include <cmath>

namespace eng::detail {

/// A phase accumulator whose frequency may change every sample, so sweeps stay continuous.
class Oscillator {
public:
    explicit Oscillator(int rate) : step_(1.0f / static_cast<float>(rate)) {}

    /// Advances by one sample at `hz` (0 to the sample rate) and returns the phase in cycles, in [0, 1).
    float Advance(float hz) {
        phase_ += hz * step_;
        if (phase_ >= 1)
            phase_ -= 1;
        return phase_;
    }
    /// A sine from a corrected parabola (error under 0.1 %), several times cheaper than std::sin and
    /// as good to the ear.
    float Sine(float hz) {
        const float x = 1.0f - 2.0f * Advance(hz);  // sin(2 pi p) = sin(pi x)
        const float y = 4.0f * x * (1.0f - std::abs(x));
        return 0.225f * (y * std::abs(y) - y) + y;
    }
    /// A band-unlimited saw; the synthesiser filters it where the edge would be harsh.
    float Saw(float hz) { return 2.0f * Advance(hz) - 1.0f; }
    float Triangle(float hz) { return 4.0f * std::abs(Advance(hz) - 0.5f) - 1.0f; }

private:
    float step_;
    float phase_ = 0;
};

}  // namespace eng::detail
