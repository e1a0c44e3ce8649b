#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderScene.h"
#include "engine/render/UiDrawList.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/ui/hud/Radar.h"
#include "game/ui/hud/RadarableObject.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMarkers = 100;

/// The player prefab on a floor with `kMarkers` objects circling it at 5 to 100 m (so every marker
/// moves on the radar each frame and those beyond 50 m sit on its rim). With `hud` the shipped play
/// HUD is over it and every object carries a radar marker; without, the same world moves the same
/// objects, which is the baseline the HUD's share is read against. A frame is the world's step and
/// the interface's triangles built as the renderer asks for them.
class HudWorld {
public:
    explicit HudWorld(bool hud) {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        eng::Prefs::Open("/tmp/kelvane-bench-prefs");
        Kelvane::RegisterGameTypes();
        world.clock().captureDeltaTime = kDt;
        world.Service<eng::InputSystem>().SetScreenSize(kWidth, kHeight);
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<eng::BoxCollider>().SetSize({400, 1, 400});
        eng::Instantiate(Prefab("Player/Player"), eng::Vector3{}, eng::Quaternion::identity);
        if (hud) {
            eng::Instantiate(Prefab("UI/PlayHUD"));
            world.Step(kDt);
            Zorvik::Events::SceneLoaded.Call();
        }
        for (int i = 0; i < kMarkers; ++i) {
            eng::GameObject& object = eng::GameObject::Create("Tracked " + std::to_string(i));
            if (hud) {
                object.SetActive(false);
                object.AddComponent<Kelvane::UI::RadarableObject>().RadarableImageTemplate =
                    &Prefab("UI/RadarMarker");
                object.SetActive(true);
            }
            tracked_.push_back(&object.transform());
        }
        for (int i = 0; i < 120; ++i) Frame();  // the weapon is in hand, the panels have shown
    }

    void Frame() {
        ++frame_;
        for (std::size_t i = 0; i < tracked_.size(); ++i) {
            const float radius = 5 + static_cast<float>(i % 20) * 5;
            const float angle = static_cast<float>(frame_) * 0.01f + static_cast<float>(i) * 0.7f;
            tracked_[i]->SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        }
        world.Step(kDt);
        eng::UiDrawList& list = world.Service<eng::UiDrawList>();
        // As the renderer does: through the main camera, which also lays out the world canvases.
        list.Build(kWidth, kHeight, world.Service<eng::RenderScene>().mainCamera());
        triangles = list.indices().size() / 3;
    }

    eng::World world;
    std::size_t triangles = 0;

private:
    eng::GameObject& Prefab(const std::string& name) {
        std::vector<eng::ContentProblem> problems;
        return *eng::PrefabStore::Of(world).Get(name, problems).root;
    }

    std::vector<eng::Transform*> tracked_;
    std::int64_t frame_ = 0;
};

void Run(benchmark::State& state, bool hud) {
    HudWorld world(hud);
    std::int64_t frames = 0;
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["triangles"] = static_cast<double>(world.triangles);
    if (hud) {
        const Kelvane::UI::Radar* radar = Kelvane::UI::Radar::GetInstance();
        state.counters["radar_markers"] = radar ? static_cast<double>(radar->RadarableObjectCount()) : 0;
    }
}

// The whole play HUD with 100 moving radar markers over a world with the player: a steady frame.
void BM_PlayHud100Markers(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_PlayHud100Markers)->Unit(benchmark::kMicrosecond);

// The same world without the HUD; the HUD costs the difference.
void BM_PlayHudBaselineWithoutHud(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PlayHudBaselineWithoutHud)->Unit(benchmark::kMicrosecond);

}  // namespace
