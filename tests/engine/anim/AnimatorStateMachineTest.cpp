#include <cmath>
#include <functional>

#include "engine/anim/AnimFixture.h"
#include "engine/core/log/Log.h"

namespace {

using animtest::AnimTest;
using eng::Animator;

class AnimatorStateMachine : public AnimTest {
protected:
    Animator& animator = Character("anim/controllers/Machine.json");
};

TEST_F(AnimatorStateMachine, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
    animator.SetTrigger("Fire");
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Shoot");
    // Shoot lasts 0.5 s and returns to Idle at its exit time; the spent trigger does not send it back.
    tw_.Step(8);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    tw_.Step(5);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");

    animator.SetTrigger("Fire");
    animator.ResetTrigger("Fire");
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorStateMachine, ATriggerSetForTwoLayersIsSeenByBothBeforeItIsSpent) {
    animator.SetTrigger(Animator::StringToHash("Dash"));
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Dashing");
    EXPECT_EQ(animator.GetCurrentStateName(1), "Dashing");
    tw_.Step(12);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator.GetCurrentStateName(1), "Waiting");
}

struct ConditionCase {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
};

TEST_F(AnimatorStateMachine, TransitionsFireOnlyWhenTheirConditionsHold) {
    const ConditionCase cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float at the threshold", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Walk"},
        {"float above by id", [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 0.6f); }, "Walk"},
        {"int not equal", [](Animator& a) { a.SetInteger("Mode", 1); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("Mode", 2); }, "Special"},
        {"int less", [](Animator& a) { a.SetInteger("Mode", -1); }, "Low"},
        {"bool of another state's transition", [](Animator& a) { a.SetBool("Armed", true); }, "Idle"},
    };
    for (const ConditionCase& c : cases) {
        Animator& a = Character("anim/controllers/Machine.json", c.what);
        c.set(a);
        tw_.Step(4);
        EXPECT_EQ(a.GetCurrentStateName(0), c.state) << c.what;
    }
}

TEST_F(AnimatorStateMachine, ConditionsThatStopHoldingTakeTheStateBack) {
    animator.SetInteger("Mode", 2);
    tw_.Step();
    ASSERT_EQ(animator.GetCurrentStateName(0), "Special");
    animator.SetInteger("Mode", 3);
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    // Low returns only when both of its conditions hold.
    animator.SetInteger("Mode", -1);
    animator.SetBool("Armed", true);
    tw_.Step();
    ASSERT_EQ(animator.GetCurrentStateName(0), "Low");
    animator.SetInteger("Mode", 0);
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Low");
    animator.SetBool("Armed", false);
    tw_.Step();
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorStateMachine, AnExitTimeHoldsTheTransitionBackUntilItIsReached) {
    animator.SetFloat("Speed", 1);
    animator.SetBool("Armed", true);
    tw_.StepUntil([&] { return !animator.IsInTransition(0) && animator.GetCurrentStateName(0) == "Walk"; },
                  10);
    ASSERT_EQ(animator.GetCurrentStateName(0), "Walk");
    // Walk → Tired waits for normalised time 2 although its condition holds from the start.
    tw_.StepUntil([&] { return animator.GetCurrentNormalizedTime(0) >= 1.85f; }, 40);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Walk");
    tw_.Step(3);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Tired");
}

TEST_F(AnimatorStateMachine, ACrossFadeBlendsBothStatesForItsDuration) {
    eng::Transform& hips = *animator.transform().Find("Hips");
    animator.SetFloat("Speed", 1);
    tw_.Step();
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator.GetNextStateName(0), "Walk");
    tw_.Step();
    // Idle turns the hips towards 90° about Y over its first half; Walk holds them at 45°.
    // A third of the way into the 0.3 s fade, the pose lies between the two.
    const float blended = hips.localEulerAngles().y;
    const float idleAlone = 90.0f * 0.4f;
    EXPECT_GT(blended, idleAlone + 1);
    EXPECT_LT(blended, 45.0f - 1);
    tw_.Step(2);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetCurrentStateName(0), "Walk");
    EXPECT_NEAR(hips.localEulerAngles().y, 45.0f, 0.01f);
}

TEST_F(AnimatorStateMachine, ClipsAreSampledBetweenTheirKeys) {
    eng::Transform& hips = *animator.transform().Find("Hips");
    tw_.Step();
    EXPECT_NEAR(hips.localEulerAngles().y, 18.0f, 0.01f);  // slerp a fifth of the way to 90°
    animator.SetSpeed(0.5f);
    tw_.Step();
    EXPECT_NEAR(hips.localEulerAngles().y, 27.0f, 0.01f);
    animator.SetTrigger("Fire");
    tw_.Step(2);
    // Shot moves the hips up from 1 to 2 over 0.5 s. It starts at once, then one frame at half
    // speed plays 0.05 s of it.
    EXPECT_NEAR(hips.localPosition().y, 1.1f, 1e-4f);
}

TEST_F(AnimatorStateMachine, ASwitchedOffAnimatorLeavesTheBonesWhereTheyAre) {
    eng::Transform& hips = *animator.transform().Find("Hips");
    tw_.Step(2);
    animator.SetEnabled(false);
    hips.SetLocalEulerAngles({10, 0, 0});
    hips.SetLocalPosition({0, 0.3f, 0});
    tw_.Step(5);
    EXPECT_NEAR(hips.localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_EQ(hips.localPosition(), eng::Vector3(0, 0.3f, 0));
}

TEST_F(AnimatorStateMachine, RootMotionMovesTheObjectByTheHipsTravelInsteadOfTheHips) {
    Animator& walker = Character("anim/controllers/Root.json", "Walker");
    Animator& inPlace = Character("anim/controllers/Root.json", "InPlace");
    walker.transform().SetEulerAngles({0, 90, 0});  // facing +X
    walker.SetApplyRootMotion(true);
    tw_.Step(15);  // 1.5 passes of a clip that carries the hips 1 m forwards
    EXPECT_NEAR(walker.transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(walker.transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(walker.transform().Find("Hips")->localPosition().z, 0.0f, 1e-5f);
    EXPECT_NEAR(walker.transform().Find("Hips")->localPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(inPlace.transform().position(), eng::Vector3::zero);
    EXPECT_NEAR(inPlace.transform().Find("Hips")->localPosition().z, 0.5f, 1e-3f);
}

TEST_F(AnimatorStateMachine, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Sped", 1);
        animator.SetBool("Speed", true);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("no float parameter"));
    EXPECT_TRUE(log.Contains("parameter \"Speed\" is not a bool"));
    EXPECT_FALSE(animator.GetBool("Speed"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
}

}  // namespace
