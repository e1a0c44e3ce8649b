#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/ShapeLimits.h"

namespace eng::detail {
namespace {

float Extent(float value) {
    return std::clamp(std::fabs(value), kMinExtent, kMaxExtent);
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<btCollisionShape> Capsule(const ShapeDesc& desc, const Vector3& scale) {
    const Vector3 s = Abs(scale);
    const int axis = std::clamp(desc.direction, 0, 2);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float radius = Extent(desc.radius * across);
    const float length = std::max(0.0f, Extent(desc.height * s[axis]) - 2 * radius);
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(radius, length);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(radius, length);
    return std::make_unique<btCapsuleShape>(radius, length);
}

bool Mesh(const ShapeDesc& desc, const Vector3& scale, ColliderProxy& proxy) {
    if (!desc.mesh || desc.mesh->indices.empty())
        return false;
    const TriangleMesh& mesh = *desc.mesh;
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar));
    // Bullet takes the arrays as writable but only reads them.
    proxy.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.indices.size() / 3), const_cast<int*>(mesh.indices.data()),
        static_cast<int>(3 * sizeof(std::int32_t)), static_cast<int>(mesh.vertices.size()),
        const_cast<btScalar*>(&mesh.vertices.data()->x), static_cast<int>(sizeof(Vector3)));
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(proxy.triangles.get(), true);
    if (scale == Vector3::one) {
        proxy.shape = std::move(bvh);
    } else {
        proxy.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBullet(scale));
        proxy.unscaledMesh = std::move(bvh);
    }
    proxy.geometry = desc.mesh;
    proxy.offset = desc.center;
    return true;
}

bool Terrain(const ShapeDesc& desc, const Vector3& scale, ColliderProxy& proxy) {
    if (!desc.terrain)
        return false;
    const HeightField& field = *desc.terrain;
    const auto [low, high] = std::minmax_element(field.heights.begin(), field.heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field.columns, field.rows, field.heights.data(),
                                                             *low, *high, 1, false);
    const Vector3 cell{field.size.x / static_cast<float>(field.columns - 1), field.size.y,
                       field.size.z / static_cast<float>(field.rows - 1)};
    shape->setLocalScaling(ToBullet(Vector3::Scale(cell, scale)));
    // Bullet winds the cells facing down; rays hit fronts only, and a terrain's front is its top.
    shape->setFlipTriangleWinding(true);
    proxy.shape = std::move(shape);
    proxy.geometry = desc.terrain;
    // Bullet centres the field on its bounds; the collider's origin is its corner at height 0.
    proxy.offset =
        desc.center + Vector3{field.size.x / 2, (*low + *high) / 2 * field.size.y, field.size.z / 2};
    return true;
}

}  // namespace

bool BuildShape(const ShapeDesc& desc, const Vector3& scale, ColliderProxy& proxy) {
    proxy.scale = scale;
    proxy.offset = desc.center;
    switch (desc.kind) {
        case ShapeKind::Box: {
            const Vector3 half = Vector3::Scale(Abs(desc.size), Abs(scale)) * 0.5f;
            const btVector3 extents(Extent(half.x), Extent(half.y), Extent(half.z));
            auto box = std::make_unique<btBoxShape>(extents);
            // Bullet rounds a box by its margin inside its extents; a margin thicker than a thin box
            // would turn the box inside out.
            box->setMargin(std::min(box->getMargin(), 0.5f * extents[extents.minAxis()]));
            proxy.shape = std::move(box);
            return true;
        }
        case ShapeKind::Sphere: {
            const Vector3 s = Abs(scale);
            proxy.shape = std::make_unique<btSphereShape>(Extent(desc.radius * std::max({s.x, s.y, s.z})));
            return true;
        }
        case ShapeKind::Capsule:
            proxy.shape = Capsule(desc, scale);
            return true;
        case ShapeKind::Mesh:
            return Mesh(desc, scale, proxy);
        case ShapeKind::Terrain:
            return Terrain(desc, scale, proxy);
    }
    return false;
}

}  // namespace eng::detail
