#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

/// Wall-clock durations of one measured stretch of a benchmark, in milliseconds, one per frame.
class TimeSamples {
public:
    using Clock = std::chrono::steady_clock;

    void Reserve(std::size_t count) { samples_.reserve(count); }
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    /// Adds the time from `start` to now; returns now, the start of whatever is timed next.
    Clock::time_point AddSince(Clock::time_point start);

    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    /// The sample at `fraction` (0-1) of the sorted samples, by nearest rank; 0 without samples.
    double Percentile(double fraction) const;
    double Mean() const;

private:
    std::vector<double> samples_;
};
