#include "engine/platform/FramePacer.h"

namespace eng {

std::optional<FramePacer::Clock::time_point> FramePacer::FrameEnded(int fps, Clock::time_point now) {
    if (fps <= 0) {
        due_ = now;
        return std::nullopt;
    }
    due_ += std::chrono::nanoseconds(1'000'000'000 / fps);
    if (due_ > now)
        return due_;
    due_ = now;
    return std::nullopt;
}

}  // namespace eng
