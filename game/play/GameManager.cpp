/*
 * Turns requests into changes of two static flags and announces each change with an event of its
 * own. Repeated requests are dropped: a second pause while paused, or a second death, does
 * nothing. The flags outlive the manager, so Awake clears them for the new scene.
 */
#include "game/play/GameManager.h"

#include "engine/core/world/Time.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/missions/GamaManagerSand.h"
#include "game/missions/GamaManagerWar.h"
#include "game/missions/SocureCount.h"
#include "game/missions/SocureCountA.h"

namespace Kelvane {

using Zorvik::Events;

void GameManager::Awake() {
    isGamePaused_ = false;
    isGameFinished_ = false;
    Events::GamePauseRequested += {this, &GameManager::OnGamePauseRequested};
    Events::GameResumeRequested += {this, &GameManager::OnGameResumeRequested};
    Events::PlayerDied += {this, &GameManager::OnPlayerDied};
}

void GameManager::OnDestroy() {
    // Mirrors the additions in Awake; a handler left in these shared events would refer to a
    // destroyed manager.
    Events::GamePauseRequested -= {this, &GameManager::OnGamePauseRequested};
    Events::GameResumeRequested -= {this, &GameManager::OnGameResumeRequested};
    Events::PlayerDied -= {this, &GameManager::OnPlayerDied};
}

void GameManager::OnGamePauseRequested() {
    if (isGamePaused_)
        return;
    PauseGame();
}

void GameManager::OnGameResumeRequested() {
    if (!isGamePaused_)
        return;
    ResumeGame();
}

void GameManager::OnPlayerDied() {
    if (isGameFinished_)
        return;
    FinishGame();
}

void GameManager::PauseGame() {
    // A finished play cannot be paused, but it can still be resumed, which restarts the clock if
    // the end came during a pause.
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

// The world keeps running behind the finish panel: the clock is left as it is.
void GameManager::FinishGame() {
    GamaManager::countG = 0;
    GamaManagerSand::countS = 0;
    GamaManagerWar::countW = 0;
    isGameFinished_ = true;
    Events::GameFinished.Call();
    SocureCount::gameover = true;
    SocureCountA::gameoverA = true;
}

}  // namespace Kelvane
