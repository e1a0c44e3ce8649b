#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Rig.h"
#include "engine/anim/RigLimbs.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "support/OffscreenRender.h"
#include "support/TestWorld.h"

namespace {

using eng::Color;
using eng::Vector3;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

class RigLimbsRender : public test::OffscreenRender {
protected:
    void SetUp() override {
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        OffscreenRender::SetUp();
    }
    void TearDown() override {
        OffscreenRender::TearDown();
        eng::Content::SetRoot(previousRoot_);
    }

    /// The frame's pixel where the world point shows.
    Color PixelAt(const eng::Camera& camera, Vector3 world) const {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(std::floor(screen.y)));
    }

    std::string previousRoot_;
};

// A character facing the camera on black, with a green body and red legs. Raising its right arm
// sideways carries the arm's limb to where there was only background.
TEST_F(RigLimbsRender, ACharacterShowsItsColoursWhereItsLimbsAreAndTheLimbsFollowTheBones) {
    eng::Camera& camera = AddCamera({0, 0.95f, -1.6f}, {0, 0, 0});
    camera.SetClear(eng::CameraClear::SolidColor);
    camera.SetBackgroundColor(Color::black);
    AddSun({30, 20, 0}).SetShadows(false);
    eng::GameObject& character = eng::GameObject::Create("Character");
    character.transform().SetEulerAngles({0, 180, 0});
    eng::Rig& rig = character.AddComponent<eng::Rig>();
    rig.SetRigPath("anim/rigs/Humanoid.json");
    auto& limbs = character.AddComponent<eng::RigLimbs>();
    eng::LimbColors colors;
    colors.body = {0.1f, 0.9f, 0.1f, 1};
    colors.legs = {0.9f, 0.1f, 0.1f, 1};
    limbs.SetColors(colors);
    Render();

    auto green = [](Color c) { return c.g > c.r + 0.25f && c.g > c.b + 0.25f; };
    auto red = [](Color c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; };
    auto background = [](Color c) { return c.r + c.g + c.b < 0.05f; };
    eng::Transform* chest = limbs.Limb("Chest");
    eng::Transform* leg = limbs.Limb("RightUpperLeg");
    ASSERT_TRUE(chest && leg);
    EXPECT_TRUE(green(PixelAt(camera, chest->position())));
    EXPECT_TRUE(red(PixelAt(camera, leg->position())));
    EXPECT_TRUE(background(PixelAt(camera, chest->position() + Vector3(0.7f, 0, 0))));

    eng::Transform& shoulder = *rig.Bone("RightUpperArm");
    eng::Transform& arm = *limbs.Limb("RightUpperArm");
    EXPECT_EQ(arm.parent(), &shoulder);
    const Vector3 raisedCentre = shoulder.TransformPoint(Vector3(0.14f, 0, 0));
    EXPECT_TRUE(background(PixelAt(camera, raisedCentre)));
    shoulder.SetLocalRotation(eng::Quaternion::FromToRotation(Vector3(0, -1, 0), Vector3(1, 0, 0)));
    EXPECT_LT((arm.position() - raisedCentre).magnitude(), 1e-4f);
    Render();
    EXPECT_TRUE(green(PixelAt(camera, raisedCentre)));
}

class RigLimbsScene : public testing::Test {
protected:
    RigLimbsScene() : previousRoot_(eng::Content::Root()) { eng::Content::SetRoot(KELVANE_CONTENT_DIR); }
    ~RigLimbsScene() override { eng::Content::SetRoot(previousRoot_); }

    std::string previousRoot_;
    test::TestWorld tw_;
};

// The demo's soldier is drawn in its scene colours with a helmet; its copy keeps exactly the
// limbs it was copied with, under its own bones.
TEST_F(RigLimbsScene, ACopyOfADrawnCharacterHasOneLimbPerBone) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Demo_Anim"));
    eng::GameObject* soldier = eng::GameObject::Find("Soldier");
    ASSERT_TRUE(soldier);
    const auto& limbs = *soldier->GetComponent<eng::RigLimbs>();
    EXPECT_TRUE(limbs.helmet());
    const auto& bones = soldier->GetComponent<eng::Rig>()->definition().bones();
    ASSERT_EQ(bones.size(), 17u);
    EXPECT_EQ(soldier->GetComponentsInChildren<eng::MeshRenderer>().size(), bones.size() + 1);
    EXPECT_TRUE(Near(limbs.Limb("Chest")->gameObject().GetComponent<eng::MeshRenderer>()->material().color,
                     limbs.colors().body));
    EXPECT_TRUE(Near(limbs.Limb("Head")->gameObject().GetComponent<eng::MeshRenderer>()->material().color,
                     limbs.colors().skin));
    tw_.Step();

    eng::GameObject& copy = eng::Instantiate(*soldier, Vector3(4, 0, 0), eng::Quaternion::identity);
    tw_.Step();
    EXPECT_EQ(copy.GetComponentsInChildren<eng::MeshRenderer>().size(), bones.size() + 1);
    const auto& copiedLimbs = *copy.GetComponent<eng::RigLimbs>();
    const auto& copiedRig = *copy.GetComponent<eng::Rig>();
    for (const auto& bone : bones) {
        eng::Transform* limb = copiedLimbs.Limb(bone.name);
        ASSERT_TRUE(limb) << bone.name;
        EXPECT_EQ(limb->parent(), copiedRig.Bone(bone.name)) << bone.name;
        EXPECT_NE(limb, limbs.Limb(bone.name)) << bone.name;
    }
    EXPECT_EQ(copiedRig.Bone("Head")->childCount(), 2u) << "the head's limb and helmet, once each";
}

TEST_F(RigLimbsScene, WithoutARigItWarnsOnceAndDrawsNothing) {
    eng::LogCapture log;
    eng::GameObject& object = eng::GameObject::Create("Bare");
    object.AddComponent<eng::RigLimbs>();
    tw_.Step(3);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("RigLimbs on \"Bare\": the object has no Rig"));
    EXPECT_EQ(object.transform().childCount(), 0u);
}

}  // namespace
