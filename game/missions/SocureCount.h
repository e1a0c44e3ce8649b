#pragma once

/// Kill and headshot counts of a play, and the signal that its score is to be shown.
class SocureCount {
public:
    static inline int cont = 0;
    static inline int headshot = 0;
    /// Set by the game manager when the player dies; cleared when the score is shown.
    static inline bool gameover = false;
};
