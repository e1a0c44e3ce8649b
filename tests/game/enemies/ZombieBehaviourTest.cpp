#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "support/EnemyScene.h"
#include "support/EventRecorder.h"

namespace {

using Kelvane::ZombieBehaviour;
using Zorvik::Events;

class Zombies : public test::EnemyScene {
protected:
    /// A zombie with the shipped controller (its attack clip calls OnAttack once per swing).
    ZombieBehaviour& Zombie(eng::Vector3 feet, float yaw) {
        eng::GameObject& root = eng::GameObject::Create("Zombie");
        root.SetLayer(eng::Layers::IgnoreRaycast);
        root.transform().SetPositionAndRotation(feet, eng::Quaternion::Euler(0, yaw, 0));
        auto& controller = root.AddComponent<eng::CharacterController>();
        controller.SetCenter({0, 1, 0});
        controller.SetHeight(2);
        controller.SetRadius(0.3f);
        root.AddComponent<eng::NavMeshAgent>();
        root.AddComponent<eng::Animator>().SetController(
            tw.world().Service<eng::AnimationLibrary>().Controller("anim/controllers/Zombie.json"));
        auto& zombie = root.AddComponent<ZombieBehaviour>();
        zombie.visionPosition = &Child(root, "Eyes", {0, 1.6f, 0}).transform();
        zombie.visionLayers = eng::LayerMask((1u << eng::Layers::Default) | (1u << eng::Layers::Player));
        return zombie;
    }

    static std::string_view State(const ZombieBehaviour& zombie) {
        return ZombieBehaviour::ZombieBehaviourDebugFriend(zombie).StateName();
    }
};

TEST_F(Zombies, EachSwingHurtsThePlayerOnceEvenWithTwoCollidersInReach) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    // A second collider of the player's layer inside the blow's sphere.
    eng::GameObject& pad = Child(player.gameObject(), "Pad", {0, 1, 0});
    pad.SetLayer(eng::Layers::Player);
    pad.AddComponent<eng::CapsuleCollider>();
    ZombieBehaviour& zombie = Zombie({0, 0, 0.9f}, 180);
    test::EventRecorder<ZombieBehaviour*> blows{Events::PlayerZombieHit};
    ASSERT_TRUE(tw.StepUntil([&] { return State(zombie) == "Attack"; }, 3));
    tw.Step(60);  // 1.2 s: one swing of the attack clip
    EXPECT_EQ(blows.count(), 1u);
    EXPECT_FLOAT_EQ(player.GetCurrentHP(), 100 - zombie.damage);
    tw.Step(60);
    EXPECT_EQ(blows.count(), 2u);
}

TEST_F(Zombies, ThePlayerDyingBeforeTheZombiesFirstFrameLeavesItStandingStill) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    ZombieBehaviour& zombie = Zombie({0, 0, 6}, 180);
    player.Die();
    tw.Step(3);
    EXPECT_EQ(State(zombie), "PlayerDied");
    EXPECT_FALSE(zombie.gameObject().GetComponent<eng::Animator>()->GetBool(ZombieBehaviour::RunHash));
}

TEST_F(Zombies, BetweenTheRadiiItNeitherChasesNorAttacks) {
    Bake();
    Kelvane::PlayerBehaviour& player = ArmedPlayer({0, 0, 0});
    ZombieBehaviour& zombie = Zombie({0, 0, 1.5f}, 180);
    tw.Step(5);
    EXPECT_EQ(State(zombie), "Idle");
    Teleport(player, {0, 0, 0.7f});
    tw.Step(2);
    EXPECT_EQ(State(zombie), "Attack");
}

}  // namespace
