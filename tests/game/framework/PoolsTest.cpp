/*
 * Exercises the object pools end to end: templates found in a fixture content root become pools,
 * and copies are handed out, returned, destroyed and lost. Each test calls Build, which points the
 * content root at one fixture folder and fills the static PoolsManager::pools, keyed by exact
 * element type. The test elements write their lifecycle hooks to g_hooks, with the active state
 * and parent at that moment, so one list of strings shows the order of the steps inside a
 * retrieval or a return. Pools, hook list and content root are process-wide, so SetUp and TearDown
 * reset them around each test.
 */
#include "game/framework/pool/PoolsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/Resources.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::Events;
using Zorvik::Pool::PoolableElement;
using Zorvik::Pool::PoolsManager;

const std::string kPools = KELVANE_FIXTURE_DIR "/pools";

std::vector<std::string> g_hooks;

/// Records its pool and lifecycle hooks as "<Hook> <on|off> <parent>".
class PoolTestElement : public PoolableElement {
public:
    void Subscribe() override { Record("Subscribe"); }
    void Unsubscribe() override { Record("Unsubscribe"); }
    void OnRetrieved() override { Record("OnRetrieved"); }
    void OnReturned() override { Record("OnReturned"); }
    void OnMenuClickSound() { Record("MenuClickSound"); }

    // Samples the object's own switch and its parent at the moment of the call. That makes the
    // order of steps visible: "OnDisable off Shelf" says the object was switched off but not yet
    // moved. "-" stands for no parent.
    void Record(const std::string& hook) {
        const eng::Transform* parent = transform().parent();
        g_hooks.push_back(hook + (gameObject().activeSelf() ? " on " : " off ") +
                          (parent ? parent->gameObject().name() : "-"));
    }

protected:
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override {
        Record("OnDisable");
        PoolableElement::OnDisable();
    }
};

class PoolTestCoin : public PoolTestElement {
public:
    int value = 0;
    // Reflects value so that templates can carry it; the tests expect 10 from Gold and 1 from
    // Silver.
    static void Reflect(eng::TypeBuilder<PoolTestCoin>& t) { t.Field<&PoolTestCoin::value>("value"); }
};

class PoolTestCrate : public PoolTestElement {};

/// Counts the events it hears.
class PoolTestEar : public eng::Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};
class PoolTestBigCrate : public PoolTestCrate {};

}  // namespace

// Two element types of one simple name in different namespaces.
namespace pool_test_alpha {
class Twin : public Zorvik::Pool::PoolableElement {};
}  // namespace pool_test_alpha
namespace pool_test_beta {
class Twin : public Zorvik::Pool::PoolableElement {};
}  // namespace pool_test_beta

namespace {

// SetUp calls this for each test, but the function-local static runs the registrations once per
// process. Test base types come before the types that name them.
void RegisterTestTypes() {
    static const bool once = [] {
        Kelvane::RegisterGameTypes();
        eng::RegisterType<PoolTestElement, PoolableElement>("PoolTestElement");
        eng::RegisterType<PoolTestCoin, PoolTestElement>("PoolTestCoin");
        eng::RegisterType<PoolTestCrate, PoolTestElement>("PoolTestCrate");
        eng::RegisterType<PoolTestBigCrate, PoolTestCrate>("PoolTestBigCrate");
        eng::RegisterType<pool_test_alpha::Twin, PoolableElement>("Alpha.Twin");
        eng::RegisterType<pool_test_beta::Twin, PoolableElement>("Beta.Twin");
        return true;
    }();
    (void)once;
}

/// Builds the pools from the resource store of one fixture content root, in a fresh world.
class PoolsTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        g_hooks.clear();
        previousRoot_ = eng::Content::Root();
    }
    // Runs while tw is still alive, since members are destroyed after TearDown; the pools thus let
    // go of the world's objects before the world ends.
    void TearDown() override {
        // The pools point into this test's world, which ends with the test.
        PoolsManager::pools.clear();
        eng::Content::SetRoot(previousRoot_);
    }

    // The root must be set first, because Initialize builds the pools from the resource store
    // under it.
    void Build(const std::string& root) {
        eng::Content::SetRoot(kPools + "/" + root);
        PoolsManager::Initialize();
    }

    // Looks up by exact type, so a base class does not find a derived type's pool. A missing pool
    // gives std::out_of_range from at().
    template <class T>
    static PoolsManager::Pool& PoolOf() {
        return *PoolsManager::pools.at(typeid(T));
    }

    template <class T>
    static T& Retrieve() {
        return PoolsManager::RetrieveElement<T>();
    }

    /// A pool list as plain pointers, destroyed copies reading as null.
    static std::vector<PoolableElement*> Elements(const std::vector<eng::Ref<PoolableElement>>& list) {
        std::vector<PoolableElement*> out;
        for (const auto& e : list) out.push_back(e.Get());
        return out;
    }

    // Counts all objects of the world, holders included, so tests compare against a count taken
    // just before instead of a fixed number.
    std::size_t ObjectCount() { return tw.world().objects().size(); }

    test::TestWorld tw;

