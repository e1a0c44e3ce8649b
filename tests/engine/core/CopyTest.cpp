#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

class Linker : public eng::Behaviour {
public:
    struct Settings {
        eng::Ref<eng::GameObject> target;
        float range = 1;
        static void Reflect(eng::reflect::RecordBuilder<Settings>& r) {
            r.Field<&Settings::target>("target").Field<&Settings::range>("range");
        }
    };
    eng::Ref<eng::GameObject> self;
    eng::Ref<eng::GameObject> outside;
    eng::Ref<Linker> peer;
    std::vector<eng::Ref<eng::GameObject>> list;
    Settings settings;
    int value = 0;
    int notSerialized = 0;
    int awakes = 0;

    void Awake() override { ++awakes; }
    static void Reflect(eng::TypeBuilder<Linker>& t) {
        t.Field<&Linker::self>("self")
            .Field<&Linker::outside>("outside")
            .Field<&Linker::peer>("peer")
            .Field<&Linker::list>("list")
            .Field<&Linker::settings>("settings")
            .Field<&Linker::value>("value");
    }
};

/// References of the kinds that are easy to miss: a transform, a list of records, a component of an
/// inactive child.
class Rig : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> pivot;
    std::vector<Linker::Settings> stages;
    eng::Ref<Linker> inactivePeer;
    static void Reflect(eng::TypeBuilder<Rig>& t) {
        t.Field<&Rig::pivot>("pivot").Field<&Rig::stages>("stages").Field<&Rig::inactivePeer>("inactivePeer");
    }
};

class CopyTest : public testing::Test {
protected:
    void SetUp() override {
        static const bool once = (eng::RegisterType<Linker, eng::Behaviour>("CopyTestLinker"),
                                  eng::RegisterType<Rig, eng::Behaviour>("CopyTestRig"), true);
        (void)once;
    }
    test::TestWorld tw;
};

TEST_F(CopyTest, ReferencesInsideTheCopyAreRemappedOthersKept) {
    auto& outside = eng::GameObject::Create("outside");
    auto& root = eng::GameObject::Create("root");
    auto& child = eng::GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    child.SetActive(false);
    child.SetTag("Enemy");
    child.transform().SetLocalPosition({1, 2, 3});
    auto& a = root.AddComponent<Linker>();
    auto& b = child.AddComponent<Linker>();
    a.self = &root;
    a.outside = &outside;
    a.peer = &b;
    a.list = {&child, &outside};
    a.settings.target = &child;
    a.settings.range = 7;
    a.value = 42;
    a.notSerialized = 9;
    b.peer = &a;

    auto& copy = eng::Instantiate(root, eng::Vector3{10, 0, 0}, eng::Quaternion::identity);
    auto* ca = copy.GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    eng::Transform* childCopyT = copy.transform().Find("child");
    ASSERT_NE(childCopyT, nullptr);
    eng::GameObject& childCopy = childCopyT->gameObject();
    auto* cb = childCopy.GetComponent<Linker>();

    EXPECT_EQ(copy.name(), "root(Clone)");
    EXPECT_EQ(childCopy.name(), "child");
    EXPECT_EQ(childCopy.tag(), "Enemy");
    EXPECT_FALSE(childCopy.activeSelf());
    EXPECT_EQ(childCopy.transform().position(), (eng::Vector3{11, 2, 3}));
    EXPECT_EQ(ca->self.Get(), &copy);
    EXPECT_EQ(ca->outside.Get(), &outside);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(cb->peer.Get(), ca);
    ASSERT_EQ(ca->list.size(), 2u);
    EXPECT_EQ(ca->list[0].Get(), &childCopy);
    EXPECT_EQ(ca->list[1].Get(), &outside);
    EXPECT_EQ(ca->settings.target.Get(), &childCopy);
    EXPECT_EQ(ca->settings.range, 7);
    EXPECT_EQ(ca->value, 42);
    EXPECT_EQ(ca->notSerialized, 0);
    // The copy wakes before Instantiate returns; its inactive child does not.
    EXPECT_EQ(ca->awakes, 1);
    EXPECT_EQ(cb->awakes, 0);
    // The original is untouched.
    EXPECT_EQ(a.peer.Get(), &b);
}

