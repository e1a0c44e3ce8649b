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

/// How a footstep on one surface sounds: filtered noise for the contact, an optional ringing
/// partial for hard resonant surfaces, and an optional bubbling chirp for water.
struct StepSound {
    float seconds;
    float lowCutoff;   // Hz: the noise is band-limited between the two cutoffs
    float highCutoff;  // Hz
    float decay;       // seconds
    float ringHz;      // 0: no ring
    float ringDecay;
    bool bubbles;
    std::uint32_t seed;
};

}  // namespace

std::shared_ptr<AudioClip> ProceduralClips::MakeStep(std::string_view name, Surface surface) {
    static constexpr StepSound kSounds[] = {
        {0.14f, 400, 5000, 0.02f, 0, 0, false, 101},         // concrete: a short dry scuff
        {0.22f, 1500, 9000, 0.06f, 0, 0, false, 103},        // grass: a soft brush of blades
        {0.2f, 2500, 10000, 0.05f, 0, 0, false, 107},        // sand: a grainy crunch
        {0.35f, 300, 6000, 0.015f, 820, 0.12f, false, 109},  // metal: a clang that rings
        {0.2f, 120, 2500, 0.03f, 210, 0.04f, false, 113},    // wood: a hollow knock
        {0.3f, 200, 3000, 0.08f, 0, 0, true, 127},           // water: a splash with bubbles
    };
    const StepSound& s = kSounds[static_cast<int>(surface)];
    SampleBuffer out(s.seconds, kRate);
    Noise noise(s.seed);
    OnePoleFilter low(s.highCutoff, kRate);
    OnePoleFilter high(s.lowCutoff, kRate);
    Envelope contact(0.002f, s.decay, kRate);
    Envelope ring(0.001f, s.ringDecay > 0 ? s.ringDecay : 1.0f, kRate);
    Envelope bubble(0.01f, 0.1f, kRate);
    Oscillator partial(kRate);
    Oscillator overtone(kRate);
    Oscillator chirp(kRate);
    // Sand's grains come in bursts rather than as a smooth hiss.
    Noise grains(s.seed + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.TimeAt(i);
        float v = high.HighPass(low.LowPass(noise.Next())) * contact.Next() * 3.0f;
        if (surface == Surface::Sand)
            v *= grains.Next() > 0.3f ? 1.5f : 0.2f;
        if (s.ringHz > 0) {
            const float r = ring.Next();
            v += (0.5f * partial.Sine(s.ringHz) + 0.25f * overtone.Sine(s.ringHz * 2.76f)) * r;
        }
        if (s.bubbles)
            v += 0.4f * chirp.Sine(400 + 1600 * t) * bubble.Next();
        out[i] = v;
    }
    return out.ToClip(std::string(name), 0.5f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeLand(std::string_view name) {
    SampleBuffer out(0.4f, kRate);
    Noise noise(131);
    OnePoleFilter dust(900, kRate);
    Envelope impact(0.002f, 0.07f, kRate);
    Envelope body(0.003f, 0.1f, kRate);
    Oscillator thump(kRate);
    Envelope glide(0, 0.03f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float bend = 1.0f + 0.6f * glide.Next();
        out[i] = 2.0f * dust.LowPass(noise.Next()) * impact.Next() + thump.Sine(65 * bend) * body.Next();
    }
    return out.ToClip(std::string(name), 0.7f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeJump(std::string_view name) {
    SampleBuffer out(0.28f, kRate);
    Noise noise(137);
    OnePoleFilter air(600, kRate);
    Envelope push(0.03f, 0.08f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The rush of air rises in pitch as the body lifts off.
        air.SetCutoff(600 + 3000 * out.TimeAt(i), kRate);
        out[i] = air.LowPass(noise.Next()) * push.Next();
    }
    return out.ToClip(std::string(name), 0.5f);
}

}  // namespace eng::detail
