#include "engine/anim/detail/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"

namespace eng::detail {
namespace {

constexpr float kTiny = 1e-5f;

/// The world turn taking direction `from` to `to`; none when either is too short to have one.
Quaternion Turn(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() < kTiny * kTiny || to.sqrMagnitude() < kTiny * kTiny)
        return Quaternion::identity;
    return Quaternion::FromToRotation(from, to);
}

}  // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& lower, Transform& end, Vector3 target, const Vector3* hint,
                      float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0)
        return;
    // World values are read once and then carried through the two turns, which keeps the walks up
    // the hierarchy to four.
    const Quaternion parentRotation = upper.parent() ? upper.parent()->rotation() : Quaternion::identity;
    const Quaternion upperRotation = parentRotation * upper.localRotation();
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    const float upperLength = (b - a).magnitude();
    const float lowerLength = (c - b).magnitude();
    const Vector3 goal = Vector3::LerpUnclamped(c, target, weight);
    const Vector3 toGoal = goal - a;
    const float distance = toGoal.magnitude();
    if (distance < kTiny || upperLength < kTiny || lowerLength < kTiny)
        return;
    const Vector3 direction = toGoal / distance;
    // Out of reach: the limb straightens along the direction to the goal.
    const float reach =
        std::clamp(distance, std::abs(upperLength - lowerLength) + kTiny, upperLength + lowerLength);

    // The bend plane: from the root towards the goal, the middle joint leaning towards the hint
    // (or, without a usable hint, the way the limb bends now).
    Vector3 bend = Vector3::ProjectOnPlane((hint ? *hint : b) - a, direction);
    if (bend.sqrMagnitude() < kTiny * kTiny)
        bend = Vector3::ProjectOnPlane(b - a, direction);
    if (bend.sqrMagnitude() < kTiny * kTiny)
        bend = Vector3::ProjectOnPlane(Vector3::forward, direction);
    if (bend.sqrMagnitude() < kTiny * kTiny)
        bend = Vector3::ProjectOnPlane(Vector3::up, direction);
    bend.Normalize();

    const float cosRoot = std::clamp(
        (upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2 * upperLength * reach),
        -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
    const Vector3 middle = a + (direction * cosRoot + bend * sinRoot) * upperLength;

    const Quaternion upperTurn = Turn(b - a, middle - a);
    const Quaternion newUpper = upperTurn * upperRotation;
    const Vector3 newMiddle = a + upperTurn * (b - a);
    const Vector3 newEnd = a + upperTurn * (c - a);
    const Quaternion lowerTurn = Turn(newEnd - newMiddle, a + direction * reach - newMiddle);
    upper.SetLocalRotation((Quaternion::Inverse(parentRotation) * newUpper).normalized());
    lower.SetLocalRotation(
        (Quaternion::Inverse(newUpper) * lowerTurn * newUpper * lower.localRotation()).normalized());
}

}  // namespace eng::detail
