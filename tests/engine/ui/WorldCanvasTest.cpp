#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/OffscreenRender.h"

namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

/// A world canvas `size` units big, `metres` a unit, centred on `position` and facing a camera that
/// looks along +Z.
eng::GameObject& WorldCanvas(Vector3 position, Vector2 size, float metres) {
    eng::GameObject& object = eng::GameObject::Create("World Canvas", true);
    // Made as a screen canvas, which covers the screen at once; placed after.
    object.AddComponent<eng::Canvas>().SetRenderMode(eng::RenderMode::WorldSpace);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale({metres, metres, metres});
    object.rectTransform()->SetSizeDelta(size);
    return object;
}

/// An element filling its parent's rectangle.
eng::GameObject& Filling(const char* name, eng::GameObject& parent) {
    eng::GameObject& object = eng::GameObject::Create(name, true);
    object.transform().SetParent(&parent.transform(), false);
    eng::RectTransform& rect = *object.rectTransform();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

eng::Image& Plain(const char* name, eng::GameObject& parent, Color color) {
    auto& image = Filling(name, parent).AddComponent<eng::Image>();
    image.SetColor(color);
    return image;
}

void ExpectColor(Color got, Color want, const std::string& what) {
    constexpr float kTolerance = 4.0f / 255;
    EXPECT_NEAR(got.r, want.r, kTolerance) << what;
    EXPECT_NEAR(got.g, want.g, kTolerance) << what;
    EXPECT_NEAR(got.b, want.b, kTolerance) << what;
}

/// A camera at the origin looking along +Z over black, and canvases 2 m in front of it.
class WorldCanvasRender : public test::OffscreenRender {
protected:
    static constexpr float kDistance = 2;

    void SetUp() override {
        OffscreenRender::SetUp();
        eng::Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
        camera.SetClear(eng::CameraClear::SolidColor);
        camera.SetBackgroundColor(Color::black);
    }

    /// The pixel where a point of the plane 2 m ahead (world x and y) is drawn.
    Color At(float x, float y) const {
        const float pixelsPerMetre = kHeight / 2 / (kDistance * std::tan(30 * eng::Mathf::Deg2Rad));
        return Pixel(static_cast<int>(kWidth / 2 + x * pixelsPerMetre),
                     static_cast<int>(kHeight / 2 - y * pixelsPerMetre));
    }
};

// A red back 2 m x 1 m with a green filled image over it: the green covers the fill amount's share,
// from the side the origin names as the camera sees it.
TEST_F(WorldCanvasRender, AFilledImageCoversItsShareFromItsOrigin) {
    eng::GameObject& canvas = WorldCanvas({0, 0, kDistance}, {100, 50}, 0.02f);
    Plain("Back", canvas, {1, 0, 0, 1});
    eng::Image& fill = Plain("Fill", canvas, {0, 1, 0, 1});
    fill.SetType(eng::ImageType::Filled);
    fill.SetFillMethod(eng::FillMethod::Horizontal);
    struct Case {
        float amount;
        int origin;
        float edge;  // where green meets red, metres from the canvas's centre
        bool greenLeft;
    };
    for (const Case c :
         {Case{0.25f, 0, -0.5f, true}, Case{0.75f, 0, 0.5f, true}, Case{0.25f, 1, 0.5f, false}}) {
        fill.SetFillAmount(c.amount);
        fill.SetFillOrigin(c.origin);
        Render();
        const std::string what =
            "amount " + std::to_string(c.amount) + ", origin " + std::to_string(c.origin);
        const Color green(0, 1, 0);
        const Color red(1, 0, 0);
        ExpectColor(At(c.edge - 0.2f, 0), c.greenLeft ? green : red, what + ", left of the edge");
        ExpectColor(At(c.edge + 0.2f, 0), c.greenLeft ? red : green, what + ", right of the edge");
        ExpectColor(At(1.2f, 0), Color::black, what + ", past the canvas");
    }
}

// Canvases are depth tested against the opaque scene: a wall in front hides the canvas's left half,
// and a wall behind shows through its half-transparent image.
TEST_F(WorldCanvasRender, AWallInFrontHidesItAndOneBehindShowsThroughIt) {
    AddMesh("box", {-1, 0, 1.5f}, {2, 3, 0.1f}, {{0.2f, 0.3f, 0.9f, 1}, "", {1, 1}, false});
    AddMesh("box", {0, 0, 3}, {6, 6, 0.1f}, {{0.9f, 0.9f, 0.2f, 1}, "", {1, 1}, false});
    eng::GameObject& canvas = WorldCanvas({0, 0, kDistance}, {100, 50}, 0.02f);
    Plain("Glass", canvas, {1, 0, 0, 0.5f});
    canvas.SetActive(false);
    Render();
    const Color front = At(-0.5f, 0);
    const Color behind = At(0.5f, 0);
    canvas.SetActive(true);
    Render();
    ExpectColor(At(-0.5f, 0), front, "behind the front wall");
    ExpectColor(At(0.5f, 0), Color(1, 0, 0) * 0.5f + behind * 0.5f, "over the back wall");
}

// Every canvas whose graphics draw from the glyph atlas (plain images, texts) adds to one draw call.
TEST_F(WorldCanvasRender, CanvasesOfOneTextureAreOneDrawCall) {
    Render();
    const int without = renderer_->stats().drawCalls;
    for (int i = 0; i < 6; ++i) {
        eng::GameObject& canvas = WorldCanvas(
            {-1.2f + 0.5f * static_cast<float>(i), 0.3f * static_cast<float>(i % 2), kDistance + 0.1f * i},
            {20, 10}, 0.02f);
        Plain("Back", canvas, {1, 0, 0, 1});
        Plain("Fill", canvas, {0, 1, 0, 1});
        Filling("Label", canvas).AddComponent<eng::Text>().SetText("7");
    }
    Render();
    EXPECT_EQ(renderer_->stats().drawCalls, without + 1);
}

// A text on a world canvas is drawn inside its rectangle, sized by its distance.
TEST_F(WorldCanvasRender, ATextIsDrawnInsideItsRectangle) {
    eng::GameObject& canvas = WorldCanvas({0, 0, kDistance}, {60, 30}, 0.02f);
    auto& text = Filling("Label", canvas).AddComponent<eng::Text>();
    text.SetText("WWW");
    text.SetFontSize(24);
    text.SetAlignment(eng::TextAnchor::MiddleCenter);
    Render();
    int inside = 0;
    int outside = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.02f) {
        for (float y = -0.6f; y <= 0.6f; y += 0.02f) {
            const bool lit = At(x, y).r > 0.5f;
            (std::abs(x) < 0.6f && std::abs(y) < 0.3f ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// A world canvas keeps the size and place its transform gives it (no screen is laid over it), and
// screen pointers never hit it.
TEST(WorldCanvas, KeepsItsOwnRectangleAndIsNotHitByPointers) {
    test::TestWorld tw(1.0f / 60.0f);
    tw.world().Service<eng::InputSystem>().SetScreenSize(800, 600);
    eng::GameObject& canvas = WorldCanvas({1, 2, 3}, {40, 20}, 0.5f);
    Plain("Back", canvas, Color::white);
    tw.Step();
    eng::CanvasSystem& canvases = tw.world().Service<eng::CanvasSystem>();
    canvases.Refresh();
    const eng::RectTransform& rect = *canvas.rectTransform();
    EXPECT_EQ(rect.sizeDelta(), Vector2(40, 20));
    EXPECT_EQ(rect.position(), Vector3(1, 2, 3));
    EXPECT_EQ(rect.localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(canvases.rootCanvases().empty());
    ASSERT_EQ(canvases.worldElements().size(), 1u);
    EXPECT_EQ(canvases.worldElements()[0].rect, eng::Rect(-20, -10, 40, 20));
    EXPECT_TRUE(canvases.elements().empty());
    for (const Vector2 point : {Vector2(400, 300), Vector2(1, 2), Vector2(20, 10)})
        EXPECT_EQ(canvases.Raycast(point), nullptr);
}

}  // namespace
