#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ContentProblem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneHandle.h"

namespace eng {

class GameObject;
class World;

/// The prefab templates of one World: each prefab file is loaded once into a dormant hierarchy in
/// the world's "Prefabs" scene, which is never unloaded. Templates are never woken; copy them with
/// Instantiate. Main thread only.
class PrefabStore {
public:
    /// The store of `world`, made on first use and gone with the world.
    static PrefabStore& Of(World& world);
    explicit PrefabStore(World& world);

    enum class Status { Loaded, Missing, Broken, Recursive };
    struct Result {
        GameObject* root = nullptr;  // the template when Loaded
        Status status = Status::Missing;
        /// For Recursive, the chain of prefabs that leads back to itself ("A -> B -> A").
        std::string chain;
    };

    /// The template of a prefab named by its path under prefabs/ without ".json" ("Weapons/AK"),
    /// loaded on first use. The problems of a broken prefab are appended to `problems` when it is
    /// first loaded; later requests answer Broken without repeating them. Requesting a prefab while
    /// it is being loaded (it contains or refers to itself) answers Recursive.
    Result Get(std::string_view name, std::vector<ContentProblem>& problems);

    SceneHandle scene() const { return scene_; }

private:
    struct Entry {
        Ref<GameObject> root;
        bool broken = false;
    };

    SceneHandle scene_;
    std::unordered_map<std::string, Entry> entries_;  // by file path, so a new content root misses
    std::vector<std::string> loading_;
};

}  // namespace eng
