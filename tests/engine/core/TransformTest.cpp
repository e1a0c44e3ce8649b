#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/TransformChangeLog.h"
#include "support/TestWorld.h"

namespace {

void ExpectNear(const eng::Vector3& actual, const eng::Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void ExpectSameRotation(const eng::Quaternion& actual, const eng::Quaternion& expected) {
    EXPECT_LT(eng::Quaternion::Angle(actual, expected), 0.05f);
}

struct Pose {
    eng::Vector3 position, euler, scale;
};

/// A parent under a grandparent, both posed; the child starts as a root, turned by `childEuler` in
/// the world or, with `childTurnedFromParent`, relative to the parent's rotation.
struct PoseCase {
    const char* name;
    Pose grand, parent;
    eng::Vector3 childEuler;
    // A non-uniform scale skews a child turned freely against it, which no local pose can undo; a
    // child turned by quarter turns from the scaled parent keeps every point.
    bool childTurnedFromParent;
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformPose : public testing::TestWithParam<PoseCase> {
protected:
    test::TestWorld tw;
    eng::Transform& grand = eng::GameObject::Create("grand").transform();
    eng::Transform& parent = eng::GameObject::Create("parent").transform();
    eng::Transform& child = eng::GameObject::Create("child").transform();

    void SetUp() override {
        const PoseCase& c = GetParam();
        Place(grand, c.grand);
        parent.SetParent(&grand, false);
        Place(parent, c.parent);
        child.SetPosition({4, -1, 2.5f});
        const eng::Quaternion turn = eng::Quaternion::Euler(c.childEuler);
        child.SetRotation(c.childTurnedFromParent ? parent.rotation() * turn : turn);
    }

    static void Place(eng::Transform& t, const Pose& pose) {
        t.SetLocalPosition(pose.position);
        t.SetLocalEulerAngles(pose.euler);
        t.SetLocalScale(pose.scale);
    }
};

const eng::Vector3 kProbe{0.5f, -2, 1.5f};

TEST_P(TransformPose, ReparentingWithWorldPositionStaysKeepsThePose) {
    const eng::Vector3 position = child.position();
    const eng::Quaternion rotation = child.rotation();
    const eng::Vector3 probe = child.TransformPoint(kProbe);

    child.SetParent(&parent, true);
    ExpectNear(child.position(), position, "position under the parent");
    ExpectSameRotation(child.rotation(), rotation);
    ExpectNear(child.TransformPoint(kProbe), probe, "a point of the child under the parent");

    child.SetParent(nullptr, true);
    ExpectNear(child.position(), position, "position back at the root");
    ExpectNear(child.TransformPoint(kProbe), probe, "a point of the child back at the root");
}

TEST_P(TransformPose, WorldSettersAndInverseTransformsRoundTrip) {
    child.SetParent(&parent, false);
    child.SetLocalScale({1.5f, 0.5f, 2});
    const eng::Vector3 world{-3, 7, 0.25f};
    ExpectNear(child.TransformPoint(child.InverseTransformPoint(world)), world, "point round trip");
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(kProbe)), kProbe, "local round trip");
    ExpectNear(child.InverseTransformDirection(child.TransformDirection(kProbe)), kProbe, "direction");

    child.SetPosition(world);
    ExpectNear(child.position(), world, "SetPosition");
    const eng::Quaternion turn = eng::Quaternion::Euler(-30, 45, 5);
    child.SetRotation(turn);
    ExpectSameRotation(child.rotation(), turn);
    ExpectNear(child.forward(), turn * eng::Vector3::forward, "forward");
}

const eng::Vector3 kOne = eng::Vector3::one;
const PoseCase kPoses[] = {
    {"Identity", {{}, {}, kOne}, {{}, {}, kOne}, {10, 70, -20}, false},
    {"Translated", {{1, 2, 3}, {}, kOne}, {{-4, 0, 1}, {}, kOne}, {10, 70, -20}, false},
    {"RotatedAndUniformlyScaled",
     {{1, 0, 0}, {0, 90, 0}, {2, 2, 2}},
     {{0, 1, 3}, {30, -45, 10}, {.5f, .5f, .5f}},
     {10, 70, -20},
     false},
    {"NonUniformScaleAligned",
     {{0, 3, 0}, {0, -20, 0}, {2, 2, 2}},
     {{2, 0, -1}, {0, 35, 0}, {2, 1, .5f}},
     {},
     true},
    {"NonUniformScaleQuarterTurnAboutY", {{}, {}, kOne}, {{1, 0, 0}, {}, {2, 1, 1}}, {0, 90, 0}, true},
    {"RotatedNonUniformScaleQuarterTurnAboutX",
     {{5, 0, 0}, {20, 0, 40}, {3, 3, 3}},
     {{0, 0, 2}, {-15, 60, 0}, {1, 3, 2}},
     {90, 0, 0},
     true},
    {"NegativeScaleQuarterTurn", {{}, {0, 30, 0}, kOne}, {{}, {}, {-1, 2, 1}}, {0, -90, 0}, true},
};

INSTANTIATE_TEST_SUITE_P(Poses, TransformPose, testing::ValuesIn(kPoses),
                         [](const testing::TestParamInfo<PoseCase>& i) { return std::string(i.param.name); });

TEST(Transform, ReparentingWithoutWorldPositionStaysKeepsTheLocalValues) {
    test::TestWorld tw;
    auto& parent = eng::GameObject::Create("parent").transform();
    parent.SetPosition({0, 10, 0});
    parent.SetEulerAngles({0, 90, 0});
    auto& child = eng::GameObject::Create("child").transform();
    child.SetLocalPosition({0, 0, 1});
    child.SetParent(&parent, false);
    EXPECT_EQ(child.localPosition(), (eng::Vector3{0, 0, 1}));
    ExpectNear(child.position(), {1, 10, 0}, "+Z turned 90 degrees about Y points along +X");
}

TEST(Transform, RootsHaveSiblingIndicesInTheirScene) {
    test::TestWorld tw;
    eng::World& world = tw.world();
    auto& a = eng::GameObject::Create("a").transform();
    auto& b = eng::GameObject::Create("b").transform();
    auto& c = eng::GameObject::Create("c").transform();
    auto names = [&] {
        std::vector<std::string> out;
        for (const eng::GameObject* root : world.Roots(world.activeScene())) out.push_back(root->name());
        return out;
    };
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    c.SetAsLastSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));

    b.SetParent(&a);
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
    b.SetParent(nullptr);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    b.SetSiblingIndex(-5);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));

    eng::DontDestroyOnLoad(c.gameObject());
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace

