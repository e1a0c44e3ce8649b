/*
 * Resolves scene names and build indices against the build list and passes valid requests to the
 * current world's SceneLoads service. Requests by index are first turned into a name and then
 * follow the path by name. A scene that cannot be resolved is logged and refused before the
 * service is involved. Listeners are kept by the same service, so they belong to the world that
 * was current when they were added.
 */
#include "engine/core/content/SceneManager.h"

#include <algorithm>

#include "engine/core/content/Content.h"
#include "engine/core/content/detail/SceneLoads.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/World.h"

namespace eng {
namespace {

// Looked up on each call, since the current world can change between calls. World::Current asserts
// that there is one.
detail::SceneLoads& Loads() {
    return World::Current().Service<detail::SceneLoads>();
}

void UnknownScene(std::string_view name) {
    Log::Error("SceneManager: no scene \"" + std::string(name) + "\" in the build list " +
               Content::BuildListPath());
}

void UnknownIndex(int buildIndex) {
    Log::Error("SceneManager: no scene at build index " + std::to_string(buildIndex) + "; the build list " +
               Content::BuildListPath() + " has " + std::to_string(Content::BuildList().size()));
}

}  // namespace

void SceneManager::SetState(AsyncOperation& operation, float progress, bool done, bool failed) {
    operation.progress_ = progress;
    operation.done_ = done;
    operation.failed_ = failed;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return false;
    }
    Loads().Request(std::string(name), index, mode);
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string name = SceneNameAt(buildIndex);
    // An empty name covers both an index out of range and a build list entry that could not be
    // read, so both are refused here.
    if (name.empty()) {
        UnknownIndex(buildIndex);
        return false;
    }
    return LoadScene(name, mode);
}

// Returns null for an unknown scene, so callers must check before using the operation. Otherwise
// the caller and the service are given the same object, through which progress can be followed.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Loads().StartAsync(operation, std::string(name), index);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        UnknownIndex(buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(name);
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return false;
    }
    // Unlike in LoadScene, the result here comes from the load itself, so false can also mean that
    // a listed scene failed to load.
    return Loads().LoadNow(std::string(name), index, mode);
}

Scene SceneManager::GetActiveScene() {
    const World& world = World::Current();
    const SceneHandle scene = world.activeScene();
    return {scene, world.SceneName(scene), world.SceneBuildIndex(scene)};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Content::BuildList().size());
}

// Returns an empty string instead of failing when the index is negative or past the end. With 3
// scenes, 0 to 2 are accepted.
std::string SceneManager::SceneNameAt(int buildIndex) {
    const auto& scenes = Content::BuildList();
    return buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size()) ? scenes[buildIndex]
                                                                           : std::string();
}

int SceneManager::BuildIndexOf(std::string_view name) {
    // Unreadable entries stand in the list as empty strings, so without this test an empty name
    // would match one of them.
    if (name.empty())
        return -1;
    const auto& scenes = Content::BuildList();
    // The first match wins, so a name listed at positions 0 and 2 resolves to 0.
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

std::uint64_t SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    return Loads().AddListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(std::uint64_t id) {
    // A listener may outlive its world (removed in a teardown after the world's services are gone).
    if (World::Exists())
        Loads().RemoveListener(id);
}

}  // namespace eng
