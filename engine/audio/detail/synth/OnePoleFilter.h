#pragma once

#include <cmath>
#include <numbers>

namespace eng::detail {

/// A one-pole low-pass filter; its high-pass output is the input less the low-passed part.
class OnePoleFilter {
public:
    OnePoleFilter(float cutoffHz, int rate) { SetCutoff(cutoffHz, rate); }

    /// Moves the cutoff without resetting the filter, for sweeps.
    void SetCutoff(float cutoffHz, int rate) {
        coefficient_ =
            1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(rate));
    }
    float LowPass(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float coefficient_ = 1;
    float state_ = 0;
};

}  // namespace eng::detail
