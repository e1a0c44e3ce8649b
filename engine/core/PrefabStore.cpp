/*
 * Loads prefab files on demand and caches the outcome, good or broken, under the file path. Get
 * tries the cache, then the names now being loaded, and only then reads and builds. Building can
 * call Get again for nested prefabs, which is why the loading names form a stack.
 */
#include "engine/core/PrefabStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace eng {

PrefabStore& PrefabStore::Of(World& world) {
    return WorldLocal<PrefabStore>::Of(world);
}

PrefabStore::PrefabStore(World& world) : scene_(world.CreateScene("Prefabs", -1)) {}

PrefabStore::Result PrefabStore::Get(std::string_view name, std::vector<ContentProblem>& problems) {
    const std::string path = Content::PrefabPath(name);
    if (auto it = entries_.find(path); it != entries_.end()) {
        if (it->second.broken)
            return {nullptr, Status::Broken, {}};
        if (GameObject* root = it->second.root.Get())
            return {root, Status::Loaded, {}};
        entries_.erase(it);  // the template was destroyed: load it again
    }
    // With A and B on the stack, a request for A gives "A -> B -> A".
    if (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end()) {
        std::string chain;
        for (; it != loading_.end(); ++it) chain += *it + " -> ";
        return {nullptr, Status::Recursive, chain + std::string(name)};
    }
    std::error_code error;
    // A missing file is not cached, so one added later is found.
    if (!std::filesystem::is_regular_file(path, error))
        return {nullptr, Status::Missing, {}};

    loading_.emplace_back(name);
    GameObject* root = SceneLoader::BuildPrefab(*SceneLoader::Read(path), scene_, problems);
    loading_.pop_back();
    entries_[path] = {Ref<GameObject>(root), root == nullptr};
    return {root, root ? Status::Loaded : Status::Broken, {}};
}

}  // namespace eng
