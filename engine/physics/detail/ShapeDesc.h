#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/TriangleMesh.h"

namespace eng::detail {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh, Terrain };

/// A collider's geometry in its object's local space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box: full extents
    float radius = 0.5f;    // sphere, capsule
    float height = 2;       // capsule: end to end, caps included
    int direction = 1;      // capsule: axis 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const TriangleMesh> mesh;
    std::shared_ptr<const HeightField> terrain;
    bool controller = false;  // a character controller's capsule, moved by its Move
    bool ghost = false;       // a controller others pass through
};

}  // namespace eng::detail
