#pragma once

#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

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

/// A dynamic sphere of radius 0.5 and mass 1 at `position`.
inline eng::Rigidbody& MakeBall(const std::string& name, const eng::Vector3& position) {
    eng::GameObject& object = eng::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<eng::SphereCollider>();
    return object.AddComponent<eng::Rigidbody>();
}

}  // namespace test
