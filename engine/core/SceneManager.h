#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneHandle.h"

namespace eng {

class GameObject;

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
/// `failed` and the current scene untouched.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

/// Loads scenes from content files by name or build index. Every load replaces the active scene at
/// the end of the frame: the new scene's objects are all created with their fields set, then woken
/// (Awake/OnEnable), then the scene-loaded listeners run, and their Start comes on the next frame.
/// Objects kept across loads survive. A load that fails (unknown scene, bad file) logs one message
/// naming the file and place and leaves the current scene as it is.
class SceneManager {
public:
    /// Queues a load for the end of the frame; false (and an error) for an unknown name or index.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    /// Starts reading the scene in the background; null (and an error) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Loads at once, outside the frame loop (start-up, tools, tests); false when it fails.
    static bool LoadSceneNow(std::string_view name);

    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Name of the scene at a build index, "" when out of range.
    static std::string SceneNameAt(int buildIndex);
    static int BuildIndexOf(std::string_view name);

    using SceneLoadedListener = std::function<void(const Scene&, LoadSceneMode)>;
    static std::uint64_t AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(std::uint64_t id);
};

}  // namespace eng
