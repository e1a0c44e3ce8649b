/*
 * Composes two looping pieces, a calm one and a driving one, by adding notes and drum hits into a
 * shared buffer. Each sound gets its own oscillator and envelope and is mixed in with AddWrapped,
 * so whatever rings past the end lands on the start and the loop needs no cross-fade. The buffer
 * must therefore be exactly as long as the beats it holds. ToClip comes last and sets the final
 * loudness.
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

constexpr float kBeat = 0.5f;  // seconds: 120 beats a minute
// With kBeat this gives a loop of 8 * 0.5 = 4 s, or 88200 samples at 22050 Hz. The chord and bass
// tables below are written for this length.
constexpr int kBeats = 8;      // two bars of four

// Twelve semitones double the frequency: 0 gives 440 Hz, -12 gives 220 Hz and -24 gives 110 Hz.
float NoteHz(int semitonesFromA4) {
    return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f);
}

enum class Timbre { Sine, Triangle, Saw };

/// Adds one note starting at `start` seconds; a tail past the loop's end sounds at its beginning.
void AddNote(SampleBuffer& out, float start, float seconds, float hz, float level, Timbre timbre) {
    Oscillator osc(out.rate());
    Envelope env(0.01f, seconds * 0.5f, out.rate());
    const std::size_t first = static_cast<std::size_t>(start * static_cast<float>(out.rate()));
    // The note is rendered for twice its nominal length. The envelope decays over half that
    // length, so about four decay times pass and the level is near 2 % when it is cut off, too low
    // to click.
    const std::size_t count = static_cast<std::size_t>(seconds * 2 * static_cast<float>(out.rate()));
    for (std::size_t i = 0; i < count; ++i) {
        const float wave = timbre == Timbre::Sine       ? osc.Sine(hz)
                           : timbre == Timbre::Triangle ? osc.Triangle(hz)
                                                        : osc.Saw(hz);
        // AddWrapped wraps only once, so start plus twice the length must stay within two loops.
        // The last menu chord runs from 3 s to 5 s, and its final second sounds at the beginning.
        out.AddWrapped(first + i, level * wave * env.Next());
    }
}

// A kick is a sine that drops from 165 Hz to 55 Hz as the glide falls from 1; a hat is a short
// burst of noise. `noise` is passed by reference so that successive hats continue one stream and
// differ.
void AddDrum(SampleBuffer& out, float start, bool kick, Noise& noise) {
    Envelope env(0.001f, kick ? 0.08f : 0.02f, out.rate());
    Envelope glide(0, 0.02f, out.rate());
    Oscillator osc(out.rate());
    const std::size_t first = static_cast<std::size_t>(start * static_cast<float>(out.rate()));
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.3f * static_cast<float>(out.rate())); ++i) {
        const float v = kick ? osc.Sine(55 * (1 + 2 * glide.Next())) : 0.3f * noise.Next();
        out.AddWrapped(first + i, v * env.Next());
    }
}

}  // namespace

std::shared_ptr<AudioClip> ProceduralClips::MakeMusic(std::string_view name, bool battle) {
    SampleBuffer out(kBeat * kBeats, kRate);
    if (!battle) {
        // A calm minor progression, Am - F - C - G, one chord a bar half, with a slow arpeggio.
        constexpr int kRoots[] = {0, -4, 3, -2};
        for (int chord = 0; chord < 4; ++chord) {
            const float at = static_cast<float>(chord) * 2 * kBeat;
            // The first chord is minor, with a third of 3 semitones; the others are major, with 4.
            const int third = chord == 0 ? 3 : 4;
            for (const int interval : {0, third, 7})
                AddNote(out, at, 2 * kBeat, NoteHz(kRoots[chord] + interval - 12), 0.15f, Timbre::Triangle);
            for (int step = 0; step < 4; ++step) {
                // The steps play root, third, fifth and octave, a quarter of a second apart, which
                // fills the chord's one second.
                const int interval = (step == 1 ? third : step == 2 ? 7 : step == 3 ? 12 : 0);
                AddNote(out, at + static_cast<float>(step) * kBeat / 2, kBeat / 2,
                        NoteHz(kRoots[chord] + interval), 0.2f, Timbre::Sine);
            }
        }
        return out.ToClip(std::string(name), 0.6f);
    }
    // A driving bass in sixteenths over kick and hat.
    constexpr int kBass[] = {-24, -24, -12, -24, -21, -24, -12, -22};
    Noise hat(163);
    // Applied to the finished mix, so it softens the drums as well as the bass.
    OnePoleFilter hatTone(6000, kRate);
    for (int beat = 0; beat < kBeats; ++beat) {
        const float at = static_cast<float>(beat) * kBeat;
        AddDrum(out, at, true, hat);
        AddDrum(out, at + kBeat / 2, false, hat);
        for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
            // The fourth sixteenth jumps up a fifth: on the first beat, three notes at 110 Hz and
            // then one near 165 Hz.
            AddNote(out, at + static_cast<float>(sixteenth) * kBeat / 4, kBeat / 4,
                    NoteHz(kBass[beat] + (sixteenth == 3 ? 7 : 0)), 0.25f, Timbre::Saw);
        }
    }
    // The saw bass is bright; part of its top is taken off.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = out[i] - 0.3f * hatTone.HighPass(out[i]);
    return out.ToClip(std::string(name), 0.6f);
}

}  // namespace eng::detail
