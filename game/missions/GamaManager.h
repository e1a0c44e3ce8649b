#pragma once

/// The city mission manager's shared flags and kill counter.
class GamaManager {
public:
    /// Set by the city enemy counter and by CheckFunction; cleared when a city scene starts.
    static inline bool LevelCompletFlag = false;
    /// The complete panel is up: the restart button must step "Currentlevel" back by one.
    static inline bool LevelRestartFlag = false;
    /// Set when the player enters water; the city manager clears it and fails the level.
    static inline bool LevelFailFlag = false;
    /// Soldiers killed in the current city level.
    static inline int countG = 0;
};
