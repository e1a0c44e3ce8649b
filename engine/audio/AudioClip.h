#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Sound data: 16-bit PCM, one or two interleaved channels at a sample rate. Immutable once made;
/// shared by every source that plays it.
class AudioClip {
public:
    /// `samples` holds `channels` values per frame, interleaved (left first). `channels` must be 1 or
    /// 2 and `frequency` positive.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Number of frames (samples per channel).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace eng
