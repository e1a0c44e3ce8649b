#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CrowdBenchmark.h"
#include "RenderBenchmark.h"
#include "SoldierBenchmark.h"
#include "engine/ads/AdSimulation.h"
#include "engine/audio/Audio.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/ContentValidator.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/math/Random.h"
#include "engine/core/world/Startup.h"
#include "engine/core/world/World.h"
#include "engine/debug/DebugDrawKeys.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavDebugDraw.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyDebugDraw.h"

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

std::unique_ptr<eng::Window> OpenWindow(const eng::CommandLine& options) {
    eng::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.offscreen = options.headless;
    eng::WindowFailure failure = eng::WindowFailure::None;
    std::string error;
    auto window = eng::Window::Open(settings, failure, error);
    if (!window) {
        if (failure == eng::WindowFailure::NoDisplay) {
            std::fprintf(stderr,
                         "kelvane: cannot open a window: %s; run with --headless "
                         "(add --screenshot FILE.png to render offscreen)\n",
                         error.c_str());
        } else {
            std::fprintf(stderr, "kelvane: cannot render: %s\n", error.c_str());
        }
        return nullptr;
    }
    const eng::GlInfo& gl = window->gl();
    std::fprintf(stderr, "kelvane: OpenGL %s, renderer %s, vendor %s; %s %dx%d\n", gl.version.c_str(),
                 gl.renderer.c_str(), gl.vendor.c_str(), window->offscreen() ? "offscreen frame" : "window",
                 window->width(), window->height());
    return window;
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
    if (!options->benchmark.empty()) {
        if (options->frames == 0) {
            std::fprintf(stderr, "kelvane: a benchmark needs at least one frame\n");
            return 2;
        }
        if (options->benchmark == "render")
            return RenderBenchmark::Run(*options);
        const std::string dataDir =
            options->dataDir.empty() ? eng::Prefs::DefaultDataDir() : options->dataDir;
        if (options->benchmark == "soldiers")
            return SoldierBenchmark::Run(*options, dataDir + "/navmesh");
        return CrowdBenchmark::Run(*options, dataDir + "/navmesh");
    }

    // A headless run draws nothing unless it is asked for a screenshot, which it renders offscreen.
    std::unique_ptr<eng::Window> window;
    if (!options->headless || !options->screenshot.empty()) {
        window = OpenWindow(*options);
        if (!window)
            return 1;
    }
    eng::Audio::Configure(!options->headless);
    eng::World world;
    // Headless frames are simulated back to back at a steady 60 Hz unless a frame time is given; a
    // run meant for a person keeps to real time.
    if (options->headless || options->fixedDt) {
        world.clock().captureDeltaTime = options->fixedDt.value_or(kHeadlessFrameTime);
    } else {
        world.clock().targetFrameRate = kTargetFrameRate;
    }
    eng::Random::InitState(options->seed.value_or(0));
    eng::AdSimulation::SetSeed(options->seed.value_or(0));

    const std::string dataDir = options->dataDir.empty() ? eng::Prefs::DefaultDataDir() : options->dataDir;
    eng::Prefs::Open(dataDir);
    eng::Navigation& navigation = world.Service<eng::Navigation>();
    navigation.SetCacheDirectory(dataDir + "/navmesh");
    std::fprintf(stderr, "kelvane: content %s, data dir %s, preferences %s, nav mesh cache %s\n",
                 eng::Content::Root().c_str(), dataDir.c_str(), eng::Prefs::Path().c_str(),
                 navigation.cacheDirectory().c_str());
    world.Service<eng::DebugDrawKeys>();
    world.Service<eng::PhysicsDebugDraw>().SetEnabled(options->debugDrawPhysics);
    world.Service<eng::NavDebugDraw>().SetEnabled(options->debugDrawNavigation);
    world.Service<Kelvane::EnemyDebugDraw>().SetEnabled(options->debugDrawAI);

    // The touch controls are chosen before the first scene, whose interface is built for one of them.
    world.Service<eng::InputSystem>().SetTouchSupported(options->touchUi ||
                                                        (window && window->touchScreen()));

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
    std::unique_ptr<eng::Renderer> renderer;
    if (window) {
        // Pointer positions and the interface's layout measure the window from the first frame on.
        world.Service<eng::InputSystem>().SetScreenSize(window->width(), window->height());
        renderer = std::make_unique<eng::Renderer>(world);
        renderer->SetTargetSize(window->width(), window->height());
        if (!window->offscreen()) {
            // The frame follows the window's size; the window shows each finished frame.
            world.AddSystem(eng::FramePhase::Input, [&window, &renderer] {
                renderer->SetTargetSize(window->width(), window->height());
                renderer->SetWindowSize(window->width(), window->height());
            });
        }
    }
    const std::int64_t frames =
        eng::Application::Run(world, {options->frames, options->seconds}, window.get());
    std::fprintf(stderr, "kelvane: ran %lld frames, %.2f s of game time, in scene \"%s\"\n",
                 static_cast<long long>(frames), world.clock().timeExact(),
                 eng::SceneManager::GetActiveScene().name.c_str());
    if (!options->screenshot.empty()) {
        if (frames == 0) {
            std::fprintf(stderr, "kelvane: no frame was drawn, so there is no screenshot\n");
            return 1;
        }
        const eng::Texture shot = renderer->CaptureFrame();
        if (!eng::PngFile::Write(shot, options->screenshot))
            return 1;
        std::fprintf(stderr, "kelvane: wrote the last frame (%dx%d) to %s\n", shot.width(), shot.height(),
                     options->screenshot.c_str());
    }
    return 0;
}
