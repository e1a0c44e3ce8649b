#pragma once

/// The war mission manager's shared flags and kill counter.
class GamaManagerWar {
public:
    /// Request to check for the next wave; set only by CheckFunction.
    static inline bool LevelCompletFlag = false;
    /// The war play is over.
    static inline bool LevelFailFlag = false;
    /// Soldiers killed in the current war play.
    static inline int countW = 0;
};
