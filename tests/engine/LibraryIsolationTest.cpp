#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Headers of the libraries behind the engine; they may appear only in the engine's .cpp files.
constexpr std::string_view kLibraryHeaders[] = {"sqlite3",
                                                "nlohmann/",
                                                "glm/",
                                                "SDL",
                                                "epoxy/",
                                                "GL/",
                                                "AL/",
                                                "bullet/",
                                                "btBullet",
                                                "BulletCollision",
                                                "BulletDynamics",
                                                "LinearMath/",
                                                "recastnavigation/",
                                                "Detour",
                                                "Recast",
                                                "stb_"};

/// The path named by an #include line, or "" for any other line.
std::string_view IncludedPath(std::string_view line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || line[hash] != '#')
        return {};
    std::string_view rest = line.substr(hash + 1);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.substr(0, 7) != "include")
        return {};
    rest.remove_prefix(7);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.empty() || (rest[0] != '<' && rest[0] != '"'))
        return {};
    rest.remove_prefix(1);
    return rest.substr(0, rest.find_first_of(">\""));
}

/// Whether the line is an #include of a library header.
bool IncludesLibrary(std::string_view line) {
    const std::string_view rest = IncludedPath(line);
    for (std::string_view header : kLibraryHeaders) {
        if (rest.substr(0, header.size()) == header)
            return true;
    }
    return false;
}

template <class Forbidden>
std::vector<std::string> Offenders(const fs::path& root, bool headersOnly, Forbidden forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && (headersOnly || ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (forbidden(line)) {
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    return found;
}

TEST(LibraryIsolation, RecognisesLibraryIncludes) {
    EXPECT_TRUE(IncludesLibrary("#include <sqlite3.h>"));
    EXPECT_TRUE(IncludesLibrary("  #  include \"nlohmann/json.hpp\""));
    EXPECT_TRUE(IncludesLibrary("#include <SDL2/SDL.h>"));
    EXPECT_FALSE(IncludesLibrary("#include \"engine/core/Log.h\""));
    EXPECT_FALSE(IncludesLibrary("// #include <sqlite3.h> is for backends only"));
}

TEST(LibraryIsolation, EngineHeadersSpeakOnlyOurOwnTypes) {
    EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / "engine", true, IncludesLibrary),
              std::vector<std::string>{});
}

TEST(LibraryIsolation, GameAndAppCodeIncludeNoLibraryHeader) {
    for (const char* dir : {"game", "app"}) {
        EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / dir, false, IncludesLibrary),
                  std::vector<std::string>{})
            << dir;
    }
}

TEST(LibraryIsolation, GameAndAppCodeIncludeNoEnginePrivateHeader) {
    const auto privateHeader = [](std::string_view line) {
        const std::string_view path = IncludedPath(line);
        return path.substr(0, 7) == "engine/" && path.find("/detail/") != std::string_view::npos;
    };
    for (const char* dir : {"game", "app"}) {
        EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / dir, false, privateHeader),
                  std::vector<std::string>{})
            << dir;
    }
}

TEST(LibraryIsolation, MathDependsOnNothingButItself) {
    const auto outside = [](std::string_view line) {
        const std::string_view path = IncludedPath(line);
        return path.substr(0, 7) == "engine/" && path.substr(0, 17) != "engine/core/math/";
    };
    EXPECT_EQ(Offenders(fs::path(KELVANE_SOURCE_DIR) / "engine/core/math", false, outside),
              std::vector<std::string>{});
}

}  // namespace
