/*
 * Keeps the active state of objects in step with their own switches and their parents, and turns
 * each change into hook calls. Refresh walks down the tree and hands components to Wake or Sleep;
 * SetEnabled reaches the same two for a single behaviour. State flags are written before the hooks
 * run, so a hook that switches something again sees the new state.
 */
#include "engine/core/Lifecycle.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

void Lifecycle::Refresh(GameObject& object) {
    Transform* parent = object.transform().parent();
    Refresh(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

void Lifecycle::Refresh(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.dormant_ && !object.destroying_;
    // An unchanged result ends the walk, as the children would get the same input as before.
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    // Hooks may add components or switch the object again; re-check on every step.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_ == active; ++i) {
        Component& c = *object.components_[i];
        if (active) {
            Wake(c);
        } else {
            Sleep(c, true);
        }
    }
    if (object.activeInHierarchy_ != active)
        return;
    // Weak, as a hook below may destroy a child outright.
    const auto& current = object.transform().children();
    const std::vector<Ref<Transform>> children(current.begin(), current.end());
    for (const Ref<Transform>& ref : children) {
        Transform* child = ref.Get();
        // A hook may have moved the child; its new parent then decides its state.
        if (child && child->parent() == &object.transform())
            Refresh(child->gameObject(), object.activeInHierarchy_);
    }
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
    // OnEnable may have disabled c again, and a sleeping behaviour must not enter the dispatch
    // lists.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && c.enabledInWorld_) {
        World& world = World::Current();
        world.Register(*b);
        if (!b->started_)
            world.QueueStart(*b);
    }
}

void Lifecycle::Sleep(Component& c, bool objectLeaving) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    // Comes before the enabled check because routines keep running on a disabled behaviour and
    // must still stop with the object.
    if (b && objectLeaving) {
        World::Current().routines().StopAll(*b);
    }
    if (!c.enabledInWorld_)
        return;
    c.enabledInWorld_ = false;
    if (b)
        World::Current().Unregister(*b);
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

}  // namespace eng
