#pragma once

/// The airport play's kill and headshot counts and its game-over signal.
class SocureCountA {
public:
    static inline int contA = 0;
    static inline int headshotA = 0;
    static inline bool gameoverA = false;
};