private:
    std::string previousRoot_;
};

// --- building the pools ----------------------------------------------------------------------

TEST_F(PoolsTest, NoPoolableTemplateMeansNoPoolAndReturnsFail) {
    Build("empty");
    ASSERT_EQ(eng::Resources::LoadAll("").size(), 1u);  // the store holds a template, not a poolable one
    EXPECT_TRUE(PoolsManager::pools.empty());

    auto& loose = eng::GameObject::Create("loose").AddComponent<PoolTestCoin>();
    // Drops what AddComponent may have recorded, so the list shows just the failing calls. The
    // pool lookup fails before the element is touched: it stays switched on and no hook runs.
    g_hooks.clear();
    EXPECT_THROW(PoolsManager::ReturnElement(loose), std::out_of_range);
    EXPECT_THROW(Retrieve<PoolTestCoin>(), std::out_of_range);
    EXPECT_THROW(PoolsManager::ReturnElements<PoolTestCoin>(), std::out_of_range);
    EXPECT_TRUE(loose.gameObject().activeSelf());
    EXPECT_TRUE(g_hooks.empty());
}

// Here a pool exists, but for PoolTestCoin. The crate's lookup must fail rather than fall back on
// the pool of a related type, and the coin pool must not take the crate in.
TEST_F(PoolsTest, ReturningAnElementOfATypeWithoutPoolChangesNothing) {
    Build("twins");
    auto& crate = eng::GameObject::Create("crate").AddComponent<PoolTestCrate>();
    g_hooks.clear();
    EXPECT_THROW(PoolsManager::ReturnElement(crate), std::out_of_range);
    EXPECT_TRUE(crate.gameObject().activeSelf());
    EXPECT_EQ(crate.transform().parent(), nullptr);
    EXPECT_TRUE(g_hooks.empty());
    EXPECT_TRUE(PoolOf<PoolTestCoin>().inactiveElements.empty());
}

TEST_F(PoolsTest, TemplatesOfOneTypeShareAPoolAndCopiesComeFromEither) {
    Build("twins");
    ASSERT_EQ(PoolsManager::pools.size(), 1u);
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    ASSERT_EQ(pool.elementTemplates.size(), 2u);
    EXPECT_EQ(pool.holder->name(), "pool.PoolTestCoin");

    // A fixed seed makes the random choice of template repeatable, so the later demand that both
    // names turn up among 20 copies does not vary between runs. Nothing is returned in the loop,
    // so each retrieval makes a new copy.
    eng::Random::InitState(7);
    std::multiset<std::string> made;
    for (int i = 0; i < 20; ++i) {
        PoolTestCoin& coin = Retrieve<PoolTestCoin>();
        // A copy bears its template's name exactly and carries that template's fields.
        EXPECT_TRUE((coin.name() == "Gold" && coin.value == 10) ||
                    (coin.name() == "Silver" && coin.value == 1))
            << coin.name() << " " << coin.value;
        made.insert(coin.name());
    }
    EXPECT_GT(made.count("Gold"), 0u);
    EXPECT_GT(made.count("Silver"), 0u);
    EXPECT_EQ(pool.activeElements.size(), 20u);
    // Asks for the state in the hierarchy, because a template's own switch stays on, as the test
    // of refused returns expects of activeSelf().
    for (const auto& t : pool.elementTemplates) EXPECT_FALSE(t->gameObject().activeInHierarchy());
}

