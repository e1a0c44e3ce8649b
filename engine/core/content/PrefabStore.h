#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/content/ContentProblem.h"
#include "engine/core/object/Ref.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class GameObject;
class World;

/// The prefab templates of one World (a world service): each prefab file is loaded once into a
/// dormant hierarchy in the world's "Prefabs" scene, which is never unloaded. Templates are never
/// woken; copy them with Instantiate. Main thread only.
class PrefabStore {
public:
    /// The store of `world`: its service, made on first use and gone with the world.
    static PrefabStore& Of(World& world);
    explicit PrefabStore(World& world);
    PrefabStore(const PrefabStore&) = delete;
    PrefabStore& operator=(const PrefabStore&) = delete;

    /// Prefabs that may be loaded on behalf of each other at once: a prefab whose contents use a
    /// prefab whose contents use another, and so on, this many deep.
    static constexpr std::size_t kMaxNesting = 32;

    enum class Status { Loaded, Missing, Broken, Recursive, TooDeep };
    struct Result {
        GameObject* root = nullptr;  // the template when Loaded
        Status status = Status::Missing;
        /// For Recursive, the chain of prefabs that leads back to itself ("A -> B -> A").
        std::string chain;
        /// For Loaded, the template's objects and its levels of children below the root.
        std::size_t objects = 0;
        int depth = 0;
    };

    /// The template of a prefab named by its path under prefabs/ without ".json" ("Weapons/AK"),
    /// loaded on first use. The problems of a broken prefab are appended to `problems` when it is
    /// first loaded; later requests answer Broken without repeating them. Requesting a prefab while
    /// it is being loaded (it contains or refers to itself) answers Recursive; requesting one that
    /// would be loaded more than kMaxNesting deep answers TooDeep (and loads nothing, so it may load
    /// when requested from higher up).
    Result Get(std::string_view name, std::vector<ContentProblem>& problems);

    SceneHandle scene() const { return scene_; }

private:
    struct Entry {
        Ref<GameObject> root;
        bool broken = false;
        std::size_t objects = 0;
        int depth = 0;
    };

    World& world_;
    SceneHandle scene_;
    std::unordered_map<std::string, Entry> entries_;  // by file path, so a new content root misses
    std::vector<std::string> loading_;
};

}  // namespace eng
