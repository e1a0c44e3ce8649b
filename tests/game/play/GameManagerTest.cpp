#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdScreen.h"
#include "engine/ads/detail/KestrelNetwork.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/world/Time.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/missions/GamaManagerAirport.h"
#include "game/missions/GamaManagerSand.h"
#include "game/missions/GamaManagerWar.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"
#include "game/play/GameManager.h"
#include "support/AdWorld.h"
#include "support/AdsFacade.h"
#include "support/TempPrefs.h"

namespace {

using Kelvane::GameManager;
using Zorvik::Events;

std::vector<std::string> g_raised;

void OnGamePaused() {
    g_raised.push_back("GamePaused");
}
void OnGameResumed() {
    g_raised.push_back("GameResumed");
}
void OnGameFinished() {
    g_raised.push_back("GameFinished");
}
void OnGameReplay() {
    g_raised.push_back("GameReplay");
}
void OnGameLoadHomeScene() {
    g_raised.push_back("GameLoadHomeScene");
}
void OnSceneUnload() {
    g_raised.push_back("SceneUnload");
}

/// The play scene "Level" (build index 2 of a list whose index 1 is "Home") with its game manager,
/// and, when asked, the ad facade kept from before it.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(KELVANE_FIXTURE_DIR "/play");
        Kelvane::RegisterGameTypes();
        g_raised.clear();
        Events::GamePaused += OnGamePaused;
        Events::GameResumed += OnGameResumed;
        Events::GameFinished += OnGameFinished;
        Events::GameReplay += OnGameReplay;
        Events::GameLoadHomeScene += OnGameLoadHomeScene;
        Events::SceneUnload += OnSceneUnload;
    }
    void TearDown() override {
        Events::GamePaused -= OnGamePaused;
        Events::GameResumed -= OnGameResumed;
        Events::GameFinished -= OnGameFinished;
        Events::GameReplay -= OnGameReplay;
        Events::GameLoadHomeScene -= OnGameLoadHomeScene;
        Events::SceneUnload -= OnSceneUnload;
        eng::Content::SetRoot(previousRoot_);
    }

    /// Starts the facade (its interstitial and rewarded ad loaded), then the play scene.
    void StartWithAds() {
        facade_ = test::AdsFacade::Make();
        ads.Step();
        ads.StepSeconds(0.2f);
        StartPlay();
    }
    void StartPlay() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Level"));
        ads.Step();
        level_ = eng::GameObject::Find("Level");
        ASSERT_TRUE(level_);
    }
    /// Steps frames, letting the background scene reader run, until `done` holds.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            ads.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    int Loads() { return ads.world().Service<eng::detail::KestrelNetwork>().loadCount(); }
    std::size_t Banners() { return ads.screen().Banners().size(); }
    /// Whether the scene of the test's start has been replaced.
    bool Replaced() const { return !level_; }

    test::TempPrefs prefs;
    test::AdWorld ads;
    eng::Ref<eng::GameObject> level_;

private:
    std::string previousRoot_;
    test::AdsFacade facade_;
};

TEST_F(GameManagerTest, TwoPauseRequestsGiveOneSetOfAdsAndOneGamePaused) {
    StartWithAds();
    const int loads = Loads();
    Events::GamePauseRequested.Call();
    Events::GamePauseRequested.Call();
    EXPECT_EQ(g_raised, std::vector<std::string>{"GamePaused"});
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u);
    EXPECT_EQ(Loads(), loads + 3) << "the next interstitial and two banners";
    ads.StepSeconds(0.2f);
    const auto up = ads.screen().Banners();
    ASSERT_EQ(up.size(), 2u) << "ads load in real time while the game is stopped";
    EXPECT_EQ(up[0].slot, eng::AdSlot::TopLeft);
    EXPECT_EQ(up[1].slot, eng::AdSlot::TopRight);
}

TEST_F(GameManagerTest, AResumeHidesTheBannersAndStartsTheClock) {
    StartWithAds();
    Events::GamePauseRequested.Call();
    ads.StepSeconds(0.2f);
    ASSERT_EQ(Banners(), 2u);
    Events::GameResumeRequested.Call();
    EXPECT_EQ(Banners(), 0u);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_EQ(g_raised, (std::vector<std::string>{"GamePaused", "GameResumed"}));
}

TEST_F(GameManagerTest, AResumeWhileNotPausedDoesNothing) {
    StartWithAds();
    Events::PlayerDied.Call();
    ads.StepSeconds(0.2f);
    ASSERT_EQ(Banners(), 2u);
    g_raised.clear();
    Events::GameResumeRequested.Call();
    EXPECT_EQ(Banners(), 2u) << "no banner hidden";
    EXPECT_TRUE(g_raised.empty());
}

