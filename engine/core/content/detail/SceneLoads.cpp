/*
 * Takes a scene from a request to an awake scene in two steps: Stage builds the file as a dormant
 * scene, and Activate puts it in place only if that worked. Plain requests and finished background
 * loads meet in the single slot pending_, which CarryOutPending empties in the SceneLoad phase.
 * AdvanceBackground, run in the EndOfFrame phase, polls the file reads and fills that slot when it
 * is free. LoadNow goes round the slot and does both steps at once.
 */
#include "engine/core/content/detail/SceneLoads.h"

#include <algorithm>
#include <chrono>

#include "engine/core/content/Content.h"
#include "engine/core/content/detail/SceneLoader.h"
#include "engine/core/log/Guarded.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/World.h"

namespace eng::detail {

SceneLoads::SceneLoads(World& world)
    : world_(world),
      advanceSystem_(world.AddSystem(FramePhase::EndOfFrame, [this] { AdvanceBackground(); })),
      pendingSystem_(world.AddSystem(FramePhase::SceneLoad, [this] { CarryOutPending(); })) {}

SceneLoads::~SceneLoads() {
    // Both callbacks capture this, so they must leave the world before the members they use are
    // destroyed.
    world_.RemoveSystem(advanceSystem_);
    world_.RemoveSystem(pendingSystem_);
}

void SceneLoads::Request(std::string name, int buildIndex, LoadSceneMode mode) {
    // Only a pending load with an operation has a staged scene to clean up; a plain request has
    // built nothing yet and is simply overwritten.
    if (pending_ && pending_->operation) {
        // A background load waiting for its turn is superseded: its scene is never shown.
        Log::Warning("SceneManager: the background load of \"" + pending_->name + "\" gives way to \"" +
                     name + "\"");
        // The staged scene already exists in the world, so dropping its handle without unloading
        // would leave it there dormant. The operation then ends with the same flags as a failed
        // load, keeping the progress it had.
        world_.UnloadScene(pending_->staged);
        SceneManager::SetState(*pending_->operation, pending_->operation->progress(), true, true);
    }
    pending_ = Pending{std::move(name), buildIndex, mode, {}, nullptr};
}

void SceneLoads::CarryOutPending() {
    if (!pending_)
        return;
    // The slot is emptied before the load runs, because Awake code or a listener may call Request.
    // That new request then stays in pending_ for the next run; a reset afterwards would discard
    // it.
    Pending load = std::move(*pending_);
    pending_.reset();
    if (!load.operation) {
        LoadNow(load.name, load.buildIndex, load.mode);
        return;
    }
    Activate(load.staged, load.mode);
    // Set after Activate, so whoever waits on the operation finds the roots woken and the
    // listeners already called.
    SceneManager::SetState(*load.operation, 1, true, false);
}

bool SceneLoads::LoadNow(const std::string& name, int buildIndex, LoadSceneMode mode) {
    const auto staged = Stage(*SceneLoader::Read(Content::ScenePath(name)), name, buildIndex);
    if (!staged)
        return false;
    Activate(*staged, mode);
    return true;
}

std::optional<SceneHandle> SceneLoads::Stage(const ContentDocument& document, const std::string& name,
                                             int buildIndex) {
    std::vector<ContentProblem> problems;
    // The scene is created first because BuildScene hangs its roots there; on failure, unloading
    // it also removes a half-built hierarchy.
    const SceneHandle scene = world_.CreateScene(name, buildIndex);
    if (SceneLoader::BuildScene(world_, document, scene, problems))
        return scene;
    world_.UnloadScene(scene);
    for (const ContentProblem& p : problems) Log::Error(p.ToString());
    Log::Warning("SceneManager: scene \"" + name + "\" was not loaded; \"" +
                 world_.SceneName(world_.activeScene()) + "\" stays");
    return std::nullopt;
}

void SceneLoads::Activate(SceneHandle scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The switch comes before waking, so Awake code already sees the new scene as the active
        // one. In other modes the active scene stays as it was.
        world_.UnloadScene(world_.activeScene());
        world_.SetActiveScene(scene);
    }
    // Awake may create or destroy roots; wake the ones the file made.
    const std::vector<GameObject*>& current = world_.Roots(scene);
    // Roots returns a reference, and waking may change the list behind it, so the loop runs over a
    // copy. Get gives null for a root destroyed by an earlier root's Awake, and that root is
    // skipped.
    const std::vector<Ref<GameObject>> roots(current.begin(), current.end());
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.Get())
            world_.Wake(*object);
    }
    const Scene loaded{scene, world_.SceneName(scene), world_.SceneBuildIndex(scene)};
    // A copy: listeners may add or remove listeners; one removed meanwhile is not called.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // Looked up again before each call, since an earlier listener may have removed this one.
        // Listeners added meanwhile are not in the copy and first hear of the next scene.
        const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Listener& l) { return l.id == listener.id; });
        if (stillListening)
            Guarded([&] { listener.call(loaded, mode); });
    }
}

void SceneLoads::StartAsync(std::shared_ptr<AsyncOperation> operation, std::string name, int buildIndex) {
    // Worked out before name is moved from, and captured by value so that the reading thread uses
    // nothing of this object.
    std::string path = Content::ScenePath(name);
    // A future from std::async waits in its destructor, so destroying this object during a read
    // blocks until the read ends.
    background_.push_back({std::move(operation),
                           std::move(name),
                           buildIndex,
                           std::async(std::launch::async, [path] { return SceneLoader::Read(path); }),
                           {}});
}

void SceneLoads::AdvanceBackground() {
    for (auto it = background_.begin(); it != background_.end();) {
        Background& load = *it;
        // An invalid handle means the file is not built yet. Once it is valid this block is
        // skipped, which matters because get() may be called only once on a future.
        if (!load.staged.IsValid()) {
            if (load.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++it;
                continue;
            }
            // Read turns every failure into problems of the document, so get() does not throw.
            const std::optional<SceneHandle> staged = Stage(*load.reading.get(), load.name, load.buildIndex);
            if (!staged) {
                SceneManager::SetState(*load.operation, load.operation->progress(), true, true);
                it = background_.erase(it);
                continue;
            }
            load.staged = *staged;
            // A built scene rests at 0.9 until allowSceneActivation is set; CarryOutPending
            // reports the 1.
            SceneManager::SetState(*load.operation, 0.9f, false, false);
        }
        // One activation per frame, and none while another load waits for the end of this one.
        if (pending_ || !load.operation->allowSceneActivation) {
            ++it;
            continue;
        }
        // The operation stored here tells CarryOutPending that the scene is already staged.
        // Pending must be filled before the erase, which leaves load dangling.
        pending_ = Pending{load.name, load.buildIndex, LoadSceneMode::Single, load.staged, load.operation};
        it = background_.erase(it);
    }
}

std::uint64_t SceneLoads::AddListener(SceneManager::SceneLoadedListener listener) {
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    const std::uint64_t id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SceneLoads::RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace eng::detail
