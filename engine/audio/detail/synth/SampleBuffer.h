#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

namespace eng::detail {

/// Mono float samples being synthesised, turned into a 16-bit clip at the end.
class SampleBuffer {
public:
    SampleBuffer(float seconds, int rate);

    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    float& operator[](std::size_t i) { return samples_[i]; }
    /// Seconds at sample `i`.
    float TimeAt(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate_); }
    /// Adds `value` at sample `i` (below twice size()), wrapping past the end: a tail that runs
    /// over the end of a loop sounds at its beginning.
    void AddWrapped(std::size_t i, float value) {
        assert(i < 2 * samples_.size());
        samples_[i < samples_.size() ? i : i - samples_.size()] += value;
    }

    /// Makes a loop of the first size() - `seam` samples seamless: the last `seam` samples, which
    /// continue the sound past the loop's end, are faded into its beginning, then dropped.
    void FoldLoop(std::size_t seam);
    /// Scales the samples so the loudest reaches `peak` (0 to 1) and makes the clip.
    std::shared_ptr<AudioClip> ToClip(std::string name, float peak) const;

private:
    std::vector<float> samples_;
    int rate_;
};

}  // namespace eng::detail
