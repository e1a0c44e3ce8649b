#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TriangleMesh.h"

namespace test {

/// A box collider on a new object at `position`, `size` in full extents.
inline eng::BoxCollider& MakeBox(const std::string& name, const eng::Vector3& position,
                                 const eng::Vector3& size) {
    eng::GameObject& object = eng::GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<eng::BoxCollider>();
    box.SetSize(size);
    return box;
}

/// The ground: a 40 × 1 × 40 static box whose top is at y = 0.
inline eng::BoxCollider& MakeGround() {
    return MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
}

/// A flat 40 × 40 mesh of two triangles around the origin at y = 0, facing up.
inline eng::MeshCollider& MakeMeshFloor(const std::string& name) {
    auto mesh = std::make_shared<eng::TriangleMesh>();
    mesh->vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto& collider = eng::GameObject::Create(name).AddComponent<eng::MeshCollider>();
    collider.SetMesh(mesh);
    return collider;
}

/// A flat 40 × 40 terrain of 5 × 5 heights around the origin at y = 0.
inline eng::TerrainCollider& MakeTerrainFloor(const std::string& name) {
    auto field = std::make_shared<eng::HeightField>();
    field->columns = 5;
    field->rows = 5;
    field->size = {40, 10, 40};
    field->heights.assign(25, 0.0f);
    eng::GameObject& terrain = eng::GameObject::Create(name);
    terrain.transform().SetPosition({-20, 0, -20});
    auto& collider = terrain.AddComponent<eng::TerrainCollider>();
    collider.SetHeightField(field);
    return collider;
}

/// A dynamic sphere of radius 0.5 and mass 1 at `position`.
inline eng::Rigidbody& MakeBall(const std::string& name, const eng::Vector3& position) {
    eng::GameObject& object = eng::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<eng::SphereCollider>();
    return object.AddComponent<eng::Rigidbody>();
}

}  // namespace test