TEST(Transform, TheChangeLogHoldsEachChangedWatchedTransformOnceUntilCleared) {
    test::TestWorld world;
    eng::detail::TransformChangeLog& log = world.world().transformChanges();
    eng::Transform& parent = eng::GameObject::Create("Parent").transform();
    eng::Transform& child = eng::GameObject::Create("Child").transform();
    eng::Transform& loose = eng::GameObject::Create("Loose").transform();
    child.SetParent(&parent);
    child.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(log.empty()) << "nothing is watched yet";

    child.Watch();
    EXPECT_TRUE(parent.watched());
    EXPECT_FALSE(loose.watched());
    child.SetLocalPosition({2, 0, 0});
    child.SetLocalRotation(eng::Quaternion::Euler({0, 90, 0}));
    loose.SetPosition({0, 5, 0});
    parent.SetLocalScale({2, 2, 2});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], &child);
    EXPECT_EQ(log[1], &parent);

    log.Forget(child);
    EXPECT_EQ(log[0], nullptr);
    EXPECT_FALSE(log.Contains(child));
    EXPECT_TRUE(log.Contains(parent));
    log.Clear();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(log.Contains(parent));

    // A watched transform put under another makes it watched; both changes are recorded.
    child.SetParent(&loose);
    EXPECT_TRUE(loose.watched());
    loose.SetPosition({0, 6, 0});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], &loose);

    // A destroyed transform leaves a null entry behind.
    world.world().DestroyImmediate(loose.gameObject());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], nullptr);
    EXPECT_EQ(log[1], nullptr);
    parent.SetLocalPosition({0, 1, 0});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], &parent);
}
