#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kElements = 300;
constexpr int kColumns = 15;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRaycasts = 8;

/// A canvas of 300 buttons in a grid, each a sliced image with a text label, as menus are made.
struct Menu {
    eng::World world;
    std::vector<eng::Text*> labels;

    Menu() {
        eng::Log::SetStderrThreshold(eng::LogLevel::Error);
        world.Service<eng::InputSystem>().SetScreenSize(kWidth, kHeight);
        eng::GameObject& canvas = eng::GameObject::Create("Canvas", true);
        canvas.AddComponent<eng::Canvas>();
        auto& scaler = canvas.AddComponent<eng::CanvasScaler>();
        scaler.SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1280, 720});
        for (int i = 0; i < kElements; ++i) {
            eng::GameObject& button = eng::GameObject::Create("Button" + std::to_string(i), true);
            button.transform().SetParent(&canvas.transform(), false);
            eng::RectTransform& rect = *button.rectTransform();
            rect.SetAnchorMin({0, 1});
            rect.SetAnchorMax({0, 1});
            rect.SetPivot({0, 1});
            rect.SetAnchoredPosition({10.0f + 84 * (i % kColumns), -10.0f - 34 * (i / kColumns)});
            rect.SetSizeDelta({80, 30});
            auto& image = button.AddComponent<eng::Image>();
            image.SetSprite(std::string("ui/button"));
            image.SetType(eng::ImageType::Sliced);
            button.AddComponent<eng::Button>();
            eng::GameObject& label = eng::GameObject::Create("Label", true);
            label.transform().SetParent(&button.transform(), false);
            label.rectTransform()->SetAnchorMin({0, 0});
            label.rectTransform()->SetAnchorMax({1, 1});
            label.rectTransform()->SetSizeDelta({-8, -4});
            auto& text = label.AddComponent<eng::Text>();
            text.SetText("Level " + std::to_string(i + 1));
            text.SetFontSize(16);
            text.SetAlignment(eng::TextAnchor::MiddleCenter);
            text.SetRaycastTarget(false);
            labels.push_back(&text);
        }
    }

    /// One frame of the interface's work on the CPU: lay out and hit-test (as the event system does
    /// for the pointers of a frame), then lay out again and build the triangles (as the renderer
    /// asks). Returns the triangles built.
    std::size_t Frame(int frame) {
        eng::CanvasSystem& canvases = world.Service<eng::CanvasSystem>();
        canvases.Refresh();
        int hits = 0;
        for (int i = 0; i < kRaycasts; ++i) {
            const eng::Vector2 at(static_cast<float>((frame * 37 + i * 151) % kWidth),
                                  static_cast<float>((frame * 23 + i * 97) % kHeight));
            hits += canvases.Raycast(at) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        eng::UiDrawList& list = world.Service<eng::UiDrawList>();
        canvases.Draw(list, kWidth, kHeight);
        return list.indices().size() / 3;
    }
};

// Nothing changes between frames: every text keeps its layout and its triangles.
void BM_UiFrame300Steady(benchmark::State& state) {
    Menu menu;
    menu.Frame(0);
    int frame = 0;
    std::size_t triangles = 0;
    for (auto _ : state) triangles = menu.Frame(++frame);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_UiFrame300Steady)->Unit(benchmark::kMillisecond);

// One label changes every frame (a counter): only that text is laid out again.
void BM_UiFrame300OneTextChanging(benchmark::State& state) {
    Menu menu;
    menu.Frame(0);
    int frame = 0;
    for (auto _ : state) {
        menu.labels[static_cast<std::size_t>(frame % kElements)]->SetText("Count " + std::to_string(frame));
        menu.Frame(++frame);
    }
    std::uint64_t layouts = 0;
    for (const eng::Text* t : menu.labels) layouts += t->layoutCount();
    state.counters["layouts_per_frame"] =
        static_cast<double>(layouts - kElements) / static_cast<double>(frame > 0 ? frame : 1);
}
BENCHMARK(BM_UiFrame300OneTextChanging)->Unit(benchmark::kMillisecond);

}  // namespace
