/*
 * Checks single tweens from creation to death: when they start, how time, delay, loops and ease
 * shape the value, and which callbacks run in what order. Most tests make tweens on local
 * variables and then step the world in frames of 0.1 s, so a 1 s tween moves by a tenth per frame.
 * Further groups cover pausing and ids, tweens bound to objects that get destroyed, the transform
 * shortcuts, and text that types itself in. The last ones cover defaults, logging and the
 * separation of worlds, which hold the tween settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {

using eng::Tween;
using eng::Tweens;
using test::TweenFixture;

/// Runs `action` in its Update, once.
class UpdateOnce : public eng::Behaviour {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // Empties the member before the call, so the function runs once from a local and may even
        // assign a new action for the next frame.
        if (auto once = std::exchange(action, nullptr))
            once();
    }
};

using TweenLifecycle = TweenFixture;

TEST_F(TweenLifecycle, AdvancesFirstInTheFrameAfterItWasMade) {
    float x = 0;
    auto& maker = eng::GameObject::Create("maker").AddComponent<UpdateOnce>();
    maker.action = [&] { FloatTo(x, 10, 1); };
    Step();  // Update makes the tween; the tween phase of the same frame must leave it alone
    EXPECT_EQ(x, 0);
    Step();
    // One frame is 0.1 s of 1 s, a tenth of the way to 10.
    EXPECT_NEAR(x, 1, 1e-4);
}

// The start is read when the delay is over. For x that is the first frame: 4 + 0.1 * 6 = 4.6. For
// y it is the second, where the delay ends with no time left over, so y stays at 8 and then moves
// by a tenth of the remaining 2.
TEST_F(TweenLifecycle, ReadsTheStartValueWhenItStartsNotWhenItIsMade) {
    float x = 0;
    float y = 0;
    FloatTo(x, 10, 1);
    FloatTo(y, 10, 1).SetDelay(0.2f);
    x = 4;
    y = 6;
    Step();
    EXPECT_NEAR(x, 4.6, 1e-4);
    y = 8;   // still in the delay: the start value is not read yet
    Step();  // the delay ends exactly with this frame
    EXPECT_NEAR(y, 8, 1e-4);
    Step();
    EXPECT_NEAR(y, 8.2, 1e-4);
}

struct TimingCase {
    const char* name;
    float duration;
    float delay;
    // The first frame whose end reaches delay plus duration, and at least 1: 0.25 s needs 3
    // frames, and a tween of no length still needs one.
    int completeFrame;
};

class TweenTiming : public TweenFixture, public testing::WithParamInterface<TimingCase> {};

// Stopping one frame short shows that completion does not come early. The end value is compared
// exactly, so the last step must write the target itself and not an interpolated neighbour.
TEST_P(TweenTiming, CompletesAfterDelayPlusDurationAtTheEndValue) {
    float x = 0;
    int starts = 0;
    int completes = 0;
    Tween t = FloatTo(x, 5, GetParam().duration).SetDelay(GetParam().delay);
    t.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Step(GetParam().completeFrame - 1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(x, 5);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTiming,
                         testing::Values(TimingCase{"HalfSecond", 0.5f, 0, 5},
                                         TimingCase{"ZeroDuration", 0, 0, 1},
                                         TimingCase{"WithDelay", 0.5f, 0.3f, 8},
                                         TimingCase{"ZeroDurationAfterDelay", 0, 0.25f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
    const char* name;
    eng::LoopType type;
    std::vector<float> values;  // after each frame of a 0 -> 1 tween over 0.4 s, two loops
};

class TweenLoops : public TweenFixture, public testing::WithParamInterface<LoopCase> {};

// The fourth value belongs to the end of the first loop. After it, Restart jumps back to the
// start, Yoyo retraces its way to 0, and Incremental adds the same distance again, ending at 2.
TEST_P(TweenLoops, PlaysEachLoopAsItsTypeSays) {
    float x = 0;
    Tween t = FloatTo(x, 1, 0.4f).SetLoops(2, GetParam().type);
    for (float expected : GetParam().values) {
        Step();
        EXPECT_NEAR(x, expected, 1e-4);
    }
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    testing::Values(
        LoopCase{"Restart", eng::LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}},
        LoopCase{"Yoyo", eng::LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        LoopCase{"Incremental", eng::LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// OnComplete belongs to the whole tween and not to a single loop, so ten finished loops leave its
// count at 0.
TEST_F(TweenLifecycle, EndlessLoopsKeepGoing) {
    float x = 0;
    int completes = 0;
    Tween t = FloatTo(x, 1, 0.4f).SetLoops(-1, eng::LoopType::Yoyo).OnComplete([&] { ++completes; });
    Step(42);  // 10 whole loops and two frames into a forward one
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(x, 0.5, 1e-3);
    EXPECT_EQ(completes, 0);
}

// The running loop goes from 1 back to 0, so completing lands on 0 and not on the tween's nominal
// end of 1.
TEST_F(TweenLifecycle, CompletingAnEndlessLoopEndsTheCurrentLoop) {
    float x = 0;
    Tween t = FloatTo(x, 1, 0.4f).SetLoops(-1, eng::LoopType::Yoyo).OnComplete(Note("complete"));
    Step(5);  // one frame into the backward loop
    t.Complete();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(events_, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
}

// Only the three frozen frames differ: the unscaled tween goes on to 0.4 while the scaled one
// holds 0.1. With the scale back at 1 it resumes without catching up.
TEST_F(TweenLifecycle, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0;
    float real = 0;
    FloatTo(scaled, 1, 1);
    FloatTo(real, 1, 1).SetUpdate(eng::TweenUpdateType::Unscaled);
    Step();
    eng::Time::SetTimeScale(0);
    Step(3);
    EXPECT_NEAR(scaled, 0.1, 1e-4);
    EXPECT_NEAR(real, 0.4, 1e-4);
    eng::Time::SetTimeScale(1);
    Step();
    EXPECT_NEAR(scaled, 0.2, 1e-4);
}

struct EndCase {
    const char* name;
    // Ends the tween passed in; the KillAll case ignores the handle and reaches the tween through
    // the world.
    std::function<void(Tween&)> end;
};

class TweenEnding : public TweenFixture, public testing::WithParamInterface<EndCase> {};

// Three routes must give the same result. The repeated Complete and Kill(true) act on a dead
// tween, so they may not add a second pair of events.
TEST_P(TweenEnding, JumpsToTheEndRunningOnCompleteThenOnKillOnce) {
    float x = 0;
    Tween t = FloatTo(x, 3, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(2);
    GetParam().end(t);
    EXPECT_EQ(x, 3);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    t.Kill(true);
    Step(3);
    EXPECT_EQ(events_, (std::vector<std::string>{"complete", "kill"}));
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenEnding,
                         testing::Values(EndCase{"Complete", [](Tween& t) { t.Complete(); }},
                                         EndCase{"KillCompleting", [](Tween& t) { t.Kill(true); }},
                                         EndCase{"KillAllCompleting", [](Tween&) { Tweens::KillAll(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Completing has to go through the start step first, because a relative end is known only once the
// start is read: 2 + 1 = 3. Without that, x would land on 1.
TEST_F(TweenLifecycle, CompletingBeforeTheFirstFrameReadsTheStartAndLandsAtTheEnd) {
    float x = 2;
    Tween t = FloatTo(x, 1, 1).SetRelative().OnStart(Note("start")).OnComplete(Note("complete"));
    t.Complete();
    EXPECT_EQ(x, 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenLifecycle, KillWithoutCompleteLeavesTheValueWhereItGot) {
    float x = 0;
    Tween t = FloatTo(x, 1, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(3);
    t.Kill();
    Step(3);
    EXPECT_NEAR(x, 0.3, 1e-4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events_, std::vector<std::string>{"kill"});
}

// The tween ends on frame 2 but is kept. Two more frames must not report completion again, and the
// kill callback waits for the explicit Kill.
TEST_F(TweenLifecycle, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    float x = 0;
    Tween t = FloatTo(x, 1, 0.2f).SetAutoKill(false).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events_, std::vector<std::string>{"complete"});
    t.Kill();
    EXPECT_EQ(events_, (std::vector<std::string>{"complete", "kill"}));
}

// A 0.3 s tween updates on three frames, the completing one included; the two spare frames find it
// already gone.
TEST_F(TweenLifecycle, CallbacksRunInOrderAndUpdateEveryStep) {
    float x = 0;
    int updates = 0;
    FloatTo(x, 1, 0.3f)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(5);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "complete", "kill"}));
}

// The callback overwrites the slot it is being run from, so the tween must keep the running
// function alive until it returns. The replacement takes over on the next frame and not within the
// same one.
TEST_F(TweenLifecycle, CallbackMayReplaceItsOwnSlot) {
    float x = 0;
    Tween t = FloatTo(x, 1, 1);
    t.OnUpdate([&] {
        events_.push_back("first");
        t.OnUpdate(Note("second"));
    });
    Step(3);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "second", "second"}));
}

// The new tween is made while the tweens are being advanced, and it must not be picked up by the
// pass already under way.
TEST_F(TweenLifecycle, TweenMadeByACallbackStartsNextFrame) {
    float x = 0;
    float y = 0;
    FloatTo(x, 1, 0.1f).OnComplete([&] { FloatTo(y, 1, 1); });
    Step();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    Step();
    EXPECT_NEAR(y, 0.1, 1e-4);
}

// Ends tweens while the scheduler is still walking over them. They must die once each, in the
// order they were made, and the pass must cope with later entries that are already dead.
TEST_F(TweenLifecycle, CallbackMayCompleteEverythingMidUpdate) {
    float a = 0;
    float b = 0;
    float c = 0;
    Tween ta = FloatTo(a, 1, 1).OnKill(Note("a kill"));
    Tween tb = FloatTo(b, 1, 1).OnKill(Note("b kill"));
    Tweens::NewSequence().Append(FloatTo(c, 1, 1)).OnKill(Note("sequence kill"));
    ta.OnUpdate([&] {
        // Completes its own tween from inside its update, and the ones after it in the same pass.
        Tweens::KillAll(true);
        FloatTo(a, 5, 1);
    });
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"a kill", "b kill", "sequence kill"}));
    // The one left is the tween the callback made after KillAll. It starts from the completed
    // value: 1 + 0.1 * (5 - 1) = 1.4.
    EXPECT_EQ(Tweens::TotalActive(), 1);
    Step();
    EXPECT_NEAR(a, 1.4, 1e-4) << "the tween made by the callback starts on the next frame";
}

// SetRelative turns the end into an offset, so 2 goes to 2 + 3 = 5. From swaps the ends: the value
// jumps to 10 and runs back to 2, which gives 10 - 0.8 = 9.2 after one frame.
TEST_F(TweenLifecycle, RelativeAndFromTweens) {
    float relative = 2;
    float from = 2;
    FloatTo(relative, 3, 1).SetRelative();
    FloatTo(from, 10, 1).From();
    Step();
    EXPECT_NEAR(relative, 2.3, 1e-4);
    EXPECT_NEAR(from, 9.2, 1e-4);
    Step(9);
    EXPECT_EQ(relative, 5);
    EXPECT_EQ(from, 2);
}

// Halfway through, InQuad gives 0.5 * 0.5 = 0.25, where the fixture's linear default would give
// 0.5.
TEST_F(TweenLifecycle, EaseShapesTheProgress) {
    float x = 0;
    FloatTo(x, 1, 1).SetEase(eng::Ease::InQuad);
    Step(5);
    EXPECT_NEAR(x, 0.25, 1e-4);
}

// --- pause and play ------------------------------------------------------------------------------

using TweenControl = TweenFixture;

// Time spent paused does not count, so the value goes on from 0.2 and does not jump to 0.6.
TEST_F(TweenControl, PausedTweenHoldsAndResumesWhereItWas) {
    float x = 0;
    Tween t = FloatTo(x, 1, 1);
    Step(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(3);
    EXPECT_NEAR(x, 0.2, 1e-4);
    t.Play();
    Step();
    EXPECT_NEAR(x, 0.3, 1e-4);
}

// Pausing is a state and not a counter: one PlayAll undoes two PauseAll calls as well as the pause
// set through the tween's own handle. Paused tweens still count as active.
TEST_F(TweenControl, PauseAllTwiceThenPlayAllOnceResumesEverythingIncludingOwnPauses) {
    float a = 0;
    float b = 0;
    Tween ta = FloatTo(a, 1, 1);
    Tween tb = FloatTo(b, 1, 1);
    Step();
    tb.Pause();
    Tweens::PauseAll();
    Tweens::PauseAll();
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(Tweens::TotalActive(), 2);
    Step(2);
    Tweens::PlayAll();
    EXPECT_EQ(Tweens::TotalPlaying(), 2);
    Step();
    EXPECT_NEAR(a, 0.2, 1e-4);
    EXPECT_NEAR(b, 0.2, 1e-4);
    // Playing tweens that already play must not advance them twice: a gains one more tenth.
    Tweens::PlayAll();
    Step();
    EXPECT_NEAR(a, 0.3, 1e-4);
}

// Ids match as whole strings, so neither the prefix "crou" nor the longer "crouch2" is taken for
// "crouch". Kill returns how many tweens it ended, which is 0 on the second call.
TEST_F(TweenControl, IdsSelectTweensToKillAndQuery) {
    float a = 0;
    float b = 0;
    float c = 0;
    FloatTo(a, 1, 1).SetId("crouch").OnComplete(Note("a"));
    FloatTo(b, 1, 1).SetId("crouch").OnComplete(Note("b"));
    Tween other = FloatTo(c, 1, 1).SetId("crouch2");
    Step();
    EXPECT_TRUE(Tweens::IsTweening("crouch"));
    EXPECT_FALSE(Tweens::IsTweening("crou"));
    EXPECT_EQ(Tweens::Kill("crouch", true), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Tweens::IsTweening("crouch"));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill("crouch"), 0);
}

// Setters on a dead or empty handle must still return a handle, or the chain would break.
TEST_F(TweenControl, DeadAndEmptyHandlesIgnoreEveryCall) {
    float x = 0;
    Tween dead = FloatTo(x, 1, 1);
    dead.Kill();
    Tween empty;
    for (Tween* t : {&dead, &empty}) {
        t->SetId("x").SetDelay(1).SetLoops(3).SetEase(eng::Ease::InBack).OnComplete(Note("complete"));
        t->Play();
        t->Complete();
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
    }
    // Twelve frames reach past the 1 s delay, so a tween revived by the calls above would have
    // moved x by now.
    Step(12);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(Tweens::IsTweening("x"));
}

// Equality asks whether two handles refer to the same tween. Tweens with equal targets and
// settings still differ.
TEST_F(TweenControl, HandlesCompareByIdentity) {
    float x = 0;
    Tween a = FloatTo(x, 1, 1);
    Tween copy = a;
    Tween b = FloatTo(x, 1, 1);
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == b);
}

// --- binding to objects --------------------------------------------------------------------------

using TweenBinding = TweenFixture;

// The object survives until the end of the frame, so that frame still updates the tween. The count
// is taken after it and must then stand still, and not even the kill callback runs.
TEST_F(TweenBinding, DestroyedObjectKillsItsTweenSilently) {
    auto& go = eng::GameObject::Create("mover");
    int updates = 0;
    Tween t = eng::TweenShortcuts::Move(go.transform(), {10, 0, 0}, 1)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    Step(2);
    eng::Destroy(go);
    Step();  // destroyed at the end of this frame
    const int updatesBefore = updates;
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_TRUE(events_.empty());
}

TEST_F(TweenBinding, CallsOnATweenWhoseObjectIsGoneTouchNothing) {
    auto& go = eng::GameObject::Create("mover");
    // Three handles for three routes to a dead target: Complete on a, Kill on b and KillAll for c.
    // Each carries a callback that would show up if its route went through.
    Tween a = eng::TweenShortcuts::Scale(go.transform(), 2, 1).OnComplete(Note("a"));
    Tween b = eng::TweenShortcuts::MoveX(go.transform(), 2, 1).OnKill(Note("b"));
    Tween c = eng::TweenShortcuts::MoveY(go.transform(), 2, 1).OnKill(Note("c"));
    eng::Destroy(go);
    Step();
    // Between the destruction and the next tween update: every path that would write the target or
    // run a callback must notice the object is gone (AddressSanitizer checks the writes).
    a.Complete();
    b.Kill(true);
    Tweens::KillAll(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(events_.empty());
}

// A tween made from a getter and setter knows no object, so SetLink supplies the one whose end
// stops it. Two frames plus the one in which the object is destroyed make 0.3.
TEST_F(TweenBinding, GenericTweenBindsToAnyObject) {
    auto& go = eng::GameObject::Create("owner");
    float x = 0;
    Tween t = FloatTo(x, 1, 1).SetLink(go).OnKill(Note("kill"));
    Step(2);
    eng::Destroy(go);
    Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(x, 0.3, 1e-4);
    EXPECT_TRUE(events_.empty());
}

// --- shortcuts -----------------------------------------------------------------------------------

struct ShortcutCase {
    const char* name;
    // Must return a tween of 1 s, as the test runs exactly ten frames before it checks.
    std::function<Tween(eng::Transform&)> make;
    // Checks the changed component together with those that should have kept their values.
    std::function<void(const eng::Transform&)> check;
};

class TweenShortcut : public TweenFixture, public testing::WithParamInterface<ShortcutCase> {};

// The raised parent separates world from local space: the child sits at (1, 2, 3) locally but at
// (1, 12, 3) in the world. Scale components differ as well, so a shortcut that writes the wrong
// axis is noticed.
TEST_P(TweenShortcut, ReachesTheEndAndLeavesTheRestAlone) {
    auto& parent = eng::GameObject::Create("parent");
    parent.transform().SetPosition({0, 10, 0});
    auto& go = eng::GameObject::Create("child");
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetLocalPosition({1, 2, 3});
    go.transform().SetLocalScale({1, 2, 3});
    Tween t = GetParam().make(go.transform());
    Step(10);
    EXPECT_FALSE(t.IsActive());
    GetParam().check(go.transform());
}

void ExpectVector(eng::Vector3 actual, eng::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

using eng::TweenShortcuts;
using eng::Vector3;

// Expected values follow from that set-up. MoveX keeps the world height 10 + 2 = 12, while
// MoveLocal to (5, 5, 5) ends at a world height of 10 + 5 = 15.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenShortcut,
    testing::Values(
        ShortcutCase{"Move",
                     [](eng::Transform& t) {
                         return TweenShortcuts::Move(t, {5, 5, 5}, 1);
                     },
                     [](const eng::Transform& t) {
                         ExpectVector(t.position(), {5, 5, 5});
                     }},
        ShortcutCase{"MoveX", [](eng::Transform& t) { return TweenShortcuts::MoveX(t, 7, 1); },
                     [](const eng::Transform& t) {
                         ExpectVector(t.position(), {7, 12, 3});
                     }},
        ShortcutCase{"MoveZ", [](eng::Transform& t) { return TweenShortcuts::MoveZ(t, 7, 1); },
                     [](const eng::Transform& t) {
                         ExpectVector(t.position(), {1, 12, 7});
                     }},
        ShortcutCase{"MoveLocal",
                     [](eng::Transform& t) {
                         return TweenShortcuts::MoveLocal(t, {5, 5, 5}, 1);
                     },
                     [](const eng::Transform& t) {
                         ExpectVector(t.position(), {5, 15, 5});
                     }},
        ShortcutCase{"MoveLocalY", [](eng::Transform& t) { return TweenShortcuts::MoveLocalY(t, 7, 1); },
                     [](const eng::Transform& t) {
                         ExpectVector(t.localPosition(), {1, 7, 3});
                     }},
        ShortcutCase{"ScaleUniform", [](eng::Transform& t) { return TweenShortcuts::Scale(t, 4, 1); },
                     [](const eng::Transform& t) {
                         ExpectVector(t.localScale(), {4, 4, 4});
                     }},
        ShortcutCase{"ScaleZ", [](eng::Transform& t) { return TweenShortcuts::ScaleZ(t, 9, 1); },
                     [](const eng::Transform& t) {
                         ExpectVector(t.localScale(), {1, 2, 9});
                     }},
        ShortcutCase{"RotateLocalEuler",
                     [](eng::Transform& t) {
                         return TweenShortcuts::RotateLocal(t, Vector3{0, 90, 0}, 1);
                     },
                     [](const eng::Transform& t) {
                         EXPECT_TRUE(t.localRotation() == eng::Quaternion::Euler(0, 90, 0));
                     }},
        ShortcutCase{"RotateWorldQuaternion",
                     [](eng::Transform& t) {
                         return TweenShortcuts::Rotate(t, eng::Quaternion::AngleAxis(30, Vector3::right), 1);
                     },
                     [](const eng::Transform& t) {
                         EXPECT_TRUE(t.rotation() == eng::Quaternion::AngleAxis(30, Vector3::right));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// From 350 to 10 the short way is 20 degrees up through 360, so the middle is no rotation at all.
// The long way down would be at 180 there.
TEST_F(TweenBinding, EulerTweenTurnsEachAngleTheShortWay) {
    auto& go = eng::GameObject::Create("turner");
    go.transform().SetLocalEulerAngles({0, 0, 350});
    TweenShortcuts::RotateLocal(go.transform(), Vector3{0, 0, 10}, 1);
    Step(5);
    EXPECT_NEAR(eng::Quaternion::Angle(go.transform().localRotation(), eng::Quaternion::identity), 0, 1e-2);
}

// Start and end are the same orientation, so only the middle shows the turn: 180 degrees, where
// the shortest way would not move at all.
TEST_F(TweenBinding, EulerTweenBeyond360RunsTheWholeWay) {
    auto& go = eng::GameObject::Create("spinner");
    TweenShortcuts::RotateLocal(go.transform(), Vector3{0, 360, 0}, 1, eng::RotateMode::FastBeyond360);
    Step(5);
    EXPECT_NEAR(eng::Quaternion::Angle(go.transform().localRotation(), eng::Quaternion::identity), 180, 1e-2);
}

TEST_F(TweenBinding, QuaternionTweenTakesTheShortestWay) {
    auto& go = eng::GameObject::Create("turner");
    TweenShortcuts::Rotate(go.transform(), eng::Quaternion::AngleAxis(270, Vector3::up), 1);
    Step(5);
    // Halfway along the 90 degree turn the other way round, not the 270 degree one.
    EXPECT_NEAR(
        eng::Quaternion::Angle(go.transform().rotation(), eng::Quaternion::AngleAxis(-45, Vector3::up)), 0,
        1e-2);
}

// The shortcuts need a RectTransform, which this object is created with. Halfway, y is 2 + 5 = 7
// and x is untouched.
TEST_F(TweenBinding, AnchoredPositionOfInterfaceElements) {
    auto& go = eng::GameObject::Create("panel", true);
    eng::RectTransform& rect = *go.rectTransform();
    rect.SetAnchoredPosition({1, 2});
    TweenShortcuts::AnchorPosY(rect, 12, 1);
    Step(5);
    EXPECT_NEAR(rect.anchoredPosition().x, 1, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition().y, 7, 1e-4);
    // Overlaps the first tween, which has 0.5 s left and also drives y. Both end on the same
    // frame, at 12 and at 0, so the expected (0, 0) needs the newer tween's write to come last.
    TweenShortcuts::AnchorPos(rect, {0, 0}, 0.5f);
    Step(10);
    EXPECT_TRUE(rect.anchoredPosition() == eng::Vector2(0, 0));
}

// Halfway from white to clear, alpha fades along with the colour channels. The vector test relies
// on a default Vector4 being zero: half of the way to 4 is 2.
TEST_F(TweenBinding, ColorAndVectorTweensThroughTheGenericForm) {
    eng::Color color = eng::Color::white;
    eng::Vector4 v;
    Tweens::To([&] { return color; }, [&](eng::Color c) { color = c; }, eng::Color::clear, 1);
    Tweens::To([&] { return v; }, [&](eng::Vector4 value) { v = value; }, eng::Vector4{4, 4, 4, 4}, 1);
    Step(5);
    EXPECT_NEAR(color.a, 0.5, 1e-4);
    EXPECT_NEAR(color.g, 0.5, 1e-4);
    EXPECT_NEAR(v.w, 2, 1e-4);
}

// --- text ----------------------------------------------------------------------------------------

/// Whether every '<' of `text` starts a whole tag and the paired tags are balanced.
bool MarkupIsIntact(const std::string& text) {
    // Names of the tags still open, innermost last.
    std::vector<std::string> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        const std::size_t end = text.find('>', i);
        if (end == std::string::npos)
            return false;
        // The text between the brackets. For "<>" it is empty, and tag[0] then reads the
        // terminating null, which counts as an opening tag.
        std::string tag = text.substr(i + 1, end - i - 1);
        if (tag[0] == '/') {
            // A closing tag must name the innermost open one, so overlapping pairs such as
            // "<a><b></a></b>" fail. Names are compared with case.
            if (open.empty() || open.back() != tag.substr(1))
                return false;
            open.pop_back();
        } else {
            // Drops the value, so "color=#ff0000" is stored as "color" and can match "/color".
            // Without an '=' the whole tag is the name.
            open.push_back(tag.substr(0, tag.find('=')));
        }
        // Continues behind the '>', so the inside of a tag is not scanned again.
        i = end;
    }
    // Anything left was never closed, so a tag that stands alone also counts as broken here.
    return open.empty();
}

TEST_F(TweenLifecycle, TextTypesInWithMarkupIntactAtEveryStep) {
    const std::string end = "<color=#ff0000>Hi</color> <b>there</b>";
    std::vector<std::string> shown;
    Tweens::Text([&](const std::string& s) { shown.push_back(s); }, end, 1);
    Step(5);
    // "Hi there" has 8 visible characters, so half the time shows 4: "Hi t", with the bold tag
    // closed early.
    EXPECT_EQ(shown.back(), "<color=#ff0000>Hi</color> <b>t</b>");
    Step(5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "");
    EXPECT_EQ(shown.back(), end);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(MarkupIsIntact(shown[i])) << shown[i];
        if (i > 0) {
            // Ten frames share at most nine different texts, from 0 to 8 visible characters, so at
            // least one frame must skip the setter.
            EXPECT_NE(shown[i], shown[i - 1]) << "the setter runs only when the text changes";
        }
    }
}

// --- set-up --------------------------------------------------------------------------------------

using TweenSetup = TweenFixture;

// The first tween keeps the linear ease and scaled time it was made with, so time scale 0 holds it
// at 0. The second runs on real time with InQuad: 0.5 * 0.5 = 0.25.
TEST_F(TweenSetup, DefaultsApplyToTweensMadeAfterwards) {
    float before = 0;
    float after = 0;
    FloatTo(before, 1, 1);
    Tweens::SetDefaultEase(eng::Ease::InQuad);
    Tweens::SetDefaultUpdateType(eng::TweenUpdateType::Unscaled);
    FloatTo(after, 1, 1);
    eng::Time::SetTimeScale(0);
    Step(5);
    EXPECT_EQ(before, 0);
    EXPECT_NEAR(after, 0.25, 1e-4);
}

// The same two calls are made at both levels, so the empty log is due to the level alone. A
// negative duration is an error and still gets through.
TEST_F(TweenSetup, LogLevelErrorsOnlySilencesWarnings) {
    eng::LogCapture log;
    float x = 0;
    Tween nested = FloatTo(x, 1, 1);
    Tweens::NewSequence().Append(nested);
    Tweens::Init(true, false, eng::TweenLogLevel::All);
    nested.Pause();
    EXPECT_TRUE(log.Contains("recycling is not supported"));
    EXPECT_TRUE(log.Contains("pause the sequence instead"));
    log.Clear();
    Tweens::Init(true, false, eng::TweenLogLevel::ErrorsOnly);
    nested.Pause();
    EXPECT_EQ(log.Entries().size(), 0u);
    FloatTo(x, 1, -1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
}

// Three bad calls give three errors. The negative duration falls back to 0 and the tween still
// runs, while a tween without a setter has nothing to write and is dead from the start.
TEST_F(TweenSetup, BadArgumentsAreLoggedAndFallBack) {
    eng::LogCapture log;
    float x = 0;
    Tween negative = FloatTo(x, 1, -2);
    Tween noSetter = Tweens::To([] { return 0.0f; }, nullptr, 1.0f, 1);
    Tweens::SetCapacity(-1, 10);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3u);
    EXPECT_FALSE(noSetter.IsActive());
    Step();
    EXPECT_EQ(x, 1);  // a zero-length tween completes on its first frame
}

// Manages its own worlds in place of the fixture, because their lifetimes are what is tested. The
// variables and the handle are declared outside the inner scope so they can be examined after the
// world is gone.
TEST(TweenWorld, EachWorldHasItsOwnTweensAndSettings) {
    float x = 0;
    bool killed = false;
    Tween t;
    {
        eng::World world;
        eng::Time::SetCaptureDeltaTime(0.1f);
        Tweens::SetDefaultEase(eng::Ease::Linear);
        t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1).OnKill([&] { killed = true; });
        world.Step(0.1);
        EXPECT_NEAR(x, 0.1, 1e-4);
    }
    EXPECT_FALSE(t.IsActive()) << "the world's end drops its tweens";
    EXPECT_FALSE(killed) << "without callbacks";
    // Starts with fresh settings, so the frame length has to be set again and the linear ease
    // chosen in the first world is gone.
    eng::World next;
    EXPECT_EQ(Tweens::TotalActive(), 0);
    eng::Time::SetCaptureDeltaTime(0.1f);
    float y = 0;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1);
    EXPECT_EQ(&Tweens::Scheduler().world(), &next);
    {
        // While it lives, the newest world is the one Tweens talks to; when it ends, the calls
        // reach the older world and its tween again.
        eng::World inner;
        EXPECT_EQ(Tweens::TotalActive(), 0) << "a newer world does not see the older one's tweens";
    }
    EXPECT_EQ(Tweens::TotalActive(), 1);
    next.Step(0.1);
    // OutQuad gives 0.19 after a tenth of the time; a linear ease left over from the first world
    // would give 0.1.
    EXPECT_NEAR(y, 1 - 0.9 * 0.9, 1e-4) << "the default ease is OutQuad again";
}

}  // namespace
