#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/WavReader.h"
#include "engine/core/object/GameObject.h"
#include "support/TestWorld.h"
#include "support/WaveDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kAmplitude = 0.4f;

std::shared_ptr<eng::AudioClip> Tone(float seconds) {
    constexpr int kRate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float phase = 2 * std::numbers::pi_v<float> * 441.0f * static_cast<float>(i) / kRate;
        samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * 32767 * std::sin(phase)));
    }
    return std::make_shared<eng::AudioClip>("tone", 1, kRate, std::move(samples));
}

/// RMS of both channels, as a fraction of full scale, over [from, to) seconds of the recording.
float Rms(const eng::AudioClip& recording, double from, double to) {
    const auto& s = recording.samples();
    const auto first = static_cast<std::size_t>(from * recording.frequency()) * 2;
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * recording.frequency()) * 2);
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(s[i]) * s[i];
    return last > first ? static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)) / 32768.0)
                        : 0.0f;
}

/// When the recording first sounds at or after `from` seconds: the device's own clock can run behind
/// the wall clock on a busy machine, so windows are placed from what was heard, not when it was asked.
double Onset(const eng::AudioClip& recording, double from) {
    const auto& s = recording.samples();
    for (auto i = static_cast<std::size_t>(from * recording.frequency()) * 2; i < s.size(); ++i) {
        if (std::abs(s[i]) > 300)
            return static_cast<double>(i / 2) / recording.frequency();
    }
    return static_cast<double>(s.size() / 2) / recording.frequency();
}

/// Steps the world in real time, since the device plays in real time, until `seconds` of wall
/// time have passed since `start`.
void StepUntil(test::TestWorld& world, Clock::time_point start, double seconds) {
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(AudioRender, PlayedClipsSoundAtTheirVolumeAndStoppedOnesFallSilent) {
    const std::string& path = test::WaveDevice::Use().path();
    eng::Audio::Configure(true);
    double toneAt = 0, halfAt = 0, loopAt = 0, stopAt = 0, end = 0;
    {
        test::TestWorld world(0.02f);
        eng::GameObject::Create("camera").AddComponent<eng::AudioListener>();
        // The device opened with the listener: the recording starts now.
        const auto start = Clock::now();
        if (!eng::Audio::hasDevice()) {
            eng::Audio::Configure(false);
            GTEST_SKIP() << "OpenAL could not open its wave-writing device here";
        }
        auto& full = eng::GameObject::Create("full").AddComponent<eng::AudioSource>();
        auto& half = eng::GameObject::Create("half").AddComponent<eng::AudioSource>();
        auto& looped = eng::GameObject::Create("looped").AddComponent<eng::AudioSource>();
        full.SetClip(Tone(0.5f));
        half.SetClip(Tone(0.5f));
        half.SetVolume(0.5f);
        looped.SetClip(Tone(0.3f));
        looped.SetLoop(true);

        StepUntil(world, start, 0.3);
        toneAt = Since(start);
        full.Play();
        StepUntil(world, start, 1.0);
        halfAt = Since(start);
        half.Play();
        StepUntil(world, start, 1.7);
        loopAt = Since(start);
        looped.Play();
        StepUntil(world, start, 2.2);
        stopAt = Since(start);
        looped.Stop();
        StepUntil(world, start, 3.0);
        end = Since(start);
    }
    eng::Audio::Configure(false);

    std::string error;
    const auto recording = eng::detail::WavReader::ReadFile(path, "recording", error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->channels(), 2);
    ASSERT_GE(recording->length(), end - 0.1);

    // Panning a centred mono sound onto two channels costs it between 3 dB (a constant-power pan
    // law) and 6 dB (a linear one) in each.
    const float sourceRms = kAmplitude / std::numbers::sqrt2_v<float>;
    const double toneOn = Onset(*recording, toneAt - 0.05);
    const double halfOn = Onset(*recording, toneOn + 0.55);
    const double loopOn = Onset(*recording, halfOn + 0.55);
    // Each sound starts when it is played, give or take the device's lag behind the wall clock.
    for (const auto& [asked, heard] : {std::pair{toneAt, toneOn}, {halfAt, halfOn}, {loopAt, loopOn}}) {
        EXPECT_GT(heard, asked - 0.05);
        EXPECT_LT(heard, asked + 0.5);
    }
    const double stopOn = stopAt + (loopOn - loopAt);
    const float before = Rms(*recording, 0.05, toneOn - 0.05);
    const float tone = Rms(*recording, toneOn + 0.1, toneOn + 0.4);
    const float afterTone = Rms(*recording, toneOn + 0.6, halfOn - 0.05);
    const float halfTone = Rms(*recording, halfOn + 0.1, halfOn + 0.4);
    const float loop = Rms(*recording, loopOn + 0.1, stopOn - 0.05);
    const float stopped = Rms(*recording, stopOn + 0.1, end - 0.05);
    EXPECT_LT(before, 0.002f);
    EXPECT_GT(tone, sourceRms * 0.49f);
    EXPECT_LT(tone, sourceRms * 0.71f);
    EXPECT_LT(afterTone, 0.002f);
    EXPECT_NEAR(halfTone / tone, 0.5f, 0.05f);
    EXPECT_NEAR(loop, tone, tone * 0.1f);  // still sounding past the 0.3 s clip's end
    EXPECT_LT(stopped, 0.002f);
}

}  // namespace
