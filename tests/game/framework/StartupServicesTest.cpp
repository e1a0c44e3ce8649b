/*
 * Checks the services that come up with the process: the auto-loaded types, the application
 * manager, the tween service's answer to pausing, and the lookup of configuration assets. Engine
 * start-up runs a single time per process, so RunStartupOnce records its results in a static
 * StartupRun, while tests of the manager build one in a world of their own through
 * ApplicationManagerLoader::Initialize. Events, the content root and
 * ScriptableManager::scriptables are static state shared between tests: the fixture restores the
 * root and clears the scriptables, and the listeners unsubscribe themselves.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Startup.h"
#include "engine/core/world/World.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"
#include "game/GameTypes.h"
#include "game/framework/core/ApplicationManager.h"
#include "game/framework/core/ApplicationManagerLoader.h"
#include "game/framework/core/Base.h"
#include "game/framework/events/Events.h"
#include "game/framework/pool/PoolsManager.h"
#include "game/framework/scriptable/AutoLoadableScriptable.h"
#include "game/framework/scriptable/ScriptableManager.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::Events;
using Zorvik::Core::ApplicationManager;
using Zorvik::Core::ApplicationManagerLoader;
using Zorvik::Core::Base;
using Zorvik::Scriptable::AutoLoadableScriptable;
using Zorvik::Scriptable::ScriptableManager;

// KELVANE_FIXTURE_DIR has to expand to a string literal, because it is joined to the suffix by
// literal concatenation.
const std::string kStartup = KELVANE_FIXTURE_DIR "/startup";

class StartupTestSettings : public AutoLoadableScriptable {
public:
    int level = 0;
    static void Reflect(eng::TypeBuilder<StartupTestSettings>& t) {
        t.Field<&StartupTestSettings::level>("level");
    }
};

class StartupTestTuning : public AutoLoadableScriptable {
public:
    float gain = 0;
    static void Reflect(eng::TypeBuilder<StartupTestTuning>& t) { t.Field<&StartupTestTuning::gain>("gain"); }
};

/// A panel of a scene: subscribes to SceneLoaded when created and notes its hooks as they come.
class StartupTestListener : public Base {
public:
    std::vector<std::string> hooks;

protected:
    void Awake() override {
        hooks.push_back("Awake");
        // Subscribing in Awake rather than in Start lets the panel hear of the very load that
        // created it, since the event comes after Awake and before the first Start.
        Events::SceneLoaded += {this, &StartupTestListener::OnSceneLoaded};
    }
    void Start() override { hooks.push_back("Start"); }
    // The event is static and outlives the panel, and the subscription was made with a raw this,
    // so it has to go when the object does.
    void OnDestroy() override { Events::SceneLoaded -= {this, &StartupTestListener::OnSceneLoaded}; }

private:
    void OnSceneLoaded() { hooks.push_back("SceneLoaded"); }
};

void RegisterTestTypes() {
    // The static initialiser keeps registration to a single run, however many tests and helpers
    // ask for it.
    static const bool once = [] {
        Kelvane::RegisterGameTypes();
        eng::RegisterType<StartupTestSettings, AutoLoadableScriptable>("StartupTestSettings");
        eng::RegisterType<StartupTestTuning, AutoLoadableScriptable>("StartupTestTuning");
        eng::RegisterType<StartupTestListener, Base>("StartupTestListener");
        return true;
    }();
    (void)once;
}

/// Counts the application events while alive.
class EventCounter {
public:
    EventCounter() {
        Events::ApplicationPaused += {this, &EventCounter::OnPaused};
        Events::ApplicationResumed += {this, &EventCounter::OnResumed};
        Events::SceneLoaded += {this, &EventCounter::OnSceneLoaded};
    }
    ~EventCounter() {
        Events::ApplicationPaused -= {this, &EventCounter::OnPaused};
        Events::ApplicationResumed -= {this, &EventCounter::OnResumed};
        Events::SceneLoaded -= {this, &EventCounter::OnSceneLoaded};
    }
    // A copy would not have subscribed, yet its destructor would try to unsubscribe.
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int paused = 0;
    int resumed = 0;
    int loaded = 0;

private:
    void OnPaused() { ++paused; }
    void OnResumed() { ++resumed; }
    void OnSceneLoaded() { ++loaded; }
};

// Gives the matches in the order of world.objects() as plain pointers, good only while the objects
// live. Returning a vector instead of the first match lets callers prove that a name is unique; no
// match gives an empty vector.
std::vector<eng::GameObject*> ObjectsNamed(eng::World& world, const std::string& name) {
    std::vector<eng::GameObject*> found;
    for (const auto& object : world.objects()) {
        if (object->name() == name)
            found.push_back(object.get());
    }
    return found;
}

/// What the process's one start-up run did, seen from inside the world it ran in.
struct StartupRun {
    std::size_t managerObjects = 0;
    bool managerHasComponent = false;
    bool managerKeptAcrossLoads = false;
    std::size_t scriptables = 0;
    std::size_t pools = 0;
    std::size_t pausedSubscriptionsAdded = 0;
    std::size_t resumedSubscriptionsAdded = 0;
    std::size_t errorsLogged = 0;
    bool duplicateSubscriptionLogged = false;
    // Held by value, so tests that change the tween defaults later do not alter what was recorded.
    eng::TweenSettings tweenSettings;
};

/// Runs the engine's start-up hooks (the auto-loader among them) once per process, asked twice,
/// in a world of its own over content without resources. Tests that need the tween service's
/// subscription call this; the subscription then lasts for the rest of the process.
const StartupRun& RunStartupOnce() {
    // A static local runs its lambda at the first call, and later calls return the same record.
    // Whichever test asks first triggers the run, and the figures describe that moment, not the
    // caller's own world.
    static const StartupRun run = [] {
        RegisterTestTypes();
        const std::string previousRoot = eng::Content::Root();
        eng::Content::SetRoot(kStartup + "/plain");
        StartupRun r;
        {
            test::TestWorld tw;
            // The event lists are process-wide and may already hold subscribers, so the sizes
            // before start-up are subtracted below. With one subscriber before and two after, 1 is
            // recorded.
            const std::size_t paused = Events::ApplicationPaused.subscribers().size();
            const std::size_t resumed = Events::ApplicationResumed.subscribers().size();
            eng::LogCapture log;
            eng::Startup::RunOnce();
            // The repeated call must add nothing: a second manager, a second subscription or a
            // logged duplicate would show in the figures gathered next.
            eng::Startup::RunOnce();

            const std::vector<eng::GameObject*> managers = ObjectsNamed(tw.world(), "ApplicationManager");
            r.managerObjects = managers.size();
            // The empty check has to come first, since managers[0] on an empty vector is
            // undefined. A missing manager reads as false here and on the next line.
            r.managerHasComponent = !managers.empty() && managers[0]->GetComponent<ApplicationManager>();
            r.managerKeptAcrossLoads = !managers.empty() && managers[0]->scene() == tw.world().keptScene();
            r.scriptables = ScriptableManager::scriptables.size();
            r.pools = Zorvik::Pool::PoolsManager::pools.size();
            r.pausedSubscriptionsAdded = Events::ApplicationPaused.subscribers().size() - paused;
            r.resumedSubscriptionsAdded = Events::ApplicationResumed.subscribers().size() - resumed;
            r.errorsLogged = log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Exception);
            r.duplicateSubscriptionLogged = log.Contains("duplicate subscription");
            r.tweenSettings = eng::Tweens::Scheduler().settings();
        }
        eng::Content::SetRoot(previousRoot);
        return r;
    }();
    return run;
}

class StartupServicesTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(kStartup + "/plain");
    }
    void TearDown() override {
        // The container is static and would carry one test's assets into the next. TearDown also
        // runs after a failed ASSERT, so this is not skipped then.
        ScriptableManager::scriptables.clear();
        eng::Content::SetRoot(previousRoot_);
    }

    eng::World& world() { return tw.world(); }

    test::TestWorld tw;

private:
    std::string previousRoot_;
};

// --- auto-loading ----------------------------------------------------------------------------

TEST_F(StartupServicesTest, AutoLoadableServicesAreInDefinitionOrder) {
    std::vector<std::string> autoLoaded;
    for (const eng::TypeInfo* type : eng::TypeRegistry::All()) {
        if (type->autoLoad)
            autoLoaded.push_back(type->name);
    }
    // The full list is compared in order, so adding, removing or moving an auto-loaded type means
    // updating this test. The test types registered above must not appear in it.
    EXPECT_EQ(autoLoaded, (std::vector<std::string>{"ScriptableManager", "PoolsManager",
                                                    "ApplicationManagerLoader", "TweenManager"}));
}

TEST_F(StartupServicesTest, StartupBuildsEveryServiceOnce) {
    const StartupRun& run = RunStartupOnce();
    EXPECT_EQ(run.managerObjects, 1u);
    EXPECT_TRUE(run.managerHasComponent);
    EXPECT_TRUE(run.managerKeptAcrossLoads);
    EXPECT_EQ(run.scriptables, 0u);
    EXPECT_EQ(run.pools, 0u);
    EXPECT_EQ(run.pausedSubscriptionsAdded, 1u);
    EXPECT_EQ(run.resumedSubscriptionsAdded, 1u);
    EXPECT_FALSE(run.duplicateSubscriptionLogged);
    EXPECT_EQ(run.errorsLogged, 0u);

    EXPECT_EQ(run.tweenSettings.defaultEase, eng::Ease::Linear);
    EXPECT_EQ(run.tweenSettings.defaultUpdateType, eng::TweenUpdateType::Scaled);
    EXPECT_EQ(run.tweenSettings.logLevel, eng::TweenLogLevel::ErrorsOnly);
    EXPECT_EQ(run.tweenSettings.capacity, 600u);
}

// --- application manager ---------------------------------------------------------------------

TEST_F(StartupServicesTest, EverySceneLoadRaisesSceneLoadedOnceAfterItsObjectsWereCreated) {
    EventCounter counter;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(counter.loaded, 0);  // nothing reports loads before the manager exists

    ApplicationManagerLoader::Initialize();
    const eng::Ref<eng::GameObject> manager(eng::GameObject::Find("ApplicationManager"));
    ASSERT_TRUE(manager);

    // Covers both ways of loading, immediate and queued until the next step, and ends by loading
    // First again straight after First.
    const struct {
        const char* scene;
        bool queued;
    } loads[] = {{"Second", false}, {"First", true}, {"First", false}};
    int expected = 0;
    for (const auto& load : loads) {
        SCOPED_TRACE(load.scene);
        if (load.queued) {
            ASSERT_TRUE(eng::SceneManager::LoadScene(load.scene));
            tw.Step();
        } else {
            ASSERT_TRUE(eng::SceneManager::LoadSceneNow(load.scene));
        }
        EXPECT_EQ(counter.loaded, ++expected);
        auto* panel = eng::GameObject::Find("Panel")->GetComponent<StartupTestListener>();
        ASSERT_NE(panel, nullptr);
        // Start is still to come even after the queued load, although a step has run by then: a
        // scene loaded during a step gets its Start calls in the following one.
        EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "SceneLoaded"}));
        tw.Step();
        EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "SceneLoaded", "Start"}));

        EXPECT_TRUE(manager);
        // Comparing with a one-element vector checks two things together: there is a single
        // manager, and it is the same object as before the load.
        EXPECT_EQ(ObjectsNamed(world(), "ApplicationManager"), std::vector<eng::GameObject*>{manager.Get()});
        EXPECT_EQ(manager->scene(), world().keptScene());
    }
}

TEST_F(StartupServicesTest, AManagerGoneWithItsWorldReportsNothing) {
    {
        // A second world nested inside the fixture's. The manager built here goes with it at the
        // closing brace; if it went on reporting loads after that, the load below would count 1.
        test::TestWorld earlier;
        ApplicationManagerLoader::Initialize();
    }
    EventCounter counter;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("First"));
    EXPECT_EQ(counter.loaded, 0);
}

TEST_F(StartupServicesTest, FocusAndPauseNotificationsBecomeApplicationEvents) {
    ApplicationManagerLoader::Initialize();
    // Losing focus and being paused both raise ApplicationPaused, and they are not merged: going
    // to the background sends the two and counts 2. Subscribers therefore have to cope with
    // repeated pause and resume events.
    const struct {
        const char* name;
        std::function<void(eng::World&)> notify;
        int paused;
        int resumed;
    } cases[] = {
        {"focus lost", [](eng::World& w) { w.SendApplicationFocus(false); }, 1, 0},
        {"focus gained", [](eng::World& w) { w.SendApplicationFocus(true); }, 0, 1},
        {"paused", [](eng::World& w) { w.SendApplicationPause(true); }, 1, 0},
        {"resumed", [](eng::World& w) { w.SendApplicationPause(false); }, 0, 1},
        {"to the background",
         [](eng::World& w) {
             w.SendApplicationFocus(false);
             w.SendApplicationPause(true);
         },
         2, 0},
        {"back again",
         [](eng::World& w) {
             w.SendApplicationPause(false);
             w.SendApplicationFocus(true);
         },
         0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that each case counts from zero.
        EventCounter counter;
        c.notify(world());
        EXPECT_EQ(counter.paused, c.paused);
        EXPECT_EQ(counter.resumed, c.resumed);
    }
}

// --- tween service ---------------------------------------------------------------------------

TEST_F(StartupServicesTest, TheBackgroundPausesEveryTweenAndReturningPlaysThemAll) {
    // Has to come first, because start-up makes the tween service's subscription to the pause
    // events. The manager of that run went with its world, so Initialize below gives this world
    // one that turns notifications into events.
    RunStartupOnce();
    eng::Tweens::SetDefaultEase(eng::Ease::Linear);
    ApplicationManagerLoader::Initialize();
    Base& hud = eng::GameObject::Create("hud").AddComponent<Base>();
    // The loose tween belongs to no sequence, so pausing by the id "idle" leaves it playing. The
    // test thus goes into the background with one tween playing and one already paused.
    const eng::Tween loose = hud.MoveX(10, 10);
    eng::Sequence idle = hud.Sequence({hud.MoveY(10, 10)});
    idle.SetId("idle");
    tw.Step(1);
    hud.PauseSequence("idle");
    ASSERT_TRUE(loose.IsPlaying());
    ASSERT_FALSE(idle.IsPlaying());

    world().SendApplicationFocus(false);
    world().SendApplicationPause(true);
    EXPECT_EQ(eng::Tweens::TotalPlaying(), 0);
    // The two are the loose tween and the sequence; the move nested in the sequence is not counted
    // by itself. Paused tweens stay active, so they can be played again.
    EXPECT_EQ(eng::Tweens::TotalActive(), 2);
    const eng::Vector3 frozen = hud.GetPosition();
    tw.Step(5);
    EXPECT_EQ(hud.GetPosition(), frozen);

    // Paused twice, played once: playing again, the sequence paused by the game included.
    world().SendApplicationPause(false);
    EXPECT_TRUE(loose.IsPlaying());
    EXPECT_TRUE(idle.IsPlaying());
    world().SendApplicationFocus(true);
    EXPECT_EQ(eng::Tweens::TotalPlaying(), 2);
    tw.Step(1);
    EXPECT_GT(hud.GetPositionX(), frozen.x);
    EXPECT_GT(hud.GetPositionY(), frozen.y);
}

// --- configuration assets --------------------------------------------------------------------

TEST_F(StartupServicesTest, ConfigurationAssetsAreFoundByTheirConcreteType) {
    // The root must change before Initialize, which loads the assets found there. The level 3 and
    // gain 0.5 expected below are stored in those assets and have to change together with this
    // test.
    eng::Content::SetRoot(kStartup + "/settings");
    ScriptableManager::Initialize();
    ASSERT_EQ(ScriptableManager::scriptables.size(), 2u);
    EXPECT_EQ(ScriptableManager::GetScriptableObject<StartupTestSettings>()->level, 3);
    EXPECT_FLOAT_EQ(ScriptableManager::GetScriptableObject<StartupTestTuning>()->gain, 0.5f);
    // Lookup goes by exact type: both assets derive from AutoLoadableScriptable, yet asking for
    // that base finds no entry and throws.
    EXPECT_THROW(ScriptableManager::GetScriptableObject<AutoLoadableScriptable>(), std::out_of_range);
}

TEST_F(StartupServicesTest, WithoutConfigurationAssetsTheLookupIsEmpty) {
    ScriptableManager::Initialize();
    EXPECT_TRUE(ScriptableManager::scriptables.empty());
    EXPECT_THROW(ScriptableManager::GetScriptableObject<StartupTestSettings>(), std::out_of_range);
}

TEST_F(StartupServicesTest, TwoConfigurationAssetsOfOneTypeAreADuplicateKey) {
    eng::Content::SetRoot(kStartup + "/duplicate");
    // Written out as try and catch because the message is checked along with the type. The text
    // names Easy before Hard, so the test also depends on the order in which the two assets are
    // met.
    try {
        ScriptableManager::Initialize();
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "ScriptableManager: \"Easy\" and \"Hard\" are both configuration assets of type "
                     "StartupTestSettings (duplicate key)");
    }
}

}  // namespace
