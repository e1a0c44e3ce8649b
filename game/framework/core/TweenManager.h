#pragma once

#include "game/framework/core/IAutoLoadable.h"

namespace Zorvik::Core {

/// Auto-loadable: sets the tweening library up for the game and pauses and plays every tween with
/// the application.
class TweenManager final : public IAutoLoadable {
public:
    TweenManager() = delete;
    /// Subscribes to the application events (the registry's first use), then sets the library up.
    static void Initialize();

private:
    static void Subscribe();
    static void InitializeTweening();
    static void OnApplicationPaused();
    static void OnApplicationResumed();
};

}  // namespace Zorvik::Core
