#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world/SceneHandle.h"

namespace eng {

class GameObject;
namespace detail {
class SceneLoads;
}

/// A loaded scene as the game sees it.
struct Scene {
    SceneHandle handle;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle.IsValid(); }
};

enum class LoadSceneMode { Single, Additive };

/// Progress of a background scene load. Progress runs from 0 to 0.9 while the file is read and
/// checked, stays at 0.9 until `allowSceneActivation` is true, then the scene replaces the current
/// one at the end of a frame and progress becomes 1 with isDone. A failed load ends with isDone,
/// `failed` and the current scene untouched. Updated at the end of each frame (main thread).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

/// Loads scenes of the current world from content files by name or build index. A load happens at
/// the end of the frame, after destruction: the new scene's objects are all created with their
/// fields set, then (a single load) the active scene is unloaded and the new one becomes active,
/// then the new objects wake (Awake/OnEnable), then the scene-loaded listeners run, and their Start
/// comes on the next frame. An additive load keeps the active scene. Objects kept across loads
/// survive. A load that fails (unknown scene, bad file) logs one message naming the file and place
/// and leaves the current scene as it is.
class SceneManager {
public:
    /// Queues a load for the end of the frame (the last request of a frame wins); false (and an
    /// error) for a name or index not in the build list.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts reading and parsing the scene file on a background thread. Once parsed, the scene is
    /// built dormant and checked at the end of a frame (progress 0.9); it replaces the current scene
    /// through the end-of-frame pending load once activation is allowed. Null (and an error) for a
    /// scene not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads at once, outside the frame loop (start-up, tools, tests); false when it fails.
    static bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Name of the scene at a build index, "" when out of range.
    static std::string SceneNameAt(int buildIndex);
    static int BuildIndexOf(std::string_view name);

    using SceneLoadedListener = std::function<void(const Scene&, LoadSceneMode)>;
    /// Listens to the current world's scene loads until removed or until the world ends.
    static std::uint64_t AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(std::uint64_t id);

private:
    friend class detail::SceneLoads;
    static void SetState(AsyncOperation& operation, float progress, bool done, bool failed);
};

}  // namespace eng
