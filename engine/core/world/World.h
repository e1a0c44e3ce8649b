#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sched/InvokeScheduler.h"
#include "engine/core/sched/RoutineScheduler.h"
#include "engine/core/world/Clock.h"
#include "engine/core/world/SceneHandle.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

namespace detail {
class DispatchLists;
class Lifecycle;
class SceneRegistry;
class TransformChangeLog;
/// A process-wide number for each service type, handed out on first use.
std::size_t NextServiceId();
}  // namespace detail

/// Points of the frame at which engine systems (physics, tweens, animation, rendering, ...) run.
enum class FramePhase : std::uint8_t {
    Input,        // before the fixed steps
    FixedStep,    // inside each fixed step, after FixedUpdate: simulation and contact callbacks
    AfterUpdate,  // after Update, routines and delayed calls
    Tweens,
    Animation,
    Render,      // after LateUpdate
    EndOfFrame,  // after end-of-frame routines, before destruction
    SceneLoad,   // last, after destruction: the pending scene load
    Count
};

/// The running game world: owns every GameObject, the loaded scenes, the clock, the schedulers and
/// the engine services, and steps the frame in the fixed order
/// input → fixed steps → Update → routines/invokes → tweens → animation → LateUpdate → render →
/// end-of-frame routines → destruction → pending scene load.
/// The newest live World is the current one, which the static facades (Time, SceneManager, Tweens,
/// GameObject::Find and Create) use; engine objects reach their own world through their GameObject.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; asserts there is one. For the static facades only.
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
    /// Runs before any service or object is destroyed when the world shuts down.
    std::uint64_t AddShutdownHook(SystemHook hook);

    /// The world's one T, made by `T(World&)` on first use. Services are destroyed in reverse order
    /// of creation when the world shuts down, after the shutdown hooks and before the objects; one
    /// asked for by an object's teardown hooks after that is made again and destroyed after the
    /// objects. Main thread only.
    template <class T>
    T& Service() {
        static const std::size_t id = detail::NextServiceId();
        if (id < services_.size() && services_[id])
            return static_cast<ServiceBox<T>&>(*services_[id]).value;
        auto box = std::make_unique<ServiceBox<T>>(*this);
        T& made = box->value;
        AddService(id, std::move(box));
        return made;
    }

    // --- objects -----------------------------------------------------------------------------
    /// Creates an object in `scene`: a root, or the last child of `parent` (which must be in `scene`)
    /// without moving it from anywhere. A dormant root stays inactive (no Awake) until woken with
    /// Wake; copies and scenes under construction are built dormant, their children under them.
    GameObject& CreateObject(std::string name, bool rect, SceneHandle scene, bool dormant = false,
                             Transform* parent = nullptr);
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
    /// Destroys every object of the scene at once and forgets the scene. The kept scene stays.
    void UnloadScene(SceneHandle scene);
    /// Moves the object's root (and its subtree) into the kept-across-loads scene.
    void KeepAcrossLoads(GameObject& object);
    /// Root objects of a scene in sibling order.
    const std::vector<GameObject*>& Roots(SceneHandle scene) const;

    /// Tells every active and enabled behaviour that the application was paused or resumed
    /// (OnApplicationPause) or lost or gained focus (OnApplicationFocus).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    /// Engine-private parts (their headers are under world/detail/).
    detail::Lifecycle& lifecycle() { return *lifecycle_; }
    detail::DispatchLists& dispatch() { return *dispatch_; }
    detail::SceneRegistry& scenes() { return *scenes_; }
    const detail::SceneRegistry& scenes() const { return *scenes_; }
    detail::TransformChangeLog& transformChanges() { return *transformChanges_; }

private:
    friend class detail::Lifecycle;

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceBox final : ServiceBase {
        explicit ServiceBox(World& world) : value(world) {}
        T value;
    };
    struct System {
        std::uint64_t id;
        SystemHook hook;
    };

    void AddService(std::size_t id, std::unique_ptr<ServiceBase> service);
    void DestroyServices();
    void RunSystems(FramePhase phase);
    void DestroyAllObjects();
    void DestroyRoots(SceneHandle scene);
    /// Frees a GameObject whose teardown has run; called by the lifecycle.
    void ReleaseObject(GameObject& object);
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& visit);

    Clock clock_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::unique_ptr<detail::SceneRegistry> scenes_;
    std::unique_ptr<detail::DispatchLists> dispatch_;
    std::unique_ptr<detail::Lifecycle> lifecycle_;
    std::unique_ptr<detail::TransformChangeLog> transformChanges_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    SceneHandle keptScene_;
    SceneHandle activeScene_;
    std::array<std::vector<System>, static_cast<std::size_t>(FramePhase::Count)> systems_;
    std::vector<System> shutdownHooks_;
    std::uint64_t nextSystemId_ = 1;
    std::vector<std::unique_ptr<ServiceBase>> services_;  // by service id
    std::vector<std::size_t> serviceOrder_;               // ids in order of creation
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
