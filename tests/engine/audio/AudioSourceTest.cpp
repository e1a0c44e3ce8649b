/*
 * Checks when an audio source counts as playing, and how far it is into its clip, by stepping a
 * test world in frames of 0.02 s. The parameterised cases share a fixture that sets up the output,
 * the world, a listener and sources with generated clips, and their expected times are counted in
 * stepped frames. The remaining tests cover the clamping of source settings and group volumes, and
 * how often bad values are logged.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "support/TestWorld.h"
#include "support/WaveDevice.h"

namespace {

using eng::AudioSource;

// Makes a mono sawtooth: each run of 40 samples climbs from -8000 to 7600, which is 200 Hz at this
// rate. Clip(0.5f) has 4000 samples.
std::shared_ptr<eng::AudioClip> Clip(float seconds) {
    constexpr int kRate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i % 40) * 400 - 8000);
    return std::make_shared<eng::AudioClip>("test", 1, kRate, std::move(samples));
}

/// Runs every case twice: silent, and through OpenAL's wave-writing device. The playback states
/// must not differ.
class AudioSourceStates : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The output is chosen before the world is built, and whether a device opened is asked
        // only afterwards.
        if (GetParam()) {
            test::WaveDevice::Use();
            eng::Audio::Configure(true);
        }
        world_ = std::make_unique<test::TestWorld>(0.02f);
        listener_ = &eng::GameObject::Create("camera");
        listener_->AddComponent<eng::AudioListener>();
        // A skip leaves out the test body, but TearDown still runs and turns the output off again.
        if (GetParam() && !eng::Audio::hasDevice())
            GTEST_SKIP() << "OpenAL could not open its wave-writing device here";
    }
    void TearDown() override {
        // The world goes first, so that its sources are gone before the output is configured off.
        world_.reset();
        eng::Audio::Configure(false);
    }

    // The object belongs to the world, so the reference is good only until the object is destroyed
    // or TearDown drops the world.
    AudioSource& MakeSource(std::shared_ptr<eng::AudioClip> clip) {
        auto& object = eng::GameObject::Create("speaker");
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    void Step(int frames) { world_->Step(frames); }

    std::unique_ptr<test::TestWorld> world_;
    eng::GameObject* listener_ = nullptr;
};

TEST_P(AudioSourceStates, ClipEndsAfterItsLengthDividedByPitch) {
    AudioSource& normal = MakeSource(Clip(0.5f));
    AudioSource& fast = MakeSource(Clip(0.5f));
    fast.SetPitch(2);
    normal.Play();
    fast.Play();
    EXPECT_TRUE(normal.isPlaying());
    Step(12);  // 0.24 s: the fast one has played 0.48 s of its clip
    EXPECT_TRUE(fast.isPlaying());
    EXPECT_NEAR(fast.time(), 0.48f, 1e-4f);
    // 13 frames make 0.26 s, which at pitch 2 is 0.52 s of the clip and so past its 0.5 s end.
    Step(1);
    EXPECT_FALSE(fast.isPlaying());
    EXPECT_TRUE(normal.isPlaying());
    Step(11);  // 0.48 s
    EXPECT_TRUE(normal.isPlaying());
    // Two frames lead from 0.48 s to 0.52 s, so the result does not hang on rounding at exactly
    // 0.5 s.
    Step(2);
    EXPECT_FALSE(normal.isPlaying());
    EXPECT_EQ(normal.time(), 0);
}

TEST_P(AudioSourceStates, PlaybackRunsInUnscaledTime) {
    AudioSource& source = MakeSource(Clip(0.1f));
    // With game time frozen, six frames still make 0.12 s of unscaled time, more than the 0.1 s
    // clip.
    world_->world().clock().timeScale = 0;
    source.Play();
    Step(6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceStates, LoopWrapsUntilStoppedAndPlayRestarts) {
    AudioSource& source = MakeSource(Clip(0.5f));
    source.SetLoop(true);
    source.Play();
    Step(40);  // 0.8 s
    ASSERT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.time(), 0);
    Step(5);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    // Turning the loop off lets the clip play out to its end.
    source.SetLoop(false);
    // This makes 24 frames since the restart, or 0.48 s; the next two pass the end.
    Step(19);
    EXPECT_TRUE(source.isPlaying());
    Step(2);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    Step(3);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // One more frame shows that the loop setting does not revive a stopped clip.
    Step(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceStates, OneShotsOverlapTheMainClipAndEndOnTheirOwn) {
    AudioSource& source = MakeSource(Clip(0.2f));
    source.PlayOneShot(Clip(0.3f));
    source.PlayOneShot(Clip(0.1f), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);  // no main clip
    // After 0.16 s the 0.1 s one-shot is over and the 0.3 s one is still running.
    Step(8);
    source.Play();  // a new main clip leaves the one-shot playing
    Step(8);        // one-shot done at 0.3 s, main clip at 0.16 s of 0.2
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.16f, 1e-4f);
    Step(3);
    EXPECT_FALSE(source.isPlaying());

    source.PlayOneShot(Clip(1.0f));
    source.Play();
    // Stop has to end the one-shot as well as the main clip.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceStates, SwitchingOffStopsAndAnOffSourceRefusesToPlay) {
    AudioSource& source = MakeSource(Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip(1.0f));
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    eng::LogCapture log;
    source.Play();
    source.PlayOneShot(Clip(1.0f));
    EXPECT_FALSE(source.isPlaying());
    // The two refused calls share one warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("switched off"));

    // Coming back on plays the clip again, since playOnAwake is set by default.
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetPlayOnAwake(false);
    // Disabling the component ends the clip, and with playOnAwake off, enabling it starts nothing.
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceStates, DestroyedSourcesAndListenersLeaveTheWorldPlaying) {
    AudioSource& kept = MakeSource(Clip(1.0f));
    kept.Play();
    AudioSource& doomed = MakeSource(Clip(1.0f));
    doomed.Play();
    eng::Destroy(doomed.gameObject());
    eng::Destroy(*listener_);
    Step(3);
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_NEAR(kept.time(), 0.06f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioSourceStates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WaveDevice" : "Silent"; });

TEST(AudioSourceSettings, OutOfRangeValuesAreClampedAndLoggedOnce) {
    test::TestWorld world;
    auto& source = eng::GameObject::Create("speaker").AddComponent<AudioSource>();
    eng::LogCapture log;
    source.SetPitch(0);
    source.SetPitch(10);
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0);
    source.SetSpatialBlend(2);
    EXPECT_EQ(source.spatialBlend(), 1);
    // A negative minimum becomes 1, not 0. Further down, a maximum below the minimum is raised to
    // it, so 10 and 2 give 10 and 10.
    source.SetDistances(-1, 5);
    EXPECT_EQ(source.minDistance(), 1);
    EXPECT_EQ(source.maxDistance(), 5);
    source.SetDistances(10, 2);
    EXPECT_EQ(source.minDistance(), 10);
    EXPECT_EQ(source.maxDistance(), 10);
    // Six calls give four warnings: one each for pitch, volume, blend and distances, however often
    // a setting is wrong.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4u);

    source.Play();
    source.Play();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 5u);
    EXPECT_TRUE(log.Contains("no clip"));
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioVolumes, GroupsStartFullAreClampedAndIgnoreNonNumbers) {
    test::TestWorld world;
    EXPECT_EQ(eng::Audio::Volume(eng::VolumeGroup::Music), 1);
    eng::Audio::SetVolume(eng::VolumeGroup::Music, 0.25f);
    eng::Audio::SetVolume(eng::VolumeGroup::Effects, 7);
    eng::Audio::SetVolume(eng::VolumeGroup::Master, -1);
    EXPECT_EQ(eng::Audio::Volume(eng::VolumeGroup::Music), 0.25f);
    EXPECT_EQ(eng::Audio::Volume(eng::VolumeGroup::Effects), 1);
    EXPECT_EQ(eng::Audio::Volume(eng::VolumeGroup::Master), 0);
    eng::LogCapture log;
    // NaN compares false with both ends of a range, so a plain clamp would let it through. The
    // call must keep the old 0.25 and log an error.
    eng::Audio::SetVolume(eng::VolumeGroup::Music, std::nanf(""));
    EXPECT_EQ(eng::Audio::Volume(eng::VolumeGroup::Music), 0.25f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_FALSE(eng::Audio::hasDevice());
}

}  // namespace
