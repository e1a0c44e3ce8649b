#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/PngFile.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderEnvironment.h"
#include "support/OffscreenRender.h"
#include "support/TempDir.h"

namespace {

using eng::Color;
using eng::Vector3;

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class RenderPixels : public test::OffscreenRender {};

// Seen from straight above (screen right is +X, up is +Z), a slab floats 3 units over the ground
// while the sun shines down at 45 degrees from several headings; its shadow lies 3 units along the
// sun's heading, and the ground the other way is lit.
TEST_F(RenderPixels, ShadowFallsWhereTheSunCannotReach) {
    AddCamera({0, 12, 0}, {90, 0, 0});
    eng::Light& sun = AddSun({45, 0, 0});
    sun.SetIntensity(0.6f);
    AddMesh("box", {0, -0.5f, 0}, {40, 1, 40}, {{0.6f, 0.6f, 0.6f, 1}, "", {1, 1}, false});
    AddMesh("box", {0, 3.1f, 0}, {2, 0.2f, 2});
    const float pixelsPerUnit = kHeight / 2 / (12 * std::tan(30 * eng::Mathf::Deg2Rad));
    for (float heading : {0.0f, -35.0f, 120.0f}) {
        sun.transform().SetEulerAngles({45, heading, 0});
        Render();
        const Vector3 along = eng::Quaternion::Euler(0, heading, 0) * Vector3::forward * 3.0f;
        auto at = [&](Vector3 p) {
            return Brightness(Pixel(static_cast<int>(kWidth / 2 + p.x * pixelsPerUnit),
                                    static_cast<int>(kHeight / 2 - p.z * pixelsPerUnit)));
        };
        EXPECT_GT(at(along * -1.0f), at(along) + 0.15f) << "heading " << heading;
    }
}

// Renderers that stand still are drawn from world-space batches; one that moves must show, with its
// shadow, only where it is now: while it keeps moving, and again once it has settled there.
TEST_F(RenderPixels, AMovedSlabAndItsShadowAreDrawnOnlyWhereItIsNow) {
    AddCamera({0, 12, 0}, {90, 0, 0});
    AddSun({45, 0, 0}).SetIntensity(0.6f);
    AddMesh("box", {0, -0.5f, 0}, {40, 1, 40}, {{0.6f, 0.6f, 0.6f, 1}, "", {1, 1}, false});
    eng::MeshRenderer& slab = AddMesh("box", {-4, 3.1f, 0}, {2, 0.2f, 2}, {{1, 0, 0, 1}, "", {1, 1}, false});
    const float pixelsPerUnit = kHeight / 2 / (12 * std::tan(30 * eng::Mathf::Deg2Rad));
    auto at = [&](float x, float z) {
        return Pixel(static_cast<int>(kWidth / 2 + x * pixelsPerUnit),
                     static_cast<int>(kHeight / 2 - z * pixelsPerUnit));
    };
    auto red = [](Color c) { return c.r > c.g + 0.2f; };
    auto expectSlabAt = [&](float x, const char* when) {
        EXPECT_TRUE(red(at(x, 0))) << when;
        EXPECT_FALSE(red(at(-x, 0))) << when;
        // The shadow lies 3 units along the sun's heading (+Z) from the slab.
        EXPECT_GT(Brightness(at(-x, 3)), Brightness(at(x, 3)) + 0.15f) << when;
    };
    Render();
    Render();
    expectSlabAt(-4, "standing still");
    for (int frame = 0; frame < 40; ++frame) {
        slab.transform().SetPosition({frame % 2 ? 4.0f : 4.01f, 3.1f, 0});
        Render();
    }
    expectSlabAt(4, "moving");
    for (int frame = 0; frame < 40; ++frame) Render();
    expectSlabAt(4, "settled again");
}

// Seen from above, with the sun at 45 degrees along +Z: the brightness 3 units along +Z from a
// slab (where its shadow falls) against the brightness 3 units the other way.
class SunAbove : public RenderPixels {
protected:
    void SetUp() override {
        RenderPixels::SetUp();
        camera_ = &AddCamera({0, 12, 0}, {90, 0, 0});
        AddSun({45, 0, 0}).SetIntensity(0.6f);
        AddMesh("box", {0, -0.5f, 0}, {600, 1, 40}, {{0.6f, 0.6f, 0.6f, 1}, "", {1, 1}, false});
    }
    eng::MeshRenderer& AddSlab(float x) { return AddMesh("box", {x, 3.1f, 0}, {2, 0.2f, 2}); }
    // Relative to the camera, which looks down at x.
    float ShadeAt(float x, float z) {
        const float pixelsPerUnit = kHeight / 2 / (12 * std::tan(30 * eng::Mathf::Deg2Rad));
        const float cameraX = camera_->transform().position().x;
        return Brightness(Pixel(static_cast<int>(kWidth / 2 + (x - cameraX) * pixelsPerUnit),
                                static_cast<int>(kHeight / 2 - z * pixelsPerUnit)));
    }
    bool ShadowBehind(float x) { return ShadeAt(x, -3) > ShadeAt(x, 3) + 0.15f; }

