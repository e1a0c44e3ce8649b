#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace eng {

/// A static surface of triangles (level geometry). It is never part of a body: on an object with
/// a Rigidbody it stays static and the body ignores it (logged). Without a mesh it is not in the
/// world.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    /// Shares the triangles (never copied). An invalid mesh is refused and logged.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

protected:
    detail::ShapeDesc Describe() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace eng
