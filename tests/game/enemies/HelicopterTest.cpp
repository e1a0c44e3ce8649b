#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "game/GameTypes.h"
#include "game/enemies/Helicopter.h"
#include "game/framework/events/Events.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::Events;

class HelicopterCircuit : public testing::Test {
protected:
    HelicopterCircuit() { Kelvane::RegisterGameTypes(); }

    eng::Transform& Point(eng::Vector3 at) {
        eng::GameObject& point = eng::GameObject::Create("Point");
        point.transform().SetPosition(at);
        return point.transform();
    }

    Kelvane::Helicopter& Make(std::vector<Kelvane::Helicopter::CheckPoint> points) {
        eng::GameObject& body = eng::GameObject::Create("Helicopter");
        body.SetActive(false);
        motor = &body.AddComponent<eng::AudioSource>();
        motor->SetPlayOnAwake(false);
        motor->SetLoop(true);
        motor->SetClip(eng::AudioClips::Get("rotor"));
        eng::GameObject& rotor = eng::GameObject::Create("Rotor");
        rotor.transform().SetParent(&body.transform(), false);
        auto& helicopter = body.AddComponent<Kelvane::Helicopter>();
        helicopter.rotor = &rotor.transform();
        helicopter.motorSound = motor;
        helicopter.points = std::move(points);
        body.SetActive(true);
        return helicopter;
    }

    test::TestWorld tw{0.02f};
    eng::AudioSource* motor = nullptr;
};

TEST_F(HelicopterCircuit, FliesEachLegInItsPointsTimeThenTurnsForTwoSeconds) {
    eng::Transform& a = Point({0, 20, 0});
    eng::Transform& b = Point({0, 20, 50});
    Kelvane::Helicopter& helicopter = Make({{&a, 8}, {&b, 5}});
    eng::Transform& body = helicopter.transform();
    EXPECT_LT(eng::Vector3::Distance(body.position(), a.position()), 1e-4f);
    EXPECT_GT(body.forward().z, 0.999f);  // at A facing B
    tw.Step(251);                         // 5 s: at B
    EXPECT_LT(eng::Vector3::Distance(body.position(), b.position()), 0.01f);
    tw.Step(101);  // 2 s turn: facing A
    EXPECT_LT(body.forward().z, -0.999f);
    tw.Step(200);  // half way back on the 8 s leg (eased, so just past the middle of the way)
    EXPECT_GT(body.position().z, 10);
    EXPECT_LT(body.position().z, 40);
}

TEST_F(HelicopterCircuit, TheMotorFollowsPauseAndResumeAndTheRotorSpins) {
    eng::Transform& a = Point({0, 20, 0});
    eng::Transform& b = Point({50, 20, 0});
    Kelvane::Helicopter& helicopter = Make({{&a, 5}, {&b, 5}});
    motor->Play();
    const eng::Quaternion before = helicopter.rotor->rotation();
    tw.Step();
    EXPECT_NEAR(eng::Quaternion::Angle(before, helicopter.rotor->rotation()), 440 * 0.02f, 0.05f);
    Events::GamePaused.Call();
    EXPECT_FALSE(motor->isPlaying());
    Events::GameResumed.Call();
    EXPECT_TRUE(motor->isPlaying());
}

TEST_F(HelicopterCircuit, OnePointIsAnErrorAndTheHelicopterStaysPut) {
    eng::Transform& a = Point({10, 20, 0});
    eng::LogCapture log;
    Kelvane::Helicopter& helicopter = Make({{&a, 5}});
    EXPECT_TRUE(log.Contains("Helicopter: points count must be more than 1."));
    tw.Step(20);
    EXPECT_EQ(helicopter.transform().position(), eng::Vector3::zero);
}

}  // namespace
