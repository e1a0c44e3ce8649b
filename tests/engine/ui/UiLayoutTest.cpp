#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/core/math/Rect.h"
#include "engine/core/object/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace {

using eng::Rect;
using eng::Vector2;

struct Placement {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    /// The rectangle expected in canvas units from the canvas's bottom-left corner, for a canvas W x H.
    std::function<Rect(float W, float H)> expected;
};

const Placement kPlacements[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     [](float W, float H) { return Rect(W / 2 + 10 - 50, H / 2 + 20 - 25, 100, 50); }},
    {"bottom left",
     {0, 0},
     {0, 0},
     {0, 0},
     {5, 5},
     {40, 30},
     [](float, float) { return Rect(5, 5, 40, 30); }},
    {"top right, pivot at its own top right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {60, 20},
     [](float W, float H) { return Rect(W - 70, H - 30, 60, 20); }},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     [](float W, float H) { return Rect(10, 10, W - 20, H - 20); }},
    {"stretched along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 8},
     {-40, 30},
     [](float W, float) { return Rect(20, 8, W - 40, 30); }},
    {"centre anchor, top-left pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {80, 40},
     [](float W, float H) { return Rect(W / 2, H / 2 - 40, 80, 40); }},
};

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{800, 600}, {1600, 900}};

struct Mode {
    const char* name;
    eng::ScaleMode mode;
    /// The scale expected on each screen of kScreens.
    float scale[2];
};
// 1600 x 900 against 800 x 600 is twice as wide and 1.5 times as tall; halfway between on the
// logarithmic scale is the square root of their product.
const Mode kModes[] = {{"constant pixel size", eng::ScaleMode::ConstantPixelSize, {1, 1}},
                       {"scale with screen size", eng::ScaleMode::ScaleWithScreenSize, {1, std::sqrt(3.0f)}}};

void ExpectRect(const Rect& got, const Rect& want, const std::string& where) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << where;
    EXPECT_NEAR(got.y, want.y, 0.01f) << where;
    EXPECT_NEAR(got.width, want.width, 0.01f) << where;
    EXPECT_NEAR(got.height, want.height, 0.01f) << where;
}

class UiLayoutTest : public test::UiFixture {};

TEST_F(UiLayoutTest, AnchorsAndPivotsPlaceElementsForEveryScreenAndScaleMode) {
    auto& scaler = canvas().AddComponent<eng::CanvasScaler>();
    scaler.SetReferenceResolution({800, 600});
    scaler.SetMatchWidthOrHeight(0.5f);
    for (const Mode& mode : kModes) {
        scaler.SetUiScaleMode(mode.mode);
        for (int s = 0; s < 2; ++s) {
            input().SetScreenSize(kScreens[s].width, kScreens[s].height);
            for (const Placement& p : kPlacements) {
                eng::GameObject& object = Box(p.name, canvas(), {}, {});
                eng::RectTransform& rect = *object.rectTransform();
                rect.SetAnchorMin(p.anchorMin);
                rect.SetAnchorMax(p.anchorMax);
                rect.SetPivot(p.pivot);
                rect.SetAnchoredPosition(p.anchoredPosition);
                rect.SetSizeDelta(p.sizeDelta);
                canvases().Refresh();

                const std::string where = std::string(mode.name) + ", " + std::to_string(kScreens[s].width) +
                                          "x" + std::to_string(kScreens[s].height) + ", " + p.name;
                const float scale = mode.scale[s];
                EXPECT_NEAR(canvas_->scaleFactor(), scale, 1e-4f) << where;
                const float W = static_cast<float>(kScreens[s].width) / scale;
                const float H = static_cast<float>(kScreens[s].height) / scale;
                const Rect inCanvas = p.expected(W, H);
                const Rect onScreen(inCanvas.x * scale, inCanvas.y * scale, inCanvas.width * scale,
                                    inCanvas.height * scale);
                ASSERT_EQ(canvases().elements().size(), 1u) << where;
                ExpectRect(canvases().elements()[0].toScreen.Bounds(rect.rect()), onScreen, where);
                // The transform's own world positions agree: an overlay canvas's world is the screen.
                const eng::Vector3 corner = rect.TransformPoint({rect.rect().xMin(), rect.rect().yMin(), 0});
                EXPECT_NEAR(corner.x, onScreen.x, 0.01f) << where;
                EXPECT_NEAR(corner.y, onScreen.y, 0.01f) << where;
                world_.world().DestroyImmediate(object);
            }
        }
    }
}

TEST_F(UiLayoutTest, ChildrenAreAnchoredInTheirParentsRectangle) {
    eng::GameObject& parent = Element("Parent", canvas(), {}, {});
    eng::RectTransform& p = *parent.rectTransform();
    p.SetAnchorMin({0, 0});
    p.SetAnchorMax({1, 1});
    p.SetPivot({0.5f, 0.5f});
    p.SetSizeDelta({-100, -100});  // 50 in from every edge of the 800 x 600 canvas
    eng::GameObject& child = Box("Child", parent, {}, {30, 30});
    eng::RectTransform& c = *child.rectTransform();
    c.SetAnchorMin({1, 0.5f});
    c.SetAnchorMax({1, 0.5f});
    c.SetPivot({0.5f, 0.5f});
    c.SetAnchoredPosition({-20, 0});
    canvases().Refresh();
    ExpectRect(canvases().elements()[0].toScreen.Bounds(c.rect()), Rect(800 - 50 - 20 - 15, 300 - 15, 30, 30),
               "child");
    // Turned about its centre, the parent takes the child round with it (x towards y).
    p.SetLocalEulerAngles({0, 0, 90});
    canvases().Refresh();
    const eng::Vector3 centre = c.TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400, 0.01f);
    EXPECT_NEAR(centre.y, 300 + (350 - 20), 0.01f);
}

