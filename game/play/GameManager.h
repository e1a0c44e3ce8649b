#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/core/sched/Routine.h"

namespace Kelvane {

/// Owns the state of a play: paused or not, finished or not. Turns the pause, resume, replay and
/// home requests into the game clock, the game events the panels react to, ads and scene loads, and
/// ends the play when the player dies. Works without the ad facade (a play scene started on its
/// own): the ad calls are then skipped.
class GameManager : public eng::Behaviour {
public:
    /// True between a pause and the following resume.
    static bool IsGamePaused() { return isGamePaused_; }
    /// True once the player has died, until the next play's manager is created.
    static bool IsGameFinished() { return isGameFinished_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGamePauseRequested();
    void OnGameResumeRequested();
    void OnGameReplayRequested();
    void OnGameLoadHomeSceneRequested();
    void OnPlayerDied();

    void PauseGame();
    void ResumeGame();
    void FinishGame();
    void Replay();
    void LoadHomeScene();
    /// Raises SceneUnload, waits 0.1 s of game time, then loads the scene in the background and lets
    /// it replace this one as soon as it is ready.
    eng::Routine LoadScene(int sceneIndex);

    static inline bool isGamePaused_ = false;
    static inline bool isGameFinished_ = false;
};

}  // namespace Kelvane
