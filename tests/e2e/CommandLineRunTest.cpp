#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunKelvane(const std::string& args, const std::string& contentRoot = "",
                     const std::string& prefix = "") {
    // One folder per run and test process: CTest runs the tests of several builds side by side.
    static int run = 0;
    const std::string dataDir = (std::filesystem::temp_directory_path() /
                                 ("kelvane-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++run)))
                                    .string();
    const std::string env = contentRoot.empty() ? "" : "KELVANE_CONTENT=" + contentRoot + " ";
    const std::string command =
        prefix + env + KELVANE_BINARY + " --data-dir " + dataDir + " " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dataDir);
    return result;
}

TEST(KelvaneBinary, RunsATestSceneForAHundredFrames) {
    RunResult r = RunKelvane("--headless --scene Demo_Core --frames 100 --fixed-dt 0.02");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 100 frames, 2.00 s of game time, in scene \"Demo_Core\""), std::string::npos)
        << r.output;
}

TEST(KelvaneBinary, TheAnimationDemoRunsItsCharactersThroughTheirStates) {
    RunResult r = RunKelvane("--headless --scene Demo_Anim --frames 300");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* state : {"Player layer 0: Run", "Player layer 1: ChangeWeapon", "Soldier layer 0: Death",
                              "Zombie layer 0: Attack"})
        EXPECT_NE(r.output.find(std::string("AnimatorDemo: ") + state), std::string::npos) << state << "\n"
                                                                                           << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
}

/// The lines the ad code logged, in order.
std::string AdLog(const std::string& output) {
    std::string lines;
    std::size_t at = 0;
    while ((at = output.find("[info] Handle", at)) != std::string::npos) {
        const std::size_t end = output.find('\n', at);
        lines += output.substr(at, end - at) + "\n";
        at = end;
    }
    return lines;
}

TEST(KelvaneBinary, TheAdsDemoPlaysItsTimetableAlikeForOneSeed) {
    RunResult r = RunKelvane("--headless --scene Demo_Ads --frames 900 --seed 5");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = AdLog(r.output);
    for (const char* line : {"HandleInterstitialLoaded event received", "HandleAdLoaded event received",
                             "HandleRewardedAdRewarded event received for 10 coins"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(AdLog(RunKelvane("--headless --scene Demo_Ads --frames 900 --seed 5").output), log);
}

TEST(KelvaneBinary, TheCrowdBenchmarkPrintsOneLineOfJsonWithItsFigures) {
    RunResult r = RunKelvane("--benchmark crowd --frames 5 --agents 4 --bullets 10 --seed 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(r.output);
    std::string line;
    std::vector<std::string> json;
    while (std::getline(lines, line)) {
        if (line.rfind("{", 0) == 0)
            json.push_back(line);
    }
    ASSERT_EQ(json.size(), 1u) << r.output;
    const nlohmann::json figures = nlohmann::json::parse(json[0], nullptr, false);
    ASSERT_TRUE(figures.is_object()) << json[0];
    EXPECT_EQ(figures.value("benchmark", ""), "crowd");
    EXPECT_EQ(figures.value("frames", 0), 5);
    EXPECT_EQ(figures.value("agents", 0), 4);
    EXPECT_EQ(figures.value("bullets", 0), 10);
    EXPECT_EQ(figures.value("seed", 0), 3);
    for (const char* part : {"frame", "agents", "bullets", "crowd", "physics"}) {
        for (const char* percentile : {"_ms_p50", "_ms_p99"}) {
            const std::string key = std::string(part) + percentile;
            ASSERT_TRUE(figures.contains(key) && figures[key].is_number()) << key << " in " << json[0];
            EXPECT_GE(figures[key].get<double>(), 0) << key;
        }
    }
    // Its parts fit in the frame that holds them.
    EXPECT_LE(figures["agents_ms_p50"].get<double>() + figures["bullets_ms_p50"].get<double>(),
              figures["frame_ms_p99"].get<double>() * 5);
}

TEST(KelvaneBinary, TheSoldiersBenchmarkPrintsItsFiguresAsOneJsonLine) {
    RunResult r = RunKelvane("--benchmark soldiers --frames 20 --agents 4 --bullets 12");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::size_t line = r.output.find("{\"benchmark\": \"soldiers\", \"frames\": 20, ");
    ASSERT_NE(line, std::string::npos) << r.output;
    const std::string json = r.output.substr(line, r.output.find('\n', line) - line);
    for (const char* key : {"frame_ms_p50", "frame_ms_p99", "ai_ms_p50", "anim_ms_p50", "physics_ms_p50"})
        EXPECT_NE(json.find(std::string("\"") + key + "\": "), std::string::npos) << key << "\n" << json;
    EXPECT_NE(json.find("\"soldiers\": 4, \"soldiers_alive\": 4, \"volley_bullets_mean\": 12.000"),
              std::string::npos)
        << json;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(KelvaneBinary, StopsAfterGameSeconds) {
    RunResult r = RunKelvane("--headless --scene Demo_Core --seconds 1 --fixed-dt 0.1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 10 frames"), std::string::npos) << r.output;
}

TEST(KelvaneBinary, UnknownSceneExitsNonZeroWithAClearMessage) {
    RunResult r = RunKelvane("--headless --scene NoSuchScene --frames 1");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos) << r.output;
}

TEST(KelvaneBinary, BadOptionExitsWithUsage) {
    RunResult r = RunKelvane("--frames lots");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: kelvane"), std::string::npos);
}

TEST(KelvaneBinary, ShippedContentValidates) {
    RunResult r = RunKelvane("--validate");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(KelvaneBinary, BrokenContentFailsValidationNamingEveryProblem) {
    RunResult r = RunKelvane("--validate", std::string(KELVANE_FIXTURE_DIR) + "/broken");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("content problem(s) found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("malformed JSON"), std::string::npos) << r.output;
    // Content that used to end the process: every file is still checked and its problem named.
    EXPECT_NE(r.output.find("HugeNumber.json: line 1, column 88: number 1e400 is out of range"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(
                  "OutOfRange.json: objects[0].transform.scale: number 1e+300 is out of range for a float"),
              std::string::npos)
        << r.output;
}

TEST(KelvaneBinary, HeadlessScreenshotRendersOffscreenAndWritesAPng) {
    const auto path =
        std::filesystem::temp_directory_path() / ("kelvane-e2e-shot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    RunResult r = RunKelvane(
        "--headless --scene Demo_Render --frames 2 --width 320 --height 240 --screenshot " + path.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("OpenGL"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("wrote the last frame (320x240)"), std::string::npos) << r.output;
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
}

TEST(KelvaneBinary, WithoutADisplayAWindowedRunSaysHowToRunHeadless) {
    RunResult r = RunKelvane("--scene Demo_Render --frames 1", "",
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

}  // namespace
