#include "engine/tween/TweenLog.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

namespace eng {

void TweenLog::Error(std::string_view message) {
    Log::Error("Tween: " + std::string(message));
}

void TweenLog::Warning(std::string_view message) {
    if (Tweens::Scheduler().settings().logLevel == TweenLogLevel::ErrorsOnly)
        return;
    Log::Warning("Tween: " + std::string(message));
}

}  // namespace eng
