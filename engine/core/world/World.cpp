#include "engine/core/world/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/log/Guarded.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/detail/DispatchLists.h"
#include "engine/core/world/detail/Lifecycle.h"
#include "engine/core/world/detail/SceneRegistry.h"
#include "engine/core/world/detail/TransformChangeLog.h"

namespace eng {
namespace {

World* g_current = nullptr;

}  // namespace

std::size_t detail::NextServiceId() {
    static std::size_t next = 0;
    return next++;
}

World::World()
    : scenes_(std::make_unique<detail::SceneRegistry>()),
      dispatch_(std::make_unique<detail::DispatchLists>()),
      lifecycle_(std::make_unique<detail::Lifecycle>(*this)),
      transformChanges_(std::make_unique<detail::TransformChangeLog>()),
      start_(std::chrono::steady_clock::now()),
      lastStep_(start_),
      previous_(g_current) {
    g_current = this;
    routines_.Attach(clock_);
    invokes_.Attach(clock_);
    keptScene_ = CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = CreateScene("Untitled", -1);
}

World::~World() {
    for (auto& hook : shutdownHooks_) Guarded(hook.hook);
    DestroyServices();
    DestroyAllObjects();
    // Services the objects' teardown asked for again.
    DestroyServices();
    routines_.Clear();
    g_current = previous_;
}

World& World::Current() {
    assert(g_current && "no World exists");
    return *g_current;
}

bool World::Exists() {
    return g_current != nullptr;
}

void World::AddService(std::size_t id, std::unique_ptr<ServiceBase> service) {
    if (services_.size() <= id)
        services_.resize(id + 1);
    services_[id] = std::move(service);
    serviceOrder_.push_back(id);
}

void World::DestroyServices() {
    // One at a time from the newest: a service's destructor may still use older ones.
    while (!serviceOrder_.empty()) {
        const std::size_t id = serviceOrder_.back();
        serviceOrder_.pop_back();
        std::unique_ptr<ServiceBase> service = std::move(services_[id]);
        service.reset();
    }
}

void World::DestroyAllObjects() {
    // Scene by scene, roots in order; the kept-across-loads objects go last.
    for (SceneHandle scene : scenes_->All()) {
        if (scene != keptScene_)
            DestroyRoots(scene);
    }
    DestroyRoots(keptScene_);
    while (!objects_.empty()) {
        GameObject* root = objects_.back().get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        lifecycle_->DestroyNow(*root);
    }
}

void World::DestroyRoots(SceneHandle scene) {
    // The roots leave the scene's list all at once, so the teardown is linear in their number.
    // Hooks may destroy later roots, make new ones in the scene, move roots elsewhere or unload the
    // scene meanwhile; a root whose teardown is already running (this was asked from its hooks) is
    // left to that teardown.
    while (scenes_->Contains(scene) && !scenes_->Roots(scene).empty()) {
        const std::vector<GameObject*> taken = scenes_->TakeRoots(scene);
        const std::vector<Ref<GameObject>> roots(taken.begin(), taken.end());
        for (const Ref<GameObject>& ref : roots) {
            GameObject* root = ref.Get();
            if (!root || root->destroying_ || root->scene() != scene || root->transform().parent())
                continue;
            // Listed again for the length of its own teardown, where its hooks can find it.
            scenes_->AddRoot(*root);
            lifecycle_->DestroyNow(*root);
        }
    }
}

double World::RealtimeSinceStartup() const {
    if (clock_.captureDeltaTime > 0)
        return clock_.unscaledTimeExact();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void World::StepRealTime() {
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - lastStep_).count();
    lastStep_ = now;
    Step(elapsed);
}

void World::Step(double realSeconds) {
    using Lists = detail::DispatchLists;
    clock_.BeginFrame(realSeconds);
    RunSystems(FramePhase::Input);
    while (clock_.BeginFixedStep()) {
        routines_.BeginFixedStep();
        dispatch_->FlushStarts();
        dispatch_->Dispatch(Lists::FixedUpdateList);
        RunSystems(FramePhase::FixedStep);
        routines_.Resume(RoutineScheduler::Point::FixedStep);
        clock_.EndFixedStep();
    }
    dispatch_->FlushStarts();
    dispatch_->Dispatch(Lists::UpdateList);
    routines_.Resume(RoutineScheduler::Point::Frame);
    invokes_.Run();
    RunSystems(FramePhase::AfterUpdate);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    dispatch_->FlushStarts();
    dispatch_->Dispatch(Lists::LateUpdateList);
    RunSystems(FramePhase::Render);
    routines_.Resume(RoutineScheduler::Point::EndOfFrame);
    RunSystems(FramePhase::EndOfFrame);
    lifecycle_->ProcessDestruction();
    RunSystems(FramePhase::SceneLoad);
}

std::uint64_t World::AddSystem(FramePhase phase, SystemHook hook) {
    std::uint64_t id = nextSystemId_++;
    systems_[static_cast<std::size_t>(phase)].push_back({id, std::move(hook)});
    return id;
}

void World::RemoveSystem(std::uint64_t id) {
    // Only marked: its phase may be running, the system itself included; RunSystems drops it.
    for (auto& list : systems_) {
        for (System& s : list) {
            if (s.id == id) {
                s.id = 0;
                s.hook = nullptr;
            }
        }
    }
}

std::uint64_t World::AddShutdownHook(SystemHook hook) {
    std::uint64_t id = nextSystemId_++;
    shutdownHooks_.push_back({id, std::move(hook)});
    return id;
}

void World::RunSystems(FramePhase phase) {
    auto& list = systems_[static_cast<std::size_t>(phase)];
    // Systems added meanwhile run in this pass too. The running hook is held outside the list, which
    // may reallocate as systems are added or drop the hook as it is removed.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == 0)
            continue;
        SystemHook hook = std::move(list[i].hook);
        Guarded(hook);
        if (list[i].id != 0)
            list[i].hook = std::move(hook);
    }
    std::erase_if(list, [](const System& s) { return s.id == 0; });
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& b) { Guarded([&] { b.OnApplicationPause(paused); }); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour& b) { Guarded([&] { b.OnApplicationFocus(focused); }); });
}

