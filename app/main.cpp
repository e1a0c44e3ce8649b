#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/ContentValidator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Prefs.h"
#include "game/GameTypes.h"

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kTargetFrameRate = 60;

std::string ContentRoot() {
    const char* env = std::getenv("KELVANE_CONTENT");
    return env && *env ? env : KELVANE_CONTENT_DIR;
}

int Validate() {
    const auto problems = eng::ContentValidator::ValidateAll();
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "kelvane: %zu content problem(s) found in %s\n", problems.size(),
                     eng::Content::Root().c_str());
        return 1;
    }
    std::printf("kelvane: content in %s is valid\n", eng::Content::Root().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = eng::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "kelvane: %s\n%s", error.c_str(), eng::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", eng::CommandLine::Usage());
        return 0;
    }
    eng::Content::SetRoot(ContentRoot());
    Kelvane::RegisterGameTypes();
    if (options->validate)
        return Validate();

    if (!options->headless) {
        std::fprintf(stderr,
                     "kelvane: this build has no window backend yet; running headless in real time\n");
    }
    eng::World world;
    // Headless frames are simulated back to back at a steady 60 Hz unless a frame time is given; a
    // run meant for a person keeps to real time.
    if (options->headless || options->fixedDt) {
        world.clock().captureDeltaTime = options->fixedDt.value_or(kHeadlessFrameTime);
    } else {
        world.clock().targetFrameRate = kTargetFrameRate;
    }
    eng::Random::InitState(options->seed.value_or(0));

    const std::string dataDir = options->dataDir.empty() ? eng::Prefs::DefaultDataDir() : options->dataDir;
    eng::Prefs::Open(dataDir);
    std::fprintf(stderr, "kelvane: content %s, preferences %s\n", eng::Content::Root().c_str(),
                 eng::Prefs::Path().c_str());

    eng::Startup::RunOnce();
    const std::string scene = options->scene.empty() ? eng::SceneManager::SceneNameAt(0) : options->scene;
    if (scene.empty()) {
        std::fprintf(stderr, "kelvane: the build list in %s names no scene\n", eng::Content::Root().c_str());
        return 1;
    }
    if (!eng::SceneManager::LoadSceneNow(scene)) {
        std::fprintf(stderr, "kelvane: cannot start: scene \"%s\" could not be loaded\n", scene.c_str());
        return 1;
    }
    const std::int64_t frames = eng::Application::Run(world, {options->frames, options->seconds});
    std::fprintf(stderr, "kelvane: ran %lld frames, %.2f s of game time, in scene \"%s\"\n",
                 static_cast<long long>(frames), world.clock().timeExact(),
                 eng::SceneManager::GetActiveScene().name.c_str());
    return 0;
}
