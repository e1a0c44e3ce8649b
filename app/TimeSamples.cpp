#include "TimeSamples.h"

#include <algorithm>
#include <numeric>

TimeSamples::Clock::time_point TimeSamples::AddSince(Clock::time_point start) {
    const Clock::time_point now = Clock::now();
    Add(std::chrono::duration<double, std::milli>(now - start).count());
    return now;
}

double TimeSamples::Percentile(double fraction) const {
    if (samples_.empty())
        return 0;
    std::vector<double> sorted = samples_;
    const auto index = static_cast<std::size_t>(
        std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size() - 1) + 0.5);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

double TimeSamples::Mean() const {
    if (samples_.empty())
        return 0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}
