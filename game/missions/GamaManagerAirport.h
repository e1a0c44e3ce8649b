#pragma once

/// The airport mission manager's shared flags, group flags and kill counter.
class GamaManagerAirport {
public:
    /// Request to start the next wave.
    static inline bool LevelCompletA = false;
    /// The airport play is over (set at the 96th kill).
    static inline bool LevelFailA = false;
    /// One flag per enemy group: true while that group has not been released in this play.
    static inline bool Level0 = false;
    static inline bool Level1 = false;
    static inline bool Level2 = false;
    static inline bool Level3 = false;
    static inline bool Level4 = false;
    static inline bool Level5 = false;
    static inline bool Level6 = false;
    static inline bool Level7 = false;
    static inline bool Level8 = false;
    static inline bool Level9 = false;
    static inline bool Level10 = false;
    static inline bool Level11 = false;
    static inline bool Level12 = false;
    static inline bool Level13 = false;
    static inline bool Level14 = false;
    static inline bool Level15 = false;
    static inline bool Level16 = false;
    static inline bool Level17 = false;
    static inline bool Level18 = false;
    static inline bool Level19 = false;
    static inline bool Level20 = false;
    static inline bool Level21 = false;
    static inline bool Level22 = false;
    static inline bool Level23 = false;
    /// Soldiers killed in the current airport play.
    static inline int countA = 0;
};