    eng::Camera* camera_ = nullptr;
};

// The casters that stand still are drawn into the shadow map once and kept: it must be drawn again
// when the camera has gone beyond what it covers, and when one of them is gone.
TEST_F(SunAbove, StandingShadowsAreDrawnAgainWhereTheCameraGoesAndWithoutACasterThatLeft) {
    AddSlab(0);
    eng::MeshRenderer& far = AddSlab(200);
    Render();
    Render();
    EXPECT_TRUE(ShadowBehind(0));
    camera_->transform().SetPosition({200, 12, 0});
    Render();
    EXPECT_TRUE(ShadowBehind(200)) << "after the camera moved";
    far.gameObject().SetActive(false);
    Render();
    EXPECT_FALSE(ShadowBehind(200)) << "after the caster left";
}

// A caster that keeps moving is drawn over the standing ones every frame; where it was must be lit
// again: while it moves, after it has been out of the sun's view, and once it is gone.
TEST_F(SunAbove, AMovingCasterLeavesNoShadowWhereItWas) {
    AddSlab(-8);
    eng::MeshRenderer& moving = AddSlab(-4);
    auto moveFrom = [&](float x, int frames, float step) {
        for (int frame = 0; frame < frames; ++frame) {
            moving.transform().SetPosition({x + step * static_cast<float>(frame), 3.1f, 0});
            Render();
        }
    };
    Render();
    moveFrom(-4, 41, 0.2f);
    EXPECT_TRUE(ShadowBehind(4));
    EXPECT_FALSE(ShadowBehind(-4));
    EXPECT_FALSE(ShadowBehind(0));
    EXPECT_TRUE(ShadowBehind(-8)) << "the standing caster keeps its shadow";
    moveFrom(1000, 3, 0.01f);
    EXPECT_FALSE(ShadowBehind(4)) << "while it moves far away";
    moveFrom(-4, 3, 0.01f);
    EXPECT_TRUE(ShadowBehind(-4)) << "back in view";
    EXPECT_FALSE(ShadowBehind(4)) << "back in view";
    moving.gameObject().SetActive(false);
    Render();
    EXPECT_FALSE(ShadowBehind(-4)) << "once it is gone";
    EXPECT_TRUE(ShadowBehind(-8)) << "once it is gone";
}

// A camera looking straight ahead along +Z at the horizon: the sky above, a lit floor below, fog
// swallowing what is far away, a transparent pane tinting an opaque wall behind it.
TEST_F(RenderPixels, SkyFogAndTransparencyShowAtTheirPixels) {
    eng::Camera& camera = AddCamera({0, 1, 0}, {0, 0, 0});
    camera.SetSkyColors({0.1f, 0.2f, 0.9f, 1}, {0.1f, 0.2f, 0.9f, 1});
    camera.SetClipPlanes(0.1f, 500);
    AddSun({50, 0, 0}).SetShadows(false);
    auto& environment = eng::GameObject::Create("Environment").AddComponent<eng::RenderEnvironment>();
    environment.SetFog(true);
    environment.SetFogColor({1, 0, 0, 1});
    environment.SetFogRange(20, 60);
    AddMesh("box", {0, -0.5f, 200}, {400, 1, 400});
    AddMesh("box", {-2, 1, 6}, {2, 4, 0.2f});  // a white wall, left of centre
    AddMesh("box", {-2, 1, 5}, {3, 3, 0.1f}, {{0, 1, 0, 0.5f}, "", {1, 1}, true});  // a green pane before it
    Render();
    const Color sky = Pixel(kWidth / 2, 2);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_LT(sky.r, 0.2f);
    const Color nearFloor = Pixel(kWidth / 2 + 20, kHeight - 2);
    EXPECT_GT(nearFloor.g, 0.5f) << "a white floor near the camera keeps its colour";
    // Half a pixel below the horizon the floor is over 100 units away.
    const Color farFloor = Pixel(kWidth / 2 + 20, kHeight / 2);
    EXPECT_GT(farFloor.r, 0.9f);
    EXPECT_LT(farFloor.g, 0.15f) << "the far floor is lost in red fog";
    const Color behindGlass = Pixel(kWidth / 2 - 14, kHeight / 2);
    EXPECT_GT(behindGlass.g, behindGlass.r + 0.2f) << "the pane tints the wall green";
    EXPECT_GT(behindGlass.r, 0.25f) << "and lets the white wall show through";
}

TEST_F(RenderPixels, MissingContentDrawsAMagentaCheckerAndLogsOnce) {
    AddCamera({0, 0, -3}, {0, 0, 0});
    AddSun({30, 0, 0}).SetShadows(false);
    eng::LogCapture log;
    AddMesh("meshes/NoSuchMesh.json", {0, 0, 0}, {4, 4, 1});
    AddMesh("box", {0, 0, 0}, {0.1f, 0.1f, 0.1f},
            {{1, 1, 1, 1}, "textures/NoSuchTexture.png", {1, 1}, false});
    Render();
    Render();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("NoSuchMesh"));
    EXPECT_TRUE(log.Contains("NoSuchTexture"));
    int magenta = 0;
    for (int x = 20; x < kWidth - 20; ++x) {
        const Color c = Pixel(x, kHeight / 4);
        magenta += c.r > 0.4f && c.b > 0.4f && c.g < 0.2f ? 1 : 0;
    }
    EXPECT_GT(magenta, 10);
}

