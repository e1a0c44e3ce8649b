#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world/SceneHandle.h"

namespace eng {

class GameObject;

namespace detail {

/// The loaded scenes of a world and the root objects of each, in sibling order. Holds no objects:
/// it only records which objects are roots of which scene. Main thread only.
class SceneRegistry {
public:
    SceneHandle Create(std::string name, int buildIndex);
    /// Forgets the scene (its objects must be gone or moved).
    void Erase(SceneHandle scene);
    bool Contains(SceneHandle scene) const { return Find(scene) != nullptr; }
    /// Every scene in order of creation.
    std::vector<SceneHandle> All() const;

    /// "" and -1 for an unknown scene.
    const std::string& Name(SceneHandle scene) const;
    int BuildIndex(SceneHandle scene) const;
    /// Empty for an unknown scene.
    const std::vector<GameObject*>& Roots(SceneHandle scene) const;

    /// Appends a root to its scene's list (object.scene()) unless it is listed already; nothing for
    /// an unknown scene.
    void AddRoot(GameObject& root);
    /// Takes an object out of its scene's list of roots if it is listed there.
    void RemoveRoot(GameObject& object);
    /// Moves every root out of the scene's list, in order; they are no longer listed.
    std::vector<GameObject*> TakeRoots(SceneHandle scene);
    int RootIndex(const GameObject& root) const;
    void SetRootIndex(GameObject& root, int index);
    /// After a reparent: the object's subtree takes `scene`, and the object is listed among the
    /// scene's roots exactly when it has no parent.
    void Adopt(GameObject& object, SceneHandle scene);

private:
    struct Record {
        SceneHandle handle;
        std::string name;
        int buildIndex = -1;
        std::vector<GameObject*> roots;
    };
    Record* Find(SceneHandle scene);
    const Record* Find(SceneHandle scene) const;

    std::vector<Record> records_;
    std::uint32_t nextId_ = 1;
};

}  // namespace detail
}  // namespace eng
