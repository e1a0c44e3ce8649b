/*
 * Loads prefab files into template hierarchies and hands out the same template on later requests.
 * Get answers from the entries first, then refuses cycles, missing files and excessive nesting
 * before it builds anything. Building may come back into Get for prefabs used inside the one being
 * loaded, and the stack of names in progress is what reveals a cycle.
 */
#include "engine/core/content/PrefabStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/content/detail/SceneLoader.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

/// Counts the objects of a hierarchy and its deepest level below `object`, at `depth`.
void Measure(const GameObject& object, int depth, std::size_t& objects, int& deepest) {
    // Both totals accumulate through the references, so the caller must start them at zero. A root
    // with one child that has one child gives 3 objects and a deepest level of 2.
    ++objects;
    deepest = std::max(deepest, depth);
    const Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        Measure(transform.GetChild(i)->gameObject(), depth + 1, objects, deepest);
}

}  // namespace

PrefabStore& PrefabStore::Of(World& world) {
    return world.Service<PrefabStore>();
}

PrefabStore::PrefabStore(World& world) : world_(world), scene_(world.CreateScene("Prefabs", -1)) {}

PrefabStore::Result PrefabStore::Get(std::string_view name, std::vector<ContentProblem>& problems) {
    const std::string path = Content::PrefabPath(name);
    if (auto it = entries_.find(path); it != entries_.end()) {
        if (it->second.broken)
            return {nullptr, Status::Broken, {}};
        if (GameObject* root = it->second.root.Get())
            return {root, Status::Loaded, {}, it->second.objects, it->second.depth};
        entries_.erase(it);  // the template was destroyed: load it again
    }
    if (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end()) {
        std::string chain;
        // The chain starts at the first occurrence of the name, not at the outermost load: with A,
        // B, C loading, a request for B gives "B -> C -> B".
        for (; it != loading_.end(); ++it) chain += *it + " -> ";
        return {nullptr, Status::Recursive, chain + std::string(name)};
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {nullptr, Status::Missing, {}};
    if (loading_.size() >= kMaxNesting)
        return {nullptr, Status::TooDeep, {}};

    loading_.emplace_back(name);
    GameObject* root = SceneLoader::BuildPrefab(world_, *SceneLoader::Read(path), scene_, problems);
    loading_.pop_back();
    // Only a finished attempt is recorded. Missing, Recursive and TooDeep leave no entry, so the
    // same prefab can still load later.
    Entry& entry = entries_[path] = {Ref<GameObject>(root), root == nullptr};
    if (!root)
        return {nullptr, Status::Broken, {}};
    // The loader kept the template within its depth, so this walk is too.
    Measure(*root, 0, entry.objects, entry.depth);
    return {root, Status::Loaded, {}, entry.objects, entry.depth};
}

}  // namespace eng
