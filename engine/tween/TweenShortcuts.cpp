/*
 * Builds the transform tweens by pairing a getter and a setter for one property and handing both
 * to Tweens. Apart from AnchorPos, the public methods only pick arguments for the private helpers:
 * the property, world or local space, and the axis index, where 0 is x, 1 is y and 2 is z. The
 * lambdas hold the transform by reference, so the tween is linked to it and dies with the object
 * instead of using a dangling reference.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {

// Captures stay within std::function's small buffer (a pointer and a few bytes), so making a
// shortcut allocates only the tween itself.
enum class Property : std::uint8_t { Position, LocalPosition, LocalScale };

// Must cover the same properties as Write: one added to Property needs a case in both.
Vector3 Read(const Transform& t, Property p) {
    switch (p) {
        case Property::Position:
            return t.position();
        case Property::LocalPosition:
            return t.localPosition();
        case Property::LocalScale:
            return t.localScale();
    }
    return {};
}

void Write(Transform& t, Property p, Vector3 v) {
    switch (p) {
        case Property::Position:
            t.SetPosition(v);
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Property::LocalScale:
            t.SetLocalScale(v);
            break;
    }
}

Tween VectorTween(Transform& t, Property p, Vector3 end, float duration) {
    return Tweens::To([&t, p] { return Read(t, p); }, [&t, p](Vector3 v) { Write(t, p, v); }, end, duration)
        .SetLink(t);
}

// Each step reads the whole vector again and replaces one component, so tweens on different axes
// can run together. With the position at (1, 2, 3), axis 0 and v = 5 write (5, 2, 3).
Tween AxisTween(Transform& t, Property p, int axis, float end, float duration) {
    return Tweens::To([&t, p, axis] { return Read(t, p)[axis]; },
                      [&t, p, axis](float v) {
                          Vector3 value = Read(t, p);
                          value[axis] = v;
                          Write(t, p, value);
                      },
                      end, duration)
        .SetLink(t);
}

Tween RotationTween(Transform& t, bool local, Quaternion end, float duration) {
    return Tweens::To([&t, local] { return local ? t.localRotation() : t.rotation(); },
                      [&t, local](Quaternion q) { local ? t.SetLocalRotation(q) : t.SetRotation(q); }, end,
                      duration)
        .SetLink(t);
}

// The mode decides the path of each angle: from 350 to 10 degrees, Fast turns 20 degrees forward,
// while FastBeyond360 runs 340 degrees back.
Tween EulerTween(Transform& t, bool local, Vector3 end, float duration, RotateMode mode) {
    return Tweens::ToAngles(
               [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); },
               [&t, local](Vector3 e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); }, end,
               duration, mode)
        .SetLink(t);
}

// Same read, replace and write as AxisTween, but on a Vector2, so axis must be 0 or 1.
Tween AnchorAxisTween(RectTransform& t, int axis, float end, float duration) {
    return Tweens::To([&t, axis] { return t.anchoredPosition()[axis]; },
                      [&t, axis](float v) {
                          Vector2 value = t.anchoredPosition();
                          value[axis] = v;
                          t.SetAnchoredPosition(value);
                      },
                      end, duration)
        .SetLink(t);
}

}  // namespace

// Writes all three components at each step, so a MoveX on the same transform would compete with
// it; the one updated later in the frame wins.
Tween TweenShortcuts::Move(Transform& t, Vector3 end, float d) {
    return VectorTween(t, Property::Position, end, d);
}
Tween TweenShortcuts::MoveX(Transform& t, float end, float d) {
    return AxisTween(t, Property::Position, 0, end, d);
}
Tween TweenShortcuts::MoveY(Transform& t, float end, float d) {
    return AxisTween(t, Property::Position, 1, end, d);
}
Tween TweenShortcuts::MoveZ(Transform& t, float end, float d) {
    return AxisTween(t, Property::Position, 2, end, d);
}

Tween TweenShortcuts::MoveLocal(Transform& t, Vector3 end, float d) {
    return VectorTween(t, Property::LocalPosition, end, d);
}
Tween TweenShortcuts::MoveLocalX(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalPosition, 0, end, d);
}
Tween TweenShortcuts::MoveLocalY(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalPosition, 1, end, d);
}
Tween TweenShortcuts::MoveLocalZ(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalPosition, 2, end, d);
}

// A quaternion end cannot ask for more than half a turn; a full spin needs the Euler overload with
// RotateMode::FastBeyond360.
Tween TweenShortcuts::Rotate(Transform& t, Quaternion end, float d) {
    return RotationTween(t, false, end, d);
}
Tween TweenShortcuts::Rotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return EulerTween(t, false, end, d, mode);
}
Tween TweenShortcuts::RotateLocal(Transform& t, Quaternion end, float d) {
    return RotationTween(t, true, end, d);
}
Tween TweenShortcuts::RotateLocal(Transform& t, Vector3 end, float d, RotateMode mode) {
    return EulerTween(t, true, end, d, mode);
}

Tween TweenShortcuts::Scale(Transform& t, Vector3 end, float d) {
    return VectorTween(t, Property::LocalScale, end, d);
}
// Each axis blends from its own start: going from (1, 2, 1) to 3, an eased value of 0.5 gives (2,
// 2.5, 2).
Tween TweenShortcuts::Scale(Transform& t, float end, float d) {
    return Scale(t, Vector3{end, end, end}, d);
}
Tween TweenShortcuts::ScaleX(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalScale, 0, end, d);
}
Tween TweenShortcuts::ScaleY(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalScale, 1, end, d);
}
Tween TweenShortcuts::ScaleZ(Transform& t, float end, float d) {
    return AxisTween(t, Property::LocalScale, 2, end, d);
}

// Both components are written together, so this does not combine with AnchorPosX or AnchorPosY
// running on the same target.
Tween TweenShortcuts::AnchorPos(RectTransform& t, Vector2 end, float d) {
    return Tweens::To([&t] { return t.anchoredPosition(); }, [&t](Vector2 v) { t.SetAnchoredPosition(v); },
                      end, d)
        .SetLink(t);
}
Tween TweenShortcuts::AnchorPosX(RectTransform& t, float end, float d) {
    return AnchorAxisTween(t, 0, end, d);
}
Tween TweenShortcuts::AnchorPosY(RectTransform& t, float end, float d) {
    return AnchorAxisTween(t, 1, end, d);
}

}  // namespace eng
