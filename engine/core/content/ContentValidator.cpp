#include "engine/core/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content/Content.h"
#include "engine/core/content/ContentNotes.h"
#include "engine/core/content/ContentProblem.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/content/detail/SceneLoader.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

/// Names of the prefab files under prefabs/, sorted ("Weapons/AK" for prefabs/Weapons/AK.json).
std::vector<std::string> PrefabNames() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(Content::Root()) / "prefabs";
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(dir, error))
        return names;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
            continue;
        names.push_back(it->path().lexically_relative(dir).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> ContentValidator::ValidateAll() {
    std::vector<ContentProblem> problems;
    const std::vector<std::string> scenes = Content::ReadBuildList(problems);
    World world;
    // What components find wrong with their own settings is a problem of the content here.
    world.Service<ContentNotes>().CollectInto(&problems);
    // Prefabs first: each prefab's own problems are listed once, at its file, and the scenes that
    // use a broken one only say so.
    PrefabStore& prefabs = PrefabStore::Of(world);
    for (const std::string& name : PrefabNames()) prefabs.Get(name, problems);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].empty())
            continue;
        const std::string path = Content::ScenePath(scenes[i]);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            problems.push_back({Content::BuildListPath(), "scenes[" + std::to_string(i) + "]",
                                "scene \"" + scenes[i] + "\" has no file " + path});
            continue;
        }
        const SceneHandle scene = world.CreateScene(scenes[i], static_cast<int>(i));
        SceneLoader::BuildScene(world, *SceneLoader::Read(path), scene, problems);
        world.UnloadScene(scene);
    }
    std::vector<std::string> lines;
    lines.reserve(problems.size());
    for (const ContentProblem& p : problems) lines.push_back(p.ToString());
    return lines;
}

}  // namespace eng
