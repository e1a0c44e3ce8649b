#pragma once

#include "engine/core/object/Behaviour.h"

namespace Kelvane {

/// The play's global state: paused or not, finished or not. Readable by anyone, written only here.
/// Pause and resume requests freeze and restart the game clock, the player's death ends the play
/// (the mission kill counters start again and the score is due); each is announced as a game event.
class GameManager final : public eng::Behaviour {
public:
    /// Between a pause and the following resume.
    static bool IsGamePaused() { return isGamePaused_; }
    /// Once the play has ended, until the next scene's manager starts.
    static bool IsGameFinished() { return isGameFinished_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGamePauseRequested();
    void OnGameResumeRequested();
    void OnPlayerDied();
    void PauseGame();
    void ResumeGame();
    void FinishGame();

    inline static bool isGamePaused_ = false;
    inline static bool isGameFinished_ = false;
};

}  // namespace Kelvane
