#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "game/player/PlayerSounds.h"
#include "support/TestWorld.h"

namespace {

TEST(PlayerSounds, EachClipLoadsByNameAndCutsOffTheOneBefore) {
    test::TestWorld tw;
    auto& source = eng::GameObject::Create("Player").AddComponent<eng::AudioSource>();
    source.SetPlayOnAwake(false);
    Kelvane::PlayerSounds sounds;
    sounds.AudioSource = &source;
    sounds.JumpSound.path = "jump";
    sounds.HitSound.path = "hit";
    sounds.PlaySound(sounds.JumpSound);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip()->name(), "jump");
    tw.Step(2);
    sounds.PlaySound(sounds.HitSound);
    EXPECT_EQ(source.clip()->name(), "hit");
    EXPECT_EQ(source.time(), 0);  // from its start

    eng::LogCapture log;
    sounds.PlaySound(sounds.LandSound);  // names no clip
    EXPECT_TRUE(log.Contains("PlayerBehaviour: AudioClip is not settuped."));
    EXPECT_EQ(source.clip()->name(), "hit");
}

}  // namespace
