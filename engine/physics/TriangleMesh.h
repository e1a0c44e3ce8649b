#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace eng {

/// Triangles for a MeshCollider, in the collider's local space. A triangle's front is the side from
/// which its corners run clockwise (its normal is Cross(b - a, c - a)); rays hit fronts only.
/// Immutable once handed to a collider: share it, never change it under one.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    /// Three indices into `vertices` per triangle.
    std::vector<std::int32_t> indices;

    /// Whether every index is in range and the index count is a multiple of three.
    bool IsValid() const;
};

}  // namespace eng
