/*
 * Holds the work on whole buffers: allocation, loop folding and conversion to 16-bit samples.
 */
#include "engine/audio/detail/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace eng::detail {

// Fractions of a sample are dropped, but at least one sample is kept.
SampleBuffer::SampleBuffer(float seconds, int rate)
    : samples_(std::max<std::size_t>(1, static_cast<std::size_t>(seconds * static_cast<float>(rate)))),
      rate_(rate) {}

void SampleBuffer::FoldLoop(std::size_t seam) {
    // Capping the seam at half the buffer keeps the faded tail from overlapping the start being
    // written.
    seam = std::min(seam, samples_.size() / 2);
    const std::size_t length = samples_.size() - seam;
    for (std::size_t i = 0; i < seam; ++i) {
        // Sample 0 becomes purely the first tail sample, the natural successor of the loop's last
        // one.
        const float fadeIn = static_cast<float>(i) / static_cast<float>(seam);
        samples_[i] = samples_[i] * fadeIn + samples_[length + i] * (1.0f - fadeIn);
    }
    samples_.resize(length);
}

std::shared_ptr<AudioClip> SampleBuffer::ToClip(std::string name, float peak) const {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence gets scale 0, which avoids dividing by zero.
    const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return std::make_shared<AudioClip>(std::move(name), 1, rate_, std::move(pcm));
}

}  // namespace eng::detail
