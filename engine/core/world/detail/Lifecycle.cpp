#include "engine/core/world/detail/Lifecycle.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log/Guarded.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/core/world/detail/DispatchLists.h"
#include "engine/core/world/detail/SceneRegistry.h"

namespace eng::detail {
namespace {

/// A Transform lives and dies with its GameObject; logs and returns true for one.
bool RefuseTransform(const Object* object) {
    if (!dynamic_cast<const Transform*>(object))
        return false;
    Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
    return true;
}

}  // namespace

// --- waking ------------------------------------------------------------------------------------

void Lifecycle::Refresh(GameObject& object) {
    Transform* parent = object.transform().parent();
    Refresh(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

// Every flag of the subtree is settled before any hook runs, so a hook sees the hierarchy as it is:
// an Awake can switch on a descendant the pass has not reached yet and wake it there and then.
void Lifecycle::Refresh(GameObject& object, bool parentActive) {
    const std::size_t first = changed_.size();
    Mark(object, parentActive);
    // By index and up to the end of this pass's own entries: hooks below may refresh other objects,
    // which append entries of their own beyond it and remove them again.
    const std::size_t end = changed_.size();
    for (std::size_t i = first; i < end; ++i) {
        const auto [ref, active] = changed_[i];
        GameObject* go = ref.Get();
        // Switched again by a hook of this pass, whose own refresh ran the hooks.
        if (!go || go->activeInHierarchy_ != active)
            continue;
        // Hooks may add components or switch the object again; re-check on every step.
        for (std::size_t c = 0; c < go->components_.size() && go->activeInHierarchy_ == active; ++c) {
            Component& component = *go->components_[c];
            if (active) {
                Wake(component);
            } else {
                Sleep(component, true);
            }
        }
    }
    changed_.resize(first);
}

void Lifecycle::Mark(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.dormant_ && !object.destroying_;
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    changed_.push_back({Ref<GameObject>(&object), active});
    for (Transform* child : object.transform().children()) Mark(child->gameObject(), active);
}

void Lifecycle::Wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded([&c] { c.Awake(); });
    }
    if (!c.gameObject().activeInHierarchy() || c.enabledInWorld_ || !c.IsEnabledSelf() || c.destroyQueued_)
        return;
    c.enabledInWorld_ = true;
    Guarded([&c] { c.OnEnable(); });
    if (auto* b = c.AsBehaviour(); b && c.enabledInWorld_) {
        world_.dispatch().Register(*b);
        if (!b->started_)
            world_.dispatch().QueueStart(*b);
    }
}

void Lifecycle::Sleep(Component& c, bool objectLeaving) {
    auto* b = c.AsBehaviour();
    if (b && objectLeaving)
        world_.routines().StopAll(*b);
    if (!c.enabledInWorld_)
        return;
    c.enabledInWorld_ = false;
    if (b)
        world_.dispatch().Unregister(*b);
    Guarded([&c] { c.OnDisable(); });
}

void Lifecycle::SetEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled)
        return;
    b.enabled_ = enabled;
    if (!b.gameObject().activeInHierarchy())
        return;
    if (enabled) {
        Wake(b);
    } else {
        Sleep(b, false);
    }
}

// --- dying -------------------------------------------------------------------------------------

void Lifecycle::QueueDestroy(Object* object, float delay) {
    if (!object || RefuseTransform(object))
        return;
    if (delay > 0) {
        delayedDestroy_.push_back({world_.clock().timeExact() + delay, object->Handle()});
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

void Lifecycle::ProcessDestruction() {
    if (!delayedDestroy_.empty()) {
        const double now = world_.clock().timeExact();
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
            if (d.time > now)
                return false;
            QueueDestroy(Object::Resolve(d.object), 0);
            return true;
        });
    }
    while (!destroyQueue_.empty()) {
        destroyBatch_.swap(destroyQueue_);
        for (std::size_t i = 0; i < destroyBatch_.size(); ++i) {
            Object* object = Object::Resolve(destroyBatch_[i]);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponent(*c);
            }
        }
        destroyBatch_.clear();
    }
}

void Lifecycle::DestroyNow(GameObject& root) {
    // Asked again by a hook of this very teardown: the outer call finishes the job.
    if (root.destroying_)
        return;
    root.destroyQueued_ = true;
    // Marked objects can neither be switched on again nor leave or gain children, so the hooks
    // below cannot re-register a component or change which objects `subtree` must free.
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& go) -> void {
        go.destroying_ = true;
        subtree.push_back(&go);
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    collect(collect, root);
    // Switch the subtree off first so that every enabled component sees OnDisable. Objects that a
    // refresh still in progress has flagged off already have not had theirs yet: they get it here.
    Refresh(root);
    for (GameObject* go : subtree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) Sleep(*go->components_[i], true);
    }
    for (GameObject* go : subtree) {
        // By index: OnDestroy may add components.
        for (std::size_t i = 0; i < go->components_.size(); ++i) EndComponent(*go->components_[i]);
    }
    if (root.transform().parent()) {
        root.transform().DetachFromParent();
    } else {
        world_.scenes().RemoveRoot(root);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) world_.ReleaseObject(**it);
}

void Lifecycle::DestroyNow(Component& component) {
    if (!RefuseTransform(&component))
        DestroyComponent(component);
}

void Lifecycle::EndComponent(Component& c) {
    if (c.awoken_) {
        c.awoken_ = false;
        Guarded([&c] { c.OnDestroy(); });
    }
    // After the hook, which may have started routines or invokes on the component.
    if (auto* b = c.AsBehaviour()) {
        world_.routines().StopAll(*b);
        world_.invokes().Cancel(*b, {});
    }
}

void Lifecycle::DestroyComponent(Component& c) {
    GameObject& go = c.gameObject();
    if (go.destroying_)
        return;  // it goes with its object
    // However it came to be destroyed, its hooks cannot switch it on again.
    c.destroyQueued_ = true;
    Sleep(c, true);
    EndComponent(c);
    auto& list = go.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it);
}

}  // namespace eng::detail
