/*
 * Checks coroutine routines and calls delayed by name, in a test world whose frames the tests
 * advance with Step. A routine's body runs inside StartRoutine up to its first wait and later
 * Steps resume it, so an expected count is usually one for the start plus one for each frame
 * stepped. The small coroutines write to a frame list, a counter or the host's trace, and the
 * tests compare these records after waiting, stopping, deactivating, destroying or throwing. What
 * a routine takes by reference has to live as long as the routine can still run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "support/TestWorld.h"

namespace {

class Host : public eng::Behaviour {
public:
    std::vector<std::string> trace;
    int fired = 0;
    void Fire() { ++fired; }
    // Invoke finds the method by this string, so it has to match the name the Invoke test passes.
    static void Reflect(eng::TypeBuilder<Host>& t) { t.Op<&Host::Fire>("Fire"); }
};

void RegisterHost() {
    // The comma expression registers the type and yields true; the function-local static makes
    // that happen once per process, even if the test is repeated.
    static const bool once = (eng::RegisterType<Host, eng::Behaviour>("RoutineTestHost"), true);
    (void)once;
}

std::int64_t Frame() {
    return eng::Time::frameCount();
}

// The wait comes as a factory, so each co_await gets a fresh one. A plain function pointer is
// enough because the table's lambdas capture nothing.
eng::Routine MarkFrames(std::vector<std::int64_t>& frames, eng::WaitFor (*wait)()) {
    frames.push_back(Frame());
    co_await wait();
    frames.push_back(Frame());
    co_await wait();
    frames.push_back(Frame());
}

struct WaitCase {
    const char* name;
    float frameTime;
    float timeScale;
    eng::WaitFor (*wait)();
    std::vector<std::int64_t> expected;  // frames at which the routine ran, started in frame 1
};

class RoutineWaits : public testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheExpectedFrames) {
    const WaitCase& c = GetParam();
    test::TestWorld tw(c.frameTime);
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    eng::Time::SetTimeScale(c.timeScale);
    std::vector<std::int64_t> frames;
    // Makes frame 1 the starting frame. The 12 steps below reach frame 13, past the latest
    // expected resume at frame 9.
    tw.Step();
    host.StartRoutine(MarkFrames(frames, c.wait));
    tw.Step(12);
    EXPECT_EQ(frames, c.expected);
}

// With 0.1 s frames, 0.35 s is first covered after four frames (0.4 s), giving 1, 5, 9. At half
// speed a frame adds 0.05 s, so 0.18 s also takes four. At scale 0 scaled time stands still and
// only the start is recorded. FixedStep gives 1, 2, 2 because frame 2 holds at least two fixed
// steps, and each one ends a wait.
const WaitCase kWaits[] = {
    {"NextFrame", 0.1f, 1, [] { return eng::NextFrame(); }, {1, 2, 3}},
    {"ZeroSecondsIsNextFrame", 0.1f, 1, [] { return eng::Seconds(0); }, {1, 2, 3}},
    {"ScaledSeconds", 0.1f, 1, [] { return eng::Seconds(0.35f); }, {1, 5, 9}},
    {"ScaledSecondsAtHalfSpeed", 0.1f, 0.5f, [] { return eng::Seconds(0.18f); }, {1, 5, 9}},
    {"ScaledSecondsFrozen", 0.1f, 0, [] { return eng::Seconds(0.1f); }, {1}},
    {"RealSecondsIgnoreTheScale", 0.1f, 0, [] { return eng::RealSeconds(0.35f); }, {1, 5, 9}},
    {"EndOfFrame", 0.1f, 1, [] { return eng::EndOfFrame(); }, {1, 2, 3}},
    // 0.05 s frames with 0.02 s fixed steps: steps happen in every frame, two or three of them.
    {"FixedStep", 0.05f, 1, [] { return eng::NextFixedStep(); }, {1, 2, 2}},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits, testing::ValuesIn(kWaits),
                         [](const testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

eng::Routine Child(Host& h) {
    h.trace.push_back("child start");
    co_await eng::NextFrame();
    h.trace.push_back("child end");
}

eng::Routine Parent(Host& h) {
    h.trace.push_back("parent start");
    co_await Child(h);
    h.trace.push_back("parent after child " + std::to_string(Frame()));
}

TEST(Routine, AwaitingAChildResumesWhenTheChildEnds) {
    test::TestWorld tw;
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    tw.Step();
    host.StartRoutine(Parent(host));
    EXPECT_EQ(host.trace, (std::vector<std::string>{"parent start", "child start"}));
    // One step is enough for both: the child's wait ends in frame 2, and the parent resumes in
    // that same frame instead of one later.
    tw.Step();
    EXPECT_EQ(host.trace,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child 2"}));
}

eng::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await eng::NextFrame();
    }
}

TEST(Routine, StopsByHandleOnDeactivationAndOnDestruction) {
    test::TestWorld tw;
    auto& go = eng::GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = host.StartRoutine(Forever(a));
    host.StartRoutine(Forever(b));
    // The start counts once and two frames add two, hence 3.
    tw.Step(2);
    EXPECT_EQ(a, 3);
    host.StopRoutine(ha);
    tw.Step();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);

    host.SetEnabled(false);  // disabling the behaviour alone does not stop routines
    tw.Step();
    EXPECT_EQ(b, 5);
    // Deactivating the object drops its routines for good; activating it again does not bring them
    // back, so b stays at 5.
    go.SetActive(false);
    go.SetActive(true);
    tw.Step();
    EXPECT_EQ(b, 5);
    EXPECT_EQ(tw.world().routines().Count(), 0u);

    host.SetEnabled(true);
    host.StartRoutine(Forever(b));
    eng::Destroy(go);
    tw.Step(2);
    EXPECT_EQ(tw.world().routines().Count(), 0u);
}

eng::Routine StopsItself(Host& h, eng::GameObject& go) {
    h.trace.push_back("before");
    // Deactivation does not unwind the running body. It carries on to the next co_await and is not
    // resumed from there.
    go.SetActive(false);
    h.trace.push_back("still running until the next wait");
    co_await eng::NextFrame();
    h.trace.push_back("never");
}

TEST(Routine, DeactivatingItsOwnObjectFromInsideIsSafe) {
    test::TestWorld tw;
    auto& go = eng::GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    host.StartRoutine(StopsItself(host, go));
    tw.Step(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"before", "still running until the next wait"}));
}

eng::Routine AwaitsChild(Host& h, eng::Routine child) {
    h.trace.push_back("parent start");
    co_await std::move(child);
    h.trace.push_back("parent after child");
}

eng::Routine Ticks(Host& h) {
    for (;;) {
        h.trace.push_back("child tick");
        co_await eng::NextFrame();
    }
}

TEST(Routine, StoppingAParentStopsTheChildItAwaits) {
    test::TestWorld tw;
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    // Ticks(host) only creates the child here. Its body starts when the parent awaits it, which is
    // why "parent start" comes first in the trace.
    auto parent = host.StartRoutine(AwaitsChild(host, Ticks(host)));
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    tw.Step();
    host.StopRoutine(parent);
    tw.Step(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"parent start", "child tick", "child tick"}));
    // One start and three frames: the unrelated routine on the same host is untouched by the stop
    // and is the one still counted.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(tw.world().routines().Count(), 1u);
}

eng::Routine AwaitsFinished(Host& h, eng::RoutineHandle other) {
    h.trace.push_back("parent start");
    co_await eng::Finished(other);
    h.trace.push_back("parent after child");
}

TEST(Routine, AwaitingARoutineThatIsStoppedResumesAtTheNextFrame) {
    test::TestWorld tw;
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    const auto ticker = host.StartRoutine(Ticks(host));
    host.StartRoutine(AwaitsFinished(host, ticker));
    host.StopRoutine(ticker);
    tw.Step();
    EXPECT_EQ(host.trace, (std::vector<std::string>{"child tick", "parent start", "parent after child"}));
}

// Takes the handle by reference because it is assigned only after StartRoutine returns. The parent
// waits a frame before awaiting this child, so the handle is set by the time it is read.
eng::Routine EndsAfterStopping(Host& h, const eng::RoutineHandle& parent) {
    h.trace.push_back("child stops its parent");
    h.StopRoutine(parent);
    co_return;
}

eng::Routine AwaitsChildNextFrame(Host& h, eng::Routine child) {
    co_await eng::NextFrame();
    h.trace.push_back("parent awaits");
    co_await std::move(child);
    h.trace.push_back("parent after child");
}

eng::Routine SwitchesOffThenAwaits(Host& h) {
    h.trace.push_back("switching off");
    h.gameObject().SetActive(false);
    co_await Ticks(h);
    h.trace.push_back("never");
}

TEST(Routine, AStoppedRoutineGoesNoFurtherThanItsNextWait) {
    test::TestWorld tw;
    auto& go = eng::GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    // Stopped from inside, then awaiting a child: the child must not start.
    host.StartRoutine(SwitchesOffThenAwaits(host));
    tw.Step(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"switching off"}));
    EXPECT_EQ(tw.world().routines().Count(), 0u);

    // Stopped by the child it awaits, which then ends at once: the parent must not carry on.
    go.SetActive(true);
    host.trace.clear();
    eng::RoutineHandle parent;
    parent = host.StartRoutine(AwaitsChildNextFrame(host, EndsAfterStopping(host, parent)));
    tw.Step(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"parent awaits", "child stops its parent"}));
    EXPECT_EQ(tw.world().routines().Count(), 0u);
}

TEST(Routine, AnUntilConditionMaySwitchItsOwnerOff) {
    test::TestWorld tw;
    auto& go = eng::GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    // The coroutine lambda captures nothing and takes the host as a parameter. Parameters are kept
    // in the coroutine's own frame, while captures would live in the lambda object.
    auto untilOff = [](Host& h) -> eng::Routine {
        co_await eng::Until([&h] {
            h.gameObject().SetActive(false);
            return true;
        });
        h.trace.push_back("never");
    };
    host.StartRoutine(untilOff(host));
    host.StartRoutine(Ticks(host));
    // The condition is first asked in the first of these frames, before the second routine's turn.
    // Ticks therefore leaves only the entry from its start.
    tw.Step(2);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"child tick"}));
    EXPECT_EQ(tw.world().routines().Count(), 0u);
}

TEST(Routine, AThrowingUntilConditionEndsItsRoutineAndTheFrameGoesOn) {
    test::TestWorld tw;
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    auto throwing = [](Host& h) -> eng::Routine {
        co_await eng::Until([]() -> bool { throw std::runtime_error("boom in a condition"); });
        h.trace.push_back("never");
    };
    eng::LogCapture log;
    host.StartRoutine(throwing(host));
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    // The exception ends just the routine whose condition threw. The other one still gets both
    // frames: 1 + 2 = 3.
    EXPECT_NO_THROW(tw.Step(2));
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(host.trace.empty());
    EXPECT_TRUE(log.Contains("boom in a condition"));
    EXPECT_EQ(tw.world().routines().Count(), 1u);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefused) {
    test::TestWorld tw;
    auto& go = eng::GameObject::Create("host");
    auto& host = go.AddComponent<Host>();
    go.SetActive(false);
    eng::LogCapture log;
    int ticks = 0;
    // A refused start gives a handle that tests false, and the body never runs, so ticks stays 0.
    EXPECT_FALSE(host.StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
}

TEST(Invoke, FiresAfterTheDelayInScaledTimeAndCanBeCancelled) {
    RegisterHost();
    test::TestWorld tw(0.1f);
    auto& host = eng::GameObject::Create("host").AddComponent<Host>();
    host.Invoke("Fire", 0.25f);
    // Frames last 0.1 s, so 0.2 s have passed here and the 0.25 s delay is not over; the third
    // frame reaches 0.3 s and fires.
    tw.Step(2);
    EXPECT_EQ(host.fired, 0);
    tw.Step();
    EXPECT_EQ(host.fired, 1);

    // Even a zero delay does not fire inside the call, which leaves time to cancel it.
    host.Invoke("Fire", 0);
    EXPECT_TRUE(host.IsInvoking("Fire"));
    host.CancelInvoke("Fire");
    tw.Step(3);
    EXPECT_EQ(host.fired, 1);

    host.InvokeRepeating("Fire", 0.05f, 0.2f);
    eng::Time::SetTimeScale(0);
    tw.Step(5);
    EXPECT_EQ(host.fired, 1);
    eng::Time::SetTimeScale(1);
    // Calls fall due at 0.05, 0.25 and 0.45 s of scaled time and fire in the frames reaching 0.1,
    // 0.3 and 0.5 s. That adds three to the one before.
    tw.Step(5);
    EXPECT_EQ(host.fired, 4);

    eng::LogCapture log;
    host.CancelInvoke();
    host.Invoke("NoSuchOperation", 0);
    tw.Step();
    EXPECT_TRUE(log.Contains("no operation \"NoSuchOperation\""));
}

}  // namespace
