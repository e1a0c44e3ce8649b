/*
 * Synthesises the engine and rotor loops. Each renders a little more than one second, then
 * FoldLoop blends the surplus into the start, so the noise, which never repeats by itself, joins
 * up when the clip loops. The fold must follow the mixing and precede ToClip.
 */
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/synth/Envelope.h"
#include "engine/audio/detail/synth/Noise.h"
#include "engine/audio/detail/synth/OnePoleFilter.h"
#include "engine/audio/detail/synth/Oscillator.h"
#include "engine/audio/detail/synth/ProceduralClips.h"
#include "engine/audio/detail/synth/SampleBuffer.h"

namespace eng::detail {
namespace {

constexpr float kLoopSeconds = 1.0f;
constexpr float kSeamSeconds = 0.1f;

}  // namespace

std::shared_ptr<AudioClip> ProceduralClips::MakeEngine(std::string_view name, float firingHz,
                                                       float roughness) {
    SampleBuffer out(kLoopSeconds + kSeamSeconds, kRate);
    Noise noise(149);
    // Both cutoffs scale with the firing rate, so a faster engine is also brighter: 168 and 280 Hz
    // at 28 Hz, 420 and 700 Hz at 70 Hz.
    OnePoleFilter tone(firingHz * 6, kRate);
    OnePoleFilter grit(firingHz * 10, kRate);
    Oscillator firing(kRate);
    Oscillator wobble(kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Cylinders never fire quite evenly: a slow swell over every fourth firing.
        const float swell = 0.75f + 0.25f * wobble.Sine(firingHz / 4);
        out[i] = (tone.LowPass(firing.Saw(firingHz)) + roughness * grit.LowPass(noise.Next())) * swell;
    }
    out.FoldLoop(static_cast<std::size_t>(kSeamSeconds * kRate));
    return out.ToClip(std::string(name), 0.6f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeRotor(std::string_view name) {
    constexpr float kBladeHz = 11;
    SampleBuffer out(kLoopSeconds + kSeamSeconds, kRate);
    Noise noise(151);
    OnePoleFilter chop(700, kRate);
    Oscillator hum(kRate);
    // 22050 / 11 truncates to 2004 samples. Eleven periods make 22044, six short of the loop, so
    // the slap in the surplus falls almost on top of the first one.
    const std::size_t period = static_cast<std::size_t>(kRate / kBladeHz);
    for (std::size_t start = 0; start < out.size(); start += period) {
        // A new envelope restarts each slap, while the noise and filter run on so that no two are
        // alike.
        Envelope slap(0.004f, 0.025f, kRate);
        for (std::size_t i = start; i < out.size() && i < start + period; ++i)
            out[i] = 2.5f * chop.LowPass(noise.Next()) * slap.Next();
    }
    // At 44 Hz the hum completes whole cycles in the one-second loop and meets itself in phase at
    // the seam.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.3f * hum.Sine(kBladeHz * 4);
    out.FoldLoop(static_cast<std::size_t>(kSeamSeconds * kRate));
    return out.ToClip(std::string(name), 0.6f);
}

}  // namespace eng::detail
