/*
 * Synthesises shots, the rocket, explosions, hits, zoom sweeps, the weapon change and the click.
 * Each recipe sizes a buffer, mixes noise and tones sample by sample under separate envelopes, and
 * lets ToClip scale the result, so the gains in a mix set only the balance between layers.
 * Oscillators, filters, noise and envelopes move on one sample per call; an extra or skipped call
 * in a loop would shift pitch or timing.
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

// Layers three sounds with their own envelopes: a high-passed crack, a falling sine for the body
// and a low-passed echo. Fixed seeds make every shot of one kind identical.
std::shared_ptr<AudioClip> ProceduralClips::MakeShot(std::string_view name, const Shot& shot) {
    SampleBuffer out(shot.seconds, kRate);
    Noise noise(shot.seed);
    OnePoleFilter crackFilter(shot.crackCutoff, kRate);
    OnePoleFilter tailFilter(shot.tailCutoff, kRate);
    Envelope crack(0.0005f, shot.crackDecay, kRate);
    Envelope body(0.002f, shot.thumpDecay, kRate);
    Envelope tail(0.004f, shot.tailDecay, kRate);
    Oscillator thump(kRate);
    // The body starts an octave up and falls to its pitch, which reads as a punch.
    Envelope glide(0, 0.015f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One noise value feeds both filters, so crack and echo are two bands of the same burst.
        const float n = noise.Next();
        // The glide has no attack and starts at 1, so the pistol's 190 Hz body begins at 380 Hz
        // and is near 260 Hz after 15 ms.
        const float bend = 1.0f + glide.Next();
        out[i] = crackFilter.HighPass(n) * crack.Next() +
                 0.8f * thump.Sine(shot.thumpHz * bend) * body.Next() +
                 0.5f * tailFilter.LowPass(n) * tail.Next();
    }
    return out.ToClip(std::string(name), 0.9f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeRocket(std::string_view name) {
    SampleBuffer out(1.4f, kRate);
    Noise noise(53);
    OnePoleFilter whoosh(300, kRate);
    Envelope ignition(0.001f, 0.06f, kRate);
    Envelope burn(0.15f, 0.45f, kRate);
    Oscillator thump(kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The cutoff climbs from 300 Hz to 2800 Hz over 0.6 s and then holds; at 0.3 s it is 1550
        // Hz. SetCutoff keeps the filter's state, so moving it every sample makes no clicks.
        const float t = out.TimeAt(i);
        // The exhaust brightens as the rocket leaves.
        whoosh.SetCutoff(300 + 2500 * std::min(t / 0.6f, 1.0f), kRate);
        out[i] = whoosh.LowPass(noise.Next()) * burn.Next() * 2.0f + 0.7f * thump.Sine(60) * ignition.Next();
    }
    return out.ToClip(std::string(name), 0.85f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeExplosion(std::string_view name) {
    SampleBuffer out(2.2f, kRate);
    Noise noise(67);
    OnePoleFilter rumble(180, kRate);
    OnePoleFilter blast(2500, kRate);
    Envelope rumbleLevel(0.01f, 0.6f, kRate);
    Envelope blastLevel(0.002f, 0.08f, kRate);
    Envelope boomLevel(0.003f, 0.25f, kRate);
    Oscillator boom(kRate);
    Envelope glide(0, 0.05f, kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        // The boom falls from 45 * 1.8 = 81 Hz to 45 Hz.
        const float bend = 1.0f + 0.8f * glide.Next();
        // The rumble gets the largest gain because a 180 Hz low-pass leaves little of the noise's
        // level.
        out[i] = 3.0f * rumble.LowPass(n) * rumbleLevel.Next() + blast.LowPass(n) * blastLevel.Next() +
                 0.9f * boom.Sine(45 * bend) * boomLevel.Next();
    }
    return out.ToClip(std::string(name), 0.95f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeHit(std::string_view name) {
    SampleBuffer out(0.18f, kRate);
    Noise noise(71);
    OnePoleFilter thudFilter(600, kRate);
    Envelope thud(0.001f, 0.04f, kRate);
    Envelope tick(0.0005f, 0.008f, kRate);
    Oscillator body(kRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        // The filtered noise and the 140 Hz tone share one envelope; the raw noise adds a sharp
        // edge that is gone within a few hundredths of a second.
        out[i] =
            (thudFilter.LowPass(n) * 2.0f + 0.6f * body.Sine(140)) * thud.Next() + 0.5f * n * tick.Next();
    }
    return out.ToClip(std::string(name), 0.8f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeSweep(std::string_view name, float fromHz, float toHz) {
    SampleBuffer out(0.22f, kRate);
    Oscillator tone(kRate);
    Oscillator whir(kRate);
    Envelope level(0.02f, 0.08f, kRate);
    // Taken from the real sample count, so the sweep spans the whole buffer whatever its length.
    // Halfway from 500 to 1400 Hz it stands at 950 Hz.
    const float seconds = out.TimeAt(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float hz = fromHz + (toHz - fromHz) * out.TimeAt(i) / seconds;
        out[i] = (tone.Sine(hz) + 0.3f * whir.Triangle(hz * 0.5f)) * level.Next();
    }
    return out.ToClip(std::string(name), 0.5f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeWeaponChange(std::string_view name) {
    SampleBuffer out(0.35f, kRate);
    Noise noise(79);
    OnePoleFilter bright(3000, kRate);
    // Two metallic clacks: the old weapon away, the new one in.
    for (const float at : {0.0f, 0.18f}) {
        Envelope clack(0.0005f, 0.025f, kRate);
        Oscillator ringA(kRate);
        Oscillator ringB(kRate);
        // The second clack starts at sample 3969 and is added to what remains of the first. This
        // relies on the buffer starting out silent.
        for (std::size_t i = static_cast<std::size_t>(at * kRate); i < out.size(); ++i) {
            const float e = clack.Next();
            out[i] += (bright.HighPass(noise.Next()) + 0.4f * ringA.Sine(1900) + 0.3f * ringB.Sine(3100)) * e;
        }
    }
    return out.ToClip(std::string(name), 0.6f);
}

std::shared_ptr<AudioClip> ProceduralClips::MakeClick(std::string_view name) {
    SampleBuffer out(0.04f, kRate);
    Oscillator tone(kRate);
    Envelope level(0.0005f, 0.006f, kRate);
    // The 40 ms buffer covers more than six decay times, so the tone has died away before it is
    // cut.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = tone.Sine(2200) * level.Next();
    return out.ToClip(std::string(name), 0.5f);
}

}  // namespace eng::detail
