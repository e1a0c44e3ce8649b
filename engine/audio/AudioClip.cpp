#include "engine/audio/AudioClip.h"

#include <cassert>

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    assert((channels_ == 1 || channels_ == 2) && frequency_ > 0);
    // A trailing half frame cannot be played; the length counts whole frames only.
    samples_.resize(frames() * static_cast<std::size_t>(channels_));
}

}  // namespace eng
