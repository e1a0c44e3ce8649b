#include "engine/platform/Application.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"

namespace eng {
namespace {

std::atomic<bool> g_quit{false};

extern "C" void OnSignal(int) {
    g_quit.store(true);
}

}  // namespace

void Application::Quit() {
    g_quit.store(true);
}
bool Application::IsQuitting() {
    return g_quit.load();
}

std::int64_t Application::Run(World& world, const Limits& limits, Window* window) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    g_quit.store(false);
    std::int64_t frames = 0;
    const bool fixed = world.clock().captureDeltaTime > 0;
    FramePacer pacer(FramePacer::Clock::now());
    EventPump events(world);
    while (!g_quit.load()) {
        if (limits.frames && frames >= *limits.frames)
            break;
        if (limits.gameSeconds && world.clock().timeExact() >= *limits.gameSeconds - 1e-9)
            break;
        if (window)
            events.Pump();
        if (fixed)
            world.Step(world.clock().captureDeltaTime);
        else
            world.StepRealTime();
        if (window)
            window->Present();
        if (!fixed) {
            // Real-time frames are held to the target rate instead of spinning the processor.
            if (const auto until = pacer.FrameEnded(world.clock().targetFrameRate, FramePacer::Clock::now()))
                std::this_thread::sleep_until(*until);
        }
        ++frames;
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return frames;
}

}  // namespace eng
