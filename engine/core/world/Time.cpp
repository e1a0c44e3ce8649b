#include "engine/core/world/Time.h"

#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

Clock& C() {
    return World::Current().clock();
}

}  // namespace

float Time::deltaTime() {
    return C().deltaTime();
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime();
}
float Time::time() {
    return C().time();
}
float Time::unscaledTime() {
    return C().unscaledTime();
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().RealtimeSinceStartup());
}
float Time::timeScale() {
    return C().timeScale;
}
std::int64_t Time::frameCount() {
    return C().frameCount();
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::fixedTime() {
    return C().fixedTime();
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
float Time::captureDeltaTime() {
    return C().captureDeltaTime;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep();
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Error("Time.timeScale must not be negative; using 0");
        scale = 0;
    }
    C().timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!(step > 0)) {
        Log::Error("Time.fixedDeltaTime must be positive; keeping " + std::to_string(C().fixedDeltaTime));
        return;
    }
    C().fixedDeltaTime = step;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Error("Time.maximumDeltaTime must be positive");
        return;
    }
    C().maximumDeltaTime = seconds;
}

void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps <= 0 ? -1 : fps;
}

void Time::SetCaptureDeltaTime(float seconds) {
    C().captureDeltaTime = seconds > 0 ? seconds : 0;
}

}  // namespace eng
