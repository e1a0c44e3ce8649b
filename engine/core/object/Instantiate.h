#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class Transform;

/// How a copy is made; the defaults are those of Instantiate.
struct CopyOptions {
    /// Scene of the copy when it has no parent; invalid means the active scene.
    SceneHandle scene;
    /// Leave the copy dormant (no Awake) for a caller that wakes it later.
    bool dormant = false;
    /// Append "(Clone)" to the root's name, as Instantiate does.
    bool cloneSuffix = true;
};

/// Deep-copies `original` and its subtree: names, tags, layers, active flags, transforms and every
/// registered component with its serialized fields. References that point into the copied subtree
/// are remapped to the copies; all others are kept. The copy is placed under `parent` (null: a
/// root of the active scene) keeping the original's local pose, then woken: Awake and OnEnable of
/// its active objects run before this returns. Components of unregistered types are skipped with
/// an error.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
/// The same, then places the copy at a world position and rotation.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// The general form used by scene loading and pools.
GameObject& Copy(const GameObject& original, Transform* parent, const CopyOptions& options);

/// Copies the component's object and returns the copy's counterpart of the component (the one at
/// the same place among the object's components of type T).
template <class T>
T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    std::vector<T*> originals;
    component.gameObject().GetComponents(originals);
    const auto place = std::find(originals.begin(), originals.end(), &component) - originals.begin();
    GameObject& copy = Instantiate(component.gameObject(), position, rotation, parent);
    std::vector<T*> copies;
    copy.GetComponents(copies);
    // Out of range only for a type that is not registered, whose components are never copied.
    return *copies.at(static_cast<std::size_t>(place));
}

}  // namespace eng
