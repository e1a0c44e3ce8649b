#pragma once

#include <string_view>
#include <vector>

namespace eng {

class GameObject;

/// The game's resource store: the prefabs under `prefabs/Resources/` of the content root, which
/// start-up services look up by folder rather than by name.
class Resources {
public:
    /// Templates of every prefab under `prefabs/Resources/<folder>` (recursively; "" for all), in
    /// path order. Prefabs that fail to load are logged and left out.
    static std::vector<GameObject*> LoadAll(std::string_view folder);
};

}  // namespace eng
