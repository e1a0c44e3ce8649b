#include <cmath>
#include <optional>

#include "engine/anim/AnimFixture.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/world/World.h"

namespace {

using animtest::AnimTest;
using eng::AvatarIKGoal;
using eng::HumanBone;
using eng::Vector3;

/// Sets the right hand's goal and the look-at point from OnAnimatorIK, as game code does.
class IKDriver : public eng::Behaviour {
public:
    AvatarIKGoal goal = AvatarIKGoal::RightHand;
    std::optional<Vector3> target;
    std::optional<Vector3> look;
    int calls = 0;
    int layer = -1;

protected:
    void OnAnimatorIK(int layerIndex) override {
        ++calls;
        layer = layerIndex;
        auto& animator = *GetComponent<eng::Animator>();
        if (target) {
            animator.SetIKPosition(goal, *target);
            animator.SetIKPositionWeight(goal, 1);
        }
        if (look) {
            animator.SetLookAtPosition(*look);
            animator.SetLookAtWeight(1);
        }
    }
};

/// Turns the spine after the animation has posed it.
class SpineTurner : public eng::Behaviour {
public:
    eng::Quaternion turn = eng::Quaternion::Euler(0, 35, 10);

protected:
    void LateUpdate() override {
        GetComponent<eng::Animator>()->GetBoneTransform(HumanBone::Spine)->SetLocalRotation(turn);
    }
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class AnimatorIK : public AnimTest {
protected:
    AnimatorIK() : AnimTest(KELVANE_CONTENT_DIR, 1.0f / 60.0f) {}

    eng::Animator& soldier = Humanoid("anim/controllers/Soldier.json");
    IKDriver& driver = soldier.gameObject().AddComponent<IKDriver>();
    eng::Transform& shoulder = *soldier.GetBoneTransform(HumanBone::RightUpperArm);
    eng::Transform& hand = *soldier.GetBoneTransform(HumanBone::RightHand);
};

TEST_F(AnimatorIK, OnlyLayersWithAnIKPassCallOnAnimatorIK) {
    tw_.Step(3);
    EXPECT_EQ(driver.calls, 3);
    EXPECT_EQ(driver.layer, 1);
}

struct Chain {
    AvatarIKGoal goal;
    HumanBone root;
    HumanBone end;
    float reach;  // how far from the chain's root the goals below lie
};

TEST_F(AnimatorIK, AGoalWithinReachIsMetByEachHandAndFoot) {
    const Chain chains[] = {{AvatarIKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightHand, 0.4f},
                            {AvatarIKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftHand, 0.4f},
                            {AvatarIKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightFoot, 0.7f},
                            {AvatarIKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftFoot, 0.7f}};
    const Vector3 directions[] = {
        {0.25f, -0.75f, 0.6f}, {-0.35f, 0.25f, 0.9f}, {0.75f, -0.5f, -0.25f}, {0, -1, 0}};
    tw_.Step();
    for (const Chain& chain : chains) {
        driver.goal = chain.goal;
        const eng::Transform& root = *soldier.GetBoneTransform(chain.root);
        const eng::Transform& end = *soldier.GetBoneTransform(chain.end);
        for (const Vector3& direction : directions) {
            driver.target = root.position() + direction.normalized() * chain.reach;
            tw_.Step();
            EXPECT_LT(Vector3::Distance(end.position(), *driver.target), 1e-3f)
                << static_cast<int>(chain.goal) << " towards " << direction.x << ", " << direction.y << ", "
                << direction.z;
        }
    }
}

TEST_F(AnimatorIK, AGoalOutOfReachStretchesTheArmTowardsItWithoutNaN) {
    tw_.Step();
    const float reach =
        Vector3::Distance(shoulder.position(),
                          soldier.GetBoneTransform(HumanBone::RightLowerArm)->position()) +
        Vector3::Distance(soldier.GetBoneTransform(HumanBone::RightLowerArm)->position(), hand.position());
    const Vector3 offsets[] = {{0, 0, 3}, {2, 2, 0}, {0, -40, 0.001f}};
    for (const Vector3& offset : offsets) {
        driver.target = shoulder.position() + offset;
        tw_.Step();
        ASSERT_TRUE(Finite(hand.position()));
        const Vector3 arm = hand.position() - shoulder.position();
        EXPECT_NEAR(arm.magnitude(), reach, 1e-3f);
        EXPECT_LT(Vector3::Angle(arm, *driver.target - shoulder.position()), 0.5f);
    }
    driver.target = shoulder.position();  // at the root: nothing to aim at
    tw_.Step();
    EXPECT_TRUE(Finite(hand.position()));
}

TEST_F(AnimatorIK, TheHeadTurnsToLookAtAPoint) {
    driver.look = soldier.transform().position() + Vector3(3, 1.6f, 2);
    tw_.Step();
    const eng::Transform& head = *soldier.GetBoneTransform(HumanBone::Head);
    EXPECT_LT(Vector3::Angle(head.forward(), *driver.look - head.position()), 0.5f);
}

TEST_F(AnimatorIK, ASpineTurnedInLateUpdateKeepsThatPoseWhenTheFrameIsDrawn) {
    auto& turner = soldier.gameObject().AddComponent<SpineTurner>();
    eng::Transform& spine = *soldier.GetBoneTransform(HumanBone::Spine);
    eng::Quaternion drawn;
    tw_.world().AddSystem(eng::FramePhase::Render, [&] { drawn = spine.localRotation(); });
    for (int frame = 0; frame < 5; ++frame) {
        tw_.Step();
        EXPECT_EQ(drawn, turner.turn);
    }
}

}  // namespace
