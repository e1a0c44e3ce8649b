#pragma once

/// The desert mission manager's shared flags and kill counter.
class GamaManagerSand {
public:
    static inline bool LevelCompletFlagS = false;
    /// Desert counterpart of GamaManager::LevelRestartFlag.
    static inline bool LvlRestartFlagS = false;
    /// Soldiers killed in the current desert level.
    static inline int countS = 0;
};
