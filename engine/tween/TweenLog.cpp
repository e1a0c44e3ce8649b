/*
 * Prefixes the tween library's messages and hands them to the engine log.
 */
#include "engine/tween/TweenLog.h"

#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

namespace eng {

void TweenLog::Error(std::string_view message) {
    Log::Error("Tween: " + std::string(message));
}

void TweenLog::Warning(std::string_view message) {
    // World::Exists() is tested first, so without a world no settings are consulted and the
    // warning is logged.
    if (World::Exists() && Tweens::Scheduler().settings().logLevel == TweenLogLevel::ErrorsOnly)
        return;
    Log::Warning("Tween: " + std::string(message));
}

}  // namespace eng
