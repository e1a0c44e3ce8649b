/*
 * Owns the objects and scenes of one running game and drives them frame by frame. Step fixes the
 * order of a frame, from input through fixed steps, updates and rendering to queued destruction
 * and, last, a pending scene load. objects_ owns the GameObjects, while scene records and dispatch
 * lists hold plain pointers into them, so a teardown must clear those entries before it frees
 * anything. Hooks may create, disable or destroy objects while they run, which is why the loops
 * that call them work on indices, snapshots, handles or repeated lookups.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// The constructor saves the previous value and the destructor puts it back, so nested worlds must
// be destroyed in the reverse order of their creation.
World* g_current = nullptr;

/// A Transform lives and dies with its GameObject; logs and returns true for one.
bool RefuseTransform(const Object* object) {
    if (!dynamic_cast<const Transform*>(object))
        return false;
    Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
    return true;
}

}  // namespace

World::World() : start_(std::chrono::steady_clock::now()), lastStep_(start_), previous_(g_current) {
    g_current = this;
    routines_.Attach(clock_);
    invokes_.Attach(clock_);
    keptScene_ = CreateScene("DontDestroyOnLoad", -1);
    activeScene_ = CreateScene("Untitled", -1);
}

// g_current still names this world during the whole teardown, so hooks can go on using
// World::Current().
World::~World() {
    for (auto& hook : shutdownHooks_) Guarded(hook.hook);
    // Scene by scene, roots in order; the kept-across-loads objects go last.
    std::vector<SceneHandle> order;
    // Handles are copied first because a hook may add or remove scenes, which would upset a loop
    // over scenes_ itself.
    for (const SceneRecord& s : scenes_) {
        if (s.handle != keptScene_)
            order.push_back(s.handle);
    }
    order.push_back(keptScene_);
    for (SceneHandle scene : order) {
        // Looked up again each round, since a hook may have unloaded the scene or made scenes_
        // move its records. DestroyNow takes the root off the list, which is what brings the loop
        // to its end.
        while (SceneRecord* record = FindScene(scene)) {
            if (record->roots.empty())
                break;
            DestroyNow(*record->roots.front());
        }
    }
    // Catches objects that no scene record lists, such as those created with an unknown handle or
    // by a hook after their scene was emptied. Climbing to the topmost parent lets the whole
    // hierarchy go in one teardown.
    while (!objects_.empty()) {
        GameObject* root = objects_.back().get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        DestroyNow(*root);
    }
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

// With captureDeltaTime set, the answer comes from the frame clock, so it advances with the steps
// and not with the time they take to run.
double World::RealtimeSinceStartup() const {
    if (clock_.captureDeltaTime > 0)
        return clock_.unscaledTimeExact();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// lastStep_ starts out equal to start_, so the first call counts the time since construction. A
// steady clock never runs backwards, so the elapsed time is not negative.
void World::StepRealTime() {
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - lastStep_).count();
    lastStep_ = now;
    Step(elapsed);
}

// FlushStarts comes before each of the three dispatches, so a behaviour gets its Start before its
// first FixedUpdate, Update or LateUpdate, whichever comes first. A frame may hold no fixed step
// or several, depending on the clock.
void World::Step(double realSeconds) {
    clock_.BeginFrame(realSeconds);
    RunSystems(FramePhase::Input);
    while (clock_.BeginFixedStep()) {
        routines_.BeginFixedStep();
        FlushStarts();
        Dispatch(FixedUpdateList);
        RunSystems(FramePhase::FixedStep);
        routines_.Resume(RoutineScheduler::Point::FixedStep);
        clock_.EndFixedStep();
    }
    FlushStarts();
    Dispatch(UpdateList);
    routines_.Resume(RoutineScheduler::Point::Frame);
    invokes_.Run();
    RunSystems(FramePhase::AfterUpdate);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    FlushStarts();
    Dispatch(LateUpdateList);
    RunSystems(FramePhase::Render);
    routines_.Resume(RoutineScheduler::Point::EndOfFrame);
    RunSystems(FramePhase::EndOfFrame);
    // Comes after the frame's updates and systems, so an object passed to Destroy can still be
    // used until then, and before the scene load, so queued objects are gone when scenes switch.
    ProcessDestruction();
    if (pendingSceneLoad_) {
        // Taken out of the slot before the call, so a request made while the load runs is kept for
        // the next frame. The explicit null is needed because a moved-from std::function is left
        // in an unspecified state.
        auto load = std::move(pendingSceneLoad_);
        pendingSceneLoad_ = nullptr;
        load();
    }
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
                // Zero marks the entry as dead: RunSystems skips it and erases it at the end of a
                // pass. Clearing the hook frees its captures at once, unless it is the one now
                // running, which RunSystems holds.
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
        // A zero id here means the hook was removed while it ran; it is then not put back and is
        // destroyed with the local.
        if (list[i].id != 0)
            list[i].hook = std::move(hook);
    }
    // Erasing waits until the loop is over, because it would shift entries that `i` has not
    // reached yet.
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
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled())
                live.emplace_back(b);
        }
    }
    for (const Ref<Behaviour>& ref : live) {
        // Checked again because an earlier handler may have destroyed the behaviour or switched it
        // off since the snapshot.
        if (Behaviour* b = ref.Get(); b && b->isActiveAndEnabled())
            visit(*b);
    }
}

// --- dispatch --------------------------------------------------------------------------------

void World::Register(Behaviour& b) {
    // slots_[l] is the behaviour's index in list l, negative when it is not there, so registering
    // twice adds nothing. A set bit l in unusedHooks_ keeps it out of that list: a mask of 3 has
    // bits 0 and 1 set and leaves out lists 0 and 1.
    for (int l = 0; l < ListCount; ++l) {
        if (b.slots_[l] >= 0 || (b.unusedHooks_ & (1u << l)))
            continue;
        b.slots_[l] = static_cast<std::int32_t>(lists_[l].size());
        lists_[l].push_back(&b);
    }
}

void World::Unregister(Behaviour& b) {
    for (int l = 0; l < ListCount; ++l) DropHook(b, static_cast<List>(l));
}

// Leaves a null instead of erasing, because Dispatch may be walking this list by index. The stored
// slot makes this constant time, and the next Dispatch closes the gap.
void World::DropHook(Behaviour& b, List list) {
    std::int32_t& slot = b.slots_[list];
    if (slot < 0)
        return;
    lists_[list][static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    listDirty_[list] = true;
}

// Gaps left by DropHook are not counted, so this can be less than the list's size.
std::size_t World::DispatchCount(List list) const {
    return static_cast<std::size_t>(
        std::count_if(lists_[list].begin(), lists_[list].end(), [](Behaviour* b) { return b; }));
}

// Closes the gaps in place, keeps the order and updates the slots to match. [A, null, B, C]
// becomes [A, B, C], with B's slot going from 2 to 1 and C's from 3 to 2. It must not run while
// the same list is being dispatched, since the loop's index would then skip entries.
void World::Compact(List list) {
    auto& entries = lists_[list];
    std::size_t out = 0;
    for (Behaviour* b : entries) {
        if (!b)
            continue;
        b->slots_[list] = static_cast<std::int32_t>(out);
        entries[out++] = b;
    }
    entries.resize(out);
    listDirty_[list] = false;
}

void World::Dispatch(List list) {
    if (listDirty_[list])
        Compact(list);
    auto& entries = lists_[list];
    // Behaviours enabled during the loop are appended past `n` and first run next time.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed afresh each time because a hook may append and move the storage. A null is a
        // behaviour that was dropped since the loop began.
        Behaviour* b = entries[i];
        if (!b)
            continue;
        Guarded([b, list] {
            switch (list) {
                case UpdateList:
                    b->Update();
                    break;
                case LateUpdateList:
                    b->LateUpdate();
                    break;
                case FixedUpdateList:
                    b->FixedUpdate();
                    break;
                case ListCount:
                    break;
            }
        });
    }
}

// The flag stops a behaviour that is switched off and on again before the flush from being queued
// twice.
void World::QueueStart(Behaviour& b) {
    if (b.startQueued_)
        return;
    b.startQueued_ = true;
    pendingStarts_.push_back(Ref<Behaviour>(&b));
}

void World::FlushStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // A Start that enables other behaviours queues them in the emptied list, not in the batch
        // being walked. The outer loop then starts those too before it returns.
        batch.swap(pendingStarts_);
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b)
                continue;
            // Cleared before the checks below, so that a behaviour skipped for being disabled can
            // be queued again later.
            b->startQueued_ = false;
            // A behaviour switched off before its first frame starts when it is next enabled.
            if (b->started_ || !b->enabledInWorld_)
                continue;
            // Set before the call: if Start switches the behaviour off and on, it may be queued
            // again, but the check above then skips it.
            b->started_ = true;
            Guarded([b] { b->Start(); });
        }
    }
}

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, bool rect, SceneHandle scene, bool dormant) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
    GameObject& go = *object;
    go.dormant_ = dormant;
    // Mirrors the object's position in objects_, so RemoveObjectRecord can find it without a
    // search.
    go.worldIndex_ = objects_.size();
    go.scene_ = scene;
    objects_.push_back(std::move(object));
    // With an unknown scene the object is still owned by objects_ but appears in no root list.
    if (SceneRecord* record = FindScene(scene))
        record->roots.push_back(&go);
    // Comes last, so that hooks it triggers find the object already owned and listed.
    Lifecycle::Refresh(go);
    return go;
}

void World::Wake(GameObject& root) {
    if (!root.dormant_)
        return;
    root.dormant_ = false;
    Lifecycle::Refresh(root);
}

// Frees nothing itself; it records a handle for ProcessDestruction. Null is ignored. A delay of 2
// at time 10 gives an entry due at 12, and destroyQueued_ is not set for it, so a plain Destroy
// can still take the object earlier.
void World::Destroy(Object* object, float delay) {
    if (!object || RefuseTransform(object))
        return;
    if (delay > 0) {
        delayedDestroy_.push_back({clock_.timeExact() + delay, object->Handle()});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_)
            return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyQueued_)
            return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.push_back(object->Handle());
}

void World::ProcessDestruction() {
    if (!delayedDestroy_.empty()) {
        const double now = clock_.timeExact();
        for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
            if (it->time <= now) {
                // With a zero delay this only queues, so no hook runs and delayedDestroy_ does not
                // change under the iterator. The object may be gone by now; Destroy ignores the
                // null.
                Destroy(Object::Resolve(it->object), 0);
                it = delayedDestroy_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // OnDestroy hooks may queue more destruction; it happens in this same pass.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        // Destroy calls made by hooks land in the emptied queue instead of growing the batch under
        // the loop.
        batch.swap(destroyQueue_);
        for (ObjectHandle handle : batch) {
            // An object can go with its parent earlier in the batch. A handle that resolves to
            // null fails both casts and is passed over.
            Object* object = Object::Resolve(handle);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

// Unlike Destroy, this runs the hooks and frees the object before it returns, so references to it
// are dead afterwards. The exception is a call from within the object's own teardown, which
// returns at once.
void World::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}
void World::DestroyImmediate(Component& component) {
    if (!RefuseTransform(&component))
        DestroyComponentNow(component);
}

// Works in a fixed order: mark, switch off, end the components, unlink the root, free. No object
// of the subtree is freed until the hooks have run for all of it, so an OnDestroy can still reach
// its parents and children.
void World::DestroyNow(GameObject& root) {
    // Asked again by a hook of this very teardown: the outer call finishes the job.
    if (root.destroying_)
        return;
    root.destroyQueued_ = true;
    // Marked objects can neither be switched on again nor leave or gain children, so the hooks
    // below cannot re-register a component or change which objects `subtree` must free.
    std::vector<GameObject*> subtree;
    // The lambda is passed to itself as `self` because it has no name to recurse by. Parents are
    // listed before their children.
    auto collect = [&](auto& self, GameObject& go) -> void {
        go.destroying_ = true;
        subtree.push_back(&go);
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    collect(collect, root);
    // Switch the subtree off first so that every enabled component sees OnDisable.
    Lifecycle::Refresh(root);
    for (GameObject* go : subtree) {
        // By index: OnDestroy may add components.
        for (std::size_t i = 0; i < go->components_.size(); ++i) EndComponent(*go->components_[i]);
    }
    // Only the root needs unlinking from outside: it hangs either under a parent or in its scene's
    // root list. The rest of the subtree is reached through it alone.
    if (root.transform().parent()) {
        root.transform().DetachFromParent();
    } else if (SceneRecord* record = FindScene(root.scene_)) {
        auto& roots = record->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    // Runs backwards so that children are freed before their parents. For A with child B and
    // grandchild C, the list is A, B, C and the order of freeing C, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObjectRecord(**it);
}

void World::EndComponent(Component& c) {
    if (c.awoken_) {
        // Cleared before the hook, so OnDestroy runs at most once, and not at all for a component
        // that was never woken.
        c.awoken_ = false;
        Guarded([&c] { c.OnDestroy(); });
    }
    // After the hook, which may have started routines or invokes on the component.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        routines_.StopAll(*b);
        invokes_.Cancel(*b, {});
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (go.destroying_)
        return;  // it goes with its object
    // However it came to be destroyed, its hooks cannot switch it on again.
    c.destroyQueued_ = true;
    // Switching off comes before EndComponent, the same order as in DestroyNow.
    Lifecycle::Sleep(c, true);
    EndComponent(c);
    auto& list = go.components_;
    // Searched for only now, because the hooks may have changed the list and moved its place. The
    // erase frees `c`, so nothing may touch it afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it);
}

void World::RemoveObjectRecord(GameObject& go) {
    const std::size_t index = go.worldIndex_;
    assert(index < objects_.size() && objects_[index].get() == &go);
    // Keeps the object alive to the end of the function, so its transform can still be unlinked
    // below before it is destroyed.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap, which is constant time but does not keep the order of
    // objects_. Removing index 1 of 5 moves the object at 4 to 1 and sets its worldIndex_ to 1. An
    // object that is itself last is simply popped.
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
    // Ids only count up, so a handle to an unloaded scene does not come to name a later one.
    SceneHandle handle{nextSceneId_++};
    scenes_.push_back({handle, std::move(name), buildIndex, {}});
    return handle;
}

// The pointer leads into scenes_ and holds only until a scene is added or removed, so look it up
// again after running hooks.
World::SceneRecord* World::FindScene(SceneHandle scene) {
    for (auto& s : scenes_) {
        if (s.handle == scene)
            return &s;
    }
    return nullptr;
}

const World::SceneRecord* World::FindScene(SceneHandle scene) const {
    return const_cast<World*>(this)->FindScene(scene);
}

const std::string& World::SceneName(SceneHandle scene) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const SceneRecord* s = FindScene(scene);
    return s ? s->name : none;
}

int World::SceneBuildIndex(SceneHandle scene) const {
    const SceneRecord* s = FindScene(scene);
    return s ? s->buildIndex : -1;
}

// Returns the live list, which changes as roots come and go. Copy it before running anything that
// may create or destroy objects or scenes.
const std::vector<GameObject*>& World::Roots(SceneHandle scene) const {
    static const std::vector<GameObject*> none;
    const SceneRecord* s = FindScene(scene);
    return s ? s->roots : none;
}

void World::UnloadScene(SceneHandle scene) {
    // The kept scene holds the objects that outlive scene switches, so a request to unload it does
    // nothing.
    if (scene == keptScene_)
        return;
    // Asked from a hook of a root's destruction, that root is left to its own call; a hook may also
    // unload this scene meanwhile.
    while (SceneRecord* record = FindScene(scene)) {
        auto& roots = record->roots;
        const auto live = std::find_if(roots.begin(), roots.end(),
                                       [](const GameObject* root) { return !root->destroying_; });
        if (live == roots.end())
            break;
        DestroyNow(**live);
    }
    // Matched by handle because hooks may have moved the records; if one has already unloaded the
    // scene, nothing matches.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const SceneRecord& s) { return s.handle == scene; }),
                  scenes_.end());
}

void World::SetSceneRecursive(GameObject& go, SceneHandle scene) {
    go.scene_ = scene;
    for (Transform* child : go.transform().children()) SetSceneRecursive(child->gameObject(), scene);
}

void World::AdoptScene(GameObject& go, SceneHandle scene) {
    // Clearing the object from every scene's list keeps a root from being listed twice. Adopting a
    // root into the scene it is already in moves it to the end.
    for (auto& s : scenes_) {
        s.roots.erase(std::remove(s.roots.begin(), s.roots.end(), &go), s.roots.end());
    }
    if (!go.transform().parent()) {
        if (SceneRecord* record = FindScene(scene))
            record->roots.push_back(&go);
    }
    SetSceneRecursive(go, scene);
}

// Keeping works on whole hierarchies: a child cannot stay behind without its parents, so the
// topmost parent is moved with all that hangs below it.
void World::KeepAcrossLoads(GameObject& object) {
    Transform& root = object.transform().root();
    if (&root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad: \"" + object.name() + "\" is not a root; keeping its root \"" +
                     root.name() + "\" instead");
    }
    AdoptScene(root.gameObject(), keptScene_);
}

// Meaningful only for a root that its scene lists; otherwise the search ends at the end and the
// result is the number of roots.
int World::RootIndex(const GameObject& root) const {
    const SceneRecord* s = FindScene(root.scene_);
    if (!s)
        return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), &root);
    return static_cast<int>(it - s->roots.begin());
}

void World::SetRootIndex(GameObject& root, int index) {
    SceneRecord* s = FindScene(root.scene_);
    if (!s)
        return;
    auto& roots = s->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    // Clamped after the removal, so the largest index is the new last place. With roots A, B, C,
    // moving A to 5 leaves B, C, clamps to 2 and gives B, C, A.
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, &root);
}

// Acts on the current world, so one must exist.
void Destroy(Object* object, float delay) {
    World::Current().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    World::Current().KeepAcrossLoads(object);
}

}  // namespace eng
