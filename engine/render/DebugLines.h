#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng {

class World;

/// A world's debug line segments for one frame (`world.Service<DebugLines>()`): anything may add
/// coloured segments in world space until the Render phase, where the renderer draws them as thin
/// lines over the scene; they are dropped at the end of every frame, drawn or not. Main thread only.
class DebugLines {
public:
    /// Segments each circle of a sphere or capsule is made of.
    static constexpr int kCircleSegments = 24;
    /// Segments one frame holds at most; later ones are dropped (and counted).
    static constexpr std::size_t kMaxSegments = 1u << 20;

    struct Segment {
        Vector3 a;
        Vector3 b;
        Color color;
    };

    explicit DebugLines(World& world);
    ~DebugLines();
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    void DrawLine(const Vector3& a, const Vector3& b, Color color);
    /// The 12 edges of a box turned by `rotation` about its centre.
    void DrawBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents, Color color);
    /// Three circles of kCircleSegments, one round each world axis.
    void DrawSphere(const Vector3& center, float radius, Color color);
    /// A capsule whose end spheres are centred on `a` and `b`: a circle round the axis at each end,
    /// two half circles over each cap and four lines along the sides (4 + 4 * kCircleSegments).
    void DrawCapsule(const Vector3& a, const Vector3& b, float radius, Color color);
    /// A circle of kCircleSegments round `normal`.
    void DrawCircle(const Vector3& center, const Vector3& normal, float radius, Color color);

    /// This frame's segments, in the order they were added.
    const std::vector<Segment>& segments() const { return segments_; }
    /// Segments dropped this frame for want of room.
    std::size_t dropped() const { return dropped_; }
    /// Drops this frame's segments; the end of every frame does it.
    void Clear();

private:
    /// Half a circle from `start` (a unit vector in the circle's plane) round `axis`.
    void DrawArc(const Vector3& center, const Vector3& start, const Vector3& axis, float radius, Color color);

    World& world_;
    std::uint64_t system_ = 0;
    std::vector<Segment> segments_;
    std::size_t dropped_ = 0;
};

}  // namespace eng
