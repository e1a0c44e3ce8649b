/*
 * Checks the clips that are synthesised from a name: their length, loudness and repeatability,
 * that the shots differ from each other, and that the looping ones join up at the seam. These
 * tests call the generator directly and work on its raw samples. The last test goes through the
 * lookup by name instead, where an unknown name gives a silent clip and not null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/detail/synth/ProceduralClips.h"
#include "engine/core/log/Log.h"
#include "support/TestWorld.h"

namespace {

using eng::detail::ProceduralClips;

// Root mean square level as a share of full scale: samples that are all 16384 give 0.5. The clip
// must have at least one sample, because the sum is divided by their number.
float Rms(const eng::AudioClip& clip) {
    double sum = 0;
    for (std::int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples().size())) / 32768.0);
}

TEST(ProceduralClips, EveryNamedClipHasItsLengthAndSoundsAndIsTheSameEveryTime) {
    const std::map<std::string, float> lengths = {
        {"shot_pistol", 0.35f}, {"shot_rifle", 0.5f},     {"shot_shotgun", 0.7f}, {"shot_sniper", 1.1f},
        {"shot_rocket", 1.4f},  {"step_concrete", 0.14f}, {"step_grass", 0.22f},  {"step_sand", 0.2f},
        {"step_metal", 0.35f},  {"step_wood", 0.2f},      {"step_water", 0.3f},   {"land", 0.4f},
        {"jump", 0.28f},        {"zoom_in", 0.22f},       {"zoom_out", 0.22f},    {"weapon_change", 0.35f},
        {"hit", 0.18f},         {"explosion", 2.2f},      {"engine_idle", 1.0f},  {"engine_rev", 1.0f},
        {"rotor", 1.0f},        {"click", 0.04f},         {"music_menu", 4.0f},   {"music_battle", 4.0f},
    };
    // Equal sizes catch an entry here that has no clip, and lengths.at() below throws for a clip
    // that has no entry, so a new name needs a line in the table.
    ASSERT_EQ(lengths.size(), std::size(eng::AudioClips::kNames));
    for (std::string_view name : eng::AudioClips::kNames) {
        const auto clip = ProceduralClips::Make(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_NEAR(clip->length(), lengths.at(std::string(name)), 0.001f) << name;
        // 0.02 of full scale is a level of about 655 in 16-bit samples, enough to rule out a
        // silent or nearly silent clip.
        EXPECT_GT(Rms(*clip), 0.02f) << name;
        // A second, separate call must give identical samples, so any noise in a clip has to be
        // repeatable.
        EXPECT_EQ(clip->samples(), ProceduralClips::Make(name)->samples()) << name;
    }
    EXPECT_FALSE(ProceduralClips::Make("shot_laser"));
}

TEST(ProceduralClips, ShotsDifferFromEachOther) {
    const char* shots[] = {"shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper", "shot_rocket"};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        // Starting at i + 1 takes each pair once and never compares a shot with itself.
        for (std::size_t j = i + 1; j < std::size(shots); ++j) {
            const char* a = shots[i];
            const char* b = shots[j];
            const auto x = ProceduralClips::Make(a);
            const auto y = ProceduralClips::Make(b);
            // Compare over the shorter clip: how much of the signal one does not share with the other.
            const std::size_t n = std::min(x->frames(), y->frames());
            double difference = 0, energy = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const double d = x->samples()[k] - y->samples()[k];
                difference += d * d;
                energy += static_cast<double>(x->samples()[k]) * x->samples()[k];
            }
            // Identical clips give 0. A mere copy at half the level gives 0.25 of the energy and
            // fails too, so a change of volume does not count as a different shot.
            EXPECT_GT(difference, 0.5 * energy) << a << " and " << b;
        }
    }
}

TEST(ProceduralClips, LoopsJoinWithoutAClick) {
    for (const char* name : {"engine_idle", "engine_rev", "rotor", "music_menu", "music_battle"}) {
        const auto clip = ProceduralClips::Make(name);
        const auto& s = clip->samples();
        // A loop jumps from its last sample to its first. That jump may be no larger than the
        // largest step between neighbours within the clip, so the limit adapts to how rough each
        // sound is.
        int largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
    }
}

TEST(AudioClips, UnknownNamesAreLoggedOnceAndGiveSilence) {
    test::TestWorld world;
    EXPECT_EQ(eng::AudioClips::Get("shot_rifle")->name(), "shot_rifle");
    eng::LogCapture log;
    const auto first = eng::AudioClips::Get("no_such_clip");
    const auto second = eng::AudioClips::Get("no_such_clip");
    const auto outside = eng::AudioClips::Get("../../secret");
    // One error for each of the two unknown names; the repeated request adds none.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, outside);
    EXPECT_GT(first->length(), 0);
    EXPECT_EQ(Rms(*first), 0);
}

}  // namespace
