#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentProblem.h"
#include "engine/core/SceneHandle.h"

namespace eng {

class Component;
class GameObject;
class Transform;

/// A scene or prefab file read and parsed; opaque outside the loader.
class ContentDocument;

/// Turns scene and prefab files (format: content/README.md) into dormant object hierarchies.
/// Every component built from a file has its fields set, then the file's references resolved, then
/// OnValidate called; nothing is woken. A file with problems builds nothing that stays: the problems
/// are appended to the caller's list (all of them, not just the first) and the caller discards what
/// was built. Main thread only, except Read.
class SceneLoader {
public:
    /// Reads and parses a file. Touches no engine state, so it may run on any thread; a missing or
    /// malformed file is recorded in the document and reported by the Build functions.
    static std::shared_ptr<const ContentDocument> Read(std::string path);

    /// Builds the objects of a scene file as dormant roots of `scene`. Returns false when problems
    /// were appended; the objects built so far stay in `scene` for the caller to unload.
    static bool BuildScene(const ContentDocument& document, SceneHandle scene,
                           std::vector<ContentProblem>& problems);
    /// Builds a prefab file's root as a dormant root of `scene`. Null when problems were appended
    /// (nothing built is left behind).
    static GameObject* BuildPrefab(const ContentDocument& document, SceneHandle scene,
                                   std::vector<ContentProblem>& problems);

private:
    class FileBuilder;

    /// Hangs a dormant object under a parent of the hierarchy being built, where it wakes with it.
    static void AttachDormant(GameObject& child, Transform& parent);
    static void Validate(Component& component);
};

}  // namespace eng
