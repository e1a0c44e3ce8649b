#include "engine/render/DebugLines.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

/// A unit vector at right angles to the unit vector `axis`.
Vector3 Perpendicular(const Vector3& axis) {
    const Vector3 other = std::abs(axis.y) < 0.9f ? Vector3::up : Vector3::right;
    return Vector3::Cross(axis, other).normalized();
}

}  // namespace

DebugLines::DebugLines(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::EndOfFrame, [this] { Clear(); });
}

DebugLines::~DebugLines() {
    world_.RemoveSystem(system_);
}

void DebugLines::DrawLine(const Vector3& a, const Vector3& b, Color color) {
    if (segments_.size() >= kMaxSegments) {
        ++dropped_;
        return;
    }
    segments_.push_back({a, b, color});
}

void DebugLines::DrawBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents,
                         Color color) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? halfExtents.x : -halfExtents.x,
                            (i & 2) ? halfExtents.y : -halfExtents.y,
                            (i & 4) ? halfExtents.z : -halfExtents.z};
        corners[i] = center + rotation * local;
    }
    // Corners whose indices differ in exactly one bit share an edge.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if ((i & bit) == 0)
                DrawLine(corners[i], corners[i | bit], color);
        }
    }
}

void DebugLines::DrawCircle(const Vector3& center, const Vector3& normal, float radius, Color color) {
    const Vector3 axis = normal.normalized();
    const Vector3 u = Perpendicular(axis);
    const Vector3 v = Vector3::Cross(axis, u);
    Vector3 previous = center + u * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = 2 * Mathf::PI * static_cast<float>(i) / kCircleSegments;
        const Vector3 next = center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
        DrawLine(previous, next, color);
        previous = next;
    }
}

void DebugLines::DrawSphere(const Vector3& center, float radius, Color color) {
    DrawCircle(center, Vector3::right, radius, color);
    DrawCircle(center, Vector3::up, radius, color);
    DrawCircle(center, Vector3::forward, radius, color);
}

void DebugLines::DrawArc(const Vector3& center, const Vector3& start, const Vector3& axis, float radius,
                         Color color) {
    Vector3 previous = center + start * radius;
    for (int i = 1; i <= kCircleSegments / 2; ++i) {
        const float angle = 2 * Mathf::PI * static_cast<float>(i) / kCircleSegments;
        const Vector3 next = center + (start * std::cos(angle) + axis * std::sin(angle)) * radius;
        DrawLine(previous, next, color);
        previous = next;
    }
}

void DebugLines::DrawCapsule(const Vector3& a, const Vector3& b, float radius, Color color) {
    const Vector3 along = b - a;
    const Vector3 axis = along.sqrMagnitude() > 1e-12f ? along.normalized() : Vector3::up;
    const Vector3 u = Perpendicular(axis);
    const Vector3 v = Vector3::Cross(axis, u);
    DrawCircle(a, axis, radius, color);
    DrawCircle(b, axis, radius, color);
    for (const Vector3& side : {u, v, -u, -v}) DrawLine(a + side * radius, b + side * radius, color);
    // Each cap: two half circles over its pole, at right angles to each other.
    DrawArc(b, u, axis, radius, color);
    DrawArc(b, v, axis, radius, color);
    DrawArc(a, u, -axis, radius, color);
    DrawArc(a, v, -axis, radius, color);
}

void DebugLines::Clear() {
    segments_.clear();
    dropped_ = 0;
}

}  // namespace eng
