#pragma once

namespace eng {
class Transform;
}

namespace Kelvane {

/// Small angle and transform helpers shared by the camera and the health bars.
class CustomExtensions {
public:
    CustomExtensions() = delete;

    /// The angle in degrees brought into (-180, 180]: 350 gives -10, 540 gives 180, -90 stays -90.
    static float WrapAngle(float angle);
    /// Keeps only the transform's heading: its world Euler angles become (0, yaw, 0).
    static void AnulateRotationExceptY(eng::Transform& transform);
};

}  // namespace Kelvane
