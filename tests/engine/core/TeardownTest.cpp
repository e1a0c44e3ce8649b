#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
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

// Hooks that reach back into the world while it switches objects off or destroys them. Each case
// ends with every object destroyed; nothing may stay behind in the dispatch lists, the routine
// scheduler or the hierarchy (the sanitizer build turns any dangling pointer into a failure).

namespace {

/// A behaviour with per-frame hooks whose OnDisable / OnDestroy run a scripted action once.
class Hooked : public eng::Behaviour {
public:
    std::function<void(Hooked&)> onDisable;
    std::function<void(Hooked&)> onDestroy;
    int updates = 0;

protected:
    void OnDisable() override {
        if (auto action = std::exchange(onDisable, nullptr))
            action(*this);
    }
    void OnDestroy() override {
        if (auto action = std::exchange(onDestroy, nullptr))
            action(*this);
    }
    void Update() override { ++updates; }
    void LateUpdate() override {}
};

eng::Routine Forever(Hooked& owner) {
    for (;;) {
        ++owner.updates;
        co_await eng::NextFrame();
    }
}

/// root (components: first, second) with the children `child` and `sibling`, one Hooked each.
struct Scene {
    eng::World& world;
    eng::GameObject& root = eng::GameObject::Create("root");
    eng::GameObject& child = eng::GameObject::Create("child");
    eng::GameObject& sibling = eng::GameObject::Create("sibling");
    Hooked& first = root.AddComponent<Hooked>();
    Hooked& second = root.AddComponent<Hooked>();
    Hooked& onChild = child.AddComponent<Hooked>();
    Hooked& onSibling = sibling.AddComponent<Hooked>();

