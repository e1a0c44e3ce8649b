/*
 * Pins down how events behave: what the shared registry holds, in which order a raise visits its
 * subscribers, how destroyed engine objects are dropped, and when two callbacks count as equal.
 * The registry tests work on process-wide events, so they subscribe through a fixture that undoes
 * its subscriptions, while the raise tests build private events inside a scene struct. In those,
 * handlers append their letter to a trace string and may then run an action that changes the
 * subscriber list mid-raise. The expected traces follow from a walk over live indexes from the
 * last subscriber down to the first.
 */
#include "game/framework/events/Events.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"
#include "support/TestWorld.h"

namespace Zorvik {
namespace {

template <typename Field>
using EventOf = typename std::remove_cvref_t<Field>::EventType;

// These fix the payloads at compile time, so a changed argument type stops the build of this test
// instead of showing up as a failed run.
static_assert(std::is_same_v<EventOf<decltype(Events::PlayerDied)>, Event<>>);
static_assert(std::is_same_v<EventOf<decltype(Events::EnemyCreated)>, Event<Kelvane::EnemyBehaviour*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::EnemyKilled)>, Event<Kelvane::EnemyBehaviour*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::SwapWeaponRequested)>, Event<int>>);
static_assert(std::is_same_v<EventOf<decltype(Events::DropWeaponRequested)>, Event<int>>);
static_assert(std::is_same_v<EventOf<decltype(Events::RequestMenuDownloading)>, Event<int>>);
static_assert(std::is_same_v<EventOf<decltype(Events::PlayerPickedUpWeapon)>, Event<Kelvane::PlayerWeapon*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::PlayerDropWeapon)>, Event<Kelvane::PlayerWeapon*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::PlayerBulletHit)>, Event<Kelvane::EnemyBullet*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::PlayerZombieHit)>, Event<Kelvane::ZombieBehaviour*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::ZombieCreated)>, Event<Kelvane::ZombieBehaviour*>>);
static_assert(std::is_same_v<EventOf<decltype(Events::ZobmieKilled)>, Event<Kelvane::ZombieBehaviour*>>);

// The order counts as much as the spelling, because the list is compared with Events::All()
// element by element. It has 58 entries, index 0 to 57; a new event also changes the 58 in the
// death test, and one inserted in the middle shifts the fixed indexes in FieldsAreTheListedEvents.
const char* const kEventNames[] = {
    "ApplicationPaused",
    "ApplicationResumed",
    "SceneLoaded",
    "EnemyCreated",
    "EnemyKilled",
    "EnemyHeadshot",
    "GamePaused",
    "GameResumed",
    "GameFinished",
    "GameReplay",
    "GameLoadHomeScene",
    "SceneUnload",
    "JumpRequested",
    "CrouchRequested",
    "FireRequested",
    "ReloadRequested",
    "AimActivateRequested",
    "WeaponChooseStartRequest",
    "WeaponChooseFinishRequest",
    "SwapWeaponRequested",
    "DropWeaponRequested",
    "UseVehicleRequested",
    "GrenadeStartThrowRequest",
    "GrenadeFinishThrowRequest",
    "GamePauseRequested",
    "GameResumeRequested",
    "GameReplayRequested",
    "GameLoadHomeSceneRequested",
    "RequestMenu",
    "RequestMenuSettings",
    "RequestMenuWeapon",
    "RequestMenuLocation",
    "RequestMenuDownloading",
    "MenuClickSound",
    "PlayerAimActivated",
    "PlayerAimDeactivated",
    "PlayerStartGrenadeThrow",
    "PlayerFinishGreandeThrow",
    "PlayerPickedUpWeapon",
    "PlayerDropWeapon",
    "PlayerHideWeapon",
    "PlayerShowWeapon",
    "PlayerChangedWeapon",
    "PlayerReloaded",
    "PlayerStand",
    "PlayerCrouch",
    "PlayerFire",
    "PlayerDied",
    "PlayerDetectVehicle",
    "PlayerUndetectVehicle",
    "PlayerGetInVehicle",
    "PlayerGetOutVehicle",
    "PlayerChangedHP",
    "PlayerBulletHit",
    "PlayerZombieHit",
    "ZombieCreated",
    "ZobmieKilled",
    "ZombieHeadshot",
};

