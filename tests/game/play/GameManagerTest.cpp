/*
 * Raises pause, resume and death events against a live manager and checks the events it answers
 * with, its static state and the time scale. Requests go in and confirmed events come out, so
 * recorders on the outgoing events show that repeated requests have no further effect. The paused
 * and finished states outlive a single manager object, and a new manager resets them.
 */
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/world/Time.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/missions/GamaManagerAirport.h"
#include "game/missions/SocureCount.h"
#include "game/play/GameManager.h"
#include "support/EventRecorder.h"
#include "support/TestWorld.h"

namespace {

using Kelvane::GameManager;
using Zorvik::Events;

// The world is declared first because objects and recorders need it. Members are built before the
// constructor body runs, so the recorders already listen when the manager is added. The destructor
// restores the global time scale, which some tests leave at 0.
class GameManagerTest : public testing::Test {
protected:
    GameManagerTest() {
        Kelvane::RegisterGameTypes();
        eng::GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    ~GameManagerTest() override { eng::Time::SetTimeScale(1); }

    test::TestWorld tw;
    test::EventRecorder<> paused{Events::GamePaused};
    test::EventRecorder<> resumed{Events::GameResumed};
    test::EventRecorder<> finished{Events::GameFinished};
};

TEST_F(GameManagerTest, PauseAndResumeFreezeTheClockOnce) {
    Events::GameResumeRequested.Call();  // not paused: nothing
    EXPECT_EQ(resumed.count(), 0u);
    Events::GamePauseRequested.Call();
    // The second request finds the game already paused and must not raise the event again.
    Events::GamePauseRequested.Call();
    EXPECT_EQ(paused.count(), 1u);
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Events::GameResumeRequested.Call();
    EXPECT_EQ(resumed.count(), 1u);
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(GameManagerTest, TheDeathOfThePlayerEndsThePlayOnce) {
    // Both counters start non-zero so that a reset would be visible: the death clears countG and
    // leaves countA at 5.
    GamaManager::countG = 7;
    GamaManagerAirport::countA = 5;
    Events::GamePauseRequested.Call();
    Events::PlayerDied.Call();
    Events::PlayerDied.Call();
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_TRUE(GameManager::IsGameFinished());
    EXPECT_TRUE(GameManager::IsGamePaused());  // dying while paused leaves the clock frozen
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(GamaManager::countG, 0);
    EXPECT_EQ(GamaManagerAirport::countA, 5);
    EXPECT_TRUE(SocureCount::gameover);
    // A new play's manager starts it afresh.
    eng::GameObject::Create("Next").AddComponent<GameManager>();
    // Both flags were true just before, so the new manager must have cleared them.
    EXPECT_FALSE(GameManager::IsGameFinished());
    EXPECT_FALSE(GameManager::IsGamePaused());
}

}  // namespace
