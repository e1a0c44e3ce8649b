/*
 * Loads the "Speakers" scene from the audio fixtures and checks that its sources come up with the
 * clips, settings and playing state expected of them, with a bad pitch corrected and logged. The
 * content root is switched before the load, and the world is then stepped to see which sources run
 * out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

using eng::AudioSource;

AudioSource& SourceOn(std::string_view name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    EXPECT_TRUE(object) << name;
    return *object->GetComponent<AudioSource>();
}

TEST(AudioScene, SourcesFromAFileResolveTheirClipsAndCorrectBadSettings) {
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_FIXTURE_DIR "/audio");
    {
        // The inner block ends the world before the previous content root is put back.
        test::TestWorld world;
        eng::LogCapture log;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Speakers"));
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("pitch 9"));

        AudioSource& gun = SourceOn("Gun");
        ASSERT_TRUE(gun.clip());
        EXPECT_EQ(gun.clip()->name(), "shot_pistol");
        EXPECT_EQ(gun.pitch(), AudioSource::kMaxPitch);
        EXPECT_EQ(gun.spatialBlend(), 1);
        EXPECT_TRUE(gun.isPlaying());

        AudioSource& radio = SourceOn("Radio");
        ASSERT_TRUE(radio.clip());
        EXPECT_NEAR(radio.clip()->length(), 0.25f, 1e-3f);
        EXPECT_EQ(radio.group(), eng::VolumeGroup::Music);
        EXPECT_TRUE(radio.loop());

        AudioSource& alarm = SourceOn("Alarm");
        EXPECT_FALSE(alarm.isPlaying());
        // Play is called by name through the type registry, so this also checks that it can be
        // reached that way.
        EXPECT_TRUE(eng::TypeRegistry::Invoke(alarm, "Play"));
        EXPECT_TRUE(alarm.isPlaying());
        // By then the radio's 0.25 s clip has wrapped once, while the gun's ended after about 0.35
        // / 3 = 0.12 s.
        world.Step(20);  // 0.4 s
        EXPECT_FALSE(alarm.isPlaying());
        EXPECT_TRUE(radio.isPlaying());
        EXPECT_FALSE(gun.isPlaying());  // 0.35 s at pitch 3
    }
    eng::Content::SetRoot(previousRoot);
}

}  // namespace
