/*
 * Keeps a box or a triangle list in object space and hands it to a NavMeshSources in world space.
 * SetBox and SetMesh switch the shape but leave the other shape's fields alone, and neither checks
 * its input; that happens when AddTo passes the geometry on. The transform is read on each AddTo,
 * so moving the object shows in the nav mesh only after another bake.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/nav/NavMeshSources.h"

namespace eng {

const EngineType<NavMeshSource, Component> kNavMeshSourceType("NavMeshSource");

void NavMeshSource::Reflect(TypeBuilder<NavMeshSource>& type) {
    RegisterEnum<NavMeshSourceShape>("NavMeshSourceShape",
                                     {{"Box", NavMeshSourceShape::Box}, {"Mesh", NavMeshSourceShape::Mesh}});
    RegisterEnum<NavMeshArea>(
        "NavMeshArea", {{"Walkable", NavMeshArea::Walkable}, {"NotWalkable", NavMeshArea::NotWalkable}});
    type.Field<&NavMeshSource::shape_>("shape")
        .Field<&NavMeshSource::area_>("area")
        .Field<&NavMeshSource::center_>("center")
        .Field<&NavMeshSource::size_>("size")
        .Field<&NavMeshSource::vertices_>("vertices")
        .Field<&NavMeshSource::indices_>("indices");
}

void NavMeshSource::SetBox(const Vector3& center, const Vector3& size) {
    shape_ = NavMeshSourceShape::Box;
    center_ = center;
    size_ = size;
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    shape_ = NavMeshSourceShape::Mesh;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

void NavMeshSource::AddTo(NavMeshSources& sources) const {
    const Transform& t = transform();
    const std::string owner = "NavMeshSource on \"" + gameObject().name() + "\"";
    if (shape_ == NavMeshSourceShape::Box) {
        const Vector3 scale = t.lossyScale();
        // AddBox refuses negative sizes, so a mirroring scale has to lose its sign: scale -2 on
        // size 1.5 gives 3.
        const Vector3 size{std::abs(scale.x * size_.x), std::abs(scale.y * size_.y),
                           std::abs(scale.z * size_.z)};
        sources.AddBox(t.TransformPoint(center_), t.rotation(), size, area_, owner.c_str());
        return;
    }
    std::vector<Vector3> world;
    world.reserve(vertices_.size());
    for (const Vector3& v : vertices_) world.push_back(t.TransformPoint(v));
    // The world vertices are moved out, but the indices are copied, since the component keeps its
    // own for later bakes.
    sources.AddMesh(std::move(world), indices_, area_, owner.c_str());
}

}  // namespace eng
