#pragma once

#include <array>
#include <string_view>

/// The game-flow keys of the preference store. Every key holds an integer, reads 0 when it was
/// never written, and is never deleted; flags hold 1 (set) or 0 (clear). Nothing caches a value:
/// each use reads the key again.
class ProgressKeys {
public:
    ProgressKeys() = delete;

    // Front end and sound
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Music = "Music";
    static constexpr const char* BackFunction = "backFunction";
    static constexpr const char* Shooting = "shooting";
    // Cash and weapons
    static constexpr const char* Cash = "cash";
    static constexpr const char* MiniGun = "miniGun";
    static constexpr const char* Ak = "Ak";
    static constexpr const char* AkScope = "AkScope";
    static constexpr const char* M4A1Sopmod = "M4A1Sopmod";
    static constexpr const char* AUG = "AUG";
    static constexpr const char* Val = "Val";
    static constexpr const char* M60E4 = "M60E4";
    static constexpr const char* RemoveAds = "RemoveAds";
    // Levels of the four locations
    static constexpr const char* Level = "Level";
    static constexpr const char* Currentlevel = "Currentlevel";
    static constexpr const char* LevelS = "LevelS";
    static constexpr const char* CurrentlevelS = "CurrentlevelS";
    static constexpr const char* LevelA = "LevelA";
    static constexpr const char* CurrentlevelA = "CurrentlevelA";
    static constexpr const char* LevelW = "LevelW";
    static constexpr const char* CurrentlevelW = "CurrentlevelW";
    static constexpr const char* CurrentEny = "CurrentEny";
    static constexpr const char* CurrentEnemy = "CurrentEnemy";
    // Scores
    static constexpr const char* Score = "score";
    static constexpr const char* Best = "best";
    static constexpr const char* ScoreA = "scoreA";
    static constexpr const char* BestA = "bestA";

    static constexpr std::array<std::string_view, 27> All = {
        Sound,        Music,        BackFunction,  Shooting, Cash,          MiniGun,   Ak,
        AkScope,      M4A1Sopmod,   AUG,           Val,      M60E4,         RemoveAds, Level,
        Currentlevel, LevelS,       CurrentlevelS, LevelA,   CurrentlevelA, LevelW,    CurrentlevelW,
        CurrentEny,   CurrentEnemy, Score,         Best,     ScoreA,        BestA};

    /// The value under `key`, 0 when absent.
    static int Get(std::string_view key);
    /// Writes straight to the store. Returns whether it was stored; a refused write keeps the old value
    /// and the store has logged why.
    static bool Set(std::string_view key, int value);
    /// Adds to the value under `key` (absent counts as 0), saturating at the int range. Returns whether
    /// the sum was stored, as Set.
    static bool Add(std::string_view key, int amount);
};
