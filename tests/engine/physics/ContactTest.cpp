#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/Behaviour.h"
#include "engine/core/world/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;

/// Records the contact messages its object receives, as "TriggerEnter:Other" and the like.
class ContactLog : public eng::Behaviour {
public:
    std::vector<std::string> events;
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

protected:
    void OnTriggerEnter(eng::Collider& other) override { Add("TriggerEnter", other.gameObject().name()); }
    void OnTriggerStay(eng::Collider& other) override { Add("TriggerStay", other.gameObject().name()); }
    void OnTriggerExit(eng::Collider& other) override { Add("TriggerExit", other.gameObject().name()); }
    void OnCollisionEnter(const eng::Collision& c) override {
        Add("CollisionEnter", c.collider->gameObject().name());
    }
    void OnCollisionStay(const eng::Collision& c) override {
        Add("CollisionStay", c.collider->gameObject().name());
    }
    void OnCollisionExit(const eng::Collision& c) override {
        Add("CollisionExit", c.collider->gameObject().name());
    }

private:
    void Add(const char* what, const std::string& other) {
        if (std::find(events.begin(), events.end(), std::string(what) + ":" + other) == events.end() ||
            std::string(what).find("Stay") == std::string::npos)
            events.push_back(std::string(what) + ":" + other);
    }
};

enum class Kind { Static, Kinematic, Dynamic };

eng::BoxCollider& Make(const char* name, Kind kind, bool trigger, const Vector3& at) {
    eng::BoxCollider& box = test::MakeBox(name, at, {1, 1, 1});
    box.SetIsTrigger(trigger);
    if (kind != Kind::Static)
        box.gameObject().AddComponent<eng::Rigidbody>().SetIsKinematic(kind == Kind::Kinematic);
    box.gameObject().AddComponent<ContactLog>();
    return box;
}

TEST(Contact, WhichPairsReport) {
    struct Case {
        Kind a;
        bool aTrigger;
        Kind b;
        bool bTrigger;
        const char* expected;  // "Trigger", "Collision" or ""
    };
    const Case cases[] = {
        {Kind::Static, false, Kind::Static, false, ""},
        {Kind::Static, false, Kind::Kinematic, false, ""},
        {Kind::Kinematic, false, Kind::Kinematic, false, ""},
        {Kind::Static, false, Kind::Dynamic, false, "Collision"},
        {Kind::Kinematic, false, Kind::Dynamic, false, "Collision"},
        {Kind::Dynamic, false, Kind::Dynamic, false, "Collision"},
        {Kind::Static, true, Kind::Static, false, ""},
        {Kind::Static, true, Kind::Kinematic, false, "Trigger"},
        {Kind::Static, true, Kind::Dynamic, false, "Trigger"},
        {Kind::Kinematic, true, Kind::Static, false, "Trigger"},
        {Kind::Static, true, Kind::Static, true, ""},
        {Kind::Kinematic, true, Kind::Static, true, "Trigger"},
        {Kind::Dynamic, true, Kind::Dynamic, false, "Trigger"},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        eng::Physics::SetGravity(Vector3::zero);
        eng::BoxCollider& a = Make("A", c.a, c.aTrigger, {0, 0, 0});
        eng::BoxCollider& b = Make("B", c.b, c.bTrigger, {0.9f, 0, 0});
        world.Step(3);
        const std::string label = std::to_string(static_cast<int>(c.a)) + (c.aTrigger ? "T" : "") + "-" +
                                  std::to_string(static_cast<int>(c.b)) + (c.bTrigger ? "T" : "");
        const std::string expected(c.expected);
        for (auto* side : {&a, &b}) {
            const ContactLog& log = *side->GetComponent<ContactLog>();
            const std::string other = side == &a ? "B" : "A";
            if (expected.empty()) {
                EXPECT_TRUE(log.events.empty()) << label << " " << log.events.front();
            } else {
                EXPECT_EQ(log.count(expected + "Enter:" + other), 1) << label;
                EXPECT_EQ(log.count(expected + "Stay:" + other), 1) << label;
            }
        }
    }
}

