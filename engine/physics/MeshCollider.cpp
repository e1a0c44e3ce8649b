/*
 * Gives the collider its triangle surface: SetMesh checks and stores a shared mesh, and Describe
 * hands it on when the shape is built.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace eng {

const EngineType<MeshCollider, Collider> kMeshColliderType("MeshCollider");

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    // Null skips this check, so SetMesh(nullptr) clears the mesh, while an invalid one leaves the
    // previous mesh in place.
    if (mesh && !mesh->IsValid()) {
        Log::Error("mesh collider on \"" + gameObject().name() +
                   "\": the mesh has an index out of range or a partial triangle; ignored");
        return;
    }
    mesh_ = std::move(mesh);
    ShapeChanged();
}

detail::ShapeDesc MeshCollider::Describe() const {
    detail::ShapeDesc shape;
    shape.kind = detail::ShapeKind::Mesh;
    shape.center = center();
    shape.mesh = mesh_;
    return shape;
}

}  // namespace eng