struct Counter {
    int count = 0;
    void Increment() { ++count; }
    void Decrement() { --count; }
};

// Goes through the field's conversion to its event and takes the address as IEvent*, so it can be
// compared with the entries of Events::All(). Equal pointers prove identity, which equal names
// alone would not.
template <typename Field>
IEvent* EventAt(const Field& field) {
    return &static_cast<EventOf<Field>&>(field);
}

// Registry events are shared by every test of the binary, so each subscription made here is undone
// when the test ends, also when an assertion stops it early.
class EventsRegistryTest : public testing::Test {
protected:
    // Runs after the test body, when its local receivers are already gone, so the undos just
    // remove callbacks and raise nothing. An undo whose callback the test has removed itself finds
    // no match and changes nothing.
    ~EventsRegistryTest() override {
        for (auto& undo : undo_) undo();
    }

    // Subscriber is a nested type of Field and so takes no part in deduction, which lets callers
    // pass a braced pair such as {&first, &Counter::Increment}. The undo keeps a copy of the
    // subscriber but a reference to the field, so the field must outlive the fixture. A callback
    // subscribed twice gets two undos, since one removal takes away one entry.
    template <typename Field>
    void Subscribe(const Field& field, const typename Field::Subscriber& subscriber) {
        field += subscriber;
        undo_.push_back([&field, subscriber] { field -= subscriber; });
    }

private:
    std::vector<std::function<void()>> undo_;
};

TEST_F(EventsRegistryTest, HoldsEveryEventNamedAfterItsFieldInDeclarationOrder) {
    std::vector<std::string> names;
    for (const IEvent* event : Events::All()) names.push_back(event->name());

    EXPECT_EQ(names, std::vector<std::string>(std::begin(kEventNames), std::end(kEventNames)));
}

TEST_F(EventsRegistryTest, FieldsAreTheListedEvents) {
    const auto all = Events::All();
    EXPECT_EQ(EventAt(Events::ApplicationPaused), all[0]);
    EXPECT_EQ(EventAt(Events::GamePaused), all[6]);
    EXPECT_EQ(EventAt(Events::SwapWeaponRequested), all[19]);
    EXPECT_EQ(EventAt(Events::PlayerFinishGreandeThrow), all[37]);
    EXPECT_EQ(EventAt(Events::ZobmieKilled), all[56]);
    EXPECT_EQ(EventAt(Events::ZombieHeadshot), all[57]);
    EXPECT_EQ(Events::ZobmieKilled.name(), "ZobmieKilled");
}