// Standing items are drawn from texture arrays, one per texture size: each must still show its own
// texture, an image file of another size and plain colour among them.
TEST_F(RenderPixels, StandingItemsShowTheirOwnTexturesOfAnySize) {
    test::TempDir content;
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(content.path());
    std::vector<std::uint8_t> yellow;
    for (int i = 0; i < 4 * 4; ++i) yellow.insert(yellow.end(), {255, 230, 0, 255});
    ASSERT_TRUE(eng::PngFile::Write(eng::Texture(4, 4, yellow), content.path() + "/yellow.png"));
    AddCamera({0, 0, -7}, {0, 0, 0});
    AddSun({30, 0, 0}).SetShadows(false);
    struct Case {
        const char* texture;
        Color color;
        bool (*looksRight)(Color);
    };
    const Case cases[] = {
        {"grass", Color::white, [](Color c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }},
        {"yellow.png", Color::white, [](Color c) { return c.r > 0.5f && c.g > 0.5f && c.b < 0.2f; }},
        {"water", Color::white, [](Color c) { return c.b > c.r + 0.1f; }},
        {"", {1, 0, 0, 1}, [](Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }},
    };
    for (int i = 0; i < 4; ++i)
        AddMesh("box", {-3.0f + 2.0f * static_cast<float>(i), 0, 0}, {1.6f, 1.6f, 1.6f},
                {cases[i].color, cases[i].texture, {1, 1}, false});
    Render();
    Render();
    const float pixelsPerUnit = kHeight / 2 / (6.2f * std::tan(30 * eng::Mathf::Deg2Rad));
    for (int i = 0; i < 4; ++i) {
        const float x = -3.0f + 2.0f * static_cast<float>(i);
        const Color c = Pixel(static_cast<int>(kWidth / 2 + x * pixelsPerUnit), kHeight / 2);
        EXPECT_TRUE(cases[i].looksRight(c)) << cases[i].texture << ": " << c.r << " " << c.g << " " << c.b;
    }
    eng::Content::SetRoot(previousRoot);
}

