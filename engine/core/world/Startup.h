#pragma once

namespace eng {

/// Hooks that run once per process at start-up, after the world exists and before the first
/// scene loads (the game's auto-loader is one).
class Startup {
public:
    /// Adds a hook; adding the same hook twice keeps one.
    static void Register(void (*hook)());
    /// Runs every registered hook that has not run yet, in registration order.
    static void RunOnce();
};

}  // namespace eng
