#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "engine/core/world/World.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string> g_log;

/// Records every hook, and from Start on runs one routine per kind of wait and one invoke.
class PhaseRecorder : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<PhaseRecorder>& t) { t.Op<&PhaseRecorder::Invoked>("Invoked"); }
    void Invoked() { g_log.push_back("invoke"); }

protected:
    void Start() override {
        g_log.push_back("Start");
        StartRoutine(WaitThenLog(eng::NextFixedStep(), "routine: fixed step"));
        StartRoutine(WaitThenLog(eng::NextFrame(), "routine: next frame"));
        StartRoutine(WaitThenLog(eng::EndOfFrame(), "routine: end of frame"));
        Invoke("Invoked", 0);
    }
    void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
    void OnDestroy() override { g_log.push_back("OnDestroy"); }

private:
    static eng::Routine WaitThenLog(eng::WaitFor wait, std::string text) {
        co_await wait;
        g_log.push_back(std::move(text));
    }
};

TEST(WorldStep, EveryPhaseOfAFrameRunsInItsPlace) {
    static const bool registered = (eng::RegisterType<PhaseRecorder, eng::Behaviour>("PhaseRecorder"), true);
    (void)registered;
    // Frames of 0.04 s hold two fixed steps of 0.02 s.
    test::TestWorld tw(0.04f);
    eng::World& world = tw.world();
    struct Phase {
        eng::FramePhase phase;
        const char* name;
    };
    const Phase phases[] = {
        {eng::FramePhase::Input, "system: input"},
        {eng::FramePhase::FixedStep, "system: fixed step"},
        {eng::FramePhase::AfterUpdate, "system: after update"},
        {eng::FramePhase::Tweens, "system: tweens"},
        {eng::FramePhase::Animation, "system: animation"},
        {eng::FramePhase::Render, "system: render"},
        {eng::FramePhase::EndOfFrame, "system: end of frame"},
        {eng::FramePhase::SceneLoad, "system: scene load"},
    };
    for (const Phase& p : phases) world.AddSystem(p.phase, [name = p.name] { g_log.push_back(name); });
    auto& recorder = eng::GameObject::Create("recorder").AddComponent<PhaseRecorder>();

    g_log.clear();
    tw.Step();
    // Start runs in the first fixed step, so its routines wait for the second fixed step, the next
    // frame and this frame's end; a delay of zero calls on the next frame.
    const std::vector<std::string> first = {
        "system: input",        "Start",
        "FixedUpdate",          "system: fixed step",
        "FixedUpdate",          "system: fixed step",
        "routine: fixed step",  "Update",
        "system: after update", "system: tweens",
        "system: animation",    "LateUpdate",
        "system: render",       "routine: end of frame",
        "system: end of frame", "system: scene load",
    };
    EXPECT_EQ(g_log, first);

    g_log.clear();
    eng::Destroy(recorder.gameObject());
    tw.Step();
    const std::vector<std::string> second = {
        "system: input",
        "FixedUpdate",
        "system: fixed step",
        "FixedUpdate",
        "system: fixed step",
        "Update",
        "routine: next frame",
        "invoke",
        "system: after update",
        "system: tweens",
        "system: animation",
        "LateUpdate",
        "system: render",
        "system: end of frame",
        "OnDestroy",
        "system: scene load",
    };
    EXPECT_EQ(g_log, second);
}

TEST(WorldSystems, ASystemMayRemoveItselfAndAddOthersWhileItsPhaseRuns) {
    test::TestWorld tw;
    eng::World& world = tw.world();
    std::vector<std::string> ran;
    std::uint64_t once = 0;
    // Captures too large for the function's inline storage, read after the removal.
    const std::string label = "a one-shot system that registers its follower";
    once = world.AddSystem(eng::FramePhase::AfterUpdate, [&world, &ran, &once, label] {
        world.RemoveSystem(once);
        world.AddSystem(eng::FramePhase::AfterUpdate, [&ran] { ran.push_back("follower"); });
        ran.push_back(label);
    });
    world.AddSystem(eng::FramePhase::AfterUpdate, [&ran] { ran.push_back("steady"); });
    tw.Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{label, "steady", "follower", "steady", "follower"}));
}

/// A service that notes its birth and death and whether the objects were still there at its end.
template <int N>
struct NotingService {
    explicit NotingService(eng::World& w) : world(w) { g_log.push_back("make " + std::to_string(N)); }
    ~NotingService() {
        g_log.push_back("end " + std::to_string(N) + (world.objects().empty() ? " after" : " before") +
                        " the objects");
    }
    eng::World& world;
};

/// Asks for service 3 from its teardown.
class LateAsker : public eng::Behaviour {
protected:
    void OnDestroy() override {
        g_log.push_back("OnDestroy");
        gameObject().world().Service<NotingService<3>>();
    }
};

TEST(WorldServices, OneOfEachPerWorldEndedNewestFirstBeforeTheObjects) {
    g_log.clear();
    {
        eng::World world;
        eng::GameObject::Create("asker").AddComponent<LateAsker>();
        auto& first = world.Service<NotingService<1>>();
        world.Service<NotingService<2>>();
        EXPECT_EQ(&world.Service<NotingService<1>>(), &first);
        {
            eng::World other;
            EXPECT_NE(&other.Service<NotingService<1>>(), &first) << "each world has its own";
        }
        EXPECT_EQ(&world.Service<NotingService<1>>(), &first);
        world.AddShutdownHook([] { g_log.push_back("shutdown hook"); });
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"shutdown hook", "end 2 before the objects",
                                               "end 1 before the objects", "OnDestroy", "make 3",
                                               "end 3 after the objects"}));
}

/// Counts its updates and a routine's steps.
class Counter : public eng::Behaviour {
public:
    int updates = 0;
    int steps = 0;
    void Begin() { StartRoutine(Count()); }

protected:
    void Update() override { ++updates; }

private:
    eng::Routine Count() {
        for (;;) {
            ++steps;
            co_await eng::NextFrame();
        }
    }
};

TEST(WorldObjects, AnObjectWorksInItsOwnWorldWhileAnotherIsCurrent) {
    eng::World home;
    home.clock().captureDeltaTime = 0.02f;
    auto& counter = eng::GameObject::Create("counter").AddComponent<Counter>();
    const eng::Ref<eng::GameObject> object(&counter.gameObject());
    eng::World other;
    ASSERT_EQ(&eng::World::Current(), &other);
    EXPECT_EQ(&counter.gameObject().world(), &home);
    counter.Begin();
    counter.SetEnabled(false);
    counter.SetEnabled(true);
    eng::Destroy(counter.gameObject(), 0.05f);
    other.Step(0.02);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(counter.steps, 1) << "only the routine's first stretch, run at its start";
    for (int i = 0; i < 2; ++i) home.Step(0.02);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(counter.steps, 3);
    for (int i = 0; i < 3; ++i) home.Step(0.02);
    EXPECT_FALSE(object) << "destroyed by its own world's clock";
    EXPECT_EQ(other.objects().size(), 0u);
}

}  // namespace
