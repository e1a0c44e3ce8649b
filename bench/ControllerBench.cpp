#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace {

using eng::Vector3;

constexpr int kLanes = 10;
constexpr int kPerLane = 10;
constexpr float kLaneWidth = 4;
constexpr float kDt = 0.02f;

eng::BoxCollider& Box(const Vector3& center, const Vector3& size) {
    eng::GameObject& object = eng::GameObject::Create("Block");
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<eng::BoxCollider>();
    box.SetSize(size);
    return box;
}

/// Lanes along +Z, each with a flight of stairs up to a landing and a 25° ramp back down, walked
/// to and fro by ten controllers that press down on the ground the way the player does.
struct StairsAndSlopes {
    StairsAndSlopes() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        const float width = kLanes * kLaneWidth;
        Box({width / 2, -0.5f, 20}, {width, 1, 60});
        for (int lane = 0; lane < kLanes; ++lane) {
            const float x = (static_cast<float>(lane) + 0.5f) * kLaneWidth;
            for (int step = 0; step < 8; ++step) {
                const float top = 0.2f * static_cast<float>(step + 1);
                Box({x, top / 2, 5.2f + 0.4f * static_cast<float>(step)}, {kLaneWidth - 0.5f, top, 0.4f});
            }
            Box({x, 0.8f, 10.2f}, {kLaneWidth - 0.5f, 1.6f, 4});  // the landing
            const float a = 25 * 3.14159265f / 180;
            const Vector3 along{0, -std::sin(a), std::cos(a)};
            const Vector3 up{0, std::cos(a), std::sin(a)};
            eng::BoxCollider& ramp =
                Box(Vector3{x, 1.6f, 12.2f} + along * 2.5f - up * 0.5f, {kLaneWidth - 0.5f, 1, 5});
            ramp.transform().SetRotation(eng::Quaternion::Euler(25, 0, 0));
            for (int i = 0; i < kPerLane; ++i) {
                const Vector3 above{x, 10, 0.5f + 2.0f * static_cast<float>(i)};
                eng::RaycastHit ground;
                eng::Physics::Raycast(above, Vector3::down, &ground);
                eng::GameObject& walker = eng::GameObject::Create("Walker");
                walker.transform().SetPosition(ground.point);
                auto& controller = walker.AddComponent<eng::CharacterController>();
                controller.SetCenter({0, 1, 0});
                controllers.push_back(&controller);
            }
        }
        world.Step(kDt);
    }

    void Frame() {
        // Turn round every four seconds, so the walkers keep crossing the stairs and the ramp.
        const float heading = (frame / 200) % 2 == 0 ? 1.0f : -1.0f;
        ++frame;
        for (eng::CharacterController* controller : controllers) {
            const float fall = controller->isGrounded() ? 50.0f : 10.0f;
            controller->Move(Vector3{0, -fall, 3 * heading} * kDt);
        }
        world.Step(kDt);
    }

    eng::World world;
    std::vector<eng::CharacterController*> controllers;
    int frame = 0;
};

// One frame of 100 controllers walking over stairs and slopes: their moves and the physics step.
void BM_ControllerStairsAndSlopes100(benchmark::State& state) {
    StairsAndSlopes scene;
    for (int i = 0; i < 50; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
    int grounded = 0;
    float height = 0;
    int up = 0;
    for (const eng::CharacterController* controller : scene.controllers) {
        grounded += controller->isGrounded();
        height += controller->transform().position().y;
        up += controller->transform().position().y > 1.5f;
    }
    const auto count = static_cast<double>(scene.controllers.size());
    state.counters["grounded%"] = 100.0 * grounded / count;
    state.counters["meanHeight"] = height / count;
    state.counters["onLanding%"] = 100.0 * up / count;
}
BENCHMARK(BM_ControllerStairsAndSlopes100)->Unit(benchmark::kMicrosecond);

}  // namespace