// Round shapes that span only a few pixels are drawn from their coarse versions, whether they stand
// still (static batches) or move (instanced); near the camera they keep all their triangles.
TEST_F(RenderPixels, SmallRoundShapesAreDrawnFromTheirCoarseVersions) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    AddSun({50, 0, 0}).SetShadows(false);
    const eng::Material red{{1, 0, 0, 1}, "", {1, 1}, false};
    eng::MeshRenderer& standing = AddMesh("sphere", {-0.6f, 0, 2.5f}, {1, 1, 1}, red);
    eng::MeshRenderer& moving = AddMesh("sphere", {0.6f, 0, 2.5f}, {1, 1, 1}, red);
    const auto sphere = eng::PrimitiveMeshes::ByName("sphere");
    const std::int64_t full = static_cast<std::int64_t>(sphere->triangleCount());
    const std::int64_t coarse = static_cast<std::int64_t>(sphere->distant()->triangleCount());
    const std::int64_t sky = 1;
    auto drawFrames = [&](int frames, float z) {
        for (int f = 0; f < frames; ++f) {
            moving.transform().SetPosition({0.6f + (f % 2 ? 0.001f : 0.0f), 0, z});
            Render();
        }
    };
    drawFrames(3, 2.5f);
    EXPECT_EQ(renderer_->stats().triangles, sky + 2 * full) << "near";
    standing.transform().SetPosition({-0.6f, 0, 15});
    drawFrames(40, 15);  // long enough for the standing one to settle again
    EXPECT_EQ(renderer_->stats().triangles, sky + 2 * coarse) << "far";
    const float pixelsPerUnit = kHeight / 2 / (15 * std::tan(30 * eng::Mathf::Deg2Rad));
    for (float x : {-0.6f, 0.6f}) {
        const Color c = Pixel(static_cast<int>(kWidth / 2 + x * pixelsPerUnit), kHeight / 2);
        EXPECT_GT(c.r, c.g + 0.2f) << "the far sphere at x " << x << " still shows";
    }
}

TEST_F(RenderPixels, ACityOfBoxesIsAFewInstancedDrawsAndCulledBehindTheCamera) {
    AddCamera({0, 5, 0}, {10, 0, 0});
    AddSun({50, 30, 0});
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) * 3 - 60;
        const float z = static_cast<float>(i / 40) * 3 + 5;
        AddMesh("box", {x, 1, z}, {1, 2, 1}, {{1, 1, 1, 1}, i % 2 ? "concrete" : "wood", {1, 1}, false});
        AddMesh("box", {x, 1, -z}, {1, 2, 1});  // behind the camera
    }
    Render();
    const eng::RenderStats& stats = renderer_->stats();
    // Sky, two textures in the main pass, one mesh in the shadow pass.
    EXPECT_LE(stats.drawCalls, 4);
    EXPECT_LT(stats.visibleRenderers, 1000);
    EXPECT_GT(stats.visibleRenderers, 300);
    // GPU time arrives a few frames late and is a frame's worth of milliseconds, not a total.
    Render();
    Render();
    EXPECT_GT(renderer_->stats().gpuMilliseconds, 0);
    EXPECT_LT(renderer_->stats().gpuMilliseconds, 5000);
}

}  // namespace
