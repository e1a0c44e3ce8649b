#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/missions/GamaManager.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/WeaponPickUp.h"
#include "game/player/WeaponPickUpAdditional.h"
#include "support/PhysicsScene.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace test {

/// A world of 20 ms frames with the shipped content: flat ground whose top is at y = 0, a main
/// camera and the player prefab (holding its rifle once the change animation has run).
class PlayerScene : public testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    PlayerScene() : previousRoot_(eng::Content::Root()) {
        eng::Content::SetRoot(KELVANE_CONTENT_DIR);
        Kelvane::RegisterGameTypes();
        ResetInput();
        GamaManager::LevelFailFlag = false;
        MakeGround();
    }
    ~PlayerScene() override {
        ResetInput();
        GamaManager::LevelFailFlag = false;
        eng::Content::SetRoot(previousRoot_);
    }

    static void ResetInput() {
        using Kelvane::InputController;
        InputController::SetVerticalMovement(0);
        InputController::SetHorizontalMovement(0);
        InputController::SetVerticalRotation(0);
        InputController::SetHorizontalRotation(0);
        InputController::SetIsRun(false);
    }

    /// The template of a shipped prefab ("Weapons/Rifle").
    eng::GameObject& Template(const std::string& name) {
        std::vector<eng::ContentProblem> problems;
        eng::GameObject* root = eng::PrefabStore::Of(tw.world()).Get(name, problems).root;
        EXPECT_TRUE(root && problems.empty()) << name;
        return *root;
    }

    /// The player prefab standing at `feet`, facing +Z.
    Kelvane::PlayerBehaviour& SpawnPlayer(eng::Vector3 feet = {0, 0, 0}) {
        eng::GameObject& player =
            eng::Instantiate(Template("Player/Player"), feet, eng::Quaternion::identity);
        return *player.GetComponent<Kelvane::PlayerBehaviour>();
    }

    /// The player with its starting weapon in hand and the change animation over.
    Kelvane::PlayerBehaviour& ArmedPlayer(eng::Vector3 feet = {0, 0, 0}) {
        Kelvane::PlayerBehaviour& player = SpawnPlayer(feet);
        const auto inHand = [&] {
            const Kelvane::PlayerWeapon* weapon = player.CurrentWeaponBehaviour();
            return weapon && weapon->gameObject().activeSelf() && !player.IsSwapingWeapon();
        };
        EXPECT_TRUE(tw.StepUntil(inHand, 100));
        return player;
    }

    /// A weapon lying in the world, as the level shows them: a copy of its prefab, at double size if
    /// it has a WeaponPickUpAdditional.
    Kelvane::PlayerWeapon& LyingWeapon(const std::string& name, eng::Vector3 position,
                                       Kelvane::PlayerBehaviour& owner);

    /// A main camera at `position` looking along `forward`.
    eng::Camera& MakeCamera(eng::Vector3 position, eng::Vector3 forward) {
        eng::GameObject& eye = eng::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition(position);
        eye.transform().SetRotation(eng::Quaternion::LookRotation(forward));
        return eye.AddComponent<eng::Camera>();
    }

    TempPrefs prefs;
    TestWorld tw{kDt};

private:
    std::string previousRoot_;
};

inline Kelvane::PlayerWeapon& PlayerScene::LyingWeapon(const std::string& name, eng::Vector3 position,
                                                       Kelvane::PlayerBehaviour& owner) {
    eng::GameObject& copy =
        eng::Instantiate(Template("Weapons/" + name), position, eng::Quaternion::identity);
    if (copy.GetComponent<Kelvane::WeaponPickUpAdditional>())
        copy.transform().SetLocalScale({2, 2, 2});
    copy.GetComponent<Kelvane::WeaponPickUp>()->parentBone =
        owner.transform().Find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    return *copy.GetComponent<Kelvane::PlayerWeapon>();
}

}  // namespace test
