/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline, and who controls a
 * tween once it is nested. A test builds its sequence first, then steps the world in frames of 0.1
 * s; playback needs no explicit start. Targets are plain floats written by the tweens, and
 * callbacks append labels to a shared event list, so both value and order can be compared. Later
 * tests cover looping, destroyed targets and the changes a sequence refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Sequence;
using eng::Tween;
using eng::Tweens;
using Events = std::vector<std::string>;

/// A sequence of three tweens of one value: A to 1, B to 2, C to 3, 0.4 s each, each reporting its
/// start and completion.
class ThreeStepSequence : public test::TweenFixture {
protected:
    ThreeStepSequence() {
        sequence_ = Tweens::NewSequence()
                        .Append(Step("A", 1))
                        .AppendCallback(Note("after A"))
                        .Append(Step("B", 2))
                        .Append(Step("C", 3))
                        .OnComplete(Note("sequence complete"))
                        .OnKill(Note("sequence kill"));
    }

    // This overload hides the inherited Step(int), so the using-declaration below is needed for
    // the tests to go on advancing frames by that name. The tween captures x_ by reference.
    Tween Step(const std::string& name, float end) {
        return FloatTo(x_, end, 0.4f).OnStart(Note(name + " start")).OnComplete(Note(name + " complete"));
    }
    using TweenFixture::Step;

    float x_ = 0;
    Sequence sequence_;
};

// Each 0.4 s tween spans four frames, so a frame moves the value by 0.25. B starts from the 1 that
// A left, and the kill callback follows completion because a finished sequence is killed
// automatically.
TEST_F(ThreeStepSequence, PlaysItsTweensOneAfterAnotherEachFromWhereThePreviousLeft) {
    const float expected[] = {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3};
    for (float value : expected) {
        Step();
        EXPECT_NEAR(x_, value, 1e-3);
    }
    EXPECT_FALSE(sequence_.IsActive());
    EXPECT_EQ(events_, (Events{"A start", "A complete", "after A", "B start", "B complete", "C start",
                               "C complete", "sequence complete", "sequence kill"}));
}

// Two frames in, A is only half done. Completing must still run the rest of the timeline in order,
// so the events equal those of a full playthrough.
TEST_F(ThreeStepSequence, KillCompletingLandsAtTheEndOfTheLastTweenRunningSkippedCallbacks) {
    Step(2);
    sequence_.Kill(true);
    EXPECT_EQ(x_, 3);
    EXPECT_FALSE(sequence_.IsActive());
    EXPECT_EQ(events_, (Events{"A start", "A complete", "after A", "B start", "B complete", "C start",
                               "C complete", "sequence complete", "sequence kill"}));
}

TEST_F(ThreeStepSequence, CompletingBeforeItStartsStillRunsEveryStepInOrder) {
    sequence_.Complete();
    EXPECT_EQ(x_, 3);
    EXPECT_EQ(events_.front(), "A start");
    EXPECT_EQ(events_.back(), "sequence kill");
}

// Five frames are 0.5 s: A has ended and B is 0.1 s in, at 1 + 0.25. Neither B nor the sequence
// reports completion, and the ten further frames change nothing.
TEST_F(ThreeStepSequence, KillWithoutCompletingStopsEverythingWhereItIs) {
    Step(5);
    sequence_.Kill();
    Step(10);
    EXPECT_NEAR(x_, 1.25, 1e-3);
    EXPECT_EQ(events_, (Events{"A start", "A complete", "after A", "B start", "sequence kill"}));
}

TEST_F(ThreeStepSequence, PausingTheSequencePausesItsTweens) {
    Step(2);
    sequence_.Pause();
    Step(3);
    EXPECT_NEAR(x_, 0.5, 1e-3);
    // PlayAll also resumes a sequence that was paused through its own handle. The paused frames
    // are not caught up: x goes on from 0.5 to 0.75.
    Tweens::PlayAll();
    Step();
    EXPECT_NEAR(x_, 0.75, 1e-3);
}

