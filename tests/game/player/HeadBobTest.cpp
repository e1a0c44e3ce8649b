#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "game/framework/events/Events.h"
#include "game/player/HeadBob.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "support/PlayerScene.h"

namespace {

using Kelvane::HeadBob;
using Kelvane::InputController;

/// A bobbing object at rest height 1.6 beside the shipped player, who aims through the rifle.
class HeadBobTest : public test::PlayerScene {
protected:
    HeadBobTest() {
        player = &ArmedPlayer();
        Zorvik::Events::AimActivateRequested.Call();
        EXPECT_TRUE(player->IsAiming());
        eng::GameObject& head = eng::GameObject::Create("Head");
        head.transform().SetLocalPosition({0.2f, 1.6f, 0.3f});
        bob = &head.AddComponent<HeadBob>();
        tw.Step();  // its first frame: it takes the player and its rest height
    }
    ~HeadBobTest() override { eng::Time::SetTimeScale(1); }

    float Height() const { return bob->transform().localPosition().y; }

    Kelvane::PlayerBehaviour* player = nullptr;
    HeadBob* bob = nullptr;
};

TEST_F(HeadBobTest, TheWaveStartsAtRestAndScalesWithFrameTimeAndInput) {
    InputController::SetVerticalMovement(0.3f);
    InputController::SetHorizontalMovement(-0.2f);
    float phase = 0;
    for (int frame = 0; frame < 6; ++frame) {
        tw.Step();
        // The wave of the phase before the frame's advance; |H| + |V| = 0.5.
        const float expected = 1.6f + std::sin(phase) * 0.1f * kDt * 0.5f;
        EXPECT_NEAR(Height(), expected, 1e-6f) << frame;
        phase += 12 * kDt;
        EXPECT_NEAR(bob->_timer, phase, 1e-5f);
    }
    EXPECT_NEAR(bob->transform().localPosition().x, 0.2f, 1e-6f);
    // Full deflection counts once: the factor is capped at 1.
    InputController::SetVerticalMovement(1);
    InputController::SetHorizontalMovement(1);
    tw.Step();
    EXPECT_NEAR(Height(), 1.6f + std::sin(phase) * 0.1f * kDt, 1e-6f);
}

TEST_F(HeadBobTest, ThePhaseWrapsOnceItPassesAFullTurn) {
    InputController::SetVerticalMovement(1);
    bob->_timer = 6.2f;
    tw.Step();  // 6.2 + 12 × 0.02 = 6.44
    EXPECT_NEAR(bob->_timer, 6.44f - 6.2831855f, 1e-5f);
}

TEST_F(HeadBobTest, StandingStillRestsAndRestartsTheWave) {
    InputController::SetVerticalMovement(1);
    tw.Step(5);
    ASSERT_NE(Height(), 1.6f);
    InputController::SetVerticalMovement(0);
    tw.Step();
    EXPECT_EQ(Height(), 1.6f);
    EXPECT_EQ(bob->_timer, 0);
    InputController::SetVerticalMovement(1);
    tw.Step();
    EXPECT_EQ(Height(), 1.6f);  // sin(0): the first moving frame is at rest
}

TEST_F(HeadBobTest, NothingMovesWhilePausedOrNotAiming) {
    InputController::SetVerticalMovement(1);
    tw.Step(5);
    const float height = Height();
    const float timer = bob->_timer;
    eng::Time::SetTimeScale(0);
    tw.Step(3);
    EXPECT_EQ(Height(), height);
    EXPECT_EQ(bob->_timer, timer);
    eng::Time::SetTimeScale(1);
    Zorvik::Events::AimActivateRequested.Call();  // aiming toggles off
    ASSERT_FALSE(player->IsAiming());
    tw.Step(3);
    EXPECT_EQ(Height(), height);  // left off its rest height
}

}  // namespace
