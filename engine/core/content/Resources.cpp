/*
 * Finds the prefab files below a resource folder and turns them into templates through the current
 * world's PrefabStore. Names are gathered and sorted before anything is loaded, and a folder that
 * does not exist yields an empty result.
 */
#include "engine/core/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/content/Content.h"
#include "engine/core/content/ContentProblem.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng {

std::vector<GameObject*> Resources::LoadAll(std::string_view folder) {
    namespace fs = std::filesystem;
    const fs::path prefabs = fs::path(Content::Root()) / "prefabs";
    const fs::path root = prefabs / "Resources" / fs::path(folder);
    std::vector<std::string> names;
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".json") {
                // Names are relative to prefabs/, not to the folder searched, because the store
                // adds that directory itself: prefabs/Resources/UI/Menu.json becomes
                // "Resources/UI/Menu".
                names.push_back(fs::relative(it->path(), prefabs).replace_extension().generic_string());
            }
        }
    }
    // Directory iteration has no specified order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());

    std::vector<GameObject*> templates;
    PrefabStore& store = PrefabStore::Of(World::Current());
    for (const std::string& name : names) {
        // A fresh list for each prefab keeps earlier problems from being logged again.
        std::vector<ContentProblem> problems;
        PrefabStore::Result result = store.Get(name, problems);
        for (const ContentProblem& p : problems) Log::Error(p.ToString());
        if (result.status == PrefabStore::Status::Loaded)
            templates.push_back(result.root);
    }
    return templates;
}

}  // namespace eng
