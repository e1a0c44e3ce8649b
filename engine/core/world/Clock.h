#pragma once

#include <cstdint>

namespace eng {

/// The world's time state; Time reads it. Advances once per frame and once per fixed step.
class Clock {
public:
    /// Starts a frame that lasted `realSeconds` (replaced by the capture step when one is set).
    void BeginFrame(double realSeconds);
    /// Consumes one fixed step from the accumulator; false when less than a step is left.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return inFixedStep_ ? static_cast<float>(fixedTime_) : static_cast<float>(time_); }
    double timeExact() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeExact() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float captureDeltaTime = 0;
    int targetFrameRate = -1;

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace eng