TEST_F(CopyTest, TransformsListsOfRecordsAndInactiveChildrenAreRemapped) {
    auto& outside = eng::GameObject::Create("outside");
    auto& root = eng::GameObject::Create("root");
    auto& child = eng::GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    child.SetActive(false);
    auto& peer = child.AddComponent<Linker>();
    auto& rig = root.AddComponent<Rig>();
    rig.pivot = &child.transform();
    rig.stages = {{&child, 1}, {&outside, 2}, {&root, 3}};
    rig.inactivePeer = &peer;

    auto& copy = eng::Instantiate(root);
    auto* copiedRig = copy.GetComponent<Rig>();
    eng::Transform* childCopy = copy.transform().Find("child");
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(copiedRig->pivot.Get(), childCopy);
    ASSERT_EQ(copiedRig->stages.size(), 3u);
    EXPECT_EQ(copiedRig->stages[0].target.Get(), &childCopy->gameObject());
    EXPECT_EQ(copiedRig->stages[1].target.Get(), &outside);
    EXPECT_EQ(copiedRig->stages[2].target.Get(), &copy);
    EXPECT_EQ(copiedRig->stages[2].range, 3);
    EXPECT_EQ(copiedRig->inactivePeer.Get(), childCopy->gameObject().GetComponent<Linker>());
}

TEST_F(CopyTest, CopyingAComponentReturnsItsOwnCounterpart) {
    auto& original = eng::GameObject::Create("pair");
    original.AddComponent<Linker>().value = 1;
    auto& second = original.AddComponent<Linker>();
    second.value = 2;
    Linker& copy = eng::Instantiate(second, eng::Vector3{0, 0, 5}, eng::Quaternion::identity);
    EXPECT_NE(&copy.gameObject(), &original);
    EXPECT_EQ(copy.value, 2);
}

TEST_F(CopyTest, CopyUnderAParentKeepsTheLocalPose) {
    auto& parent = eng::GameObject::Create("parent");
    parent.transform().SetPosition({0, 5, 0});
    auto& original = eng::GameObject::Create("item");
    original.transform().SetLocalPosition({1, 0, 0});
    auto& copy = eng::Instantiate(original, &parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_EQ(copy.transform().position(), (eng::Vector3{1, 5, 0}));
}

TEST_F(CopyTest, WeakReferencesReadEmptyOnceDestroyedAtTheEndOfTheFrame) {
    auto& go = eng::GameObject::Create("doomed");
    auto& linker = go.AddComponent<Linker>();
    eng::Ref<eng::GameObject> ref(&go);
    eng::Ref<Linker> componentRef(&linker);
    eng::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(go.IsDestroyQueued());
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ref, nullptr);

    // A new object reusing the slot is not reachable through the old handle.
    auto& next = eng::GameObject::Create("next");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), &next);
}

TEST_F(CopyTest, DelayedDestructionCountsScaledTime) {
    test::TestWorld& w = tw;
    auto& go = eng::GameObject::Create("timed");
    eng::Ref<eng::GameObject> ref(&go);
    eng::Destroy(go, 0.1f);  // five 0.02 s frames
    w.Step(4);
    EXPECT_TRUE(ref);
    eng::Time::SetTimeScale(0);
    w.Step(10);
    EXPECT_TRUE(ref);
    eng::Time::SetTimeScale(1);
    w.Step(1);
    EXPECT_TRUE(ref) << "0.1 s is reached only by the frame ending at 0.1 s";
    w.Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(CopyTest, DestroyingAComponentKeepsTheObject) {
    auto& go = eng::GameObject::Create("host");
    auto& linker = go.AddComponent<Linker>();
    eng::Ref<Linker> ref(&linker);
    eng::Destroy(linker);
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Linker>(), nullptr);

    eng::LogCapture log;
    eng::Destroy(go.transform());
    tw.world().DestroyImmediate(go.transform());
    tw.Step();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
    EXPECT_EQ(go.components().size(), 1u);
    EXPECT_EQ(go.components().front().get(), &go.transform());
}

TEST_F(CopyTest, KeptObjectsSurviveUnloadingTheirScene) {
    eng::World& world = tw.world();
    auto& kept = eng::GameObject::Create("kept");
    auto& child = eng::GameObject::Create("child");
    child.transform().SetParent(&kept.transform());
    auto& gone = eng::GameObject::Create("gone");
    eng::DontDestroyOnLoad(child);  // keeps its root
    eng::Ref<eng::GameObject> keptRef(&kept), goneRef(&gone);
    world.UnloadScene(world.activeScene());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(kept.scene(), world.keptScene());
    EXPECT_EQ(child.scene(), world.keptScene());
}

}  // namespace
