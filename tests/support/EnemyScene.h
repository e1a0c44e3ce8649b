#pragma once

#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyDamagable.h"
#include "game/enemies/EnemyDamagableHead.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/player/EnemyBullet.h"
#include "support/PhysicsScene.h"
#include "support/PlayerScene.h"

namespace test {

/// What a soldier made by EnemyScene walks and how it fights.
struct SoldierOptions {
    std::vector<eng::Vector3> waypoints;
    float waitTime = 0;
    Kelvane::AttackMotion attackMotion = Kelvane::AttackMotion::None;
    Kelvane::SearchSettings search = Kelvane::SearchSettings::Search;
};

/// The player scene with a nav mesh over its ground, and soldiers made in code: a controller and
/// an agent on the root (on "Ignore Raycast", so sight lines pass it), eyes at 1.6 m, a body part
/// (multiplier 1) and a head part (multiplier 3) on "EnemyDamagable", and a gun whose bullets are
/// dormant copies (the gun's shots are counted, not flown).
class EnemyScene : public PlayerScene {
protected:
    EnemyScene() {
        bulletTemplate_ = &eng::GameObject::Create("EnemyBulletTemplate");
        bulletTemplate_->SetActive(false);
        bulletTemplate_->AddComponent<Kelvane::EnemyBullet>().lifeTime = 100;
    }

    /// A 3 m high wall, `size` wide along x and z, standing on the ground at (x, z).
    static void Wall(float x, float z, float sizeX, float sizeZ) {
        MakeBox("Wall", {x, 1.5f, z}, {sizeX, 3, sizeZ});
    }

    /// Bakes the nav mesh from the ground and the walls made so far.
    void Bake() {
        eng::GameObject& surface = eng::GameObject::Create("NavMesh");
        ASSERT_TRUE(surface.AddComponent<eng::NavMeshSurface>().BuildNavMesh());
    }

    using SoldierOptions = test::SoldierOptions;

    /// A soldier standing at `feet` facing `yaw` degrees from +Z; its first frame is the next step.
    Kelvane::EnemyBehaviour& Soldier(eng::Vector3 feet, float yaw = 0, const SoldierOptions& options = {}) {
        using namespace Kelvane;
        eng::GameObject& root = eng::GameObject::Create("Soldier");
        root.SetLayer(eng::Layers::IgnoreRaycast);
        root.transform().SetPositionAndRotation(feet, eng::Quaternion::Euler(0, yaw, 0));
        auto& controller = root.AddComponent<eng::CharacterController>();
        controller.SetCenter({0, 1, 0});
        controller.SetHeight(2);
        controller.SetRadius(0.4f);
        root.AddComponent<eng::NavMeshAgent>();

        eng::GameObject& eyes = Child(root, "Eyes", {0, 1.6f, 0});
        eng::GameObject& body = Child(root, "Body", {0, 0.9f, 0});
        body.SetLayer(eng::Layers::EnemyDamagable);
        body.AddComponent<eng::BoxCollider>().SetSize({0.6f, 1.4f, 0.4f});
        body.AddComponent<EnemyDamagable>();
        eng::GameObject& head = Child(root, "Head", {0, 1.7f, 0});
        head.SetLayer(eng::Layers::EnemyDamagable);
        head.AddComponent<eng::SphereCollider>().SetRadius(0.15f);
        head.AddComponent<EnemyDamagableHead>()._damageMultiplier = 3;
        eng::GameObject& gun = Child(root, "Gun", {0.25f, 1.3f, 0.3f});
        eng::GameObject& muzzle = Child(gun, "Muzzle", {0, 0, 0.4f});
        auto& weapon = gun.AddComponent<EnemyWeapon>();
        weapon.BulletTemplate = bulletTemplate_;
        weapon.BulletPosition = &muzzle.transform();

        auto& enemy = root.AddComponent<EnemyBehaviour>();
        enemy.VisionSettings.VisionPosition = &eyes.transform();
        enemy.VisionSettings.VisionLayers = eng::LayerMask((1u << eng::Layers::Default) | (1u << eng::Layers::Player));
        enemy.WeaponSettings.Weapon = &weapon;
        enemy.SettingsIK.Spine = &Child(root, "Spine", {0, 1.1f, 0}).transform();
        enemy.AI_Behaviour.AttackMotion = options.attackMotion;
        enemy.AI_Behaviour.SearchSettings = options.search;
        for (const eng::Vector3& point : options.waypoints)
            enemy.PatrollingSettings.Waypoints.push_back(
                {eng::Ref<eng::Transform>(&Child(*waypointRoot(), "Waypoint", point).transform()), options.waitTime});
        return enemy;
    }

    static std::string_view State(const Kelvane::EnemyBehaviour& enemy) {
        return Kelvane::EnemyBehaviour::EnemyBehaviourDebugFriend(enemy).StateName();
    }

    /// Steps until the soldier is in `state`, at most `maxFrames`.
    bool StepUntilState(const Kelvane::EnemyBehaviour& enemy, std::string_view state, int maxFrames) {
        return tw.StepUntil([&] { return State(enemy) == state; }, maxFrames);
    }

    static eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector3 local) {
        eng::GameObject& child = eng::GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition(local);
        return child;
    }

    /// Puts the player's feet at `feet` (the controller follows a moved transform).
    static void Teleport(Kelvane::PlayerBehaviour& player, eng::Vector3 feet) { player.transform().SetPosition(feet); }

    eng::GameObject* bulletTemplate_ = nullptr;

private:
    eng::GameObject* waypointRoot() {
        if (!waypoints_)
            waypoints_ = &eng::GameObject::Create("Waypoints");
        return waypoints_;
    }
    eng::GameObject* waypoints_ = nullptr;
};

}  // namespace test
