#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneHandle.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Transform;

/// Points of the frame at which engine systems (physics, tweens, animation, rendering, ...) run.
enum class FramePhase : std::uint8_t {
    Input,        // before the fixed steps
    FixedStep,    // inside each fixed step, after FixedUpdate: simulation and contact callbacks
    AfterUpdate,  // after Update, routines and delayed calls
    Tweens,
    Animation,
    Render,      // after LateUpdate
    EndOfFrame,  // after end-of-frame routines, before destruction
    Count
};

/// The running game world: owns every GameObject, the loaded scenes, the clock and the schedulers,
/// and steps the frame in the fixed order
/// input → fixed steps → Update → routines/invokes → tweens → animation → LateUpdate → render →
/// end-of-frame routines → destruction → pending scene load.
/// Exactly one World is current at a time (the constructor makes itself current).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; asserts there is one.
    static World& Current();
    static bool Exists();

    /// Runs one frame that lasted `realSeconds` of wall time (ignored when a capture step is set).
    void Step(double realSeconds);
    /// Runs one frame with the wall time measured since the previous Step.
    void StepRealTime();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    double RealtimeSinceStartup() const;
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    using SystemHook = std::function<void()>;
    /// Registers an engine system callback for a phase; returns an id for RemoveSystem.
    std::uint64_t AddSystem(FramePhase phase, SystemHook hook);
    void RemoveSystem(std::uint64_t id);
    /// Runs before any object is destroyed when the world shuts down.
    std::uint64_t AddShutdownHook(SystemHook hook);

    // --- objects -----------------------------------------------------------------------------
    /// Creates a root object in `scene`. A dormant object stays inactive (no Awake) until woken with
    /// Wake; copies and scenes under construction are built dormant.
    GameObject& CreateObject(std::string name, bool rect, SceneHandle scene, bool dormant = false);
    /// Makes a dormant root live: Awake and OnEnable run for its active subtree.
    void Wake(GameObject& root);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Queues destruction at the end of this frame, or once `delay` scaled seconds have passed.
    void Destroy(Object* object, float delay);
    /// Destroys now (hooks included); for scene unloading and shutdown, not for game code mid-frame.
    /// From the hooks of a destruction, the dying objects are destroyed by that destruction alone
    /// (asking again does nothing) and cannot be reparented or switched on again.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // --- scenes ------------------------------------------------------------------------------
    SceneHandle CreateScene(std::string name, int buildIndex);
    SceneHandle keptScene() const { return keptScene_; }
    SceneHandle activeScene() const { return activeScene_; }
    void SetActiveScene(SceneHandle scene) { activeScene_ = scene; }
    const std::string& SceneName(SceneHandle scene) const;
    int SceneBuildIndex(SceneHandle scene) const;
    /// Destroys every object of the scene at once and forgets the scene.
    void UnloadScene(SceneHandle scene);
    /// Moves the object's root (and its subtree) into the kept-across-loads scene.
    void KeepAcrossLoads(GameObject& object);
    /// Root objects of a scene in sibling order.
    const std::vector<GameObject*>& Roots(SceneHandle scene) const;
    /// Keeps scene membership and root lists in step after a reparent: a root joins `scene`'s
    /// roots; a child leaves the roots and takes its new parent's scene.
    void AdoptScene(GameObject& object, SceneHandle scene);
    int RootIndex(const GameObject& root) const;
    void SetRootIndex(GameObject& root, int index);
    /// Runs at the end of the frame, after destruction; one pending request, the last one wins.
    void SetPendingSceneLoad(std::function<void()> load) { pendingSceneLoad_ = std::move(load); }

    /// Tells every active and enabled behaviour that the application was paused or resumed
    /// (OnApplicationPause) or lost or gained focus (OnApplicationFocus).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // --- dispatch (used by Lifecycle) --------------------------------------------------------
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    enum List { UpdateList, LateUpdateList, FixedUpdateList, ListCount };
    /// Drops a behaviour from one list for good: its type does not override that hook.
    void DropHook(Behaviour& behaviour, List list);
    /// Behaviours currently dispatched by a list.
    std::size_t DispatchCount(List list) const;
    void QueueStart(Behaviour& behaviour);
    /// Runs Start of every queued behaviour still active and enabled, including ones queued meanwhile.
    void FlushStarts();

private:
    void Dispatch(List list);
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& visit);
    void RunSystems(FramePhase phase);
    void ProcessDestruction();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    /// OnDestroy (for a woken component), then the end of its routines and pending invokes.
    void EndComponent(Component& component);
    void RemoveObjectRecord(GameObject& object);
    void Compact(List list);

    struct SceneRecord {
        SceneHandle handle;
        std::string name;
        int buildIndex = -1;
        std::vector<GameObject*> roots;
    };
    SceneRecord* FindScene(SceneHandle scene);
    const SceneRecord* FindScene(SceneHandle scene) const;
    static void SetSceneRecursive(GameObject& object, SceneHandle scene);
    struct DelayedDestroy {
        double time;
        ObjectHandle object;
    };
    struct System {
        std::uint64_t id;
        SystemHook hook;
    };

    Clock clock_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::array<std::vector<Behaviour*>, ListCount> lists_;
    std::array<bool, ListCount> listDirty_{};
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<SceneRecord> scenes_;
    std::uint32_t nextSceneId_ = 1;
    SceneHandle keptScene_;
    SceneHandle activeScene_;
    std::function<void()> pendingSceneLoad_;
    std::array<std::vector<System>, static_cast<std::size_t>(FramePhase::Count)> systems_;
    std::vector<System> shutdownHooks_;
    std::uint64_t nextSystemId_ = 1;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastStep_;
    World* previous_ = nullptr;
};

/// Queues destruction of a GameObject or Component at the end of the frame (after `delay` scaled s).
void Destroy(Object* object, float delay = 0);
inline void Destroy(Object& object, float delay = 0) {
    Destroy(&object, delay);
}
/// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace eng
