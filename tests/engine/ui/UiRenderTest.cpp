#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "support/OffscreenRender.h"

namespace {

using eng::Color;
using eng::Rect;

/// The gallery scene drawn for real into an offscreen frame (Mesa, no display), at half its
/// reference size, so its canvas scales by 0.5.
class UiRenderTest : public test::OffscreenRender {
protected:
    static constexpr int kGalleryWidth = 640;
    static constexpr int kGalleryHeight = 360;

    UiRenderTest() {
        width_ = kGalleryWidth;
        height_ = kGalleryHeight;
    }
    void SetUp() override {
        OffscreenRender::SetUp();
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        world_->world().Service<eng::InputSystem>().SetScreenSize(width_, height_);
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Demo_UI"));
    }
    void TearDown() override {
        OffscreenRender::TearDown();
        eng::Content::SetRoot(previousRoot_);
    }

    /// The screen rectangle (pixels from the bottom left) of the graphic on the named object.
    Rect Place(const std::string& name) {
        eng::GameObject* object = eng::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        for (const auto& e : world_->world().Service<eng::CanvasSystem>().elements()) {
            if (&e.graphic->gameObject() == object)
                return e.toScreen.Bounds(object->rectTransform()->rect());
        }
        ADD_FAILURE() << name << " is not drawn";
        return {};
    }
    /// The pixel at a point given from the bottom left, as the screen measures it.
    Color At(float x, float y) const { return Pixel(static_cast<int>(x), height_ - 1 - static_cast<int>(y)); }
    static void ExpectColor(Color got, Color want, const std::string& what) {
        constexpr float kTolerance = 3.0f / 255;
        EXPECT_NEAR(got.r, want.r, kTolerance) << what;
        EXPECT_NEAR(got.g, want.g, kTolerance) << what;
        EXPECT_NEAR(got.b, want.b, kTolerance) << what;
    }
    static Color Hex(unsigned rgb) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
    }

    std::string previousRoot_;
};

TEST_F(UiRenderTest, ButtonsShowTheTintOfTheirState) {
    Render(2);
    const Color base = Hex(0x3b74c9);
    const Rect play = Place("Play");
    ExpectColor(At(play.x + 4, play.center().y), base, "Play, normal");
    // Disabled: half as bright at 60 % over the panel.
    const Rect disabled = Place("Disabled");
    const Color panel = Hex(0x243044);
    ExpectColor(At(disabled.x + 4, disabled.center().y), base * 0.5f * 0.6f + panel * 0.4f, "Disabled");

    world_->world().Service<eng::EventSystem>().SetSelectedGameObject(eng::GameObject::Find("Play"));
    Render(10);  // past the fade
    const Color selected(std::min(base.r * 1.35f, 1.0f), std::min(base.g * 1.2f, 1.0f), base.b * 0.55f);
    ExpectColor(At(play.x + 4, play.center().y), selected, "Play, selected");
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectangleAndARadialFillCoversItsShare) {
    Render(2);
    // White text on the darker blues: pixels whose red rises well above any background's.
    auto countBright = [this](const Rect& r) {
        int bright = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                bright += At(static_cast<float>(x), static_cast<float>(y)).r > 0.5f ? 1 : 0;
        }
        return bright;
    };
    EXPECT_GT(countBright(Place("Play")), 15);
    EXPECT_GT(countBright(Place("Wrapped")), 150);
    EXPECT_EQ(countBright(Place("RadialBack")), 0);

    // The radial fill at a quarter, from the top, clockwise: the top right quarter only.
    const Rect r = Place("RadialFill");
    const Color fill = Hex(0x4fc36b);
    const Color back = Hex(0x3a4558);
    const float w = r.width / 4;
    const float h = r.height / 4;
    ExpectColor(At(r.xMax() - w, r.yMax() - h), fill, "top right");
    ExpectColor(At(r.xMin() + w, r.yMax() - h), back, "top left");
    ExpectColor(At(r.xMin() + w, r.yMin() + h), back, "bottom left");
    ExpectColor(At(r.xMax() - w, r.yMin() + h), back, "bottom right");
}

}  // namespace