// The fixture's four templates have four concrete types. PoolTestBigCrate derives from
// PoolTestCrate and still gets a pool of its own, and the two Twin types share the holder name
// pool.Twin but not the holder, which the set of four addresses proves.
TEST_F(PoolsTest, EveryConcreteTypeGetsItsOwnPoolAndHolder) {
    Build("family");
    ASSERT_EQ(PoolsManager::pools.size(), 4u);
    const struct {
        std::type_index type;
        const char* holder;
        const char* templateName;
    } cases[] = {
        {typeid(PoolTestCrate), "pool.PoolTestCrate", "Crate"},
        {typeid(PoolTestBigCrate), "pool.PoolTestBigCrate", "BigCrate"},
        // Holders carry the simple name only, so namesakes from two namespaces share a holder name.
        {typeid(pool_test_alpha::Twin), "pool.Twin", "AlphaTwin"},
        {typeid(pool_test_beta::Twin), "pool.Twin", "BetaTwin"},
    };
    std::set<const eng::GameObject*> holders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const PoolsManager::Pool& pool = *PoolsManager::pools.at(c.type);
        ASSERT_EQ(pool.elementTemplates.size(), 1u);
        EXPECT_EQ(pool.elementTemplates[0]->name(), c.templateName);
        EXPECT_EQ(pool.holder->name(), c.holder);
        // Holders belong to the kept scene, so loading another scene leaves them and the copies
        // below them alive.
        EXPECT_EQ(pool.holder->scene(), tw.world().keptScene());
        holders.insert(pool.holder.Get());
    }
    EXPECT_EQ(holders.size(), 4u);
}

TEST_F(PoolsTest, AnElementGoesBackToThePoolOfItsExactType) {
    Build("family");
    PoolTestBigCrate& big = Retrieve<PoolTestBigCrate>();
    PoolTestCrate& small = Retrieve<PoolTestCrate>();
    // Passing big as PoolableElement& leaves the pool to be chosen by the object's run-time type,
    // not by the type at the call.
    PoolsManager::ReturnElement(static_cast<PoolableElement&>(big));
    PoolsManager::ReturnElement(small);

    EXPECT_EQ(Elements(PoolOf<PoolTestBigCrate>().inactiveElements), std::vector<PoolableElement*>{&big});
    EXPECT_EQ(Elements(PoolOf<PoolTestCrate>().inactiveElements), std::vector<PoolableElement*>{&small});
    EXPECT_EQ(big.transform().parent(), &PoolOf<PoolTestBigCrate>().holder->transform());
    EXPECT_TRUE(PoolOf<PoolTestBigCrate>().activeElements.empty());
    EXPECT_TRUE(PoolOf<PoolTestCrate>().activeElements.empty());
}

// --- retrieval and return --------------------------------------------------------------------

TEST_F(PoolsTest, RetrievalMakesACopyOnlyWhenNoneIsParked) {
    Build("twins");
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    const std::size_t before = ObjectCount();

    PoolTestCoin& first = Retrieve<PoolTestCoin>();
    PoolTestCoin& second = Retrieve<PoolTestCoin>();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(ObjectCount(), before + 2);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.transform().parent(), &pool.holder->transform());
    EXPECT_EQ(PoolsManager::GetActiveElements<PoolTestCoin>(), (std::vector<PoolTestCoin*>{&first, &second}));

    PoolsManager::ReturnElement(first);
    PoolsManager::ReturnElement(second);
    EXPECT_TRUE(PoolsManager::GetActiveElements<PoolTestCoin>().empty());
    // A set is compared because the order in which parked copies come back is left open; the count
    // of before + 2 shows that both were reused. The third retrieval further down finds nothing
    // parked and raises it to before + 3.
    std::set<PoolTestCoin*> again;
    again.insert(&Retrieve<PoolTestCoin>());
    again.insert(&Retrieve<PoolTestCoin>());
    EXPECT_EQ(again, (std::set<PoolTestCoin*>{&first, &second}));
    EXPECT_EQ(ObjectCount(), before + 2);
    EXPECT_TRUE(pool.inactiveElements.empty());

    Retrieve<PoolTestCoin>();
    EXPECT_EQ(ObjectCount(), before + 3);
}

