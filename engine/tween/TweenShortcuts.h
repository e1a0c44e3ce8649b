#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace eng {

class RectTransform;
class Transform;

/// Ready-made tweens of transforms, each bound to its transform (it dies silently with the object).
/// Durations in seconds, angles in degrees. Start values are read when the tween starts.
class TweenShortcuts {
public:
    static Tween Move(Transform& target, Vector3 end, float duration);
    static Tween MoveX(Transform& target, float end, float duration);
    static Tween MoveY(Transform& target, float end, float duration);
    static Tween MoveZ(Transform& target, float end, float duration);
    static Tween MoveLocal(Transform& target, Vector3 end, float duration);
    static Tween MoveLocalX(Transform& target, float end, float duration);
    static Tween MoveLocalY(Transform& target, float end, float duration);
    static Tween MoveLocalZ(Transform& target, float end, float duration);

    /// World rotation, along the shortest way.
    static Tween Rotate(Transform& target, Quaternion end, float duration);
    /// World Euler angles, interpolated angle by angle (see Tweens::ToAngles).
    static Tween Rotate(Transform& target, Vector3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& target, Quaternion end, float duration);
    static Tween RotateLocal(Transform& target, Vector3 endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    static Tween Scale(Transform& target, Vector3 end, float duration);
    /// To (end, end, end).
    static Tween Scale(Transform& target, float end, float duration);
    static Tween ScaleX(Transform& target, float end, float duration);
    static Tween ScaleY(Transform& target, float end, float duration);
    static Tween ScaleZ(Transform& target, float end, float duration);

    static Tween AnchorPos(RectTransform& target, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& target, float end, float duration);
    static Tween AnchorPosY(RectTransform& target, float end, float duration);
};

}  // namespace eng
