/*
 * Draws a seeded city offscreen and measures each frame's time, its CPU and GPU cost and its draw
 * counts. Run opens the window first, fills the world through BuildCity, attaches a renderer and
 * then steps and finishes one frame at a time. BuildCity makes nearly everything through Part, one
 * object with its own material per shape. Samples and totals are kept in locals and go into the
 * report only once the loop is over.
 */
#include "RenderBenchmark.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "BenchmarkReport.h"
#include "TimeSamples.h"

#include "engine/core/math/RandomGenerator.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCamera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"

namespace {

// Keep this a multiple of kColumns: 3000 / 60 gives 50 full rows, and the ground and the centre
// are worked out from that whole number.
constexpr int kBoxes = 3000;
constexpr int kColumns = 60;  // lots along X; kBoxes / kColumns along Z
constexpr float kLot = 14;    // world units from one lot to the next
constexpr int kFigures = 50;
constexpr std::int64_t kDefaultFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;

eng::MeshRenderer& Part(const std::string& name, const std::string& mesh, eng::Vector3 position,
                        eng::Vector3 scale, eng::Material material) {
    eng::GameObject& object = eng::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<eng::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetMaterial(std::move(material));
    return renderer;
}

void BuildCity(std::uint32_t seed) {
    eng::RandomGenerator random(seed);
    const int rows = kBoxes / kColumns;
    // 60 lots of 14 by 50 lots of 14 make a city of 840 by 700, so the middle is at (420, 0, 350).
    const eng::Vector3 center{kColumns * kLot * 0.5f, 0, rows * kLot * 0.5f};
    Part("Ground", "box", {center.x, -0.5f, center.z}, {kColumns * kLot + 40, 1, rows * kLot + 40},
         {{0.55f, 0.55f, 0.55f, 1}, "asphalt", {80, 80}, false});
    // Concrete stands twice in the list, so it is drawn about as often as metal and wood together.
    const char* surfaces[] = {"concrete", "metal", "wood", "concrete"};
    for (int i = 0; i < kBoxes; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        // At most 11 wide in a lot of 14, so at least 3 units of street remain between neighbours.
        const float width = random.Range(6.0f, 11.0f);
        const float depth = random.Range(6.0f, 11.0f);
        // The product of two draws leans towards low values: heights run from 3 to 43 with a mean
        // of 13, and about 60% of the buildings are lower than that.
        const float height = 3.0f + random.Value() * random.Value() * 40.0f;
        const float shade = random.Range(0.7f, 1.0f);
        // Green and blue are scaled down from the shade and never above it, so the tint stays grey
        // or slightly warm.
        eng::Material material{
            {shade, shade * random.Range(0.9f, 1.0f), shade * random.Range(0.85f, 1.0f), 1},
            surfaces[random.Range(0, 4)],
            {width / 4, height / 4},
            false};
        // Raised by half its height, so that a box scaled about its middle rests on the ground.
        Part("Building", "box", {column * kLot + kLot * 0.5f, height * 0.5f, row * kLot + kLot * 0.5f},
             {width, height, depth}, std::move(material));
    }
    const eng::Material skin{{0.85f, 0.65f, 0.5f, 1}, "", {1, 1}, false};
    // Lot edges lie at multiples of 14, and so does center.x, 420, so a whole number of lots away
    // along X is always a street. The extra half lot along Z puts the figure level with the middle
    // of a building. Spots are drawn independently, so two figures can share one.
    for (int f = 0; f < kFigures; ++f) {
        const eng::Material cloth{
            {random.Range(0.1f, 0.6f), random.Range(0.1f, 0.5f), random.Range(0.1f, 0.4f), 1},
            "",
            {1, 1},
            false};
        // Figures stand in the streets between the lots around the middle of the city.
        const eng::Vector3 feet{center.x + static_cast<float>(random.Range(-8, 8)) * kLot, 0,
                                center.z + (static_cast<float>(random.Range(-8, 8)) + 0.5f) * kLot};
        // Both legs, the body and the arms share one cloth material, copied into each part; the
        // offsets are measured from the feet.
        Part("Legs", "cylinder", feet + eng::Vector3(-0.12f, 0.45f, 0), {0.18f, 0.45f, 0.18f}, cloth);
        Part("Legs", "cylinder", feet + eng::Vector3(0.12f, 0.45f, 0), {0.18f, 0.45f, 0.18f}, cloth);
        Part("Body", "capsule", feet + eng::Vector3(0, 1.25f, 0), {0.45f, 0.4f, 0.3f}, cloth);
        Part("Arm", "cylinder", feet + eng::Vector3(-0.32f, 1.25f, 0), {0.12f, 0.35f, 0.12f}, cloth);
        Part("Arm", "cylinder", feet + eng::Vector3(0.32f, 1.25f, 0), {0.12f, 0.35f, 0.12f}, cloth);
        Part("Head", "sphere", feet + eng::Vector3(0, 1.78f, 0), {0.25f, 0.25f, 0.25f}, skin);
    }

    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<eng::Light>().SetShadowDistance(120);
    auto& environment = eng::GameObject::Create("Environment").AddComponent<eng::RenderEnvironment>();
    environment.SetFog(true);
    // Fog is complete at 520, short of the camera's far plane at 600, so buildings fade out before
    // they are clipped.
    environment.SetFogRange(150, 520);
    eng::GameObject& eye = eng::GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<eng::Camera>();
    camera.SetClipPlanes(0.5f, 600);
    eye.AddComponent<eng::OrbitCamera>().Configure(center, 160, 45, 6);
}

// CPU time used so far by the calling thread or by the whole process, in milliseconds.
double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500000000 ns give 2500. Run uses
    // only the difference between two readings.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int RenderBenchmark::Run(const eng::CommandLine& options) {
    eng::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.offscreen = true;
    // With vsync on, frames would wait for the display and the times would show its refresh rate.
    settings.vsync = false;
    eng::WindowFailure failure = eng::WindowFailure::None;
    std::string error;
    // Opened before the world and the renderer are made, and as an earlier local destroyed after
    // them, so the OpenGL context outlasts the renderer.
    const auto window = eng::Window::Open(settings, failure, error);
    if (!window) {
        std::fprintf(stderr, "kelvane: the render benchmark cannot run: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "kelvane: OpenGL %s on %s (%s)\n", window->gl().version.c_str(),
                 window->gl().renderer.c_str(), window->gl().vendor.c_str());
    eng::World world;
    // Every frame advances game time by the same amount however long it takes to draw, so the
    // camera's path does not depend on the machine's speed.
    world.clock().captureDeltaTime = kFrameTime;
    BuildCity(options.seed.value_or(0));
    eng::Renderer renderer(world);
    renderer.SetTargetSize(options.width, options.height);

    const std::int64_t frames = options.frames.value_or(kDefaultFrames);
    TimeSamples milliseconds;
    milliseconds.Reserve(static_cast<std::size_t>(frames));
    int drawCalls = 0;
    std::int64_t triangles = 0;
    double gpu = 0;
    // CPU time says how much work a frame is whatever else the machine runs; the driver's raster
    // threads count in the process's time, its vertex work and binning in the main thread's.
    const double mainStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (std::int64_t f = 0; f < frames; ++f) {
        const auto start = TimeSamples::Clock::now();
        world.Step(kFrameTime);
        // Comes before the clock is read, so the sample covers the renderer's Finish as well as
        // the step.
        renderer.Finish();
        milliseconds.AddSince(start);
        // Draw calls and triangles are kept as the highest of any frame, while GPU time is summed
        // for a mean.
        drawCalls = std::max(drawCalls, renderer.stats().drawCalls);
        triangles = std::max(triangles, renderer.stats().triangles);
        gpu += renderer.stats().gpuMilliseconds;
    }
    // Read before the screenshot is taken, so capturing and writing it do not count towards the
    // CPU means.
    const double mainCpu = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    const double processCpu = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    // A screenshot that cannot be written ends the run with code 1 and no JSON line.
    if (!options.screenshot.empty() && !eng::PngFile::Write(renderer.CaptureFrame(), options.screenshot))
        return 1;
    // The means divide by the frame count; with 0 frames they are not finite and the report writes
    // null for them.
    BenchmarkReport("render", frames)
        .AddPercentiles("frame", milliseconds)
        .Add("draw_calls", drawCalls)
        .Add("triangles", triangles)
        .Add("gpu_ms_mean", gpu / static_cast<double>(frames))
        .Add("cpu_main_ms_mean", mainCpu / static_cast<double>(frames))
        .Add("cpu_total_ms_mean", processCpu / static_cast<double>(frames))
        .Add("width", options.width)
        .Add("height", options.height)
        .Print();
    return 0;
}
