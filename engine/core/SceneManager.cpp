/*
 * Turns load requests into scene switches in two steps: Stage builds the new scene dormant beside
 * the current one, then Activate unloads the old scene, wakes the new roots and calls the
 * listeners. A queued load does both in the World's pending-load slot, which World::Step empties
 * at the end of a frame. A background load stages from an end-of-frame system and leaves only
 * Activate to the slot, while LoadSceneNow does both before it returns. The listener list is
 * shared by the whole process; background loads are kept per world.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace eng {
namespace {

struct Listener {
    std::uint64_t id;
    SceneManager::SceneLoadedListener call;
};

// Ids count up from 1 and are not reused, so removing an old id cannot hit a later listener.
struct Listeners {
    std::vector<Listener> list;
    std::uint64_t nextId = 1;
};

Listeners& SceneLoadedListeners() {
    static Listeners listeners;
    return listeners;
}

void UnknownScene(std::string_view name) {
    Log::Error("SceneManager: no scene \"" + std::string(name) + "\" in the build list " +
               Content::BuildListPath());
}

void UnknownIndex(int buildIndex) {
    Log::Error("SceneManager: no scene at build index " + std::to_string(buildIndex) + "; the build list " +
               Content::BuildListPath() + " has " + std::to_string(Content::BuildList().size()));
}

/// Builds the scene dormant beside the current one, so that a bad file leaves the current scene
/// as it is. Logs every problem; nullopt when there were any.
std::optional<SceneHandle> Stage(const ContentDocument& document, const std::string& name, int buildIndex) {
    World& world = World::Current();
    std::vector<ContentProblem> problems;
    const SceneHandle scene = world.CreateScene(name, buildIndex);
    if (SceneLoader::BuildScene(document, scene, problems))
        return scene;
    // Takes the partly built objects with it. They were never woken, so EndComponent calls no
    // OnDestroy on them.
    world.UnloadScene(scene);
    for (const ContentProblem& p : problems) Log::Error(p.ToString());
    Log::Warning("SceneManager: scene \"" + name + "\" was not loaded; \"" +
                 world.SceneName(world.activeScene()) + "\" stays");
    return std::nullopt;
}

/// Replaces the active scene with a staged one: unload, wake, then tell the listeners.
void Activate(SceneHandle scene) {
    World& world = World::Current();
    // The old scene is still the active one while its teardown hooks run, and the new one becomes
    // active before its objects wake, so the hooks on both sides find their own scene in
    // GetActiveScene.
    world.UnloadScene(world.activeScene());
    world.SetActiveScene(scene);
    // Awake may create or destroy roots; wake the ones the file made.
    const std::vector<GameObject*>& current = world.Roots(scene);
    // `current` is the world's live root list, which CreateObject appends to, so the loop needs
    // its own copy. The references are weak because an earlier Awake may have destroyed a later
    // root.
    const std::vector<Ref<GameObject>> roots(current.begin(), current.end());
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.Get())
            world.Wake(*object);
    }
    const Scene loaded{scene, world.SceneName(scene), world.SceneBuildIndex(scene)};
    // The copy keeps a listener's function alive even if it removes itself, and a listener added
    // during the loop first hears of the next load. With listeners 1, 2 and 3, if 1 removes 2,
    // then 2 is still in the copy but fails the check below, so 3 is called next.
    const std::vector<Listener> listeners = SceneLoadedListeners().list;
    for (const Listener& listener : listeners) {
        const auto& live = SceneLoadedListeners().list;
        const bool stillListening =
            std::any_of(live.begin(), live.end(), [&](const Listener& l) { return l.id == listener.id; });
        if (stillListening)
            Guarded([&] { listener.call(loaded, LoadSceneMode::Single); });
    }
}

bool LoadNow(const std::string& name, int buildIndex) {
    // The document is a temporary that lives to the end of this statement, which covers the whole
    // of Stage.
    const auto staged = Stage(*SceneLoader::Read(Content::ScenePath(name)), name, buildIndex);
    if (!staged)
        return false;
    Activate(*staged);
    return true;
}

}  // namespace

/// The background loads of one world, advanced by an end-of-frame system.
class SceneManager::AsyncLoads {
public:
    // The hook captures `this`, so the object must stay where it is; hence the deleted copies
    // below.
    explicit AsyncLoads(World& world)
        : world_(world), system_(world.AddSystem(FramePhase::EndOfFrame, [this] { Advance(); })) {}
    // Removes the hook before loads_ goes. Destroying a future from std::async waits for its task,
    // so this blocks until reads still running have finished.
    ~AsyncLoads() { world_.RemoveSystem(system_); }
    AsyncLoads(const AsyncLoads&) = delete;
    AsyncLoads& operator=(const AsyncLoads&) = delete;

    // The path is worked out before `name` is moved, and the reader thread gets its own copy.
    // std::launch::async matters: a deferred task would never report ready to the poll in Advance.
    void Start(std::shared_ptr<AsyncOperation> operation, std::string name, int buildIndex) {
        std::string path = Content::ScenePath(name);
        loads_.push_back({std::move(operation),
                          std::move(name),
                          buildIndex,
                          std::async(std::launch::async, [path] { return SceneLoader::Read(path); }),
                          {}});
    }

private:
    // `staged` is invalid while the file is being read and valid once the scene is built; Advance
    // tells the two stages apart by it.
    struct Load {
        std::shared_ptr<AsyncOperation> operation;
        std::string name;
        int buildIndex;
        std::future<std::shared_ptr<const ContentDocument>> reading;
        SceneHandle staged;
    };

    // Runs before World::Step empties the pending-load slot, so a load that claims the slot here
    // activates in the same frame. If A and B are both read and allowed to activate, A claims the
    // slot while B is staged at 0.9, and B replaces A a frame later.
    void Advance() {
        bool activating = false;
        for (auto it = loads_.begin(); it != loads_.end();) {
            Load& load = *it;
            if (!load.staged.IsValid()) {
                // A zero wait only polls, so the frame does not stall on the read.
                if (load.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    ++it;
                    continue;
                }
                // A future's get() may be called only once. The valid handle set below, or the
                // erase on failure, keeps later passes from coming back here.
                const auto staged = Stage(*load.reading.get(), load.name, load.buildIndex);
                if (!staged) {
                    SetState(*load.operation, load.operation->progress(), true, true);
                    it = loads_.erase(it);
                    continue;
                }
                load.staged = *staged;
                SetState(*load.operation, 0.9f, false, false);
            }
            // One activation per frame: the pending-load slot holds a single request.
            if (activating || !load.operation->allowSceneActivation) {
                ++it;
                continue;
            }
            activating = true;
            // Captured by value because the Load entry is erased before the slot runs. The
            // operation is marked done after Activate returns, so Awake hooks and listeners still
            // see it unfinished.
            world_.SetPendingSceneLoad([operation = load.operation, scene = load.staged] {
                Activate(scene);
                SetState(*operation, 1, true, false);
            });
            it = loads_.erase(it);
        }
    }

    World& world_;
    std::uint64_t system_;
    std::vector<Load> loads_;
};

void SceneManager::SetState(AsyncOperation& operation, float progress, bool done, bool failed) {
    operation.progress_ = progress;
    operation.done_ = done;
    operation.failed_ = failed;
}

// True means queued, not loaded: the file is read when the slot runs, and a failure then is only
// logged. The name is copied because the caller's view may be gone by that time.
bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return false;
    }
    World::Current().SetPendingSceneLoad([scene = std::string(name), index] { LoadNow(scene, index); });
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        UnknownIndex(buildIndex);
        return false;
    }
    return LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The load holds its own share of the operation, so it carries on even if the caller drops the
    // result.
    WorldLocal<AsyncLoads>::Of(World::Current()).Start(operation, std::string(name), index);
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

// The current scene's objects are destroyed before this returns, so plain pointers to them are
// dead after a successful call.
bool SceneManager::LoadSceneNow(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        UnknownScene(name);
        return false;
    }
    return LoadNow(std::string(name), index);
}

// The result is a snapshot and does not follow later loads.
Scene SceneManager::GetActiveScene() {
    const World& world = World::Current();
    const SceneHandle scene = world.activeScene();
    return {scene, world.SceneName(scene), world.SceneBuildIndex(scene)};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Content::BuildList().size());
}

std::string SceneManager::SceneNameAt(int buildIndex) {
    const auto& scenes = Content::BuildList();
    return buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size()) ? scenes[buildIndex]
                                                                           : std::string();
}

// The match is exact and the first of several equal names wins.
int SceneManager::BuildIndexOf(std::string_view name) {
    if (name.empty())
        return -1;
    const auto& scenes = Content::BuildList();
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

std::uint64_t SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    Listeners& listeners = SceneLoadedListeners();
    const std::uint64_t id = listeners.nextId++;
    listeners.list.push_back({id, std::move(listener)});
    return id;
}

void SceneManager::RemoveSceneLoadedListener(std::uint64_t id) {
    auto& list = SceneLoadedListeners().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; }),
               list.end());
}

}  // namespace eng
