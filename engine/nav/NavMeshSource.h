#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSourceShape.h"

namespace eng {

template <class T>
class TypeBuilder;
class NavMeshSources;

/// Marks its static object as nav-mesh source geometry: a box (`center` and `size` in the object's
/// own space) or a triangle list (`vertices` in the object's own space, three `indices` per
/// triangle; a triangle is walked on when it faces up, clockwise seen from above). The object's
/// transform at bake time places it in the world.
class NavMeshSource final : public Component {
public:
    NavMeshSourceShape shape() const { return shape_; }
    NavMeshArea area() const { return area_; }
    void SetArea(NavMeshArea area) { area_ = area; }
    /// Makes the source a box.
    void SetBox(const Vector3& center, const Vector3& size);
    /// Makes the source a triangle list.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

    /// Adds the geometry in world space; a bad triangle list is refused with one log line.
    void AddTo(NavMeshSources& sources) const;

    static void Reflect(TypeBuilder<NavMeshSource>& type);

private:
    NavMeshSourceShape shape_ = NavMeshSourceShape::Box;
    NavMeshArea area_ = NavMeshArea::Walkable;
    Vector3 center_;
    Vector3 size_ = Vector3::one;
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