TEST(EventsRegistryDeathTest, ComesIntoBeingOnFirstUse) {
    // This style runs the statement in a freshly started copy of the binary that runs only this test,
    // so no other test can have touched the registry there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reads IsCreated() before it touches a field, then asks GameFinished for its name
    // and reads it again. It exits with 0 just when the registry was absent before and present
    // after, with the right name and 58 events.
    EXPECT_EXIT(
        {
            const bool createdBefore = Events::IsCreated();
            const bool named = Events::GameFinished.name() == "GameFinished";
            const bool createdAfter = Events::IsCreated();
            std::exit(!createdBefore && named && createdAfter && Events::All().size() == 58 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A duplicate is reported at Exception level without being refused: two entries make one raise
// count 2. Removing the callback takes out one entry, so the next raise adds 1 and gives 3, and
// neither the raises nor the removal log more.
TEST_F(EventsRegistryTest, DuplicateSubscriptionIsLoggedOnceAndStillAdded) {
    Counter handler;
    const Callback<> callback{&handler, &Counter::Increment};
    eng::LogCapture log;

    Subscribe(Events::GamePaused, callback);
    Subscribe(Events::GamePaused, callback);

    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].message, "Event duplicate subscription detected: GamePaused");
    Events::GamePaused.Call();
    EXPECT_EQ(handler.count, 2);

    Events::GamePaused -= callback;
    Events::GamePaused.Call();
    EXPECT_EQ(handler.count, 3);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(EventsRegistryTest, SameMemberFunctionOfTwoTargetsIsNoDuplicate) {
    Counter first, second;
    eng::LogCapture log;

    Subscribe(Events::GamePaused, {&first, &Counter::Increment});
    Subscribe(Events::GamePaused, {&second, &Counter::Increment});
    Events::GamePaused.Call();
    Events::GamePaused -= {&first, &Counter::Increment};
    Events::GamePaused.Call();

    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 2);
}

// The two removals each miss in one respect: the first has another target, the second another
// function on the subscribed target. The list must equal the one read before, and a raise still
// brings the count to 1.
TEST_F(EventsRegistryTest, UnsubscribingAnUnknownCallbackChangesNothing) {
    Counter subscribed, stranger;
    Subscribe(Events::GamePaused, {&subscribed, &Counter::Increment});
    const auto before = Events::GamePaused.subscribers();
    eng::LogCapture log;

    Events::GamePaused -= {&stranger, &Counter::Increment};
    Events::GamePaused -= {&subscribed, &Counter::Decrement};

    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Events::GamePaused.subscribers(), before);
    Events::GamePaused.Call();
    EXPECT_EQ(subscribed.count, 1);
}

struct WeaponIndexReceiver {
    int received = -1;
    void OnSwapWeaponRequested(int weaponIndex) { received = weaponIndex; }
};

TEST_F(EventsRegistryTest, PayloadReachesEverySubscriber) {
    WeaponIndexReceiver first, second;
    Subscribe(Events::SwapWeaponRequested, {&first, &WeaponIndexReceiver::OnSwapWeaponRequested});
    Subscribe(Events::SwapWeaponRequested, {&second, &WeaponIndexReceiver::OnSwapWeaponRequested});

    Events::SwapWeaponRequested.Call(2);

    EXPECT_EQ(first.received, 2);
    EXPECT_EQ(second.received, 2);
}

// --- Raise order ---------------------------------------------------------------------------------

struct RaiseScene;

struct Probe {
    RaiseScene* scene = nullptr;
    char id = '?';
    std::function<void()> action;

    void Run();
};

// Holds the event together with its five possible subscribers. Callbacks keep pointers into
// probes, so a scene must stay in place once Of has been used.
struct RaiseScene {
    Event<> event{"Raise"};
    std::string trace;
    std::array<Probe, 5> probes;  // A, B, C, D, E

    // Maps a letter to its slot, so 'C' gives probes[2]. The id must lie between 'A' and 'E', as
    // the index is not checked.
    Callback<> Of(char id) { return {&probes[id - 'A'], &Probe::Run}; }
};

// The id is written before the action runs, so a handler that throws or changes the list still
// leaves its letter in the trace.
void Probe::Run() {
    scene->trace += id;
    if (action)
        action();
}

enum class Outcome { Returned, Threw, OutOfRange };

// One row of the table. The event is raised twice, since a change made mid-raise can affect the
// running walk and the next one differently; each raise has its own expected trace and outcome.
struct RaiseCase {
    const char* name;
    int subscribed;  // probes A, B, ... subscribed in that order
    void (*arrange)(RaiseScene&);
    const char* firstRaise;
    Outcome firstOutcome;
    const char* secondRaise;
    Outcome secondOutcome;
};

void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class EventRaiseTest : public testing::TestWithParam<RaiseCase> {
protected:
    EventRaiseTest() {
        for (int i = 0; i < static_cast<int>(scene_.probes.size()); ++i) {
            scene_.probes[i].scene = &scene_;
            scene_.probes[i].id = static_cast<char>('A' + i);
        }
    }

    // Clears the trace first, so each raise is judged alone, and turns an escaping exception into
    // an Outcome. std::out_of_range derives from std::logic_error, so the two handlers don't
    // overlap; it stands for an index that ran past the shortened list.
    Outcome Raise() {
        scene_.trace.clear();
        try {
            scene_.event.Call();
        } catch (const std::out_of_range&) {
            return Outcome::OutOfRange;
        } catch (const std::runtime_error&) {
            return Outcome::Threw;
        }
        return Outcome::Returned;
    }

    RaiseScene scene_;
};

TEST_P(EventRaiseTest, VisitsSubscribersFromLastToFirst) {
    const RaiseCase& c = GetParam();
    for (int i = 0; i < c.subscribed; ++i) scene_.event += scene_.Of(static_cast<char>('A' + i));
    c.arrange(scene_);

    EXPECT_EQ(Raise(), c.firstOutcome);
    EXPECT_EQ(scene_.trace, c.firstRaise);
    EXPECT_EQ(Raise(), c.secondOutcome);
    EXPECT_EQ(scene_.trace, c.secondRaise);
}

void Nothing(RaiseScene&) {}

// With A, B and C subscribed, B leaves while index 1 is visited. C slides down into index 1, the
// walk goes on to index 0, and A is still reached: "CBA", then "CA".
void BUnsubscribesItself(RaiseScene& s) {
    s.probes[1].action = [&s] { s.event -= s.Of('B'); };
}

// E is appended behind the position being visited, so the running raise does not reach it and the
// next one begins with it. Clearing the action keeps that next raise from adding E as a duplicate.
void BSubscribesEOnce(RaiseScene& s) {
    s.probes[1].action = [&s] {
        s.event += s.Of('E');
        s.probes[1].action = nullptr;
    };
}

void BThrows(RaiseScene& s) {
    s.probes[1].action = [] { throw std::runtime_error("handler failed"); };
}

void CRemovesA(RaiseScene& s) {
    s.probes[2].action = [&s] { s.event -= s.Of('A'); };
}

// D runs at index 3 and removes two entries ahead of it, leaving C and D at indexes 0 and 1. The
// walk then asks for index 2 of a list of size 2 and ends with std::out_of_range. The next raise
// starts from the new end and gives "DC".
void DRemovesAAndB(RaiseScene& s) {
    s.probes[3].action = [&s] {
        s.event -= s.Of('A');
        s.event -= s.Of('B');
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventRaiseTest,
    testing::Values(RaiseCase{"ReverseSubscriptionOrder", 3, Nothing, "CBA", Outcome::Returned, "CBA",
                              Outcome::Returned},
                    RaiseCase{"NoSubscribers", 0, Nothing, "", Outcome::Returned, "", Outcome::Returned},
                    RaiseCase{"HandlerUnsubscribesItself", 3, BUnsubscribesItself, "CBA", Outcome::Returned,
                              "CA", Outcome::Returned},
                    // Four subscribers fill the list's capacity, so the new one reallocates it mid-raise.
                    RaiseCase{"HandlerSubscribesAnother", 4, BSubscribesEOnce, "DCBA", Outcome::Returned,
                              "EDCBA", Outcome::Returned},
                    RaiseCase{"HandlerThrows", 3, BThrows, "CB", Outcome::Threw, "CB", Outcome::Threw},
                    // Index 1 of the shortened list holds C again.
                    RaiseCase{"HandlerRemovesAnEarlierOne", 3, CRemovesA, "CCB", Outcome::Returned, "CB",
                              Outcome::Returned},
                    RaiseCase{"SeveralRemovedMidRaise", 4, DRemovesAAndB, "D", Outcome::OutOfRange, "DC",
                              Outcome::Returned}),
    [](const testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

// --- Subscribers that are engine objects ---------------------------------------------------------

struct ObjectScene;

/// A component that appends its id to the scene's trace when it hears the event.
class Hearer : public eng::Component {
public:
    void Hear();

    ObjectScene* scene = nullptr;
    char id = '?';
    std::function<void()> action;
};

struct ObjectScene {
    test::TestWorld tw;
    Event<> event{"PlayerDied"};
    std::string trace;
    std::array<Hearer*, 3> listeners{};  // A, B, C, each on an object of its own

    // Dereferences the stored pointer, so it may be called for a listener only while that
    // component is alive.
    Hearer& Of(char id) { return *listeners[id - 'A']; }
    Callback<> Hear(char id) { return {&Of(id), &Hearer::Hear}; }
    void DestroyNow(char id) { tw.world().DestroyImmediate(Of(id).gameObject()); }
};

void Hearer::Hear() {
    scene->trace += id;
    if (action)
        action();
}

struct DestroyedCase {
    const char* name;
    // Subscribes A, B and C in that order, and then destroys B's object somehow.
    void (*arrange)(ObjectScene&);
    const char* firstRaise;
    const char* secondRaise;
};

void PrintTo(const DestroyedCase& c, std::ostream* os) {
    *os << c.name;
}

void SubscribeAll(ObjectScene& s) {
    for (char id : {'A', 'B', 'C'}) s.event += s.Hear(id);
}

void DestroyedBetweenRaises(ObjectScene& s) {
    SubscribeAll(s);
    eng::Destroy(s.Of('B').gameObject());
    s.tw.Step();
}

// C runs before B, so B is alive when the raise begins and dead when its turn comes. C clears its
// action because a second run would call Of('B') on the destroyed component.
void DestroyedByALaterSubscriberDuringTheRaise(ObjectScene& s) {
    SubscribeAll(s);
    s.Of('C').action = [&s] {
        s.DestroyNow('B');
        s.Of('C').action = nullptr;
    };
}

void DestroyedByItsOwnHandler(ObjectScene& s) {
    SubscribeAll(s);
    s.Of('B').action = [&s] { s.DestroyNow('B'); };
}

// The callback is built while B still exists, as building it later would need the destroyed
// component. It is subscribed between A and C, so the list has the same order as in the other
// cases.
void DestroyedBeforeSubscribing(ObjectScene& s) {
    const Callback<> stale = s.Hear('B');
    s.DestroyNow('B');
    s.event += s.Hear('A');
    s.event += stale;
    s.event += s.Hear('C');
}

class EventDestroyedSubscriberTest : public testing::TestWithParam<DestroyedCase> {
protected:
    EventDestroyedSubscriberTest() {
        for (int i = 0; i < 3; ++i) {
            Hearer& listener = eng::GameObject::Create("listener").AddComponent<Hearer>();
            listener.scene = &scene_;
            listener.id = static_cast<char>('A' + i);
            scene_.listeners[i] = &listener;
        }
    }

    std::string Raise() {
        scene_.trace.clear();
        scene_.event.Call();
        return scene_.trace;
    }

    ObjectScene scene_;
};

// The capture opens before the arrangement, so a warning logged while subscribing or destroying
// counts too. Three raises must produce one warning in all: the dead entry is removed when it is
// reported, leaving A and C, and later raises have nothing to report.
TEST_P(EventDestroyedSubscriberTest, IsSkippedAndDroppedWithOneWarningWhileTheOthersRunInOrder) {
    const DestroyedCase& c = GetParam();
    eng::LogCapture log;
    c.arrange(scene_);

    EXPECT_EQ(Raise(), c.firstRaise);
    EXPECT_EQ(Raise(), c.secondRaise);
    EXPECT_EQ(Raise(), "CA");

    ASSERT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Zorvik::(anonymous namespace)::Hearer"));
    EXPECT_TRUE(log.Contains("PlayerDied"));
    EXPECT_EQ(scene_.event.subscribers().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventDestroyedSubscriberTest,
    testing::Values(DestroyedCase{"BetweenRaises", DestroyedBetweenRaises, "CA", "CA"},
                    DestroyedCase{"ByALaterSubscriberDuringTheRaise",
                                  DestroyedByALaterSubscriberDuringTheRaise, "CA", "CA"},
                    // Visited before it died, it is dropped by the next raise.
                    DestroyedCase{"ByItsOwnHandler", DestroyedByItsOwnHandler, "CBA", "CA"},
                    DestroyedCase{"BeforeSubscribing", DestroyedBeforeSubscribing, "CA", "CA"}),
    [](const testing::TestParamInfo<DestroyedCase>& info) { return std::string(info.param.name); });

// --- Callbacks -----------------------------------------------------------------------------------

int g_freeCalls = 0;
void FreeHandler() {
    ++g_freeCalls;
}
void OtherFreeHandler() {}

TEST(EventCallback, EqualExactlyForSameTargetAndFunction) {
    Counter first, second;
    struct Case {
        const char* name;
        Callback<> a, b;
        bool equal;
    };
    const Case cases[] = {
        {"same target and method", {&first, &Counter::Increment}, {&first, &Counter::Increment}, true},
        {"other method", {&first, &Counter::Increment}, {&first, &Counter::Decrement}, false},
        {"other target", {&first, &Counter::Increment}, {&second, &Counter::Increment}, false},
        {"same free function", FreeHandler, FreeHandler, true},
        {"other free function", FreeHandler, OtherFreeHandler, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
    }
}

TEST(EventCallback, FreeFunctionSubscribesAndUnsubscribes) {
    Event<> event{"Free"};
    g_freeCalls = 0;
    eng::LogCapture log;

    event += FreeHandler;
    event += OtherFreeHandler;
    event.Call();
    event -= FreeHandler;
    event.Call();

    EXPECT_EQ(g_freeCalls, 1);
    EXPECT_TRUE(log.Entries().empty());
}

struct Base {
    virtual ~Base() = default;
    virtual void Hit() { hits += 1; }
    int hits = 0;
};

struct Derived : Base {
    void Hit() override { hits += 10; }
};

// Its virtual table pointer and array take up room at the front of Composite, which puts Listener
// at a non-zero offset.
struct Padding {
    virtual ~Padding() = default;
    long long unused[3] = {};
};

struct Listener {
    int heard = 0;
    void Hear(int value) { heard = value; }
};

// Listener is not the first base, so calling its member function needs an adjusted `this`.
struct Composite : Padding, Listener {};

TEST(EventCallback, VirtualAndBaseClassMembersCallTheRightFunctionOnTheRightObject) {
    Derived derived;
    Composite composite;
    Event<> hit{"Hit"};
    Event<int> hear{"Hear"};

    hit += {&derived, &Base::Hit};
    hear += {&composite, &Listener::Hear};
    hit.Call();
    hear.Call(7);

    EXPECT_EQ(derived.hits, 10);
    EXPECT_EQ(composite.heard, 7);
}

struct Triple {
    std::string seen;
    void Take(int a, char b, std::string c) { seen = std::to_string(a) + b + c; }
};

// The string is taken by value, so each subscriber needs its own copy. If the event moved it into
// the first handler called, the other would see "4-".
TEST(EventCallback, ThreeArgumentEventPassesEveryArgument) {
    Triple first, second;
    Event<int, char, std::string> event{"Triple"};
    event += {&first, &Triple::Take};
    event += {&second, &Triple::Take};

    event.Call(4, '-', "x");

    EXPECT_EQ(first.seen, "4-x");
    EXPECT_EQ(second.seen, "4-x");
}

}  // namespace
}  // namespace Zorvik