TEST_F(PoolsTest, ACopyKeepsItsTemplatesLocalPoseUnderTheHolder) {
    Build("twins");
    eng::GameObject& holder = *PoolOf<PoolTestCoin>().holder;
    holder.transform().SetPosition({100, 0, 0});
    PoolTestCoin& coin = Retrieve<PoolTestCoin>();
    // The template's local pose (1, 2, 3) is applied relative to the holder, which was moved to x
    // = 100, so the world position is (101, 2, 3). Placing the copy in world space instead would
    // give a local x of -99.
    EXPECT_EQ(coin.transform().localPosition(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(coin.transform().position(), eng::Vector3(101, 2, 3));
}

TEST_F(PoolsTest, HandingOutRunsPreCreateOnTheParkedCopyThenSwitchesItOnAndSubscribes) {
    Build("twins");
    PoolTestCoin& parked = Retrieve<PoolTestCoin>();
    PoolsManager::ReturnElement(parked);
    g_hooks.clear();

    PoolTestCoin* given = nullptr;
    // The callback gets the copy while it is still off and under the holder, so values it sets are
    // in place when OnEnable runs. Subscribe and then OnRetrieved follow once the object is on.
    PoolTestCoin& coin = PoolsManager::RetrieveElement<PoolTestCoin>([&](PoolTestCoin& c) {
        given = &c;
        c.Record("preCreate");
    });
    EXPECT_EQ(given, &coin);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{
                           "preCreate off pool.PoolTestCoin", "OnEnable on pool.PoolTestCoin",
                           "Subscribe on pool.PoolTestCoin", "OnRetrieved on pool.PoolTestCoin"}));
}

TEST_F(PoolsTest, ReturningUnsubscribesThenSwitchesOffThenParksUnderTheHolderKeepingTheLocalPose) {
    Build("twins");
    eng::GameObject& shelf = eng::GameObject::Create("Shelf");
    shelf.transform().SetPosition({50, 0, 0});
    PoolTestCoin& coin = Retrieve<PoolTestCoin>();
    // Passing false keeps the local pose, so with the position set next the coin sits at local x =
    // 4 and world x = 54. The return must reparent in the same way: local x stays 4 and the
    // shelf's 50 is not carried into it.
    coin.transform().SetParent(&shelf.transform(), false);
    coin.transform().SetLocalPosition({4, 0, 0});
    g_hooks.clear();

    PoolsManager::ReturnElement(coin);
    // All three entries name Shelf, so the move to the holder comes last. Unsubscribe and
    // OnReturned still see the object switched on; OnDisable sees it off.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Unsubscribe on Shelf", "OnReturned on Shelf",
                                                 "OnDisable off Shelf"}));
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_EQ(coin.transform().parent(), &PoolOf<PoolTestCoin>().holder->transform());
    EXPECT_EQ(coin.transform().localPosition(), eng::Vector3(4, 0, 0));
}

TEST_F(PoolsTest, ReturnElementsParksEveryHandedOutElementInOrder) {
    Build("twins");
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    PoolTestCoin& a = Retrieve<PoolTestCoin>();
    PoolTestCoin& b = Retrieve<PoolTestCoin>();
    PoolTestCoin& c = Retrieve<PoolTestCoin>();
    PoolsManager::ReturnElement(b);
    g_hooks.clear();

    // b was parked first, and the handed-out a and c follow in retrieval order, hence b, a, c. Two
    // Unsubscribe entries, not three, show that the already parked b is not returned again.
    PoolsManager::ReturnElements<PoolTestCoin>();
    EXPECT_EQ(Elements(pool.inactiveElements), (std::vector<PoolableElement*>{&b, &a, &c}));
    EXPECT_TRUE(pool.activeElements.empty());
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "Unsubscribe on pool.PoolTestCoin"), 2);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(c.gameObject().activeSelf());

    // With nothing handed out it changes nothing.
    g_hooks.clear();
    PoolsManager::ReturnElements<PoolTestCoin>();
    EXPECT_EQ(Elements(pool.inactiveElements), (std::vector<PoolableElement*>{&b, &a, &c}));
    EXPECT_TRUE(g_hooks.empty());
}

TEST_F(PoolsTest, ReturningAnElementThePoolDidNotHandOutIsIgnoredWithAWarning) {
    Build("twins");
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    PoolTestCoin& returned = Retrieve<PoolTestCoin>();
    PoolsManager::ReturnElement(returned);
    // It has the pool's own element type, so the lookup succeeds and the refusal has to come from
    // the pool not having handed it out. The same goes for the template, whose activeSelf() stays
    // true.
    auto& stranger = eng::GameObject::Create("Stranger").AddComponent<PoolTestCoin>();
    auto* templateCoin = static_cast<PoolTestCoin*>(pool.elementTemplates[0].Get());

    const struct {
        const char* name;
        PoolTestCoin* element;
        bool activeAfter;
    } cases[] = {{"second return", &returned, false},
                 {"never handed out", &stranger, true},
                 {"template", templateCoin, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_hooks.clear();
        eng::LogCapture log;
        PoolsManager::ReturnElement(*c.element);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(c.element->name()));
        EXPECT_TRUE(g_hooks.empty());
        EXPECT_EQ(c.element->gameObject().activeSelf(), c.activeAfter);
        EXPECT_EQ(Elements(pool.inactiveElements), std::vector<PoolableElement*>{&returned});
    }
    // The refused second return would otherwise hand one object out twice.
    PoolTestCoin& first = Retrieve<PoolTestCoin>();
    PoolTestCoin& second = Retrieve<PoolTestCoin>();
    EXPECT_NE(&first, &second);
}

