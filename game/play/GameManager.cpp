#include "game/play/GameManager.h"

#include <memory>

#include "engine/core/content/SceneManager.h"
#include "engine/core/world/Time.h"
#include "game/ads/Ads.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/missions/GamaManagerSand.h"
#include "game/missions/GamaManagerWar.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"

namespace Kelvane {
namespace {

using Zorvik::Events;

/// The build index of the home scene.
constexpr int kHomeSceneIndex = 1;

}  // namespace

void GameManager::Awake() {
    isGamePaused_ = false;
    isGameFinished_ = false;
    Events::GamePauseRequested += {this, &GameManager::OnGamePauseRequested};
    Events::GameResumeRequested += {this, &GameManager::OnGameResumeRequested};
    Events::GameReplayRequested += {this, &GameManager::OnGameReplayRequested};
    Events::GameLoadHomeSceneRequested += {this, &GameManager::OnGameLoadHomeSceneRequested};
    Events::PlayerDied += {this, &GameManager::OnPlayerDied};
}

void GameManager::OnDestroy() {
    Events::GamePauseRequested -= {this, &GameManager::OnGamePauseRequested};
    Events::GameResumeRequested -= {this, &GameManager::OnGameResumeRequested};
    Events::GameReplayRequested -= {this, &GameManager::OnGameReplayRequested};
    Events::GameLoadHomeSceneRequested -= {this, &GameManager::OnGameLoadHomeSceneRequested};
    Events::PlayerDied -= {this, &GameManager::OnPlayerDied};
}

void GameManager::OnGamePauseRequested() {
    if (isGamePaused_)
        return;
    if (Ads* ads = Ads::InstanceOrWarn()) {
        ads->ShowAdmobe_secondAds();
        ads->showAdmobBannerOne();
        ads->showAdmobBannerTwo();
    }
    PauseGame();
}

void GameManager::OnGameResumeRequested() {
    if (!isGamePaused_)
        return;
    if (Ads* ads = Ads::InstanceOrWarn()) {
        ads->hideAdmobBannerOne();
        ads->hideAdmobBanenrTwo();
    }
    ResumeGame();
}

void GameManager::OnGameReplayRequested() {
    if (Ads* ads = Ads::InstanceOrWarn())
        ads->ShowAdmobe_secondAds();
    Replay();
}

void GameManager::OnGameLoadHomeSceneRequested() {
    if (Ads* ads = Ads::InstanceOrWarn())
        ads->ShowAdmobe_secondAds();
    LoadHomeScene();
}

void GameManager::OnPlayerDied() {
    if (isGameFinished_)
        return;
    FinishGame();
    if (Ads* ads = Ads::InstanceOrWarn()) {
        ads->showAdmobBannerOne();
        ads->showAdmobBannerTwo();
    }
}

void GameManager::PauseGame() {
    if (isGameFinished_)
        return;
    eng::Time::SetTimeScale(0);
    isGamePaused_ = true;
    Events::GamePaused.Call();
}

void GameManager::ResumeGame() {
    eng::Time::SetTimeScale(1);
    isGamePaused_ = false;
    Events::GameResumed.Call();
}

void GameManager::FinishGame() {
    // The airport counter is left as it is.
    GamaManager::countG = 0;
    GamaManagerSand::countS = 0;
    GamaManagerWar::countW = 0;
    isGameFinished_ = true;
    Events::GameFinished.Call();
    SocureCount::gameover = true;
    SocureCountA::gameoverA = true;
}

void GameManager::Replay() {
    eng::Time::SetTimeScale(1);
    Events::GameReplay.Call();
    StartRoutine(LoadScene(eng::SceneManager::GetActiveScene().buildIndex));
}

void GameManager::LoadHomeScene() {
    eng::Time::SetTimeScale(1);
    Events::GameLoadHomeScene.Call();
    StartRoutine(LoadScene(kHomeSceneIndex));
}

eng::Routine GameManager::LoadScene(int sceneIndex) {
    Events::SceneUnload.Call();
    co_await eng::Seconds(0.1f);
    const std::shared_ptr<eng::AsyncOperation> operation = eng::SceneManager::LoadSceneAsync(sceneIndex);
    if (!operation)
        co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        if (operation->progress() >= 0.9f)
            operation->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}

}  // namespace Kelvane
