#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimFixture.h"
#include "engine/core/world/World.h"

namespace {

using animtest::AnimTest;
using animtest::EventReceiver;
using Calls = std::vector<std::string>;

/// A character playing the events controller with one receiver labelled "r".
class AnimationEvents : public AnimTest {
protected:
    explicit AnimationEvents(float frameTime = 0.1f) : AnimTest(KELVANE_FIXTURE_DIR "/anim", frameTime) {}

    eng::Animator& animator = Character("anim/controllers/Events.json");
    EventReceiver& receiver = animator.gameObject().AddComponent<EventReceiver>();
};

TEST_F(AnimationEvents, EachEventFiresOncePerPassOfItsClip) {
    tw_.Step(20);
    EXPECT_EQ(EventReceiver::Log(), (Calls{"r:Step1", "r:Step2", "r:Step1", "r:Step2"}));
    tw_.Step(5);
    EXPECT_EQ(EventReceiver::Log().size(), 5u);
}

TEST_F(AnimationEvents, EventsBesideTheLoopPointFireOnceOnEitherSideOfTheWrap) {
    animator.SetBool("Wrap", true);
    tw_.Step();  // enters Edges at once
    EventReceiver::Log().clear();
    tw_.Step(10);  // the first pass: 0.05 and 0.95
    EXPECT_EQ(EventReceiver::Log(), (Calls{"r:Step1", "r:Step2"}));
    tw_.Step();  // over the wrap into the second pass: only 1.05
    EXPECT_EQ(EventReceiver::Log(), (Calls{"r:Step1", "r:Step2", "r:Step1"}));
}

TEST_F(AnimationEvents, AClipWhoseWeightHasFadedToZeroFiresNothing) {
    animator.SetTrigger("Fade");
    tw_.StepUntil([&] { return !animator.IsInTransition(0) && animator.GetCurrentStateName(0) == "Still"; },
                  5);
    ASSERT_EQ(animator.GetCurrentStateName(0), "Still");
    const Calls atFadeEnd = EventReceiver::Log();
    tw_.Step(30);
    EXPECT_EQ(EventReceiver::Log(), atFadeEnd);
}

TEST_F(AnimationEvents, ALayerAtWeightZeroFiresNothingUntilItIsWeighted) {
    const auto shots = [] {
        return std::count(EventReceiver::Log().begin(), EventReceiver::Log().end(), "r:Shot");
    };
    tw_.Step(12);
    EXPECT_EQ(shots(), 0);
    animator.SetLayerWeight(1, 0.5f);
    tw_.Step(5);  // one pass of the upper layer's 0.5 s loop
    EXPECT_EQ(shots(), 1);
}

TEST_F(AnimationEvents, AReceiverDestroyedBeforeTheEventIsSkippedAndTheOthersStillCalled) {
    auto& second = animator.gameObject().AddComponent<EventReceiver>();
    second.label = "s";
    // Frame 3 passes 0.25: the first receiver is destroyed in that frame's input phase, before.
    tw_.At(3, [this] { eng::Destroy(receiver); });
    tw_.Step(3);
    EXPECT_EQ(EventReceiver::Log(), (Calls{"s:Step1"}));
    tw_.Step(5);
    EXPECT_EQ(EventReceiver::Log(), (Calls{"s:Step1", "s:Step2"}));
}

struct LongFrameCase {
    float frameTime;
    Calls calls;
};

class AnimationEventsInLongFrames : public AnimationEvents,
                                    public testing::WithParamInterface<LongFrameCase> {
protected:
    AnimationEventsInLongFrames() : AnimationEvents(GetParam().frameTime) {}
};

TEST_P(AnimationEventsInLongFrames, OneFrameOverSeveralEventsFiresEachInClipOrder) {
    tw_.Step();
    EXPECT_EQ(EventReceiver::Log(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Frames, AnimationEventsInLongFrames,
                         testing::Values(LongFrameCase{0.9f, {"r:Step1", "r:Step2"}},
                                         LongFrameCase{
                                             2.6f, {"r:Step1", "r:Step2", "r:Step1", "r:Step2", "r:Step1"}}));

}  // namespace
