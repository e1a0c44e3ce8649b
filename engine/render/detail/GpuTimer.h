#pragma once

#include <array>

namespace eng::detail {

/// Measures the GPU time of each frame with timestamp queries at its start and end, read a few
/// frames late so reading never waits for the GPU. Needs a current context.
class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    void Begin();
    void End();
    /// The latest finished frame's GPU time in milliseconds; 0 until one has finished.
    double lastMilliseconds() const { return lastMilliseconds_; }

private:
    static constexpr int kQueries = 4;
    std::array<unsigned, kQueries * 2> queries_{};  // start and end of each slot
    std::array<bool, kQueries> pending_{};
    int next_ = 0;
    double lastMilliseconds_ = 0;
};

}  // namespace eng::detail
