#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/ContentProblem.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class Component;
class GameObject;
class Transform;
class World;

/// A scene or prefab file read and parsed; opaque outside the loader.
class ContentDocument;

/// Turns scene and prefab files (format: content/README.md) into dormant object hierarchies.
/// Every component built from a file has its fields set, then the file's references resolved, then
/// OnValidate called (what components report there through ContentNotes names this file, and does
/// not count as a problem of the build); nothing is woken. A file with problems builds nothing that stays:
/// the problems are appended to the caller's list (all of them, not just the first) and the caller discards
/// what was built. However a file is damaged, loading it neither throws nor recurses without bound, and its
/// work grows in proportion to its size: the limits below are problems where they are passed. Main thread
/// only, except Read.
class SceneLoader {
public:
    /// Levels of children below a root that a file may build, the contents of its prefab instances
    /// included; an object deeper down is a problem and is not built.
    static constexpr int kMaxDepth = 128;
    /// Objects one file may create, the copies its prefab instances make included (a prefab's own
    /// template counts for the prefab's file). Building stops with a problem where a file passes it.
    static constexpr std::size_t kMaxObjects = 200000;

    /// Reads and parses a file. Touches no engine state, so it may run on any thread. Never throws:
    /// a missing, unreadable or malformed file is recorded in the document and reported by the Build
    /// functions.
    static std::shared_ptr<const ContentDocument> Read(std::string path);

    /// Builds the objects of a scene file as dormant roots of `scene`. Returns false when problems
    /// were appended; the objects built so far stay in `scene` for the caller to unload. An exception
    /// thrown while building (by a component's constructor, say) is one more problem.
    static bool BuildScene(World& world, const ContentDocument& document, SceneHandle scene,
                           std::vector<ContentProblem>& problems);
    /// Builds a prefab file's root as a dormant root of `scene`. Null when problems were appended
    /// (nothing built is left behind).
    static GameObject* BuildPrefab(World& world, const ContentDocument& document, SceneHandle scene,
                                   std::vector<ContentProblem>& problems);

private:
    class FileBuilder;

    /// Hangs a dormant copy under a parent of the hierarchy being built, where it wakes with it.
    static void AttachDormant(GameObject& child, Transform& parent);
    static void Validate(Component& component);
};

}  // namespace eng
