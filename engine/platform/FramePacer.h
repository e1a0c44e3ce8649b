#pragma once

#include <chrono>
#include <optional>

namespace eng {

/// Holds real-time frames to a target rate: each frame is due one period after the one before, so
/// short frames wait for their time and the rate evens out over frames. The rate is read anew every
/// frame, so a change of the target takes effect at the next frame. A frame that ends after its due
/// time waits for nothing, and the frames after it count from that moment instead of rushing to
/// catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : due_(start) {}

    /// For a frame that ended at `now` with the target `fps` (none when 0 or less): the time to
    /// sleep until before the next frame, or nothing to go on at once.
    std::optional<Clock::time_point> FrameEnded(int fps, Clock::time_point now);

private:
    Clock::time_point due_;
};

}  // namespace eng
