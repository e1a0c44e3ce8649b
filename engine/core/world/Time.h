#pragma once

#include <cstdint>

namespace eng {

/// Frame timing of the running world. All values in seconds. Main thread only.
class Time {
public:
    /// Scaled duration of the current frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    /// Real duration of the current frame (after the maximum-frame-time clamp), unaffected by the scale.
    static float unscaledDeltaTime();
    /// Scaled time since start, this frame included (inside FixedUpdate: the fixed time).
    static float time();
    /// Real time since start, this frame included.
    static float unscaledTime();
    /// Real time since start right now (the frame clock in deterministic mode).
    static float realtimeSinceStartup();
    static float timeScale();
    /// Negative values are logged and clamped to 0; 0 freezes scaled time.
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static float fixedDeltaTime();
    /// Non-positive values are logged and ignored.
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Frames per second the loop aims for when windowed; -1 means as fast as possible.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// When positive, every frame lasts exactly this long in real and game time (deterministic mode).
    static float captureDeltaTime();
    static void SetCaptureDeltaTime(float seconds);
    static bool inFixedTimeStep();
};

}  // namespace eng
