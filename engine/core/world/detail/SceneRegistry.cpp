#include "engine/core/world/detail/SceneRegistry.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace eng::detail {

SceneHandle SceneRegistry::Create(std::string name, int buildIndex) {
    SceneHandle handle{nextId_++};
    records_.push_back({handle, std::move(name), buildIndex, {}});
    return handle;
}

void SceneRegistry::Erase(SceneHandle scene) {
    std::erase_if(records_, [scene](const Record& r) { return r.handle == scene; });
}

std::vector<SceneHandle> SceneRegistry::All() const {
    std::vector<SceneHandle> all;
    all.reserve(records_.size());
    for (const Record& r : records_) all.push_back(r.handle);
    return all;
}

SceneRegistry::Record* SceneRegistry::Find(SceneHandle scene) {
    for (Record& r : records_) {
        if (r.handle == scene)
            return &r;
    }
    return nullptr;
}

const SceneRegistry::Record* SceneRegistry::Find(SceneHandle scene) const {
    return const_cast<SceneRegistry*>(this)->Find(scene);
}

const std::string& SceneRegistry::Name(SceneHandle scene) const {
    static const std::string none;
    const Record* r = Find(scene);
    return r ? r->name : none;
}

int SceneRegistry::BuildIndex(SceneHandle scene) const {
    const Record* r = Find(scene);
    return r ? r->buildIndex : -1;
}

const std::vector<GameObject*>& SceneRegistry::Roots(SceneHandle scene) const {
    static const std::vector<GameObject*> none;
    const Record* r = Find(scene);
    return r ? r->roots : none;
}

void SceneRegistry::AddRoot(GameObject& root) {
    Record* r = Find(root.scene());
    if (!r || root.listedAsRoot_)
        return;
    r->roots.push_back(&root);
    root.listedAsRoot_ = true;
}

void SceneRegistry::RemoveRoot(GameObject& object) {
    if (!object.listedAsRoot_)
        return;
    object.listedAsRoot_ = false;
    Record* r = Find(object.scene());
    if (!r)
        return;
    // From the back: a scene being unloaded lists the root it is tearing down last.
    auto& roots = r->roots;
    auto it = std::find(roots.rbegin(), roots.rend(), &object);
    if (it != roots.rend())
        roots.erase(std::next(it).base());
}

std::vector<GameObject*> SceneRegistry::TakeRoots(SceneHandle scene) {
    Record* r = Find(scene);
    if (!r)
        return {};
    for (GameObject* root : r->roots) root->listedAsRoot_ = false;
    return std::exchange(r->roots, {});
}

int SceneRegistry::RootIndex(const GameObject& root) const {
    const Record* r = Find(root.scene());
    if (!r)
        return 0;
    auto it = std::find(r->roots.begin(), r->roots.end(), &root);
    return static_cast<int>(it - r->roots.begin());
}

void SceneRegistry::SetRootIndex(GameObject& root, int index) {
    Record* r = Find(root.scene());
    if (!r)
        return;
    auto& roots = r->roots;
    if (root.listedAsRoot_)
        roots.erase(std::find(roots.begin(), roots.end(), &root));
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, &root);
    root.listedAsRoot_ = true;
}

void SceneRegistry::Adopt(GameObject& object, SceneHandle scene) {
    RemoveRoot(object);
    auto assign = [scene](auto& self, GameObject& go) -> void {
        go.scene_ = scene;
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    assign(assign, object);
    if (!object.transform().parent())
        AddRoot(object);
}

}  // namespace eng::detail