// The three nested tweens are driven by the sequence and are left out of the total.
TEST_F(ThreeStepSequence, OnlyTheSequenceCountsAsATopLevelTween) {
    Step();
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

using SequenceTiming = test::TweenFixture;

// The 0.25 s mark falls between frames, so its callback runs on the third frame, at 0.3 s. Nothing
// follows it, so completion comes in the same frame.
TEST_F(SequenceTiming, IntervalsAndCallbacksKeepTheirPlaceOnTheTimeline) {
    Sequence s = Tweens::NewSequence()
                     .AppendCallback(Note("start"))
                     .AppendInterval(0.25f)
                     .AppendCallback(Note("after 0.25"))
                     .OnComplete(Note("complete"));
    Step();
    EXPECT_EQ(events_, Events{"start"});
    Step();
    EXPECT_EQ(events_, Events{"start"});
    Step();
    EXPECT_EQ(events_, (Events{"start", "after 0.25", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

// Join shares the start of the tween appended before it, while Insert takes an absolute time. At
// 0.3 s, c is 0.1 s into its 0.2 s, hence 0.5.
TEST_F(SequenceTiming, JoinRunsAlongsideAndInsertStartsAtItsTime) {
    float a = 0;
    float b = 0;
    float c = 0;
    Tweens::NewSequence()
        .Append(FloatTo(a, 1, 0.4f))
        .Join(FloatTo(b, 1, 0.4f))
        .Insert(0.2f, FloatTo(c, 1, 0.2f));
    Step();
    EXPECT_NEAR(a, 0.25, 1e-3);
    EXPECT_NEAR(b, 0.25, 1e-3);
    EXPECT_EQ(c, 0);
    Step(2);
    EXPECT_NEAR(c, 0.5, 1e-3);
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
}

// Prepending b moves a from 0 to 0.2 s, so a is still untouched when b ends.
TEST_F(SequenceTiming, PrependPutsATweenFirstAndDelaysTheRest) {
    float a = 0;
    float b = 0;
    Tweens::NewSequence().Append(FloatTo(a, 1, 0.2f)).Prepend(FloatTo(b, 1, 0.2f));
    Step(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Step(2);
    EXPECT_EQ(a, 1);
}

// The timeline is a wait from 0 to 0.2 s, the tween from 0.2 to 0.4 s, then a sequence of no
// length. That last one must still fire its callback at 0.4 s.
TEST_F(SequenceTiming, NestedSequencesActAsIntervalsAndCallbacks) {
    float x = 0;
    Sequence delay = Tweens::NewSequence().AppendInterval(0.2f);
    Sequence finish = Tweens::NewSequence().AppendCallback(Note("finished"));
    Tweens::NewSequence().Append(delay).Append(FloatTo(x, 1, 0.2f)).Append(finish);
    Step(2);
    EXPECT_EQ(x, 0);
    Step();
    EXPECT_NEAR(x, 0.5, 1e-3);
    EXPECT_TRUE(events_.empty());
    Step();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events_, Events{"finished"});
}

// The first slot is 0.2 s of delay plus 0.2 s of tween, so b cannot start before 0.4 s.
TEST_F(SequenceTiming, ChildDelayIsPartOfItsSlot) {
    float a = 0;
    float b = 0;
    Tweens::NewSequence().Append(FloatTo(a, 1, 0.2f).SetDelay(0.2f)).Append(FloatTo(b, 1, 0.2f));
    Step(2);
    EXPECT_EQ(a, 0);
    Step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Step(2);
    EXPECT_EQ(b, 1);
}

// The loop length is no multiple of the frame, so leftover time has to carry into the next loop.
// Starting each loop on a frame boundary would stretch it to 0.4 s and give only 4 flips in 1.5 s.
TEST_F(SequenceTiming, EndlessLoopRunsALeadingCallbackAtTheStartOfEveryLoop) {
    int flips = 0;
    Sequence s = Tweens::NewSequence().AppendCallback([&] { ++flips; }).AppendInterval(0.35f).SetLoops(-1);
    Step(15);  // loops start at 0, 0.35, 0.7, 1.05 and 1.4 s
    EXPECT_EQ(flips, 5);
    EXPECT_TRUE(s.IsActive());
}

struct SequenceLoopCase {
    const char* name;
    eng::LoopType type;
    std::vector<float> values;
};

class SequenceLoops : public test::TweenFixture, public testing::WithParamInterface<SequenceLoopCase> {};

// Two loops of 0.4 s make eight frames. The frame that lands exactly on a loop's end still shows
// the end value 2; the rewind or turn shows from the frame after.
TEST_P(SequenceLoops, RestartRewindsAndYoyoPlaysBackwards) {
    float x = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(FloatTo(x, 1, 0.2f))
                     .Append(FloatTo(x, 2, 0.2f))
                     .SetLoops(2, GetParam().type);
    for (float value : GetParam().values) {
        Step();
        EXPECT_NEAR(x, value, 1e-3);
    }
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Sequence, SequenceLoops,
    testing::Values(SequenceLoopCase{"Restart", eng::LoopType::Restart, {0.5f, 1, 1.5f, 2, 0.5f, 1, 1.5f, 2}},
                    SequenceLoopCase{"Yoyo", eng::LoopType::Yoyo, {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The leading interval exposes the rewind, as no tween writes x during it. Undoing the last tween
// first takes x from 2 to 1 and then to 0; the opposite order would leave it at 1.
TEST_F(SequenceTiming, RestartPutsTargetsBackToTheirStartBeforeTheNextLoop) {
    float x = 0;
    Tweens::NewSequence()
        .AppendInterval(0.2f)
        .Append(FloatTo(x, 1, 0.2f))
        .Append(FloatTo(x, 2, 0.2f))
        .SetLoops(2, eng::LoopType::Restart);
    Step(6);
    EXPECT_EQ(x, 2);
    Step();  // 0.1 s into the second loop: both tweens rewound, the last one first
    EXPECT_EQ(x, 0);
    Step(2);
    EXPECT_NEAR(x, 0.5, 1e-3);
}

// The update type set on the sequence governs its child too: with time scale 0, x still gets 0.5 s
// of its 1 s.
TEST_F(SequenceTiming, RealTimeSequenceIgnoresTheTimeScale) {
    float x = 0;
    Tweens::NewSequence().Append(FloatTo(x, 1, 1)).SetUpdate(eng::TweenUpdateType::Unscaled);
    eng::Time::SetTimeScale(0);
    Step(5);
    EXPECT_NEAR(x, 0.5, 1e-3);
}

TEST_F(SequenceTiming, CallbackMayBuildTheNextSequence) {
    auto& go = eng::GameObject::Create("flyer");
    int legs = 0;
    // The function passes itself on as the callback and captures itself by reference, so this
    // local must outlive the steps below.
    std::function<void()> leg = [&] {
        ++legs;
        Tweens::NewSequence()
            .Append(eng::TweenShortcuts::MoveX(go.transform(), static_cast<float>(legs), 0.2f))
            .AppendCallback(leg);
    };
    leg();
    // Each leg's last frame builds the next one, which starts on the frame after.
    Step(6);
    // Legs last two frames each: x is 1 after frame 2, 2 after frame 4 and 3 after frame 6, where
    // the callback has just counted leg 4.
    EXPECT_NEAR(go.transform().position().x, 3, 1e-3);
    EXPECT_EQ(legs, 4);
}

// --- binding ---------------------------------------------------------------------------------------

TEST_F(SequenceTiming, DestroyedObjectOfAnyChildKillsTheSequenceSilently) {
    auto& go = eng::GameObject::Create("mover");
    float x = 0;
    Tween plain = FloatTo(x, 1, 1).OnComplete(Note("plain complete"));
    Sequence s = Tweens::NewSequence()
                     .Append(plain)
                     .Append(eng::TweenShortcuts::Move(go.transform(), {1, 1, 1}, 1))
                     .OnKill(Note("kill"))
                     .OnComplete(Note("complete"));
    Step(2);
    // Only the second child is bound to the object, and it has not started yet, since its slot
    // begins at 1 s. Losing it still ends the whole sequence, including the plain tween, without
    // running a callback.
    eng::Destroy(go);
    Step(2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(plain.IsActive());
    // Completing a sequence that died this way must not bring its callbacks back.
    s.Kill(true);
    EXPECT_TRUE(events_.empty());
}

// --- building rules --------------------------------------------------------------------------------

TEST_F(SequenceTiming, RefusesChildrenThatAreDeadNestedRunningOrItself) {
    float x = 0;
    eng::LogCapture log;
    Tween dead = FloatTo(x, 1, 1);
    dead.Kill();
    Tween running = FloatTo(x, 1, 1);
    Tween nested = FloatTo(x, 1, 1);
    Sequence owner = Tweens::NewSequence().Append(nested);
    // One frame gives the running tween its start, which is what makes it unfit for nesting.
    Step();
    Sequence s = Tweens::NewSequence().AppendInterval(0.5f);
    // Each Append is refused for a different reason and logs one error, so the count is 4. The
    // chain keeps working after a refusal.
    s.Append(dead).Append(running).Append(nested).Append(s);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("cannot contain itself"));
    s.OnComplete(Note("complete"));
    Step(5);
    EXPECT_EQ(events_, Events{"complete"}) << "the refused tweens did not lengthen the sequence";
}

// Five refused calls log five errors: two on the started sequence, one on the nested one, and one
// each for SetLoops and SetDelay on the nested tween.
TEST_F(SequenceTiming, CannotChangeOnceStartedOrNested) {
    float x = 0;
    eng::LogCapture log;
    Sequence started = Tweens::NewSequence().AppendInterval(1);
    Sequence inner = Tweens::NewSequence().AppendInterval(1);
    Tweens::NewSequence().Append(inner);
    Tween child = FloatTo(x, 1, 1);
    Tweens::NewSequence().Append(child);
    Step();
    started.Append(FloatTo(x, 1, 1)).AppendInterval(1);
    inner.AppendCallback([] {});
    child.SetLoops(3).SetDelay(1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 5u);
}

// An endless child would leave the sequence without an end, so it is cut to a single pass of 0.2 s
// and a message is logged.
TEST_F(SequenceTiming, NestedEndlessLoopPlaysOnce) {
    float x = 0;
    eng::LogCapture log;
    Sequence s = Tweens::NewSequence().Append(FloatTo(x, 1, 0.2f).SetLoops(-1)).OnComplete(Note("complete"));
    Step(2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events_, Events{"complete"});
    EXPECT_TRUE(log.Contains("plays once"));
}

}  // namespace
