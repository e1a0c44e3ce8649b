#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace eng {

/// The built-in shapes, each centred on its origin. Every call builds a new mesh; MeshLibrary keeps
/// one of each per world. Spheres, capsules and cylinders of more than 8 segments carry a coarser
/// version of 8 (`Mesh::distant`).
class PrimitiveMeshes {
public:
    /// 1 x 1 x 1 cube.
    static std::shared_ptr<const Mesh> Box();
    /// Diameter 1.
    static std::shared_ptr<const Mesh> Sphere(int segments = 20, int rings = 12);
    /// Along Y, height 2 overall, radius 0.5.
    static std::shared_ptr<const Mesh> Capsule(int segments = 16, int capRings = 4);
    /// Along Y, height 2, radius 0.5, capped.
    static std::shared_ptr<const Mesh> Cylinder(int segments = 16);
    /// 10 x 10 in the XZ plane facing up, 10 x 10 cells.
    static std::shared_ptr<const Mesh> Plane();
    /// 1 x 1 in the XY plane, facing -Z (towards a camera that looks along +Z at it).
    static std::shared_ptr<const Mesh> Quad();

    /// The shape of this name ("box", "sphere", "capsule", "cylinder", "plane", "quad"), or null.
    static std::shared_ptr<const Mesh> ByName(std::string_view name);
};

}  // namespace eng