TEST_F(GameManagerTest, DeathEndsThePlayOnceResettingTheCountersAndRaisingTheScoreFlags) {
    StartWithAds();
    GamaManager::countG = 5;
    GamaManagerSand::countS = 6;
    GamaManagerWar::countW = 7;
    GamaManagerAirport::countA = 8;
    SocureCount::gameover = false;
    SocureCountA::gameoverA = false;
    const int loads = Loads();
    Events::PlayerDied.Call();
    Events::PlayerDied.Call();
    EXPECT_EQ(g_raised, std::vector<std::string>{"GameFinished"});
    EXPECT_TRUE(GameManager::IsGameFinished());
    EXPECT_EQ(GamaManager::countG, 0);
    EXPECT_EQ(GamaManagerSand::countS, 0);
    EXPECT_EQ(GamaManagerWar::countW, 0);
    EXPECT_EQ(GamaManagerAirport::countA, 8) << "the airport counter is not reset";
    EXPECT_TRUE(SocureCount::gameover);
    EXPECT_TRUE(SocureCountA::gameoverA);
    EXPECT_EQ(Loads(), loads + 2) << "banner one and two, once";
    EXPECT_EQ(ads.screen().FullScreenCount(), 0u);
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the world runs on behind the finish panel";
}

TEST_F(GameManagerTest, APauseRequestAfterTheEndShowsTheAdsAndChangesNothingElse) {
    StartWithAds();
    Events::PlayerDied.Call();
    g_raised.clear();
    Events::GamePauseRequested.Call();
    EXPECT_EQ(ads.screen().FullScreenCount(), 1u);
    EXPECT_TRUE(g_raised.empty());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(GameManager::IsGamePaused());
}

TEST_F(GameManagerTest, DeathWhilePausedKeepsTheClockStoppedAndAReplayReloads) {
    StartPlay();
    Events::GamePauseRequested.Call();
    Events::PlayerDied.Call();
    EXPECT_EQ(g_raised, (std::vector<std::string>{"GamePaused", "GameFinished"}));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_TRUE(GameManager::IsGameFinished());

    Events::GameReplayRequested.Call();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(GameManager::IsGamePaused()) << "cleared by the next scene's manager";
    ASSERT_TRUE(StepUntil([&] { return Replaced(); }));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Level");
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_FALSE(GameManager::IsGameFinished());
}

TEST_F(GameManagerTest, ReplayAndHomeUnloadWaitAndLoadTheirScene) {
    struct Case {
        void (*request)();
        const char* raised;
        const char* scene;
        int buildIndex;
    };
    const Case cases[] = {
        {[] { Events::GameReplayRequested.Call(); }, "GameReplay", "Level", 2},
        {[] { Events::GameLoadHomeSceneRequested.Call(); }, "GameLoadHomeScene", "Home", 1},
    };
    for (const Case& c : cases) {
        StartPlay();
        Events::GamePauseRequested.Call();
        g_raised.clear();
        c.request();
        EXPECT_EQ(g_raised, (std::vector<std::string>{c.raised, "SceneUnload"}));
        EXPECT_EQ(eng::Time::timeScale(), 1);
        ads.Step(4);
        EXPECT_FALSE(Replaced()) << c.scene << ": the scene runs on for 0.1 s first";
        ASSERT_TRUE(StepUntil([&] { return Replaced(); })) << c.scene;
        EXPECT_EQ(eng::SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, c.buildIndex);
        EXPECT_EQ(g_raised.size(), 2u) << "one unload per request";
    }
}

TEST_F(GameManagerTest, WithoutTheAdFacadeThePlayRunsWithOneWarning) {
    eng::LogCapture log;
    StartPlay();
    Events::GamePauseRequested.Call();
    Events::GameResumeRequested.Call();
    Events::PlayerDied.Call();
    Events::GameLoadHomeSceneRequested.Call();
    EXPECT_EQ(g_raised, (std::vector<std::string>{"GamePaused", "GameResumed", "GameFinished",
                                                  "GameLoadHomeScene", "SceneUnload"}));
    ASSERT_TRUE(StepUntil([&] { return Replaced(); }));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Home");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no ad facade has been registered"));
    EXPECT_EQ(ads.screen().Banners().size(), 0u);
}

TEST_F(GameManagerTest, TheManagerLeavesTheEventsWithItsScene) {
    StartPlay();
    const std::size_t died = Events::PlayerDied.subscribers().size();
    const std::size_t paused = Events::GamePauseRequested.subscribers().size();
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Home"));
    EXPECT_EQ(Events::PlayerDied.subscribers().size(), died - 1);
    EXPECT_EQ(Events::GamePauseRequested.subscribers().size(), paused - 1);
}

TEST_F(GameManagerTest, TheDesiredFrameRateBecomesTheTargetWhenItsObjectIsCreated) {
    StartPlay();
    EXPECT_EQ(eng::Time::targetFrameRate(), 30);
}

}  // namespace
