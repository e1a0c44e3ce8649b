/*
 * Checks the shipped animation content against what the game expects of it, then plays some of it.
 * The contracts list parameters, called operations and prop bones for each controller, and the
 * content test walks the directories on disk and compares both ways, so new, missing and unused
 * files all show up. The other tests build humanoids from the shipped rig, step the world at 0.1
 * seconds a frame and read the shared EventReceiver log, the current states or the bones.
 */
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/detail/AnimationFileReader.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Instantiate.h"

namespace {

using animtest::AnimTest;
using animtest::EventReceiver;
using Type = eng::AnimatorController::ParameterType;

/// What the game's characters rely on: each controller's parameters and the operations its clips
/// call (implemented by the game's player, soldier and zombie classes), and the bones its clips
/// move when they are not the humanoid rig's (a prop's own children).
struct CharacterContract {
    std::map<std::string, Type> parameters;
    std::set<std::string> operations;
    // When this is empty, the clips' tracks must name bones of the humanoid rig; when it is not,
    // these names are the only ones allowed.
    std::set<std::string> propBones = {};
};

// The key is the controller's file name without its extension. The map is built on the first call
// and shared after that, so the returned reference stays valid.
const std::map<std::string, CharacterContract>& Contracts() {
    static const std::map<std::string, CharacterContract> contracts = {
        {"Player",
         {{{"Forward", Type::Float},
           {"Strafe", Type::Float},
           {"IsRun", Type::Bool},
           {"IsCrouch", Type::Bool},
           {"IsGrounded", Type::Bool},
           {"IsAiming", Type::Bool},
           {"WeaponMode", Type::Int},
           {"ChangeWeapon", Type::Trigger},
           {"Reload", Type::Trigger},
           {"StandGrenade", Type::Trigger},
           {"ThrowGrenade", Type::Trigger},
           {"Died", Type::Trigger},
           {"InVehicle", Type::Bool}},
          {"StartJumping", "FinishedJumping", "LandSound", "StartChangingWeapon", "UnequipEvent",
           "FinishChangingWeapon", "FinishedReloading", "GrenadeStartFlying", "GrenadeThrown",
           "PlayFootstepSound"}}},
        {"Soldier", {{{"Forward", Type::Float}, {"Strafe", Type::Float}, {"Die", Type::Trigger}}, {}}},
        {"Zombie",
         {{{"Walk", Type::Bool}, {"Run", Type::Bool}, {"Attack", Type::Bool}, {"Death", Type::Trigger}},
          {"OnAttack"}}},
        {"WeaponPickup", {{}, {}, {"Display"}}},
    };
    return contracts;
}

class AnimationContent : public AnimTest {
protected:
    AnimationContent() : AnimTest(KELVANE_CONTENT_DIR) {}
    // Base classes are constructed before members, so tw_ and the content root are ready when this
    // is initialised.
    eng::AnimationLibrary& library = tw_.world().Service<eng::AnimationLibrary>();
};

TEST_F(AnimationContent, TheRigHasEveryHumanBoneWithALimb) {
    eng::LogCapture log;
    const auto rig = library.Rig("anim/rigs/Humanoid.json");
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    for (std::size_t h = 0; h < eng::kHumanBoneCount; ++h) {
        const int index = rig->Find(eng::HumanBoneName(static_cast<eng::HumanBone>(h)));
        // A bone that is not found gives a negative index, which would turn into a huge one in the
        // cast below, so the test has to stop here.
        ASSERT_GE(index, 0) << eng::HumanBoneName(static_cast<eng::HumanBone>(h));
        const auto& limb = rig->bones()[static_cast<std::size_t>(index)].limb;
        EXPECT_NE(limb.shape, eng::RigDefinition::LimbShape::None);
        EXPECT_GT(limb.length, 0);
        EXPECT_GT(limb.radius, 0);
    }
}

TEST_F(AnimationContent, EveryShippedControllerAndClipLoadsAndNamesOnlyWhatExists) {
    const auto rig = library.Rig("anim/rigs/Humanoid.json");
    std::set<std::string> clipsUsed;
    // Walking the directory instead of the contracts means that a controller added to the content
    // fails until it gets a contract.
    for (const auto& entry : std::filesystem::directory_iterator(KELVANE_CONTENT_DIR "/anim/controllers")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // A new capture for each controller, so a message is blamed on the file that caused it.
        eng::LogCapture log;
        const auto controller = library.Controller("anim/controllers/" + name + ".json");
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        // Has to stop the test, because at() throws for a name that is not in the map.
        ASSERT_TRUE(Contracts().contains(name)) << "a controller without a contract in this test";
        const CharacterContract& contract = Contracts().at(name);

        std::map<std::string, Type> parameters;
        for (const auto& p : controller->parameters()) parameters[p.name] = p.type;
        // Maps compare without regard to the order in the file, and a parameter that is extra,
        // missing or of another type fails.
        EXPECT_EQ(parameters, contract.parameters);

        EXPECT_GE(controller->layers().size(), 1u);
        for (const auto& layer : controller->layers()) {
            for (const std::string& bone : layer.mask)
                EXPECT_GE(rig->Find(bone), 0) << layer.name << " mask " << bone;
            EXPECT_FALSE(layer.states.empty());
        }
        // A set, since several clips may call the same operation: it matters which ones are
        // called, not how often.
        std::set<std::string> operations;
        for (const auto& clip : controller->clips()) {
            // Clips are collected by name and later matched against file names, so a clip's name
            // has to equal its file's name without the extension.
            clipsUsed.insert(clip->name());
            for (const auto& track : clip->tracks()) {
                if (contract.propBones.empty())
                    EXPECT_GE(rig->Find(track.bone), 0) << clip->name() << " " << track.bone;
                else
                    EXPECT_TRUE(contract.propBones.contains(track.bone)) << clip->name() << " " << track.bone;
            }
            for (const auto& event : clip->events()) operations.insert(event.function);
        }
        // Equality works both ways: a clip must not call an operation outside the contract, and
        // each operation in it must be called by some clip.
        EXPECT_EQ(operations, contract.operations);
    }
    // The reverse check: a clip file that none of the controllers loaded above refers to is
    // reported.
    for (const auto& entry : std::filesystem::directory_iterator(KELVANE_CONTENT_DIR "/anim/clips"))
        EXPECT_TRUE(clipsUsed.contains(entry.path().stem().string()))
            << entry.path() << " is used by no controller";
}

TEST_F(AnimationContent, ThePlayersWeaponChangeCallsItsThreeStepsInOrder) {
    eng::Animator& player = Humanoid("anim/controllers/Player.json", "Player");
    player.gameObject().AddComponent<EventReceiver>();
    player.SetInteger("WeaponMode", 0);
    player.SetTrigger("ChangeWeapon");
    // 25 steps of 0.1 seconds give 2.5 seconds, enough for the change to finish and for layer 1 to
    // settle in "Armed".
    tw_.Step(25);
    EXPECT_EQ(player.GetCurrentStateName(1), "Armed");
    // The list is exact, so a step that is called twice, or fired by another layer, fails too. The
    // fixture clears the shared log before each test.
    EXPECT_EQ(EventReceiver::Log(), (std::vector<std::string>{"r:StartChangingWeapon", "r:UnequipEvent",
                                                              "r:FinishChangingWeapon"}));
}

TEST_F(AnimationContent, TheWalkCallsAFootstepOnEachStep) {
    eng::Animator& player = Humanoid("anim/controllers/Player.json", "Player");
    player.gameObject().AddComponent<EventReceiver>();
    player.SetFloat("Forward", 1);
    tw_.Step(20);  // two seconds of walking forwards: two cycles of two steps
    // The vector holds four copies of the text: two cycles with two footsteps each.
    EXPECT_EQ(EventReceiver::Log(), std::vector<std::string>(4, "r:PlayFootstepSound"));
}

TEST_F(AnimationContent, ARigBuildsItsBonesOnceAsChildObjects) {
    eng::Animator& soldier = Humanoid("anim/controllers/Soldier.json");
    eng::Rig& rig = *soldier.GetComponent<eng::Rig>();
    ASSERT_NE(rig.Bone("RightHand"), nullptr);
    EXPECT_EQ(rig.Bone("RightHand")->parent()->name(), "RightLowerArm");
    EXPECT_EQ(soldier.GetBoneTransform(eng::HumanBone::Hips), rig.Bone(eng::HumanBone::Hips));
    EXPECT_EQ(soldier.transform().childCount(), 1u);
    // Setting the same path again must not add a second skeleton, so the character still has one
    // child afterwards.
    rig.SetRigPath("anim/rigs/Humanoid.json");
    EXPECT_EQ(soldier.transform().childCount(), 1u);
    EXPECT_EQ(rig.Bone("Hips")->localPosition(), eng::Vector3(0, 0.95f, 0));
}

TEST_F(AnimationContent, ACopyOfAnAnimatedCharacterKeepsOneSkeletonAndAnimatesItsOwnBones) {
    eng::Animator& original = Humanoid("anim/controllers/Zombie.json", "Zombie");
    // Lets the original play a frame first, so that the copy is taken from a character already in
    // use.
    tw_.Step();
    eng::GameObject& copy =
        eng::Instantiate(original.gameObject(), eng::Vector3(3, 0, 0), eng::Quaternion::identity);
    auto& animator = *copy.GetComponent<eng::Animator>();
    // One child means that the copied skeleton was taken over and no second one was built beside
    // it.
    EXPECT_EQ(copy.transform().childCount(), 1u);
    // Only the copy gets the parameter, so the original staying in "Idle" shows that the two do
    // not share their state.
    animator.SetBool("Attack", true);
    tw_.Step(6);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Attack");
    EXPECT_EQ(original.GetCurrentStateName(0), "Idle");
    eng::Transform& arm = *animator.GetBoneTransform(eng::HumanBone::RightUpperArm);
    // The copy has to look up bones in its own hierarchy; a bone carried over from the original
    // would not be a child of the copy.
    EXPECT_TRUE(arm.IsChildOf(copy.transform()));
    // The copy's arm is in the attack while the original's is idle, so equal rotations would mean
    // that the clip moved the wrong arm or none.
    EXPECT_FALSE(eng::Quaternion::IsExactlyEqual(
        arm.localRotation(), original.GetBoneTransform(eng::HumanBone::RightUpperArm)->localRotation()));
}

}  // namespace
