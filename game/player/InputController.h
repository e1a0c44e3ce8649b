#pragma once

namespace Kelvane {

/// The one store of continuous player input: every input source (desktop keys and mouse, the
/// on-screen stick and touch pads) writes its values here and every reader (player, camera, weapon
/// sway, head bob, vehicles) reads them. Plain storage: each writer overwrites the values and nothing
/// resets them between scenes. Main thread only.
class InputController {
public:
    InputController() = delete;

    /// Forward (+) / back (-), -1 to 1.
    static float VerticalMovement() { return verticalMovement_; }
    static void SetVerticalMovement(float value) { verticalMovement_ = value; }
    /// Right (+) / left (-), -1 to 1.
    static float HorizontalMovement() { return horizontalMovement_; }
    static void SetHorizontalMovement(float value) { horizontalMovement_ = value; }
    /// Look up / down for this frame, in degrees.
    static float VerticalRotation() { return verticalRotation_; }
    static void SetVerticalRotation(float value) { verticalRotation_ = value; }
    /// Look right / left for this frame, in degrees.
    static float HorizontalRotation() { return horizontalRotation_; }
    static void SetHorizontalRotation(float value) { horizontalRotation_ = value; }
    /// The run modifier is held.
    static bool IsRun() { return isRun_; }
    static void SetIsRun(bool value) { isRun_ = value; }
    /// The vehicle's hand brake is held.
    static bool IsBrakePressed() { return isBrakePressed_; }
    static void SetIsBrakePressed(bool value) { isBrakePressed_ = value; }

private:
    inline static float verticalMovement_ = 0;
    inline static float horizontalMovement_ = 0;
    inline static float verticalRotation_ = 0;
    inline static float horizontalRotation_ = 0;
    inline static bool isRun_ = false;
    inline static bool isBrakePressed_ = false;
};

}  // namespace Kelvane
