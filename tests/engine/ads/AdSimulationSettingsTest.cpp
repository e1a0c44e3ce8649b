/*
 * Checks how ad simulation settings are read from JSON, on two levels. Some tests give the parser
 * text and a file name, then look at the returned value and at the ContentProblem it fills in. The
 * others go through Load with a file on disk and watch the log through a LogCapture, because Load
 * hands back usable settings even when the file is missing or broken. Each capture is created
 * before the load it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdSimulationSettings.h"
#include "engine/ads/detail/AdSettingsParser.h"
#include "engine/core/log/Log.h"

namespace {

using eng::AdSimulationSettings;

TEST(AdSimulationSettings, TheShippedFileReadsClean) {
    eng::LogCapture log;
    const AdSimulationSettings shipped = AdSimulationSettings::Load(KELVANE_CONTENT_DIR "/ads.json");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_LT(shipped.kestrel.fillRate, 1.0f) << "the shipped networks sometimes find no ad";
    EXPECT_EQ(shipped.pylon.placements.front(), "interstitial");
}

TEST(AdSimulationSettings, KeysLeftOutKeepTheirDefaults) {
    eng::ContentProblem problem;
    const auto read = eng::detail::ParseAdSettings(R"({"kestrel": {"fillRate": 0.25, "rewardAmount": 2.5}})",
                                                   "ads.json", problem);
    ASSERT_TRUE(read);
    // 0.25 and 2.5 have exact binary forms, so plain equality holds after parsing.
    EXPECT_EQ(read->kestrel.fillRate, 0.25f);
    EXPECT_EQ(read->kestrel.rewardAmount, 2.5);
    const AdSimulationSettings defaults;
    EXPECT_EQ(read->kestrel.loadSeconds, defaults.kestrel.loadSeconds);
    EXPECT_EQ(read->pylon.placements, defaults.pylon.placements);
}

TEST(AdSimulationSettings, EachProblemIsNamedWithItsPlace) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"kestrel": {"fillRate": 1.5}})", "ads.json: kestrel.fillRate: expected a number from 0 to 1"},
        {R"({"pylon": {"fillRate": "high"}})", "ads.json: pylon.fillRate: expected a number from 0 to 1"},
        {R"({"kestrel": {"loadSeconds": -1}})",
         "ads.json: kestrel.loadSeconds: expected a number of seconds of at least 0"},
        {R"({"kestrel": {"rewardType": ""}})", "ads.json: kestrel.rewardType: expected a non-empty string"},
        {R"({"pylon": {"placements": []}})",
         "ads.json: pylon.placements: expected a non-empty array of placement names"},
        {R"({"pylon": {"placements": ["a", 3]}})",
         "ads.json: pylon.placements[1]: expected a non-empty string"},
        {R"({"kestrel": {"fill": 1}})", "ads.json: kestrel.fill: unknown key"},
        {R"({"admob": {}})", "ads.json: admob: unknown key"},
        {R"([])", "ads.json: expected an object"},
        {R"({"kestrel": )", "ads.json: line 1, column 13: "},
    };
    for (const Case& c : cases) {
        eng::ContentProblem problem;
        EXPECT_FALSE(eng::detail::ParseAdSettings(c.text, "ads.json", problem)) << c.text;
        // Only the start is compared. The malformed case has 12 characters of text, so its error
        // sits at column 13, just past the end, and the wording after that is left open.
        EXPECT_TRUE(problem.ToString().starts_with(c.problem)) << problem.ToString();
    }
}

TEST(AdSimulationSettings, AMissingOrBrokenFileGivesTheDefaultsWithOneMessage) {
    eng::LogCapture log;
    const AdSimulationSettings missing = AdSimulationSettings::Load(KELVANE_FIXTURE_DIR "/ads/none.json");
    EXPECT_EQ(missing.kestrel.fillRate, 1.0f);
    // One capture spans both loads; the levels tell them apart, Info for the missing file and
    // Error for the broken one.
    EXPECT_EQ(log.Count(eng::LogLevel::Info), 1u);
    const AdSimulationSettings broken = AdSimulationSettings::Load(KELVANE_FIXTURE_DIR "/ads/broken.json");
    EXPECT_EQ(broken.kestrel.fillRate, 1.0f);
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("broken.json: pylon.readySeconds: expected a number of seconds of at least 0"));
}

}  // namespace