TEST(Contact, SeparatingEndsWithAnExitOnBothSidesAndOnTheBodysObject) {
    test::TestWorld world;
    eng::Physics::SetGravity(Vector3::zero);
    eng::BoxCollider& zone = Make("Zone", Kind::Static, true, {0, 0, 0});
    eng::GameObject& crate = eng::GameObject::Create("Crate");
    crate.transform().SetPosition({0.5f, 0, 0});
    crate.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
    auto& crateLog = crate.AddComponent<ContactLog>();
    eng::GameObject& lid = eng::GameObject::Create("Lid");
    lid.transform().SetParent(&crate.transform(), false);
    lid.AddComponent<eng::BoxCollider>();
    auto& lidLog = lid.AddComponent<ContactLog>();
    world.Step(2);
    crate.transform().SetPosition({5, 0, 0});
    world.Step(2);
    const auto& zoneLog = *zone.GetComponent<ContactLog>();
    EXPECT_EQ(zoneLog.count("TriggerEnter:Lid"), 1);
    EXPECT_EQ(zoneLog.count("TriggerExit:Lid"), 1);
    for (const ContactLog* log : {&crateLog, &lidLog}) {
        EXPECT_EQ(log->count("TriggerEnter:Zone"), 1);
        EXPECT_EQ(log->count("TriggerExit:Zone"), 1);
    }
}

TEST(Contact, CollisionReportsContactPointsAndTheImpulse) {
    test::TestWorld world;
    test::MakeGround().gameObject().AddComponent<ContactLog>();
    struct Probe : eng::Behaviour {
        int points = 0;
        float normalY = 0;
        float impulseY = 0;

    protected:
        void OnCollisionEnter(const eng::Collision& c) override {
            points = c.contactCount();
            normalY = c.contacts.empty() ? 0 : c.contacts[0].normal.y;
            impulseY = c.impulse.y;
        }
    };
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 1, 0});
    auto& probe = ball.gameObject().AddComponent<Probe>();
    world.Step(30);
    EXPECT_GE(probe.points, 1);
    EXPECT_NEAR(probe.normalY, 1.0f, 1e-3f);
    EXPECT_GT(probe.impulseY, 0.0f);
}

TEST(Contact, SwitchingOffOrDestroyingEndsContactsWithAnExitAndNoCallIntoTheDead) {
    for (const bool destroy : {false, true}) {
        test::TestWorld world;
        eng::Physics::SetGravity(Vector3::zero);
        eng::BoxCollider& zone = Make("Zone", Kind::Static, true, {0, 0, 0});
        eng::BoxCollider& visitor = Make("Visitor", Kind::Kinematic, false, {0.5f, 0, 0});
        world.Step(2);
        if (destroy)
            world.world().DestroyImmediate(visitor.gameObject());
        else
            visitor.gameObject().SetActive(false);
        world.Step(2);
        const auto& log = *zone.GetComponent<ContactLog>();
        EXPECT_EQ(log.count("TriggerExit:Visitor"), 1) << destroy;
        EXPECT_EQ(log.events.back(), "TriggerExit:Visitor") << destroy;
    }
}

TEST(Contact, IgnoredLayersNeitherCollideNorReport) {
    test::TestWorld world;
    eng::Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(9, 8));
    eng::BoxCollider& ground = test::MakeGround();
    ground.gameObject().SetLayer(9);
    ground.gameObject().AddComponent<ContactLog>();
    eng::Rigidbody& ball = test::MakeBall("Ball", {0, 1, 0});
    ball.gameObject().SetLayer(8);
    world.Step(50);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    EXPECT_TRUE(ground.GetComponent<ContactLog>()->events.empty());
}

}  // namespace
