#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Headers of the libraries behind the engine; they may appear only in the engine's .cpp files.
const std::regex kLibraryInclude(
    R"(^\s*#\s*include\s*[<"](sqlite3|nlohmann/|glm/|SDL|epoxy/|GL/|AL/|bullet/|btBullet|BulletCollision|BulletDynamics|LinearMath/|recastnavigation/|Detour|Recast|stb_))");

std::vector<std::string> Offenders(const fs::path& root, bool headersOnly) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && (headersOnly || ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, kLibraryInclude)) {
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    return found;
}

TEST(LibraryIsolation, EngineHeadersSpeakOnlyOurOwnTypes) {
    EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / "engine", true), std::vector<std::string>{});
}

TEST(LibraryIsolation, GameAndAppCodeIncludeNoLibraryHeader) {
    for (const char* dir : {"game", "app"}) {
        EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / dir, false), std::vector<std::string>{}) << dir;
    }
}

}  // namespace
