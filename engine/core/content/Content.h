#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/ContentProblem.h"

namespace eng {

/// Where content files live. The root directory holds `build.json` (the build list),
/// `scenes/<Name>.json` and `prefabs/<Name>.json`. There is no default: until the application or a
/// test calls SetRoot, nothing can be loaded.
class Content {
public:
    /// Sets the content root (no trailing slash needed) and forgets the cached build list.
    static void SetRoot(std::string path);
    static const std::string& Root();

    static std::string BuildListPath();
    static std::string ScenePath(std::string_view sceneName);
    /// A prefab is named by its path under prefabs/ without ".json" ("Weapons/AK").
    static std::string PrefabPath(std::string_view prefabName);

    /// The scene names of the build list, a scene's build index being its position. Read from
    /// build.json on first use after SetRoot; problems are logged then, once, and the list keeps the
    /// entries that could be read.
    static const std::vector<std::string>& BuildList();
    /// Reads build.json afresh, appending its problems instead of logging them.
    static std::vector<std::string> ReadBuildList(std::vector<ContentProblem>& problems);
};

}  // namespace eng