TEST_F(PoolsTest, DestroyElementsEndsEveryCopyAndTheNextRetrievalMakesANewOne) {
    Build("twins");
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    PoolTestCoin& parked = Retrieve<PoolTestCoin>();
    PoolTestCoin& out = Retrieve<PoolTestCoin>();
    PoolsManager::ReturnElement(parked);
    // Taken before the destruction, because parked and out refer to objects that are gone
    // afterwards; a Ref then reads as null. The lists must be empty at once, while the objects are
    // checked after the step.
    const eng::Ref<eng::GameObject> parkedObject(&parked.gameObject());
    const eng::Ref<eng::GameObject> outObject(&out.gameObject());

    PoolsManager::DestroyElements<PoolTestCoin>();
    EXPECT_TRUE(pool.activeElements.empty());
    EXPECT_TRUE(pool.inactiveElements.empty());
    tw.Step();
    EXPECT_FALSE(parkedObject);
    EXPECT_FALSE(outObject);
    EXPECT_EQ(pool.elementTemplates.size(), 2u);
    EXPECT_TRUE(pool.elementTemplates[0] && pool.elementTemplates[1]);

    const std::size_t before = ObjectCount();
    PoolTestCoin& fresh = Retrieve<PoolTestCoin>();
    EXPECT_EQ(ObjectCount(), before + 1);
    EXPECT_TRUE(fresh.gameObject().activeSelf());
    EXPECT_EQ(fresh.transform().parent(), &pool.holder->transform());
}

TEST_F(PoolsTest, HoldersAndCopiesOutliveSceneLoads) {
    Build("family");
    PoolsManager::Pool& pool = PoolOf<PoolTestCrate>();
    const eng::Ref<eng::GameObject> holder(pool.holder);
    PoolTestCrate& out = Retrieve<PoolTestCrate>();
    PoolTestCrate& parked = Retrieve<PoolTestCrate>();
    PoolsManager::ReturnElement(parked);
    const eng::Ref<eng::GameObject> outObject(&out.gameObject());
    const eng::Ref<eng::GameObject> parkedObject(&parked.gameObject());

    // Coming back to Arena covers a repeated load as well as a change of scene. Afterwards the
    // pool's lists must still match the objects: the active one is listed, and the parked one is
    // handed out instead of a new copy.
    for (const char* scene : {"Arena", "Yard", "Arena"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow(scene));
        tw.Step();
        EXPECT_TRUE(holder && outObject && parkedObject);
        EXPECT_EQ(holder->scene(), tw.world().keptScene());
    }
    EXPECT_EQ(PoolsManager::GetActiveElements<PoolTestCrate>(), std::vector<PoolTestCrate*>{&out});
    EXPECT_TRUE(out.gameObject().activeSelf());
    EXPECT_EQ(&Retrieve<PoolTestCrate>(), &parked);
}

TEST_F(PoolsTest, ACopyDestroyedOutsideItsPoolIsDroppedFromIt) {
    Build("family");
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Arena"));
    PoolsManager::Pool& pool = PoolOf<PoolTestCrate>();
    PoolTestCrate& kept = Retrieve<PoolTestCrate>();
    PoolTestCrate& lost = Retrieve<PoolTestCrate>();
    PoolTestCrate& parkedLost = Retrieve<PoolTestCrate>();
    PoolsManager::ReturnElement(parkedLost);
    // Moved into the scene, it ends with the scene; destroyed directly, it ends at once.
    lost.transform().SetParent(&eng::GameObject::Find("Fence")->transform(), false);
    eng::Destroy(parkedLost.gameObject());
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Yard"));
    tw.Step();

    // Opened before the pool is used again. The pool then finds two dead copies, lost among the
    // active and parkedLost among the parked ones, and reports them together as "2 copies"; later
    // calls find none, so the count stays at one warning.
    eng::LogCapture log;
    EXPECT_EQ(PoolsManager::GetActiveElements<PoolTestCrate>(), std::vector<PoolTestCrate*>{&kept});
    PoolsManager::ReturnElements<PoolTestCrate>();
    EXPECT_EQ(pool.inactiveElements.size(), 1u);
    EXPECT_EQ(&Retrieve<PoolTestCrate>(), &kept);
    const std::size_t before = ObjectCount();
    Retrieve<PoolTestCrate>();
    EXPECT_EQ(ObjectCount(), before + 1);
    PoolsManager::DestroyElements<PoolTestCrate>();
    tw.Step();
    EXPECT_TRUE(pool.activeElements.empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("pool.PoolTestCrate drops 2 copies destroyed outside the pool"));
}