void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& visit) {
    // Handlers may create or destroy objects; visit a snapshot through weak references.
    std::vector<Ref<Behaviour>> live;
    for (const auto& go : objects_) {
        if (!go->activeInHierarchy())
            continue;
        for (const auto& c : go->components()) {
            if (auto* b = c->AsBehaviour(); b && b->enabled())
                live.emplace_back(b);
        }
    }
    for (const Ref<Behaviour>& ref : live) {
        if (Behaviour* b = ref.Get(); b && b->isActiveAndEnabled())
            visit(*b);
    }
}

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, bool rect, SceneHandle scene, bool dormant,
                                Transform* parent) {
    assert(!parent || parent->gameObject().scene() == scene);
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    GameObject& go = *object;
    go.worldIndex_ = objects_.size();
    go.scene_ = scene;
    objects_.push_back(std::move(object));
    if (parent) {
        // A child is never dormant itself: it lives or sleeps with its root.
        go.transform().parent_ = parent;
        parent->children_.push_back(&go.transform());
    } else {
        go.dormant_ = dormant;
        scenes_->AddRoot(go);
    }
    lifecycle_->Refresh(go);
    return go;
}

void World::Wake(GameObject& root) {
    if (!root.dormant_)
        return;
    root.dormant_ = false;
    lifecycle_->Refresh(root);
}

void World::Destroy(Object* object, float delay) {
    lifecycle_->QueueDestroy(object, delay);
}

void World::DestroyImmediate(GameObject& object) {
    lifecycle_->DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
    lifecycle_->DestroyNow(component);
}

void World::ReleaseObject(GameObject& go) {
    const std::size_t index = go.worldIndex_;
    assert(index < objects_.size() && objects_[index].get() == &go);
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    // The children are gone already; detach so the transform does not point at freed parents.
    go.transform().children_.clear();
    go.transform().parent_ = nullptr;
}

// --- scenes ----------------------------------------------------------------------------------

SceneHandle World::CreateScene(std::string name, int buildIndex) {
    return scenes_->Create(std::move(name), buildIndex);
}

const std::string& World::SceneName(SceneHandle scene) const {
    return scenes_->Name(scene);
}

int World::SceneBuildIndex(SceneHandle scene) const {
    return scenes_->BuildIndex(scene);
}

const std::vector<GameObject*>& World::Roots(SceneHandle scene) const {
    return scenes_->Roots(scene);
}

void World::UnloadScene(SceneHandle scene) {
    if (scene == keptScene_)
        return;
    DestroyRoots(scene);
    scenes_->Erase(scene);
}

void World::KeepAcrossLoads(GameObject& object) {
    Transform& root = object.transform().root();
    if (&root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad: \"" + object.name() + "\" is not a root; keeping its root \"" +
                     root.name() + "\" instead");
    }
    scenes_->Adopt(root.gameObject(), keptScene_);
}

void Destroy(Object* object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->world().Destroy(go, delay);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->gameObject().world().Destroy(c, delay);
    }
}

void DontDestroyOnLoad(GameObject& object) {
    object.world().KeepAcrossLoads(object);
}

}  // namespace eng
