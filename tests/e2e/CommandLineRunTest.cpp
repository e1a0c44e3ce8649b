#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

RunResult RunKelvane(const std::string& args, const std::string& contentRoot = "") {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "kelvane-e2e-data").string();
    const std::string env = contentRoot.empty() ? "" : "KELVANE_CONTENT=" + contentRoot + " ";
    const std::string command = env + KELVANE_BINARY + " --data-dir " + dataDir + " " + args + " 2>&1";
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
}

}  // namespace