    explicit Scene(eng::World& w) : world(w) {
        child.transform().SetParent(&root.transform());
        sibling.transform().SetParent(&root.transform());
    }
};

struct TeardownCase {
    const char* name;
    /// Installs hooks and acts; the root is destroyed (and frames run) afterwards in every case.
    std::function<void(Scene&, test::TestWorld&)> run;
};

void PrintTo(const TeardownCase& c, std::ostream* os) {
    *os << c.name;
}

class Teardown : public testing::TestWithParam<TeardownCase> {};

TEST_P(Teardown, LeavesNothingBehind) {
    test::TestWorld tw;
    Scene scene(tw.world());
    const eng::Ref<eng::GameObject> root(&scene.root), child(&scene.child), sibling(&scene.sibling);
    tw.Step();
    GetParam().run(scene, tw);
    if (root)
        eng::Destroy(*root);
    tw.Step(3);

    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(sibling);
    for (auto list : {eng::detail::DispatchLists::UpdateList, eng::detail::DispatchLists::LateUpdateList,
                      eng::detail::DispatchLists::FixedUpdateList})
        EXPECT_EQ(tw.world().dispatch().Count(list), 0u) << "list " << list;
    EXPECT_EQ(tw.world().routines().Count(), 0u);
    for (const auto& go : tw.world().objects()) {
        EXPECT_EQ(go->transform().parent(), nullptr) << go->name() << " hangs under a destroyed object";
        EXPECT_EQ(go->scene(), tw.world().activeScene());
    }
    EXPECT_EQ(tw.world().Roots(tw.world().activeScene()).size(), tw.world().objects().size());
}

const TeardownCase kTeardowns[] = {
    {"OnDisableEnablesAnEarlierComponent",
     [](Scene& s, test::TestWorld&) {
         s.first.SetEnabled(false);
         Hooked* first = &s.first;
         s.second.onDisable = [first](Hooked&) { first->SetEnabled(true); };
     }},
    {"OnDisableSwitchesTheDyingObjectOffAndOn",
     [](Scene& s, test::TestWorld&) {
         s.first.onDisable = [](Hooked& self) {
             self.gameObject().SetActive(false);
             self.gameObject().SetActive(true);
         };
     }},
    {"OnDestroyAddsComponents",
     [](Scene& s, test::TestWorld&) {
         s.first.onDestroy = [](Hooked& self) {
             for (int i = 0; i < 4; ++i) self.gameObject().AddComponent<Hooked>();
         };
     }},
    {"OnDestroyDestroysAChildImmediately",
     [](Scene& s, test::TestWorld&) {
         eng::GameObject* child = &s.child;
         s.first.onDestroy = [child](Hooked&) { eng::World::Current().DestroyImmediate(*child); };
     }},
    {"OnDestroyDestroysItsOwnObjectImmediately",
     [](Scene& s, test::TestWorld&) {
         s.second.onDestroy = [](Hooked& self) { eng::World::Current().DestroyImmediate(self.gameObject()); };
     }},
    {"OnDestroyUnloadsTheSceneBeingDestroyed",
     [](Scene& s, test::TestWorld&) {
         s.onChild.onDestroy = [](Hooked&) {
             eng::World& world = eng::World::Current();
             world.UnloadScene(world.activeScene());
         };
         eng::GameObject::Create("bystander");
     }},
    {"ChildLeavesTheDyingParentInOnDisable",
     [](Scene& s, test::TestWorld&) {
         eng::Transform* parent = &s.root.transform();
         s.onChild.onDisable = [parent](Hooked& self) {
             eng::LogCapture log;
             self.transform().SetParent(nullptr);
             EXPECT_EQ(self.transform().parent(), parent);
             EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
         };
     }},
    {"OnDisableHangsANewObjectUnderTheDyingOne",
     [](Scene& s, test::TestWorld&) {
         s.first.onDisable = [](Hooked& self) {
             eng::LogCapture log;
             eng::GameObject& late = eng::GameObject::Create("late");
             late.transform().SetParent(&self.transform());
             EXPECT_EQ(late.transform().parent(), nullptr);
             EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
         };
     }},
    {"OnDisableDestroysASiblingImmediatelyWhileTheParentSwitchesOff",
     [](Scene& s, test::TestWorld&) {
         eng::GameObject* sibling = &s.sibling;
         s.onChild.onDisable = [sibling](Hooked&) { eng::World::Current().DestroyImmediate(*sibling); };
         s.root.SetActive(false);
         EXPECT_FALSE(s.child.activeInHierarchy());
     }},
    {"ChildAndParentDestroyedInTheSameFrame",
     [](Scene& s, test::TestWorld&) {
         eng::Destroy(s.child);
         eng::Destroy(s.root);
         eng::Destroy(s.child);
     }},
    {"DelayedDestroyOfAnObjectGoneMeanwhileSparesTheSlotsNextOwner",
     [](Scene& s, test::TestWorld& tw) {
         eng::Destroy(s.sibling, 0.05f);
         eng::Destroy(s.sibling);
         tw.Step();
         const eng::Ref<eng::GameObject> newcomer(&eng::GameObject::Create("newcomer"));
         tw.Step(5);
         EXPECT_TRUE(newcomer);
     }},
    {"ComponentDestroyedImmediatelySwitchesItselfBackOnInOnDisable",
     [](Scene& s, test::TestWorld& tw) {
         s.second.onDisable = [](Hooked& self) {
             self.SetEnabled(false);
             self.SetEnabled(true);
         };
         tw.world().DestroyImmediate(s.second);
         EXPECT_EQ(tw.world().dispatch().Count(eng::detail::DispatchLists::UpdateList), 3u);
     }},
    {"ComponentDestroyedAloneStartsARoutineInOnDestroy",
     [](Scene& s, test::TestWorld& tw) {
         s.second.onDestroy = [](Hooked& self) { self.StartRoutine(Forever(self)); };
         eng::Destroy(s.second);
         tw.Step();
         EXPECT_EQ(tw.world().routines().Count(), 0u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Teardown, testing::ValuesIn(kTeardowns),
                         [](const testing::TestParamInfo<TeardownCase>& i) {
                             return std::string(i.param.name);
                         });

// Unloading a scene of roots "0" .. "4" whose first root's OnDestroy acts on the later ones.
struct UnloadCase {
    const char* name;
    std::function<void(eng::World&, std::vector<eng::GameObject*>& roots)> act;
    std::vector<std::string> survivors;  // names of the objects left in the world afterwards
};

void PrintTo(const UnloadCase& c, std::ostream* os) {
    *os << c.name;
}

class UnloadWhileHooksAct : public testing::TestWithParam<UnloadCase> {};

TEST_P(UnloadWhileHooksAct, EveryRootOfTheSceneGoesOnceAndMovedOnesStay) {
    test::TestWorld tw;
    eng::World& world = tw.world();
    eng::GameObject& keeper = eng::GameObject::Create("keeper");
    eng::DontDestroyOnLoad(keeper);
    const eng::SceneHandle scene = world.CreateScene("doomed", -1);
    world.SetActiveScene(scene);
    std::vector<eng::GameObject*> roots;
    for (int i = 0; i < 5; ++i) roots.push_back(&eng::GameObject::Create(std::to_string(i)));
    Hooked& first = roots[0]->AddComponent<Hooked>();
    first.onDestroy = [&world, &roots](Hooked&) { GetParam().act(world, roots); };
    tw.Step();

    world.UnloadScene(scene);
    std::vector<std::string> left;
    for (const auto& go : world.objects()) left.push_back(go->name());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, GetParam().survivors);
    EXPECT_EQ(
        world.Roots(world.keptScene()).size() + world.Roots(world.activeScene()).size(),
        static_cast<std::size_t>(std::count_if(world.objects().begin(), world.objects().end(),
                                               [](const auto& go) { return !go->transform().parent(); })));
    tw.Step();
}

const UnloadCase kUnloads[] = {
    {"DestroysALaterRootImmediately",
     [](eng::World& world, std::vector<eng::GameObject*>& roots) { world.DestroyImmediate(*roots[3]); },
     {"keeper"}},
    {"KeepsALaterRootAcrossLoads",
     [](eng::World&, std::vector<eng::GameObject*>& roots) { eng::DontDestroyOnLoad(*roots[2]); },
     {"2", "keeper"}},
    {"HangsALaterRootUnderAKeptObject",
     [](eng::World& world, std::vector<eng::GameObject*>& roots) {
         roots[4]->transform().SetParent(&world.Roots(world.keptScene()).front()->transform());
     },
     {"4", "keeper"}},
    {"HangsALaterRootUnderAnotherLaterRoot",
     [](eng::World&, std::vector<eng::GameObject*>& roots) {
         roots[1]->transform().SetParent(&roots[3]->transform());
     },
     {"keeper"}},
    {"ReordersTheLaterRoots",
     [](eng::World&, std::vector<eng::GameObject*>& roots) {
         roots[4]->transform().SetSiblingIndex(0);
         roots[2]->transform().SetAsLastSibling();
     },
     {"keeper"}},
    {"MakesANewRootInTheScene",
     [](eng::World&, std::vector<eng::GameObject*>&) { eng::GameObject::Create("late"); },
     {"keeper"}},
    {"UnloadsTheSceneAgain",
     [](eng::World& world, std::vector<eng::GameObject*>&) { world.UnloadScene(world.activeScene()); },
     {"keeper"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnloadWhileHooksAct, testing::ValuesIn(kUnloads),
                         [](const testing::TestParamInfo<UnloadCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
