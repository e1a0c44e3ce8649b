#pragma once

namespace Zorvik::Core {

/// Runs the static initialisation of every auto-loadable game type, once, in definition order.
class AutoLoader {
public:
    AutoLoader() = delete;

private:
    friend void RegisterFrameworkStartup();
    /// Called by the engine once at start-up, before the first scene loads.
    static void LoadAutoLoadableObjects();
};

/// Hooks the auto-loader into the engine's start-up.
void RegisterFrameworkStartup();

}  // namespace Zorvik::Core
