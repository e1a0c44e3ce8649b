#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/DispatchLists.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> g_events;

/// Records every hook it receives as "<label>.<Hook>".
class Probe : public eng::Behaviour {
public:
    std::string label = "p";
    std::function<void(Probe&)> onUpdate;  // runs once, at the next Update
    std::function<void(Probe&)> onStart;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        Record("Update");
        if (auto once = std::exchange(onUpdate, nullptr))
            once(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { g_events.push_back(label + "." + hook); }
};

/// Overrides nothing per frame: must never be dispatched after its first frame.
class Idle : public eng::Behaviour {};

Probe& AddProbe(eng::GameObject& go, const std::string& label) {
    auto& p = go.AddComponent<Probe>();
    // The label is set after Awake/OnEnable of an active object, so name those "p".
    p.label = label;
    return p;
}

using Events = std::vector<std::string>;

struct Scenario {
    const char* name;
    std::function<void(test::TestWorld&)> run;
    Events expected;
};

class LifecycleScenario : public testing::TestWithParam<Scenario> {};

TEST_P(LifecycleScenario, RunsHooksInOrder) {
    g_events.clear();
    {
        test::TestWorld tw;
        GetParam().run(tw);
    }
    EXPECT_EQ(g_events, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"ActiveObjectWakesAtOnceAndStartsOnFirstFrame",
     [](test::TestWorld& tw) {
         auto& go = eng::GameObject::Create("a");
         AddProbe(go, "a");
         g_events.push_back("--frame");
         tw.Step();
         eng::Destroy(go);
         tw.Step();
     },
     {"p.Awake", "p.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
      "a.OnDisable", "a.OnDestroy"}},
    {"InactiveObjectWakesWhenFirstSwitchedOn",
     [](test::TestWorld& tw) {
         auto& go = eng::GameObject::Create("a");
         go.SetActive(false);
         AddProbe(go, "a");
         tw.Step();
         g_events.push_back("--on");
         go.SetActive(true);
         tw.Step();
         go.SetActive(false);
         go.SetActive(true);
     },
     {"--on", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
      "a.OnDisable", "a.OnDestroy"}},
    {"DisabledBehaviourAwakesButStartsOnlyWhenEnabled",
     [](test::TestWorld& tw) {
         auto& go = eng::GameObject::Create("a");
         go.SetActive(false);
         auto& p = AddProbe(go, "a");
         p.SetEnabled(false);
         go.SetActive(true);
         tw.Step();
         g_events.push_back("--enable");
         p.SetEnabled(true);
         tw.Step();
         p.SetEnabled(false);
         tw.Step();
         p.SetEnabled(true);
         tw.Step();
     },
     {"a.Awake", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
      "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"DestroyDuringUpdateLetsTheFrameFinish",
     [](test::TestWorld& tw) {
         auto& a = eng::GameObject::Create("a");
         auto& b = eng::GameObject::Create("b");
         auto& pa = AddProbe(a, "a");
         AddProbe(b, "b");
         eng::GameObject* victim = &b;
         pa.onUpdate = [victim](Probe&) { eng::Destroy(*victim); };
         g_events.clear();
         tw.Step();
         tw.Step();
         eng::Destroy(a);
         tw.Step();
     },
     {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
      "b.OnDestroy", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"ObjectCreatedInStartStartsBeforeItsFirstUpdate",
     [](test::TestWorld& tw) {
         auto& a = eng::GameObject::Create("a");
         auto& pa = AddProbe(a, "a");
         pa.onStart = [](Probe&) { AddProbe(eng::GameObject::Create("b"), "b"); };
         g_events.clear();
         tw.Step();
         g_events.push_back("--end");
     },
     {"a.Start", "p.Awake", "p.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
      "--end", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
    {"ObjectCreatedInUpdateStartsBeforeLateUpdateAndUpdatesNextFrame",
     [](test::TestWorld& tw) {
         auto& a = eng::GameObject::Create("a");
         auto& pa = AddProbe(a, "a");
         tw.Step();
         pa.onUpdate = [](Probe&) { AddProbe(eng::GameObject::Create("b"), "b"); };
         g_events.clear();
         tw.Step();
         g_events.push_back("--next");
         tw.Step();
         g_events.push_back("--end");
     },
     {"a.Update", "p.Awake", "p.OnEnable", "b.Start", "a.LateUpdate", "b.LateUpdate", "--next", "a.Update",
      "b.Update", "a.LateUpdate", "b.LateUpdate", "--end", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
      "b.OnDestroy"}},
    {"ReparentingUnderAnInactiveParentDisablesAndBack",
     [](test::TestWorld& tw) {
         auto& parent = eng::GameObject::Create("parent");
         parent.SetActive(false);
         auto& child = eng::GameObject::Create("child");
         AddProbe(child, "c");
         tw.Step();
         g_events.clear();
         child.transform().SetParent(&parent.transform());
         EXPECT_FALSE(child.activeInHierarchy());
         EXPECT_TRUE(child.activeSelf());
         tw.Step();
         g_events.push_back("--parent on");
         parent.SetActive(true);
         child.transform().SetParent(nullptr);
         g_events.push_back("--end");
         eng::Destroy(child);
         tw.Step();
     },
     {"c.OnDisable", "--parent on", "c.OnEnable", "--end", "c.Update", "c.LateUpdate", "c.OnDisable",
      "c.OnDestroy"}},
    {"ChildOfInactiveParentAwakesOnlyWithTheParent",
     [](test::TestWorld& tw) {
         auto& parent = eng::GameObject::Create("parent");
         parent.SetActive(false);
         auto& child = eng::GameObject::Create("child");
         child.transform().SetParent(&parent.transform());
         AddProbe(child, "c");
         tw.Step();
         g_events.push_back("--on");
         parent.SetActive(true);
         eng::Destroy(parent);
         tw.Step();
     },
     {"--on", "c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}},
    {"NeverActivatedObjectGetsNoDestroyHook",
     [](test::TestWorld& tw) {
         auto& go = eng::GameObject::Create("a");
         go.SetActive(false);
         AddProbe(go, "a");
         eng::Destroy(go);
         tw.Step();
         g_events.push_back("--end");
     },
     {"--end"}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

// Overrides its hooks out of reach of outside code and calls the base hooks from them, as
// game classes do.
class SuperCaller : public eng::Behaviour {
public:
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Update() override {
        eng::Behaviour::Update();
        ++updates;
    }
    void FixedUpdate() override {
        eng::Behaviour::FixedUpdate();
        ++fixedUpdates;
    }
};

class InheritsProbe : public Probe {};

TEST(Lifecycle, BehavioursAreDispatchedOnlyTheHooksTheirTypeOverrides) {
    using Lists = eng::detail::DispatchLists;
    struct Case {
        const char* type;
        std::function<void(eng::GameObject&)> add;
        std::size_t update, lateUpdate, fixedUpdate;
    };
    const Case cases[] = {
        {"Idle", [](eng::GameObject& go) { go.AddComponent<Idle>(); }, 0, 0, 0},
        {"Probe", [](eng::GameObject& go) { AddProbe(go, "p"); }, 1, 1, 0},
        {"InheritsProbe", [](eng::GameObject& go) { go.AddComponent<InheritsProbe>(); }, 1, 1, 0},
        {"SuperCaller", [](eng::GameObject& go) { go.AddComponent<SuperCaller>(); }, 1, 0, 1},
    };
    for (const Case& c : cases) {
        test::TestWorld tw;
        auto& go = eng::GameObject::Create("object");
        c.add(go);
        for (int pass = 0; pass < 2; ++pass) {
            tw.Step();
            EXPECT_EQ(tw.world().dispatch().Count(Lists::UpdateList), c.update) << c.type;
            EXPECT_EQ(tw.world().dispatch().Count(Lists::LateUpdateList), c.lateUpdate) << c.type;
            EXPECT_EQ(tw.world().dispatch().Count(Lists::FixedUpdateList), c.fixedUpdate) << c.type;
            // Switched off and on again, it joins the same lists.
            go.SetActive(false);
            go.SetActive(true);
        }
    }
    g_events.clear();
}

TEST(Lifecycle, AnOverrideThatCallsTheBaseHookKeepsRunningEveryFrame) {
    test::TestWorld tw(0.02f);
    auto& caller = eng::GameObject::Create("caller").AddComponent<SuperCaller>();
    tw.Step(5);
    EXPECT_EQ(caller.updates, 5);
    EXPECT_EQ(caller.fixedUpdates, 5);
}

TEST(Lifecycle, ComponentLookupsRespectActivity) {
    test::TestWorld tw;
    auto& root = eng::GameObject::Create("root");
    auto& mid = eng::GameObject::Create("mid");
    auto& leaf = eng::GameObject::Create("leaf");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    auto& probe = leaf.AddComponent<Probe>();
    mid.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 1u);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(true), &probe);
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("mid/nope"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("leaf"), nullptr);
    mid.SetActive(true);
    EXPECT_EQ(eng::GameObject::Find("leaf"), &leaf);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &probe);
}

/// Runs a scripted action once from its own OnEnable or OnDisable.
class Switcher : public eng::Behaviour {
public:
    std::function<void(Switcher&)> onEnable;
    std::function<void(Switcher&)> onDisable;
    int updates = 0;

protected:
    void OnEnable() override {
        if (auto action = std::exchange(onEnable, nullptr))
            action(*this);
    }
    void OnDisable() override {
        if (auto action = std::exchange(onDisable, nullptr))
            action(*this);
    }
    void Update() override { ++updates; }
};

TEST(Lifecycle, HooksThatSwitchTheirOwnObjectOrBehaviourLeaveItConsistent) {
    g_events.clear();
    test::TestWorld tw;
    const auto updating = [&] { return tw.world().dispatch().Count(eng::detail::DispatchLists::UpdateList); };

    // OnEnable switches its object straight off: the components after it never wake.
    auto& a = eng::GameObject::Create("a");
    a.SetActive(false);
    auto& first = a.AddComponent<Switcher>();
    AddProbe(a, "a");
    first.onEnable = [](Switcher& self) { self.gameObject().SetActive(false); };
    a.SetActive(true);
    EXPECT_FALSE(a.activeInHierarchy());
    tw.Step();
    EXPECT_EQ(first.updates, 0);
    EXPECT_EQ(updating(), 0u);
    EXPECT_EQ(g_events, Events{});

    // A behaviour that enables itself again from OnDisable stays on.
    auto& stubborn = eng::GameObject::Create("b").AddComponent<Switcher>();
    stubborn.onDisable = [](Switcher& self) { self.SetEnabled(true); };
    stubborn.SetEnabled(false);
    EXPECT_TRUE(stubborn.isActiveAndEnabled());
    tw.Step();
    EXPECT_EQ(stubborn.updates, 1);
    EXPECT_EQ(updating(), 1u);

    // OnDisable switches its object back on while it is being switched off, children included.
    auto& c = eng::GameObject::Create("c");
    auto& child = eng::GameObject::Create("c child");
    child.transform().SetParent(&c.transform());
    auto& keeper = c.AddComponent<Switcher>();
    auto& inChild = child.AddComponent<Switcher>();
    keeper.onDisable = [](Switcher& self) { self.gameObject().SetActive(true); };
    c.SetActive(false);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_TRUE(child.activeInHierarchy());
    tw.Step();
    EXPECT_EQ(keeper.updates, 1);
    EXPECT_EQ(inChild.updates, 1);
    EXPECT_EQ(updating(), 3u);
}

TEST(Lifecycle, AHookSeesTheWholeSubtreeSwitchedAndActsOnPartsNotReachedYet) {
    g_events.clear();
    test::TestWorld tw;
    auto& root = eng::GameObject::Create("root");
    root.SetActive(false);
    auto& mid = eng::GameObject::Create("mid");
    auto& late = eng::GameObject::Create("late");
    auto& other = eng::GameObject::Create("other");
    mid.transform().SetParent(&root.transform());
    late.transform().SetParent(&mid.transform());
    other.transform().SetParent(&root.transform());
    late.SetActive(false);
    auto& switcher = root.AddComponent<Switcher>();
    AddProbe(mid, "m");
    AddProbe(late, "l");
    AddProbe(other, "o");
    // Switching on a grandchild wakes it there and then; switching off a child the pass has not
    // reached yet keeps it from waking at all.
    switcher.onEnable = [&](Switcher&) {
        EXPECT_TRUE(mid.activeInHierarchy());
        EXPECT_TRUE(other.activeInHierarchy());
        g_events.push_back("--switch");
        late.SetActive(true);
        other.SetActive(false);
        g_events.push_back("--switched");
    };
    root.SetActive(true);
    EXPECT_EQ(g_events, (Events{"--switch", "l.Awake", "l.OnEnable", "--switched", "m.Awake", "m.OnEnable"}));

    g_events.clear();
    switcher.onDisable = [&](Switcher&) {
        EXPECT_FALSE(late.activeInHierarchy());
        g_events.push_back("--off");
    };
    root.SetActive(false);
    EXPECT_EQ(g_events, (Events{"--off", "m.OnDisable", "l.OnDisable"}));
}

TEST(Lifecycle, SiblingIndexAndCycleRefusal) {
    test::TestWorld tw;
    auto& parent = eng::GameObject::Create("parent");
    auto& a = eng::GameObject::Create("a");
    auto& b = eng::GameObject::Create("b");
    auto& c = eng::GameObject::Create("c");
    for (auto* go : {&a, &b, &c}) go->transform().SetParent(&parent.transform());
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().SetSiblingIndex(99);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);

    parent.transform().SetParent(&a.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

}  // namespace

namespace {

class Thrower : public eng::Behaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        throw std::runtime_error("boom in Update");
    }
};

eng::Routine ThrowingRoutine(int& reached) {
    ++reached;
    co_await eng::NextFrame();
    throw std::runtime_error("boom in routine");
}

TEST(Lifecycle, AFailingHookIsLoggedAndTheFrameGoesOn) {
    g_events.clear();
    test::TestWorld tw;
    eng::LogCapture log;
    auto& go = eng::GameObject::Create("x");
    auto& thrower = go.AddComponent<Thrower>();
    AddProbe(go, "p");
    int reached = 0;
    thrower.StartRoutine(ThrowingRoutine(reached));
    tw.Step(2);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "p.Update"), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Exception), 3u);
    EXPECT_TRUE(log.Contains("boom in routine"));
    EXPECT_EQ(tw.world().routines().Count(), 0u);
}

}  // namespace
