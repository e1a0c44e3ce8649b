/*
 * Checks how a camera maps between screen pixels and world space, and which settings it turns
 * down. Each test builds its own TestWorld first, then creates the camera's object. Screen points
 * are in pixels, so the mapping tests set the pixel size before they project anything; x grows to
 * the right, y upwards, and z carries depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

TEST(Camera, ScreenPointsSurviveARoundTripThroughTheirRays) {
    test::TestWorld world;
    eng::GameObject& object = eng::GameObject::Create("Camera");
    object.transform().SetPosition({3, 2, -5});
    object.transform().SetEulerAngles({20, 35, 0});
    auto& camera = object.AddComponent<eng::Camera>();
    const std::tuple<int, int, float> sizes[] = {
        {1280, 720, 60}, {640, 480, 75}, {720, 1280, 40}, {100, 100, 90}};
    for (const auto& [width, height, fov] : sizes) {
        camera.SetPixelSize(width, height);
        camera.SetFieldOfView(fov);
        // Fractions of the screen, with a corner and the top edge among them. At 1280x720, {0.9,
        // 0.2} becomes pixel (1152, 144).
        for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, {0.0f, 0.0f}, {0.9f, 0.2f}, {0.25f, 1.0f}}) {
            const Vector3 screen{x * width, y * height, 0};
            const eng::Ray ray = camera.ScreenPointToRay(screen);
            for (float distance : {1.0f, 20.0f, 500.0f}) {
                // Any point along the ray must project back to the pixel the ray came from,
                // whatever its distance.
                const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(back.x, screen.x, 0.05f) << width << "x" << height << " at " << x << ", " << y;
                EXPECT_NEAR(back.y, screen.y, 0.05f) << width << "x" << height << " at " << x << ", " << y;
                EXPECT_GT(back.z, 0);
            }
        }
    }
}

TEST(Camera, ScreenAxesFollowTheWorldsLeftHandedAxes) {
    test::TestWorld world;
    eng::GameObject& object = eng::GameObject::Create("Camera");
    auto& camera = object.AddComponent<eng::Camera>();
    camera.SetPixelSize(800, 600);
    // At the origin looking along +Z: +X is to the right, +Y up, and depth is the distance along +Z.
    const Vector3 center = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(center.x, 400, 1e-3);
    EXPECT_NEAR(center.y, 300, 1e-3);
    EXPECT_NEAR(center.z, 10, 1e-4);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 400);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 300);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0);
    // Positive pitch looks down: the screen's centre ray descends.
    object.transform().SetEulerAngles({30, 0, 0});
    EXPECT_LT(camera.ScreenPointToRay({400, 300, 0}).direction.y, -0.4f);
    // The z of 10 is a depth in front of the camera. With the camera at the origin and pitched 30
    // degrees, the centre point lies at y = -10 * 0.5 = -5.
    EXPECT_NEAR(camera.ScreenToWorldPoint({400, 300, 10}).y, -10 * std::sin(30 * eng::Mathf::Deg2Rad), 1e-3);
}

TEST(Camera, RefusesImpossibleSettingsAndKeepsTheOldOnes) {
    test::TestWorld world;
    auto& camera = eng::GameObject::Create("Camera").AddComponent<eng::Camera>();
    // The capture must exist before the setters run, since each of the four refused calls has to
    // log exactly one error.
    eng::LogCapture log;
    camera.SetFieldOfView(0);
    camera.SetFieldOfView(180);
    camera.SetClipPlanes(0, 10);
    camera.SetClipPlanes(5, 2);
    // Nothing valid was set before, so the old values are the ones a new camera starts with.
    EXPECT_EQ(camera.fieldOfView(), 60);
    EXPECT_EQ(camera.nearClipPlane(), 0.3f);
    EXPECT_EQ(camera.farClipPlane(), 1000);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4u);
}

}  // namespace