TEST_F(UiLayoutTest, DrawOrderFollowsTheHierarchyAndTheCanvasSortingOrder) {
    eng::GameObject& back = Box("Back", canvas(), {}, {10, 10});
    Box("BackChild", back, {}, {10, 10});
    Box("Front", canvas(), {}, {10, 10});
    eng::GameObject& overObject = eng::GameObject::Create("Over", true);
    auto& over = overObject.AddComponent<eng::Canvas>();
    Box("OnTop", overObject, {}, {10, 10});
    over.SetSortingOrder(-1);
    canvases().Refresh();
    auto order = [this] {
        std::string names;
        for (const auto& e : canvases().elements()) names += e.graphic->name() + " ";
        return names;
    };
    EXPECT_EQ(order(), "OnTop Back BackChild Front ");
    over.SetSortingOrder(1);
    canvases().Refresh();
    EXPECT_EQ(order(), "Back BackChild Front OnTop ");
    back.transform().SetAsLastSibling();
    canvases().Refresh();
    EXPECT_EQ(order(), "Front Back BackChild OnTop ");
    // Everything on a canvas is on the interface layer: what is there when it is switched on, hidden
    // objects too, and what is added later from the next layout on.
    EXPECT_EQ(back.transform().GetChild(0)->gameObject().layer(), eng::Layers::UI);
    eng::GameObject& later = eng::GameObject::Create("Later", true);
    eng::GameObject& hidden = eng::GameObject::Create("Hidden", true);
    hidden.SetActive(false);
    hidden.transform().SetParent(&later.transform(), false);
    eng::GameObject& third = eng::GameObject::Create("Third", true);
    later.transform().SetParent(&third.transform(), false);
    third.AddComponent<eng::Canvas>();
    EXPECT_EQ(hidden.layer(), eng::Layers::UI);
    eng::GameObject& added = Box("Added", back, {}, {1, 1});
    EXPECT_EQ(added.layer(), eng::Layers::Default);
    canvases().Refresh();
    EXPECT_EQ(added.layer(), eng::Layers::UI);
}

TEST_F(UiLayoutTest, CameraCanvasFillsTheViewAndScreenPointsMapOntoItsPlane) {
    eng::GameObject& eye = eng::GameObject::Create("Eye");
    eye.transform().SetPosition({0, 2, -10});
    auto& camera = eye.AddComponent<eng::Camera>();
    camera.SetPixelSize(kWidth, kHeight);
    canvas_->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(&camera);
    canvas_->SetPlaneDistance(5);
    eng::GameObject& box = Box("Box", canvas(), {200, 100}, {100, 50});
    canvases().Refresh();
    ExpectRect(canvases().elements()[0].toScreen.Bounds(box.rectTransform()->rect()), Rect(200, 100, 100, 50),
               "box");

    Vector2 local{-1, -1};
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box.rectTransform(),
                                                                              {225, 110}, &camera, local));
    EXPECT_NEAR(local.x, 25, 0.05f);
    EXPECT_NEAR(local.y, 10, 0.05f);
    EXPECT_TRUE(
        eng::RectTransformUtility::RectangleContainsScreenPoint(*box.rectTransform(), {299, 149}, &camera));
    EXPECT_FALSE(
        eng::RectTransformUtility::RectangleContainsScreenPoint(*box.rectTransform(), {301, 149}, &camera));

    // Turned edge-on to the ray through the point, or behind the camera, the plane gives no point,
    // and `local` stays.
    box.transform().SetLocalEulerAngles({0, 90, 0});
    local = {7, 7};
    EXPECT_FALSE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box.rectTransform(),
                                                                               {400, 300}, &camera, local));
    EXPECT_EQ(local, Vector2(7, 7));
    box.transform().SetLocalEulerAngles({0, 0, 0});
    eye.transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box.rectTransform(),
                                                                               {225, 110}, &camera, local));
}

TEST_F(UiLayoutTest, OverlayPointsMapThroughTurnedAndScaledElements) {
    eng::GameObject& box = Box("Box", canvas(), {300, 200}, {100, 100});
    eng::RectTransform& rect = *box.rectTransform();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({350, 250});
    rect.SetLocalEulerAngles({0, 0, 90});
    rect.SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(
        eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {350, 290}, nullptr, local));
    // 40 pixels up the screen is 20 units along the element's x, which now points up.
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    canvases().Refresh();
    EXPECT_EQ(canvases().Raycast({350, 340}), &canvases().elements()[0]);
    EXPECT_EQ(canvases().Raycast({350, 360}), nullptr);
}

}  // namespace
