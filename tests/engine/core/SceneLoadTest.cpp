/*
 * Loads scene and prefab files from fixture folders into a test world and checks the objects that
 * come out, the order of their hooks, and the errors logged for bad content. The fixture registers
 * the test components, points the process-wide content root at a folder and restores it
 * afterwards. Tests then load at once, at the end of a frame or in the background, and look
 * objects up by name in the active scene. Recorder components and scene-loaded listeners append to
 * one shared event list, which is how order is compared. The broken-content tests first load a
 * good scene and check that a failed load leaves it in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/ContentValidator.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace {

using eng::SceneManager;

// Crawl is 7 although it is third in the list, so a loader that mixed up an enumerator's position
// with its value would give a wrong result.
enum class Gait { Walk, Run, Crawl = 7 };

// Serves only as the asset type of Rig::clip. The Fields test expects the path to be kept while
// the reference itself tests false.
struct TestClip {};

// Shared by all tests in the process, so SetUp clears it. Tests clear it again after a preparatory
// load whose hooks they don't want to compare.
std::vector<std::string> g_events;

// A small component with one loadable number, used as the target of component references and to
// tell a prefab's value (10) from an override (99).
class Marker : public eng::Behaviour {
public:
    int value = 0;
    static void Reflect(eng::TypeBuilder<Marker>& t) { t.Field<&Marker::value>("value"); }
};

/// Holds a field of every kind.
class Rig : public eng::Behaviour {
public:
    // A record nested in a component, with its own Reflect. It puts a number, an array and an
    // object reference one level down, so reference resolving has to reach into records as well.
    struct Tuning {
        float gain = 0;
        std::vector<int> steps;
        eng::Ref<eng::GameObject> anchor;
        static void Reflect(eng::reflect::RecordBuilder<Tuning>& r) {
            r.Field<&Tuning::gain>("gain").Field<&Tuning::steps>("steps").Field<&Tuning::anchor>("anchor");
        }
    };

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Gait gait = Gait::Walk;
    eng::Vector2 v2;
    eng::Vector3 v3;
    eng::Vector4 v4;
    eng::Quaternion turn;
    eng::Color tint;
    eng::LayerMask mask;
    eng::AssetRef<TestClip> clip;
    eng::Ref<eng::GameObject> target;
    eng::Ref<Marker> marker;
    eng::Ref<eng::Transform> pivot;
    std::vector<eng::Vector3> points;
    std::vector<eng::Ref<eng::GameObject>> targets;
    Tuning tuning;

    // Neither this counter nor the flag below is reflected, so a scene file cannot set them; only
    // OnValidate does.
    int validations = 0;
    bool targetSetWhenValidated = false;

    // These strings are the keys used in the scene files, and they also appear in the expected
    // error texts, so renaming one means changing both.
    static void Reflect(eng::TypeBuilder<Rig>& t) {
        t.Field<&Rig::flag>("flag")
            .Field<&Rig::count>("count")
            .Field<&Rig::speed>("speed")
            .Field<&Rig::label>("label")
            .Field<&Rig::gait>("gait")
            .Field<&Rig::v2>("v2")
            .Field<&Rig::v3>("v3")
            .Field<&Rig::v4>("v4")
            .Field<&Rig::turn>("turn")
            .Field<&Rig::tint>("tint")
            .Field<&Rig::mask>("mask")
            .Field<&Rig::clip>("clip")
            .Field<&Rig::target>("target")
            .Field<&Rig::marker>("marker")
            .Field<&Rig::pivot>("pivot")
            .Field<&Rig::points>("points")
            .Field<&Rig::targets>("targets")
            .Field<&Rig::tuning>("tuning");
    }

protected:
    void OnValidate() override {
        ++validations;
        // Remembers whether the reference was already resolved at the moment of the call. Looking
        // at target after the load could not tell that order.
        targetSetWhenValidated = target.Get() != nullptr;
    }
};

/// Cannot be made: its constructor throws.
class Fragile : public eng::Behaviour {
public:
    // The text of this exception has to come back in the error expected for the Throwing scene.
    Fragile() { throw std::runtime_error("no parts"); }
};

/// Records its hooks as "<object>.<Hook>".
class Recorder : public eng::Behaviour {
protected:
    void OnValidate() override { Record("OnValidate"); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }

private:
    // Gives entries such as "A1.Start", the form the expected lists use.
    void Record(const char* hook) { g_events.push_back(name() + "." + hook); }
};

// Registers once per process, since every test's SetUp calls it. The type names are what scene
// files and error messages use, and the order of the enum values is the order in which an unknown
// value's error lists them (Walk, Run, Crawl).
void RegisterTestTypes() {
    static const bool once = [] {
        eng::RegisterEnum<Gait>("Gait", {{"Walk", Gait::Walk}, {"Run", Gait::Run}, {"Crawl", Gait::Crawl}});
        eng::RegisterType<Marker, eng::Behaviour>("SceneTestMarker");
        eng::RegisterType<Rig, eng::Behaviour>("SceneTestRig");
        eng::RegisterType<Recorder, eng::Behaviour>("SceneTestRecorder");
        eng::RegisterType<Fragile, eng::Behaviour>("SceneTestFragile");
        return true;
    }();
    (void)once;
}

// Adjacent string literals are joined at compile time, so the macro has to expand to a string
// literal.
const std::string kFixtures = KELVANE_FIXTURE_DIR "/scenes";
const std::string kBroken = KELVANE_FIXTURE_DIR "/broken";

/// A scene-loaded listener for the length of a test.
class ListenerScope {
public:
    explicit ListenerScope(SceneManager::SceneLoadedListener listener)
        : id_(SceneManager::AddSceneLoadedListener(std::move(listener))) {}
    // Listeners are registered with SceneManager and not with a test, and some capture locals of
    // the test by reference. Removing them here, even when an ASSERT leaves the test early, keeps
    // a later load from calling into a finished test.
    ~ListenerScope() { SceneManager::RemoveSceneLoadedListener(id_); }
    // A copy would remove the same id a second time, and the first one to go would end the
    // listener for both.
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;

private:
    std::uint64_t id_;
};

class SceneLoadTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        g_events.clear();
        // The content root is static and outlives the test, so the old value is kept for TearDown.
        // It has to be read before SetRoot replaces it.
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(kFixtures);
    }
    void TearDown() override { eng::Content::SetRoot(previousRoot_); }

    /// A root of the active scene by name, inactive ones included.
    eng::GameObject* Root(std::string_view name) {
        // Searches the roots of the active scene only: children, kept objects and additively
        // loaded scenes are not found. The first match wins, and a pointer from before a load has
        // to be looked up again after it.
        for (eng::GameObject* root : tw.world().Roots(tw.world().activeScene())) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }

    // Finds a component by root name and child path, where an empty path means the root itself. It
    // returns a reference, so it is meant for objects the loaded scene is known to contain. ASSERT
    // macros need a function returning void, which is why the checks here use EXPECT.
    template <class T>
    T& On(std::string_view rootName, std::string_view childPath = "") {
        eng::GameObject* root = Root(rootName);
        EXPECT_NE(root, nullptr) << rootName;
        eng::Transform* at = childPath.empty() ? &root->transform() : root->transform().Find(childPath);
        EXPECT_NE(at, nullptr) << childPath;
        T* component = at->gameObject().GetComponent<T>();
        EXPECT_NE(component, nullptr);
        return *component;
    }

    // Gives the shared template and not a copy, so changing it would affect instances made later.
    // The problems are dropped; callers judge by the pointer.
    eng::GameObject* Template(std::string_view prefab) {
        std::vector<eng::ContentProblem> problems;
        return eng::PrefabStore::Of(tw.world()).Get(prefab, problems).root;
    }

    /// Steps frames (letting the background reader run) until `done` holds.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is asked before each step, so nothing is stepped if it already holds. The
        // limit is 5000 frames with at least 1 ms of sleep each, roughly five seconds or more
        // before giving up. The condition is asked once more for the result, so it has to give the
        // same answer when repeated.
        for (int i = 0; i < 5000 && !done(); ++i) {
            tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Built before SetUp runs and destroyed after TearDown, so the world exists the whole time the
    // fixture's content root is set.
    test::TestWorld tw;

private:
    std::string previousRoot_;
};

TEST_F(SceneLoadTest, FieldsOfEveryKindLoad) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Fields"));

    const Rig& a = On<Rig>("Arrays");
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, -12);
    EXPECT_FLOAT_EQ(a.speed, 3.5f);
    EXPECT_EQ(a.label, "north gate");
    EXPECT_EQ(a.gait, Gait::Run);
    EXPECT_EQ(a.v2, eng::Vector2(1, 2));
    EXPECT_EQ(a.v3, eng::Vector3(1, 2, 3));
    EXPECT_EQ(a.v4, eng::Vector4(1, 2, 3, 4));
    EXPECT_TRUE(a.turn == eng::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(a.tint, eng::Color(1, 0.5f, 0.25f, 1));
    // Two named layers become one mask with a bit set for each of them.
    EXPECT_EQ(a.mask.value, (1u << eng::Layers::Default) | (1u << eng::Layers::Player));
    EXPECT_EQ(a.clip.path, "sounds/step.wav");
    EXPECT_FALSE(a.clip);
    EXPECT_EQ(a.points, (std::vector<eng::Vector3>{{0, 0, 0}, {0, 0, 5}}));
    EXPECT_FLOAT_EQ(a.tuning.gain, 0.75f);
    EXPECT_EQ(a.tuning.steps, (std::vector<int>{1, 2, 3}));
    // One call for the whole component, not one per field.
    EXPECT_EQ(a.validations, 1);

    const Rig& b = On<Rig>("Objects");
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.gait, Gait::Crawl);
    // Compared exactly because the four components should be stored as given. They already have
    // unit length (0.36 + 0.64 = 1), so normalising is no reason for a difference.
    EXPECT_TRUE(eng::Quaternion::IsExactlyEqual(b.turn, eng::Quaternion(0, 0, 0.6f, 0.8f)));
    EXPECT_FLOAT_EQ(b.tint.r, 1);
    // Shows a channel given as a byte and divided by 255: 128 gives about 0.502, and the alpha of
    // 64 about 0.251.
    EXPECT_FLOAT_EQ(b.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(b.tint.b, 0);
    EXPECT_FLOAT_EQ(b.tint.a, 64 / 255.0f);
    // 1025 is 1024 + 1, that is bits 10 and 0.
    EXPECT_EQ(b.mask.value, 1025u);
}

TEST_F(SceneLoadTest, ReferencesResolveByIdPathAndPrefab) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Refs"));
    eng::GameObject* hub = Root("Hub");
    eng::GameObject* spoke = Root("Spoke");
    eng::GameObject* crate = Template("Crate");
    ASSERT_TRUE(hub && spoke && crate);
    std::vector<Marker*> markers;
    spoke->GetComponents(markers);
    // Two markers on one object are what make the cases below differ: an object's id can only mean
    // the first, a component's id can name the second.
    ASSERT_EQ(markers.size(), 2u);

    const Rig& r = On<Rig>("Hub");
    EXPECT_EQ(r.target.Get(), spoke);
    EXPECT_EQ(r.marker.Get(), markers[0]) << "an object id gives its first component of the wanted type";
    EXPECT_EQ(r.pivot.Get(), hub->transform().Find("Arm/Hand"));
    ASSERT_EQ(r.targets.size(), 5u);
    EXPECT_EQ(r.targets[0].Get(), spoke) << "a component id gives its object";
    EXPECT_EQ(r.targets[1].Get(), spoke);
    // A null reference keeps its place in the array, so the size stays 5 and later elements do not
    // move up.
    EXPECT_EQ(r.targets[2].Get(), nullptr);
    // A reference to a prefab gives the template itself and makes no instance.
    EXPECT_EQ(r.targets[3].Get(), crate);
    EXPECT_EQ(r.targets[4].Get(), hub);
    EXPECT_EQ(r.tuning.anchor.Get(), &hub->transform().Find("Arm")->gameObject());
    EXPECT_TRUE(r.targetSetWhenValidated) << "references are resolved before OnValidate";

    const Rig& rim = On<Rig>("Rim");
    // Here the second marker is the target, which an object id could not reach.
    EXPECT_EQ(rim.marker.Get(), markers[1]);
    EXPECT_EQ(rim.target.Get(), crate);
    EXPECT_EQ(rim.pivot.Get(), &spoke->transform());
    EXPECT_EQ(On<Rig>("Spawner").marker.Get(), crate->GetComponent<Marker>());

    // The template is dormant, outside the scene, and copies into a live object.
    EXPECT_FALSE(crate->activeInHierarchy());
    EXPECT_EQ(crate->scene(), eng::PrefabStore::Of(tw.world()).scene());
    eng::GameObject& copy = eng::Instantiate(*crate);
    EXPECT_TRUE(copy.activeInHierarchy());
    // In the template, Lid points at the template's root. Copying has to redirect such inner
    // references to the copy, or every instance would act on the shared template.
    EXPECT_EQ(copy.transform().Find("Lid")->gameObject().GetComponent<Rig>()->target.Get(), &copy);
}

TEST_F(SceneLoadTest, PrefabInstancesCopyTheTemplateWithOverrides) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Instances"));
    eng::GameObject* a = Root("CrateA");
    eng::GameObject* b = Root("CrateB");
    ASSERT_TRUE(a && b);

    EXPECT_EQ(a->transform().localPosition(), eng::Vector3(1, 2, 3));
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(b->activeSelf());
    // The two instances share one template: A overrides the value to 99 and B keeps the template's
    // 10. Checking both shows that an override stays with its own instance.
    EXPECT_EQ(On<Marker>("CrateA").value, 99);
    EXPECT_EQ(On<Marker>("CrateB").value, 10);
    EXPECT_EQ(Template("Crate")->GetComponent<Marker>()->value, 10) << "overrides leave the template alone";
    EXPECT_FLOAT_EQ(On<Rig>("CrateA", "Lid").speed, 4);
    EXPECT_FLOAT_EQ(On<Rig>("CrateB", "Lid").speed, 1);
    EXPECT_EQ(On<Rig>("CrateA", "Lid").target.Get(), a)
        << "a reference inside the template points into the copy";
    EXPECT_EQ(On<Rig>("CrateB", "Lid").target.Get(), b);

    // The nested prefab was expanded into the template and copied with it.
    eng::Transform* bolt = a->transform().Find("Lid/Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->localPosition(), eng::Vector3(0, 0.5f, 0));
    // The override reaches a component two levels down, on an object that came from another
    // prefab, and only in CrateA.
    EXPECT_FALSE(On<Marker>("CrateA", "Lid/Bolt").enabled());
    EXPECT_TRUE(On<Marker>("CrateB", "Lid/Bolt").enabled());
    EXPECT_EQ(On<Marker>("CrateB", "Lid/Bolt").value, 3);

    const Rig& user = On<Rig>("User");
    EXPECT_EQ(user.target.Get(), a);
    // A scene object can refer to a component inside an instance. It has to get the copy in
    // CrateA, not the one in the template or in CrateB.
    EXPECT_EQ(user.marker.Get(), &On<Marker>("CrateA", "Lid/Bolt"));
}

TEST_F(SceneLoadTest, ValidateThenAwakeThenListenerThenStartOnTheNextFrame) {
    ListenerScope listener([](const eng::Scene& scene, eng::LoadSceneMode mode) {
        EXPECT_EQ(mode, eng::LoadSceneMode::Single);
        g_events.push_back("loaded " + scene.name + " " + std::to_string(scene.buildIndex));
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Order"));
    // A divider in the event list: what stands before it happened inside LoadSceneNow, what
    // follows happened in the next frame.
    g_events.push_back("--frame");
    tw.Step();

    // All objects are validated before the first one wakes, so Awake can rely on a fully loaded
    // scene. Awake and OnEnable then run as a pair for each object, parent before child. The
    // listener comes after all of them and before any Start. The 3 in "loaded Order 3" is the
    // build index.
    const std::vector<std::string> expected = {
        "A.OnValidate",   "A1.OnValidate", "B.OnValidate", "C.OnValidate",  // C is inactive: no Awake
        "A.Awake",        "A.OnEnable",    "A1.Awake",     "A1.OnEnable",  "B.Awake", "B.OnEnable",
        "loaded Order 3", "--frame",       "A.Start",      "A1.Start",     "B.Start"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Order");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveALoadAndSceneObjectsDoNot) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Order"));
    // The Ref tests false once its object is destroyed, which makes the check after the load
    // possible. A plain pointer could not be asked.
    eng::Ref<eng::GameObject> kept = Root("A");
    eng::Ref<eng::GameObject> dropped = Root("B");
    ASSERT_TRUE(kept && dropped);
    // Moves A out of the active scene together with its child A1.
    eng::DontDestroyOnLoad(*kept);

    ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->activeInHierarchy());
    EXPECT_EQ(kept->scene(), tw.world().keptScene());
    EXPECT_NE(kept->transform().Find("A1"), nullptr);
    EXPECT_FALSE(dropped);
    EXPECT_NE(Root("S"), nullptr);
    // Surviving a load does not wake the object again, so the only Awake is the one from the first
    // load.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "A.Awake"), 1);
}

struct QueuedLoad {
    const char* label;
    // Makes the load request and returns whether it was accepted. A plain function pointer is
    // enough since the lambdas capture nothing.
    bool (*request)();
};

// SceneLoadTest already derives from testing::Test, so the parameter is added through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class QueuedLoadTest : public SceneLoadTest, public testing::WithParamInterface<QueuedLoad> {};

TEST_P(QueuedLoadTest, HappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Order"));
    // Drops the hooks of the load above, so that the emptiness check after the request covers the
    // request alone.
    g_events.clear();

    // True means only that the load was accepted. The scene, its objects and the event list stay
    // as they are until the frame ends.
    ASSERT_TRUE(GetParam().request());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Order");
    EXPECT_NE(Root("A"), nullptr);
    EXPECT_TRUE(g_events.empty());

    tw.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
    EXPECT_EQ(Root("A"), nullptr);
    // The frame ran in the old scene; the new one was built and woken after it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "A1.Start", "B.Start", "S.OnValidate", "S.Awake",
                                                  "S.OnEnable"}));
    // The new scene was woken after the previous frame's updates, so its Start comes one frame
    // later.
    tw.Step();
    EXPECT_EQ(g_events.back(), "S.Start");
}

// Both forms ask for the same scene, since "Second" stands at build index 4, and so they share all
// expectations.
INSTANTIATE_TEST_SUITE_P(SceneLoad, QueuedLoadTest,
                         testing::Values(QueuedLoad{"ByName",
                                                    [] { return SceneManager::LoadScene("Second"); }},
                                         QueuedLoad{"ByIndex", [] { return SceneManager::LoadScene(4); }}),
                         [](const testing::TestParamInfo<QueuedLoad>& info) { return info.param.label; });

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
    // Lets S run its Start now. Otherwise that entry would land in the list after the clear and
    // spoil the comparison below.
    tw.Step();
    g_events.clear();
    int loaded = 0;
    ListenerScope listener([&](const eng::Scene&, eng::LoadSceneMode) { ++loaded; });

    auto op = SceneManager::LoadSceneAsync("Order");
    ASSERT_NE(op, nullptr);
    // Has to be set before the first step, or the load could finish and activate without being
    // held.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0);
    ASSERT_TRUE(StepUntil([&] { return op->progress() >= 0.9f; }));
    // Extra frames show that the load really waits at 0.9 and was not just seen there on its way
    // to 1.
    tw.Step(5);

    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_NE(Root("S"), nullptr);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"A.OnValidate", "A1.OnValidate", "B.OnValidate", "C.OnValidate"}))
        << "built and checked, not woken";

    op->allowSceneActivation = true;
    // One frame is enough to activate, because reading, building and validating are already done;
    // only waking and the scene change are left.
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Order");
    EXPECT_EQ(Root("S"), nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "A.Awake"), g_events.end());
}

TEST_F(SceneLoadTest, AnAdditiveLoadKeepsTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Order"));
    std::vector<eng::LoadSceneMode> modes;
    ListenerScope listener([&](const eng::Scene& scene, eng::LoadSceneMode mode) {
        EXPECT_EQ(scene.name, "Second");
        modes.push_back(mode);
    });
    // The mode is passed on to the listener, and the active scene stays "Order" although the
    // objects of "Second" are woken too.
    ASSERT_TRUE(SceneManager::LoadScene("Second", eng::LoadSceneMode::Additive));
    tw.Step();
    EXPECT_EQ(modes, (std::vector<eng::LoadSceneMode>{eng::LoadSceneMode::Additive}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Order");
    EXPECT_NE(Root("A"), nullptr);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "S.Awake"), g_events.end());
    // Without a mode this is a single load, so "Order" goes and A with it.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
    EXPECT_EQ(Root("A"), nullptr) << "a single load replaces only the active scene";
}

/// Asks for a scene load from its OnDestroy.
class LoadsOnDestroy : public eng::Behaviour {
protected:
    void OnDestroy() override { SceneManager::LoadScene("Second"); }
};

TEST_F(SceneLoadTest, ALoadAskedForByATeardownSupersedesABackgroundLoadAboutToActivate) {
    // Starts from a scene that is neither of the two being loaded, so the active scene at the end
    // shows which request won.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Fields"));
    auto op = SceneManager::LoadSceneAsync("Order");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // At 0.9 the scene "Order" is built and validated but asleep. The test needs this state:
    // objects already exist and have to be removed again when the load gives way.
    ASSERT_TRUE(StepUntil([&] { return op->progress() >= 0.9f; }));
    auto& doomed = eng::GameObject::Create("doomed").AddComponent<LoadsOnDestroy>();
    eng::LogCapture log;
    // In one frame the staged scene's turn comes (end of frame), then the teardown asks for another.
    op->allowSceneActivation = true;
    // Destroy is called before the step, and OnDestroy, run within that step, makes the second
    // request.
    eng::Destroy(doomed.gameObject());
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Contains("the background load of \"Order\" gives way to \"Second\""));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "A.Awake"), g_events.end());
    // Goes through all objects of the world, because Root sees only the active scene and would
    // miss leftovers of a staged one.
    for (const auto& go : tw.world().objects()) EXPECT_NE(go->name(), "A") << "the staged scene is gone";
}

// --- bad content -----------------------------------------------------------------------------

struct BrokenCase {
    const char* label;
    const char* scene;  // loaded with LoadSceneNow; null: `index` is loaded with LoadScene
    // Read only when scene is null; the other cases carry a 0 that has no effect.
    int index;
    /// Every error the load logs, one per problem, each as a part of its text.
    std::vector<std::string> errors;
};

class BrokenContentTest : public SceneLoadTest {
protected:
    void SetUp() override {
        // The base comes first because it saves the old root. Switching to the broken folder
        // before that would make TearDown restore the wrong one.
        SceneLoadTest::SetUp();
        eng::Content::SetRoot(kBroken);
        // A failed ASSERT in SetUp makes the test body be skipped, so no test runs without the
        // scene it expects to keep.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Good"));
    }

    void ExpectGoodSceneStays() {
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
        eng::GameObject* keeper = Root("Keeper");
        ASSERT_NE(keeper, nullptr);
        EXPECT_TRUE(keeper->activeInHierarchy());
        // Exactly one root: objects left over from a half-built scene would show up here even
        // though Keeper is fine.
        EXPECT_EQ(tw.world().Roots(tw.world().activeScene()).size(), 1u);
    }
};

class BrokenFileTest : public BrokenContentTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, LogsOneErrorPerProblemAndKeepsTheCurrentScene) {
    const BrokenCase& c = GetParam();
    eng::LogCapture log;
    const bool loaded = c.scene ? SceneManager::LoadSceneNow(c.scene) : SceneManager::LoadScene(c.index);
    EXPECT_FALSE(loaded);
    // Gives a queued or half-finished load the chance to take effect, so the check at the end also
    // covers the frame after the failure.
    tw.Step();

    std::vector<std::string> errors;
    // Only errors are collected; warnings and other levels don't count towards one error per
    // problem.
    for (const eng::LogEntry& e : log.Entries()) {
        if (e.level == eng::LogLevel::Error)
            errors.push_back(e.message);
    }
    // Fatal on purpose: the loop below uses the same index for both lists and relies on equal
    // sizes. It prints the errors that did come.
    ASSERT_EQ(errors.size(), c.errors.size()) << testing::PrintToString(errors);
    // Compared pair by pair, so the order of the errors is checked as well. The expected text has
    // to be only a part of the message.
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i] << "\n  should contain\n"
                                                                  << c.errors[i];
    }
    ExpectGoodSceneStays();
}

// Errors come out in the order of discovery, innermost file first: for RecursivePrefab, Loop/B
// finds the cycle, then Loop/A is reported for using B, then the scene for using A. In OutOfRange
// the ids are one step beyond signed 64 bits (9223372036854775808 is 2^63) or at the unsigned
// maximum (2^64 - 1). The speed of 1e+39 is a valid double but too large for a float. The target
// comes last there, after the plain fields.
INSTANTIATE_TEST_SUITE_P(
    SceneLoad, BrokenFileTest,
    testing::Values(
        BrokenCase{"MalformedJson",
                   "Malformed",
                   0,
                   {"scenes/Malformed.json: line 3, column 18: malformed JSON: syntax error while parsing "
                    "object key - "
                    "unexpected ','"}},
        BrokenCase{"UnknownComponent",
                   "UnknownComponent",
                   0,
                   {"scenes/UnknownComponent.json: objects[0].components[1].type: unknown component type "
                    "\"SceneTestNope\""}},
        BrokenCase{
            "UnknownField",
            "UnknownField",
            0,
            {"scenes/UnknownField.json: objects[0].components[0].fields.sped: SceneTestRig has no field "
             "\"sped\""}},
        BrokenCase{
            "WrongType",
            "WrongType",
            0,
            {"scenes/WrongType.json: objects[0].children[0].components[0].fields.speed: expected a number, "
             "got \"fast\""}},
        BrokenCase{
            "DanglingId",
            "DanglingId",
            0,
            {"scenes/DanglingId.json: objects[0].components[0].fields.target: no object or component with "
             "id 42 in this file"}},
        BrokenCase{"DanglingPath",
                   "DanglingPath",
                   0,
                   {"scenes/DanglingPath.json: objects[1].components[0].fields.targets[1]: no object at path "
                    "\"Root/Nope\""}},
        BrokenCase{
            "MissingComponent",
            "MissingComponent",
            0,
            {"scenes/MissingComponent.json: objects[1].components[0].fields.marker: id 1 (object \"Plain\") "
             "has no SceneTestMarker component"}},
        BrokenCase{"DuplicateId",
                   "DuplicateId",
                   0,
                   {"scenes/DuplicateId.json: objects[1].id: duplicate id 3 (first used at objects[0])"}},
        // The reference to the missing instance's id is not reported a second time.
        BrokenCase{"MissingPrefab",
                   "MissingPrefab",
                   0,
                   {"scenes/MissingPrefab.json: objects[1].prefab: no prefab \"Nope\" (" + kBroken +
                    "/prefabs/Nope.json not found)"}},
        BrokenCase{"UnknownLayer",
                   "UnknownLayer",
                   0,
                   {"scenes/UnknownLayer.json: objects[0].layer: no layer named \"Lava\""}},
        BrokenCase{
            "UnknownEnum",
            "UnknownEnum",
            0,
            {"scenes/UnknownEnum.json: objects[0].components[0].fields.gait: Gait has no value \"Fly\" "
             "(values: Walk, Run, Crawl)"}},
        BrokenCase{"RecursivePrefab",
                   "RecursivePrefab",
                   0,
                   {"prefabs/Loop/B.json: root.children[0].prefab: prefab \"Loop/A\" contains itself "
                    "(Loop/A -> Loop/B -> Loop/A)",
                    "prefabs/Loop/A.json: root.children[0].prefab: prefab \"Loop/B\" has problems",
                    "scenes/RecursivePrefab.json: objects[0].prefab: prefab \"Loop/A\" has problems"}},
        BrokenCase{"BrokenPrefab",
                   "BrokenPrefab",
                   0,
                   {"prefabs/Malformed.json: line 1, column 32: malformed JSON",
                    "scenes/BrokenPrefab.json: objects[0].prefab: prefab \"Malformed\" has problems"}},
        BrokenCase{"NumberTooLargeForJson",
                   "HugeNumber",
                   0,
                   {"scenes/HugeNumber.json: line 1, column 88: number 1e400 is out of range"}},
        BrokenCase{
            "NumbersOutOfTheirFieldsRange",
            "OutOfRange",
            0,
            {"scenes/OutOfRange.json: objects[0].transform.scale: number 1e+300 is out of range for a float",
             "scenes/OutOfRange.json: objects[0].id: integer 18446744073709551615 is out of range",
             "scenes/OutOfRange.json: objects[0].components[0].fields.speed: number 1e+39 is out of range "
             "for a float",
             "scenes/OutOfRange.json: objects[0].components[0].fields.count: expected an integer, got 1e+30",
             "scenes/OutOfRange.json: objects[0].components[0].fields.gait: integer 5000000000 is out of "
             "range",
             "scenes/OutOfRange.json: objects[0].components[0].fields.v2[1]: number -4e+38 is out of range "
             "for a float",
             "scenes/OutOfRange.json: objects[0].components[0].fields.target: integer 9223372036854775808 "
             "is out of range"}},
        BrokenCase{"ComponentConstructorThrows",
                   "Throwing",
                   0,
                   {"scenes/Throwing.json: loading stopped by an exception: no parts"}},
        BrokenCase{
            "OverridePathLongerThanTheDeepestHierarchy",
            "LongPath",
            0,
            {"scenes/LongPath.json: objects[0].overrides[0].path: a path of 200 names, but children are "
             "nested at most 128 levels deep"}},
        BrokenCase{"SceneFileMissing", "NoFile", 0, {kBroken + "/scenes/NoFile.json: file not found"}},
        BrokenCase{"UnknownSceneName",
                   "Atlantis",
                   0,
                   {"SceneManager: no scene \"Atlantis\" in the build list " + kBroken + "/build.json"}},
        BrokenCase{
            "UnknownSceneIndex",
            nullptr,
            99,
            {"SceneManager: no scene at build index 99; the build list " + kBroken + "/build.json has 20"}}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.label; });

// The validator test compares this whole list, so its order counts. The dangling target belongs to
// objects[0] but stands after the problem of objects[1]: references are resolved once all objects
// have been read, because an id may be defined further down the file.
const std::vector<std::string> kManyProblems = {
    "objects[0].colour: unknown key",
    "objects[0].components[0].type: unknown component type \"SceneTestGhost\"",
    "objects[0].components[1].fields.sped: SceneTestRig has no field \"sped\"",
    "objects[0].components[1].fields.count: expected an integer, got 1.5",
    "objects[0].components[1].fields.v3: expected an array of 3 numbers, got an array",
    "objects[0].components[1].fields.mask[1]: no layer named \"Lava\"",
    "objects[1].transform.anchoredPosition: needs a RectTransform (set \"rect\": true on the object)",
    "objects[0].components[1].fields.target: no object or component with id 9 in this file",
};

TEST_F(BrokenContentTest, LoadingReportsEveryProblemOfAFile) {
    eng::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Many"));
    // Together with the loop below this is an exact match: eight errors in all, and each of the
    // eight texts found. An extra or repeated error would break the count.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), kManyProblems.size());
    for (const std::string& problem : kManyProblems)
        EXPECT_TRUE(log.Contains("Many.json: " + problem)) << problem;
    ExpectGoodSceneStays();
}

TEST_F(BrokenContentTest, FailedAsyncLoadKeepsTheCurrentScene) {
    // A name missing from the build list is refused at once, without an operation to wait for.
    // This stands before the LogCapture, so its error stays out of the log checked below.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Atlantis"), nullptr);
    eng::LogCapture log;
    auto op = SceneManager::LoadSceneAsync("UnknownField");
    // The scene is in the build list, so the request gets an operation. That its content is bad
    // shows only later, through failed().
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Contains("SceneTestRig has no field \"sped\""));
    tw.Step();
    ExpectGoodSceneStays();
}

// A file the background reader cannot parse ends its load once, as failed, with its problem logged
// once; the frames after it log nothing more.
TEST_F(BrokenContentTest, AsyncLoadOfAnUnparsableFileFailsOnce) {
    eng::LogCapture log;
    auto op = SceneManager::LoadSceneAsync("HugeNumber");
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_TRUE(op->failed());
    // Further frames would bring a second report if the failed load were still being handled.
    tw.Step(5);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // Counts are exact on purpose: one error for the file, one warning below, and no exception
    // entry.
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1u) << testing::PrintToString(log.Entries().size());
    EXPECT_TRUE(log.Contains("HugeNumber.json: line 1, column 88: number 1e400 is out of range"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Exception), 0u);
    ExpectGoodSceneStays();
}

// --- validation ------------------------------------------------------------------------------

TEST_F(BrokenContentTest, ValidatorReportsEveryProblemOfEveryFile) {
    // Remembered so that the check below can show that validating did not change the active scene.
    const eng::SceneHandle active = tw.world().activeScene();
    eng::LogCapture log;
    const std::vector<std::string> problems = eng::ContentValidator::ValidateAll();

    EXPECT_EQ(log.Entries().size(), 0u) << "the validator returns problems instead of logging them";
    // The validator has to leave the current world, its active scene and its objects as it found
    // them.
    EXPECT_EQ(&eng::World::Current(), &tw.world());
    EXPECT_EQ(tw.world().activeScene(), active);
    ExpectGoodSceneStays();

    const std::string many = kBroken + "/scenes/Many.json: ";
    std::vector<std::string> manyProblems;
    for (const std::string& p : problems) {
        // rfind with position 0 can match only at the start, so this is a prefix test. What
        // follows the prefix is compared with the same list the loading test uses.
        if (p.rfind(many, 0) == 0)
            manyProblems.push_back(p.substr(many.size()));
    }
    // Here content and order both have to agree, while the loading test looks for each text
    // anywhere in the log.
    EXPECT_EQ(manyProblems, kManyProblems);

    auto reported = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    // Index 19 is the last of the 20 entries in the build list. The entry is reported against
    // build.json because there is no scene file to name.
    EXPECT_TRUE(reported("build.json: scenes[19]: scene \"NoFile\" has no file"));
    EXPECT_TRUE(reported("prefabs/Malformed.json: line 1, column 32: malformed JSON"));
    // Each broken scene has to appear at least once under its own file name. A new broken fixture
    // should be added here as well as to the table above.
    for (const char* scene :
         {"Malformed", "UnknownComponent", "UnknownField", "WrongType", "DanglingId", "DanglingPath",
          "MissingComponent", "DuplicateId", "MissingPrefab", "UnknownLayer", "UnknownEnum",
          "RecursivePrefab", "BrokenPrefab", "HugeNumber", "OutOfRange", "Throwing", "LongPath"}) {
        EXPECT_TRUE(reported("scenes/" + std::string(scene) + ".json: ")) << scene;
    }
    // No colon at the end, so a mention of the good scene in any message at all would fail the
    // test.
    EXPECT_FALSE(reported("scenes/Good.json"));
    // A broken prefab's own problems are listed once, however many files use it.
    EXPECT_EQ(
        std::count_if(problems.begin(), problems.end(),
                      [](const std::string& p) { return p.find("contains itself") != std::string::npos; }),
        1);
}

TEST_F(SceneLoadTest, ShippedContentAndFixturesValidate) {
    Kelvane::RegisterGameTypes();  // the shipped prefabs carry the game's components too
    // Both folders go through the same check, and TearDown puts back the root that was set before
    // the test.
    for (const std::string& root : {std::string(KELVANE_CONTENT_DIR), kFixtures}) {
        eng::Content::SetRoot(root);
        // Comparing with an empty list, and not just asking for emptiness, makes a failure print
        // the problems themselves.
        EXPECT_EQ(eng::ContentValidator::ValidateAll(), std::vector<std::string>{}) << root;
    }
}

TEST_F(SceneLoadTest, DemoCoreSceneLoads) {
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    eng::LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Demo_Core"));
    // Adding the two counts means that shipped content has to load without warnings too.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0u);

    eng::GameObject* yard = Root("Yard");
    ASSERT_NE(yard, nullptr);
    // Find also returns inactive children, which is needed here since this one is expected to be
    // inactive.
    eng::Transform* hidden = yard->transform().Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeInHierarchy());
    EXPECT_EQ(hidden->gameObject().layer(), eng::Layers::IgnoreRaycast);
    EXPECT_TRUE(yard->transform().Find("Pillar/Cap")->gameObject().activeInHierarchy());

    eng::Transform* lid = Root("Crate")->transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->localPosition(), eng::Vector3(0, 0.6f, 0)) << "the override wins over the prefab";
    // The scale has to hold as well, so it shows whether the rest of the lid's transform is right
    // once the position has been overridden.
    EXPECT_EQ(lid->localScale(), eng::Vector3(1.05f, 0.1f, 1.05f));

    eng::RectTransform* title = Root("Canvas")->transform().Find("Title")->gameObject().rectTransform();
    // Null would mean that Title has a plain transform, without the anchored position read next.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->anchoredPosition(), eng::Vector2(16, -16));
    EXPECT_EQ(title->gameObject().layer(), eng::Layers::UI);
}

}  // namespace