// --- what parking guarantees ----------------------------------------------------------------

TEST_F(PoolsTest, AParkedCopyHearsNoEventThatItsHooksLeftSubscribed) {
    Build("twins");
    PoolTestCoin& coin = Retrieve<PoolTestCoin>();
    // The ears sit on the coin's object, on its child and on an unrelated object. Returning the
    // coin must drop the first two along with the coin's own callback, which makes three warnings,
    // and leave the outsider's, which hears the raise once.
    auto& sibling = coin.gameObject().AddComponent<PoolTestEar>();
    eng::GameObject& child = eng::GameObject::Create("child");
    child.transform().SetParent(&coin.transform(), false);
    auto& nephew = child.AddComponent<PoolTestEar>();
    auto& outsider = eng::GameObject::Create("outsider").AddComponent<PoolTestEar>();
    // Subscriptions the coin's Unsubscribe knows nothing of.
    Events::MenuClickSound += {&coin, &PoolTestCoin::OnMenuClickSound};
    Events::MenuClickSound += {&sibling, &PoolTestEar::Hear};
    Events::MenuClickSound += {&nephew, &PoolTestEar::Hear};
    Events::MenuClickSound += {&outsider, &PoolTestEar::Hear};

    {
        eng::LogCapture log;
        PoolsManager::ReturnElement(coin);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3u);
        EXPECT_TRUE(
            log.Contains("Event MenuClickSound: dropped a subscriber of type PoolTestCoin still subscribed"));
        EXPECT_TRUE(log.Contains(
            "Event MenuClickSound: dropped a subscriber of type (anonymous namespace)::PoolTestEar"));
    }
    g_hooks.clear();
    Events::MenuClickSound.Call();
    // The event is shared across the whole binary and this fixture undoes no subscriptions, so the
    // outsider's is removed by hand.
    Events::MenuClickSound -= {&outsider, &PoolTestEar::Hear};

    EXPECT_TRUE(g_hooks.empty());
    EXPECT_EQ(sibling.heard + nephew.heard, 0);
    EXPECT_EQ(outsider.heard, 1);
}

TEST_F(PoolsTest, ADestroyedHolderIsReplacedWithOneWarningWhenThePoolNextNeedsIt) {
    Build("twins");
    PoolsManager::Pool& pool = PoolOf<PoolTestCoin>();
    PoolTestCoin& parked = Retrieve<PoolTestCoin>();
    PoolTestCoin& out = Retrieve<PoolTestCoin>();
    PoolsManager::ReturnElement(parked);  // under the holder, it dies with it
    out.Unparent();
    eng::Destroy(*pool.holder);
    tw.Step();
    EXPECT_FALSE(pool.holder);
    eng::LogCapture log;

    // The return needs a holder, so it makes a new one and logs that; the pool object itself is
    // kept, so the reference taken above stays valid. The dead parked copy accounts for the second
    // warning. The two retrievals that follow give back the surviving copy and then a fresh one
    // under the new holder, without further warnings.
    PoolsManager::ReturnElement(out);
    ASSERT_TRUE(pool.holder);
    EXPECT_EQ(pool.holder->name(), "pool.PoolTestCoin");
    EXPECT_EQ(pool.holder->scene(), tw.world().keptScene());
    EXPECT_EQ(out.transform().parent(), &pool.holder->transform());
    EXPECT_EQ(&Retrieve<PoolTestCoin>(), &out);
    PoolTestCoin& fresh = Retrieve<PoolTestCoin>();
    EXPECT_EQ(fresh.transform().parent(), &pool.holder->transform());

    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("pool.PoolTestCoin was destroyed outside its pool; made a new one"));
    EXPECT_TRUE(log.Contains("pool.PoolTestCoin drops 1 copy destroyed outside the pool"));
}

}  // namespace
